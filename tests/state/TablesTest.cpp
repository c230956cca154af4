/*
 * Checks the rules and data tables that the state code reads: attribute multipliers, item kinds,
 * and the lookup and caching of table files. The attribute and item-kind tests need no files. The
 * others use the state fixture, where a table written to the override directory hides the
 * fixture's one, and missing data has to read as empty or zero. The last test switches to the
 * shipped assets and checks sizes rather than contents.
 */
#include <filesystem>
#include <fstream>

#include "StateFixture.h"
#include "state/AttrManager.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The temporary stream closes at the end of the statement, so the whole text is on disk before the
// next read. It creates no directories.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(AttrManager, MultiplierTable) {
    // Rows are attackers and columns defenders: expected[1][2] is 0.5 for fire against water, and
    // expected[1][3] is 1.5 for fire against wood.
    const double expected[4][4] = {
        {1.0, 1.0, 1.0, 1.0},
        {1.0, 1.0, 0.5, 1.5},
        {1.0, 1.5, 1.0, 0.5},
        {1.0, 0.5, 1.5, 1.0},
    };
    for (int attacker = 0; attacker < 4; ++attacker)
        for (int defender = 0; defender < 4; ++defender)
            EXPECT_EQ(AttrManager::attrMag(attacker, defender), expected[attacker][defender])
                << attacker << " vs " << defender;
}

TEST(AttrManager, UnknownAttributesAreNeutral) {
    // Each pair has one id outside 0 to 3, on either side, and one is enough to give the neutral
    // 1.0.
    for (auto [attacker, defender] : {std::pair{4, 1}, std::pair{-1, 2}, std::pair{1, 9}})
        EXPECT_EQ(AttrManager::attrMag(attacker, defender), 1.0);
    EXPECT_EQ(AttrManager::getAttrName(4), "");
    EXPECT_EQ(AttrManager::getAttrFileName(-1), "");
}

TEST(AttrManager, NamesAndFileLetters) {
    const char* names[] = {"無", "火", "水", "木"};
    const char* letters[] = {"n", "f", "w", "t"};
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(AttrManager::getAttrName(id), names[id]);
        EXPECT_EQ(AttrManager::getAttrFileName(id), letters[id]);
        // The public arrays and the getters have to agree, as callers may use either.
        EXPECT_STREQ(AttrManager::ATTR_NAME[id], names[id]);
        EXPECT_STREQ(AttrManager::ATTR_FILENAME[id], letters[id]);
    }
}

TEST(ItemManager, KindsAndRecovery) {
    struct Case {
        int id;
        int recovery;
        bool recoveryItem, boostItem, enhanceItem;
    };
    // Ids -1 and 7 lie just outside the known range and belong to no kind. Within it each id has
    // exactly one kind, and only 0 to 2 recover anything.
    const Case cases[] = {
        {-1, 0, false, false, false},  {0, 100, true, false, false}, {1, 200, true, false, false},
        {2, 1000, true, false, false}, {3, 0, false, true, false},   {4, 0, false, true, false},
        {5, 0, false, false, true},    {6, 0, false, false, true},   {7, 0, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemManager::recovery(c.id), c.recovery) << c.id;
        EXPECT_EQ(ItemManager::recoveryItem(c.id), c.recoveryItem) << c.id;
        EXPECT_EQ(ItemManager::boostItem(c.id), c.boostItem) << c.id;
        EXPECT_EQ(ItemManager::enhanceItem(c.id), c.enhanceItem) << c.id;
    }
}

TEST_F(StateTest, ItemTableReads) {
    EXPECT_EQ(ItemManager::getItemName(0), "やくそう");
    EXPECT_EQ(ItemManager::getDescript(3), "経験の書です。");
    EXPECT_EQ(ItemManager::getItemFileName(6), "ItemIcon/armor_enhance.png");
    EXPECT_EQ(ItemManager::getBuyMoney(1), 300);
    // A count of zero costs nothing.
    EXPECT_EQ(ItemManager::getBuyMoney(5, 0), 0);
    // The unit price is 5000000, and 999 of them come to more than 4294967295, so the product has
    // to be computed in 64 bits.
    EXPECT_EQ(ItemManager::getBuyMoney(5, 999), 4995000000LL) << "beyond 32 bits";
    EXPECT_EQ(ItemManager::getItemName(9), "");
    EXPECT_TRUE(logged("data/Item.plist has no row 9"));
}

// Kept tables are only a shortcut: every change to the file a table comes from shows at the next read.
TEST_F(StateTest, ATableIsReadAgainWhenItsFileChanges) {
    // Builds a table of a single row with only a name, which also makes its row count differ from
    // the fixture table's.
    const auto named = [](const char* name) {
        return Value(ValueVector{Value(ValueMap{{"Name", Value(name)}})});
    };
    EXPECT_EQ(ItemManager::getItemName(0), "やくそう");
    overrideTable("data/Item.plist", named("新しい薬"));  // found first on the search path now
    EXPECT_EQ(ItemManager::getItemName(0), "新しい薬");
    overrideTable("data/Item.plist", named("別の薬です"));  // the same file replaced
    EXPECT_EQ(ItemManager::getItemName(0), "別の薬です");
    // The row count has to follow the replaced file just as the fields do.
    EXPECT_EQ(DataTable::rowCount("data/Item.plist"), 1);
    std::filesystem::remove(m_override.file("data/Item.plist"));
    EXPECT_EQ(ItemManager::getItemName(0), "やくそう") << "back to the table behind it";
}

TEST_F(StateTest, AnUnreadableTableReadsEmptyAndIsLoggedAtEveryUseUntilRepaired) {
    // Written first as a valid table because this creates the data directory; the next line then
    // overwrites the file with XML that breaks off inside a dict.
    overrideTable("data/Item.plist", Value(ValueVector{}));
    writeText(m_override.file("data/Item.plist"), "<?xml version=\"1.0\"?><plist><array><dict>");
    for (int read = 0; read < 2; ++read) {
        // Clearing the log on each pass shows that the second read reports the bad file again,
        // instead of quietly answering from a remembered failure.
        m_log.clear();
        EXPECT_EQ(ItemManager::getItemName(0), "");
        EXPECT_TRUE(logged("data/Item.plist")) << read;
    }
    overrideTable("data/Item.plist", Value(ValueVector{Value(ValueMap{{"Name", Value("直った薬")}})}));
    EXPECT_EQ(ItemManager::getItemName(0), "直った薬");
}

TEST_F(StateTest, RowsFieldsAndElementsOfAKeptTableAreCopiesTheCallerMayChange) {
    ValueVector rows = DataTable::rows("data/Item.plist");
    ASSERT_FALSE(rows.empty());
    // If the kept table were handed out by reference, this change or the one to the row below
    // would show up in the field read afterwards.
    rows[0] = Value("changed");
    ValueMap row = DataTable::row("data/Item.plist", 0);
    row["Name"] = Value("changed");
    EXPECT_EQ(DataTable::field("data/Item.plist", 0, "Name").asString(), "やくそう");
    // A negative row reads as Null and is logged, the same way as a row past the end.
    EXPECT_EQ(DataTable::field("data/Item.plist", -1, "Name").getType(), Value::Type::Null);
    EXPECT_TRUE(logged("data/Item.plist has no row -1"));
}

TEST_F(StateTest, HeldTablesAreReadOnceUntilLetGo) {
    // While tables are held, the first read of a file goes on answering even after the file is
    // replaced.
    DataTable::holdTables(true);
    EXPECT_EQ(ItemManager::getItemName(0), "やくそう");
    const int rows = DataTable::rowCount("data/Item.plist");
    overrideTable("data/Item.plist", Value(ValueVector{Value(ValueMap{{"Name", Value("新しい薬")}})}));
    EXPECT_EQ(ItemManager::getItemName(0), "やくそう") << "the kept table answers";
    EXPECT_EQ(DataTable::rowCount("data/Item.plist"), rows);
    // The index equals the kept row count, so it is the first row past the end. The bounds come
    // from the held table, not from the one-row file now on disk.
    EXPECT_TRUE(DataTable::element("data/Item.plist", rows).isNull()) << "a row outside the kept table";
    EXPECT_TRUE(logged("has no row"));
    // Holding outlasts a single read, so it has to be released here. The checks above are EXPECTs,
    // whose failure does not skip this line.
    DataTable::holdTables(false);
    EXPECT_EQ(ItemManager::getItemName(0), "新しい薬");
    EXPECT_EQ(DataTable::rowCount("data/Item.plist"), 1);
}

TEST_F(StateTest, DataTableRowsOutsideOrMissingTablesReadEmpty) {
    EXPECT_EQ(DataTable::rowCount("data/Monster.plist"), 4);
    EXPECT_EQ(DataTable::row("data/Monster.plist", 1).at("Name").asString(), "火トカゲ");
    // Four rows are numbered 0 to 3, so 4 is the first one outside.
    EXPECT_TRUE(DataTable::row("data/Monster.plist", 4).empty());
    EXPECT_TRUE(logged("data/Monster.plist has no row 4"));
    EXPECT_TRUE(DataTable::row("data/Nothing.plist", 0).empty());
    EXPECT_EQ(DataTable::rowCount("data/Nothing.plist"), 0);
    // The row exists but the field does not, and the empty value converts to 0.
    EXPECT_EQ(DataTable::field("data/Weapon.plist", 0, "Missing").asInt(), 0);
    // The elements of this table are plain numbers, not maps; index 200 is its last.
    EXPECT_EQ(DataTable::element("data/Exp.plist", 200).asInt(), 2000);
    EXPECT_TRUE(DataTable::element("data/Exp.plist", 201).isNull());
}

TEST_F(StateTest, TheShippedTablesHaveTheShapesTheRulesNeed) {
    const std::string assets = std::string(QUILLMOOR_SOURCE_DIR) + "/assets/";
    // Replaces the whole search path, so neither override nor fixture tables can stand in for the
    // shipped ones.
    engine::FileUtils::getInstance().setSearchPaths({assets});
    // At least 201 rows means that index 200 can be read.
    EXPECT_GE(DataTable::rows("data/Exp.plist").size(), 201u);
    EXPECT_EQ(DataTable::rowCount("data/Item.plist"), 7);
    EXPECT_GT(DataTable::rowCount("data/Dungeon.plist"), 0);
    data()->load();
    // With no save in the fresh directory, loading has to build one record per table row.
    EXPECT_EQ(static_cast<int>(data()->getDungeonClears().size()), DataTable::rowCount("data/Dungeon.plist"));
    EXPECT_EQ(static_cast<int>(data()->getMonsterDataList().size()),
              DataTable::rowCount("data/Monster.plist"));
    EXPECT_FALSE(data()->getWeaponFileName().empty());
    EXPECT_FALSE(data()->getArmorFileName().empty());
    // The story checks run only where the scenario file is present.
    if (engine::FileUtils::getInstance().isFileExist("story/scenario01.plist")) {
        EXPECT_NO_THROW(data()->getNextStoryDebt());
        EXPECT_FALSE(logged("unlock_money"));
    }
}
