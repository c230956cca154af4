/*
 * Loads the shipped plist tables through the game's readers and checks their shape, value ranges
 * and cross-references. The fixture points the file search at the asset directory, sends writes to
 * a temporary directory, and collects log lines in m_log, so several tests can also demand that
 * reading was silent. A test usually compares each row with a key spec first and only then reads
 * single values, because a lookup of a missing key throws. The later tests combine tables: stage
 * entries index monsters, items and equipment, and the battle formulas run over the combinations.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../engine_base/TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "platform/Clock.h"
#include "state/AttrManager.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Type = Value::Type;
using KeySpec = std::map<std::string, Type>;

namespace {

// Held in 64 bits like the products it is compared with, so that no comparison narrows them first.
constexpr std::int64_t kInt32Max = 2147483647;
// Also the last index read from the experience table, which therefore needs 201 entries, 0 to 200.
constexpr int kLevelCap = 200;
// The highest Plus an equipment drop may carry. In the damage check it adds 999 / 9 = 111 to the
// weapon's power.
constexpr int kMaxPlus = 999;

// Each spec is exact: expectKeys rejects a missing key, a wrong type and an extra key alike. A new
// column in a plist therefore has to be added to its spec as well.
const KeySpec kWeaponKeys{{"Name", Type::String},          {"FileName", Type::String},
                          {"Atk", Type::Integer},          {"Hit", Type::Integer},
                          {"CriticalRank", Type::Integer}, {"Descript", Type::String}};
const KeySpec kArmorKeys{
    {"Name", Type::String}, {"FileName", Type::String}, {"Def", Type::Integer}, {"Descript", Type::String}};
const KeySpec kItemKeys{
    {"Name", Type::String}, {"FileName", Type::String}, {"Descript", Type::String}, {"Buy", Type::Integer}};
const KeySpec kDungeonKeys{{"Name", Type::String},
                           {"FileName", Type::String},
                           {"StageFileName", Type::String},
                           {"HardStageFileName", Type::String}};
const KeySpec kMonsterKeys{
    {"Name", Type::String},          {"FileName", Type::String},   {"BaseHp", Type::Integer},
    {"BaseAtk", Type::Integer},      {"BaseDef", Type::Integer},   {"BaseExp", Type::Integer},
    {"Weapon", Type::Integer},       {"Attribute", Type::Integer}, {"Hit", Type::Integer},
    {"CriticalRank", Type::Integer}, {"Descript", Type::String}};
// This covers only the top level of a stage file. The pool entries, bosses and drops inside it
// have their own specs and are checked one by one in the stage test.
const KeySpec kStageKeys{{"FloorNum", Type::Integer},
                         {"Monster", Type::Vector},
                         {"RareMonster", Type::Vector},
                         {"RareMonsterProbability", Type::Integer},
                         {"Boss", Type::Map},
                         {"RareBoss", Type::Map},
                         {"RareBossProbability", Type::Integer}};
const KeySpec kEntryKeys{{"No", Type::Integer}, {"Lv", Type::Integer}};
const KeySpec kBossKeys{{"No", Type::Integer}, {"Lv", Type::Integer}, {"Drop", Type::Vector}};
// All four keys are required for every class of drop, even where the class gives Attr or Plus no
// range to keep.
const KeySpec kDropKeys{
    {"Class", Type::String}, {"No", Type::Integer}, {"Attr", Type::Integer}, {"Plus", Type::Integer}};
// A line with no character or speaker must still carry the key, with an empty string as its value.
const KeySpec kLineKeys{{"hero", Type::String}, {"heroEmotion", Type::String}, {"heroBlink", Type::Integer},
                        {"yami", Type::String}, {"yamiEmotion", Type::String}, {"yamiBlink", Type::Integer},
                        {"name", Type::String}, {"words", Type::String}};

// Unlock amounts named by the episode titles: prologue, the tutorial's first repayment, 5万G .. 1億G, and
// the hard debt in full.
const std::uint64_t kUnlock[11] = {0,       10000,    50000,    100000,    500000,    1000000,
                                   5000000, 10000000, 50000000, 100000000, 1000000000};

// Throws std::out_of_range when the key is missing, which ends the test there. Run expectKeys on
// the row first, so that the failure names the key.
std::int64_t at(const ValueMap& row, const std::string& key) {
    return row.at(key).asInt64();
}

// The 32-bit battle formulas, evaluated in 64 bits so that an overflow shows instead of wrapping.
std::int64_t calcAtk(std::int64_t base, std::int64_t lv) {
    // Multiplication comes before the integer division, which drops the remainder: base 10 at
    // level 200 gives 4000 / 100 + 5 = 45, while base 7 at level 3 gives 42 / 100 + 5 = 5.
    return 2 * base * lv / 100 + 5;
}
// The plain product, with no division to shrink it, since this is the value that has to fit. Level
// 200, power 10 and attack 45 give 10 * 407 * 45 = 183150.
std::int64_t blowProduct(std::int64_t lv, std::int64_t power, std::int64_t atk) {
    return power * (2 * lv + 7) * atk;
}

}  // namespace

// The shipped content, read through the game's own table readers from the asset directory.
class ContentTest : public ::testing::Test {
  protected:
    // Puts the process-wide singletons into a known state before each test. The writable path
    // changes before UserDefault reloads, and the log sink goes in last, so that lines logged
    // during the set-up stay out of m_log.
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(m_save.path());
        files.setSearchPaths({std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
        engine::UserDefault::getInstance().reload();
        // A fixed time keeps results independent of the day the test runs. TearDown returns to the
        // system clock.
        platform::Clock::set(1800000000);
        DataManager::resetInstance();
        // The sink keeps a raw pointer to this fixture, so TearDown has to remove it before the
        // object is destroyed.
        engine::setLogSink(&ContentTest::capture, this);
    }
    // Undoes the global settings, the sink first, so that nothing logged afterwards reaches a
    // fixture about to be destroyed.
    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        engine::FileUtils::getInstance().setSearchPaths({});
        platform::Clock::useSystem();
    }

    // Every key of spec present with its type, and no key the game does not read.
    static void expectKeys(const Value& value, const KeySpec& spec, const std::string& where) {
        // A fatal assertion leaves only this helper, not the test that called it. Callers that go
        // on to read keys by name check HasFailure() themselves where that matters.
        ASSERT_EQ(value.getType(), Type::Map) << where;
        const ValueMap& map = value.asValueMap();
        for (const auto& [key, type] : spec) {
            const auto found = map.find(key);
            if (found == map.end()) {
                // Records the failure and moves on, so that one run lists every missing key of the
                // row.
                ADD_FAILURE() << where << " lacks \"" << key << "\"";
                continue;
            }
            EXPECT_EQ(found->second.getType(), type) << where << " \"" << key << "\" has the wrong type";
        }
        // The reverse direction. A misspelt key shows up twice: once as lacking under its right
        // name, once as unknown under the wrong one.
        for (const auto& [key, entry] : map)
            EXPECT_TRUE(spec.contains(key)) << where << " has unknown \"" << key << "\"";
    }

    // Returns the rows even when a check has failed. The checks cannot be fatal here, since
    // GoogleTest allows fatal assertions only in functions returning void. The minimum keeps a
    // caller's loop from passing because the table was empty.
    static ValueVector table(const std::string& name, const KeySpec& spec, std::size_t minimum) {
        ValueVector rows = DataTable::rows(name);
        EXPECT_GE(rows.size(), minimum) << name;
        for (std::size_t i = 0; i < rows.size(); ++i)
            expectKeys(rows[i], spec, name + " row " + std::to_string(i));
        return rows;
    }

    // One loaded stage file; hard tells which of the dungeon row's two file keys named it.
    struct Stage {
        std::string file;
        ValueMap map;
        bool hard;
    };
    // Both stage files of every dungeon, in dungeon order, normal first.
    static std::vector<Stage> stages() {
        // Normal files land on even indexes, each followed by its hard twin on the next odd one.
        // The test that compares the two levels relies on this pairing.
        std::vector<Stage> all;
        for (const Value& row : DataTable::rows("data/Dungeon.plist")) {
            for (const auto& [key, hard] :
                 {std::pair{"StageFileName", false}, std::pair{"HardStageFileName", true}}) {
                // Dungeon rows name their stage files relative to data/, so the prefix is added
                // here.
                const std::string file = "data/" + row.asValueMap().at(key).asString();
                all.push_back({file, DataTable::dictionary(file), hard});
            }
        }
        return all;
    }

    // Static because the sink is a plain function pointer; the fixture comes back through self.
    // The view is copied into a string, so the entry stays valid after the caller's buffer is
    // gone.
    static void capture(std::string_view line, void* self) {
        static_cast<ContentTest*>(self)->m_log.emplace_back(line);
    }

    TempDir m_save;
    // Lines logged since the end of SetUp, in order.
    std::vector<std::string> m_log;
};

// Checks the three base values that the battle formulas multiply. A zero would pass the type
// check, hence the separate comparison.
TEST_F(ContentTest, HeroTableHoldsThePositiveBaseValues) {
    const ValueMap hero = DataTable::dictionary("data/Hero.plist");
    expectKeys(Value(hero),
               {{"BaseHp", Type::Integer}, {"BaseAtk", Type::Integer}, {"BaseDef", Type::Integer}},
               "data/Hero.plist");
    for (const char* key : {"BaseHp", "BaseAtk", "BaseDef"}) EXPECT_GT(at(hero, key), 0) << key;
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty log.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(ContentTest, EquipmentTablesStartWithTheModestPieceAndUseDistinctStems) {
    // Carries the spec and the name of the stat column, so that one loop serves both tables.
    struct Case {
        const char* file;
        const KeySpec* keys;
        const char* stat;
    };
    for (const Case& c :
         {Case{"data/Weapon.plist", &kWeaponKeys, "Atk"}, Case{"data/Armor.plist", &kArmorKeys, "Def"}}) {
        SCOPED_TRACE(c.file);
        const ValueVector rows = table(c.file, *c.keys, 20);
        std::set<std::string> stems;
        for (const Value& row : rows) {
            const ValueMap& r = row.asValueMap();
            const std::string stem = r.at("FileName").asString();
            EXPECT_FALSE(stem.empty());
            EXPECT_EQ(stem.find('.'), std::string::npos) << stem << ": icons and frames add their own suffix";
            // insert() reports false in second when the stem is already in the set.
            EXPECT_TRUE(stems.insert(stem).second) << stem << " used twice";
            EXPECT_GT(at(r, c.stat), 0);
            // Each row is compared with row 0 only, so the later rows may stand in any order, and
            // a tie with the first piece is allowed.
            EXPECT_LE(at(rows[0].asValueMap(), c.stat), at(r, c.stat)) << "row 0 is the starting piece";
        }
    }
    // Loads with the temporary save directory in place, so the names below are those of a new
    // player's equipment.
    DataManager::getInstance()->load();
    EXPECT_EQ(DataManager::getInstance()->getWeaponFileName(), "stick_00");
    EXPECT_EQ(DataManager::getInstance()->getArmorFileName(), "cloth_00");
}

// The range checks leave only ranks 0, 1 and 2, so a set of three distinct values proves that each
// rank occurs in the table.
TEST_F(ContentTest, WeaponsFeelDifferentThroughHitAndCriticalRank) {
    std::set<std::int64_t> ranks;
    for (const Value& row : table("data/Weapon.plist", kWeaponKeys, 20)) {
        const ValueMap& w = row.asValueMap();
        EXPECT_GE(at(w, "CriticalRank"), 0);
        EXPECT_LE(at(w, "CriticalRank"), 2) << "the battle's critical table has three ranks";
        EXPECT_GE(at(w, "Hit"), 1);
        EXPECT_LE(at(w, "Hit"), 100);
        ranks.insert(at(w, "CriticalRank"));
    }
    EXPECT_EQ(ranks.size(), 3u) << "steady, sharp and heavy weapons";
}

TEST_F(ContentTest, ItemTableHoldsTheSevenKindsWithPrices) {
    const ValueVector rows = table("data/Item.plist", kItemKeys, 7);
    // Fatal, unlike the minimum inside table(), because the ids 0 to 6 used below must match the
    // rows exactly.
    ASSERT_EQ(rows.size(), 7u);
    for (int id = 0; id < 7; ++id) {
        // Asks ItemManager instead of the rows, so the getters' own lookups are tested along with
        // the data.
        EXPECT_FALSE(ItemManager::getItemName(id).empty()) << id;
        EXPECT_FALSE(ItemManager::getDescript(id).empty()) << id;
        EXPECT_GT(ItemManager::getBuyMoney(id), 0) << id;
        const std::string icon = ItemManager::getItemFileName(id);
        // The last ".png" must start four characters before the end: "ItemIcon/exp_boost.png" has
        // 22 characters and the suffix starts at 18.
        EXPECT_EQ(icon.rfind(".png"), icon.size() - 4) << icon;
    }
    // The dungeon selection's boost buttons show these two pictures as the items' own icons.
    EXPECT_EQ(ItemManager::getItemFileName(3), "ItemIcon/exp_boost.png");
    EXPECT_EQ(ItemManager::getItemFileName(4), "ItemIcon/money_boost.png");
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(ContentTest, ExperienceTableGrowsThroughTheLevelCap) {
    // Starting at -1 lets entry 0 be zero while each later entry must be strictly larger than the
    // one before.
    std::int64_t previous = -1, total = 0;
    for (int lv = 0; lv <= kLevelCap; ++lv) {
        const Value entry = DataTable::element("data/Exp.plist", lv);
        ASSERT_EQ(entry.getType(), Type::Integer) << "entry " << lv;
        EXPECT_GT(entry.asInt64(), previous) << "entry " << lv;
        previous = entry.asInt64();
        // Sums entries 1 to 199. Entry 0 is left out, and entry 200 is still in previous after the
        // loop, to be added in the check below.
        if (lv >= 1 && lv < kLevelCap) total += previous;
    }
    EXPECT_LE(total + previous, kInt32Max) << "the saved EXP totals are 32-bit";
    DataManager* data = DataManager::getInstance();
    // At the cap the lookup must still find entry 200, which previous holds now.
    data->setLv(kLevelCap);
    EXPECT_EQ(data->getNextExp(), previous) << "the progress display still reads index 200";
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

// Checks each monster's ranges and counts them by attribute, so that no attribute is left with
// fewer than five.
TEST_F(ContentTest, MonstersSpreadOverTheFourAttributes) {
    const ValueVector rows = table("data/Monster.plist", kMonsterKeys, 45);
    int perAttribute[4] = {};
    std::set<std::string> files;
    for (const Value& row : rows) {
        const ValueMap& m = row.asValueMap();
        const std::string name = m.at("Name").asString();
        const std::int64_t attr = at(m, "Attribute");
        // These two are fatal because attr indexes the four counters below; a value outside 0 to 3
        // would write past the array.
        ASSERT_GE(attr, 0) << name;
        ASSERT_LE(attr, 3) << name;
        ++perAttribute[attr];
        EXPECT_LE(at(m, "CriticalRank"), 2) << name;
        EXPECT_GE(at(m, "CriticalRank"), 0) << name;
        for (const char* key : {"BaseHp", "BaseAtk", "BaseDef", "BaseExp", "Weapon", "Hit"})
            EXPECT_GT(at(m, key), 0) << name << " " << key;
        EXPECT_FALSE(m.at("Descript").asString().empty()) << name;
        const std::string file = m.at("FileName").asString();
        EXPECT_EQ(file.rfind(".png"), file.size() - 4) << file;
        EXPECT_TRUE(files.insert(file).second) << file << " used twice";
    }
    for (int attr = 0; attr < 4; ++attr)
        EXPECT_GE(perAttribute[attr], 5) << AttrManager::getAttrName(attr) << " monsters";
}

TEST_F(ContentTest, DungeonsStartInTheGrasslandAndNameTheirPicturesAndStages) {
    // Fifteen is the minimum here and the exact count on the next line, so adding a dungeon means
    // changing both, and the count of 30 in the stage test.
    const ValueVector rows = table("data/Dungeon.plist", kDungeonKeys, 15);
    ASSERT_EQ(rows.size(), 15u);
    // A substring match, so the name may have more text around the word.
    EXPECT_NE(rows[0].asValueMap().at("Name").asString().find("草原"), std::string::npos)
        << "the tutorial calls the first dungeon 草原";
    for (const Value& row : rows) {
        const ValueMap& d = row.asValueMap();
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("data/" + d.at("StageFileName").asString()));
        EXPECT_TRUE(
            engine::FileUtils::getInstance().isFileExist("data/" + d.at("HardStageFileName").asString()));
        EXPECT_EQ(d.at("FileName").asString().rfind(".png"), d.at("FileName").asString().size() - 4);
    }
    // The saved state sizes its lists from these tables.
    DataManager* data = DataManager::getInstance();
    // Loading with no saved game has to give one clear entry per dungeon row and one monster
    // record per monster row.
    data->load();
    EXPECT_EQ(data->getDungeonClears().size(), rows.size());
    EXPECT_EQ(data->getMonsterDataList().size(), DataTable::rows("data/Monster.plist").size());
}

TEST_F(ContentTest, StageFilesCarryEveryKeyAndPointIntoTheTables) {
    // The row counts serve as exclusive upper limits for the zero-based No values: with 45
    // monsters, 0 to 44 are valid.
    const int monsters = DataTable::rowCount("data/Monster.plist");
    const int weapons = DataTable::rowCount("data/Weapon.plist");
    const int armors = DataTable::rowCount("data/Armor.plist");
    const std::vector<Stage> all = stages();
    // Fifteen dungeons with two files each.
    ASSERT_EQ(all.size(), 30u);
    for (const Stage& stage : all) {
        SCOPED_TRACE(stage.file);
        expectKeys(Value(stage.map), kStageKeys, stage.file);
        // Stops before the lookups below can throw on a missing key. HasFailure() covers the whole
        // test so far, so a failed value check in one stage also ends the run when the next one
        // begins.
        if (HasFailure()) return;
        const ValueMap& s = stage.map;
        EXPECT_GE(at(s, "FloorNum"), 2);
        EXPECT_FALSE(s.at("Monster").asValueVector().empty());
        for (const char* key : {"RareMonsterProbability", "RareBossProbability"}) {
            EXPECT_GE(at(s, key), 0) << key;
            EXPECT_LE(at(s, key), 100) << key;
        }
        // An empty RareMonster list is accepted only when its probability is 0, where there is
        // nothing to draw.
        if (at(s, "RareMonsterProbability") > 0) {
            EXPECT_FALSE(s.at("RareMonster").asValueVector().empty());
        }
        for (const char* pool : {"Monster", "RareMonster"}) {
            for (const Value& e : s.at(pool).asValueVector()) {
                expectKeys(e, kEntryKeys, std::string(pool) + " entry");
                EXPECT_LT(at(e.asValueMap(), "No"), monsters);
                EXPECT_GE(at(e.asValueMap(), "No"), 0);
                EXPECT_GE(at(e.asValueMap(), "Lv"), 1);
            }
        }
        for (const char* who : {"Boss", "RareBoss"}) {
            SCOPED_TRACE(who);
            expectKeys(s.at(who), kBossKeys, who);
            const ValueMap& boss = s.at(who).asValueMap();
            EXPECT_LT(at(boss, "No"), monsters);
            EXPECT_GE(at(boss, "Lv"), 1);
            const ValueVector& drops = boss.at("Drop").asValueVector();
            EXPECT_GE(drops.size(), 3u) << "the result scene fills three boxes from the first three";
            // Collects the distinct classes of this boss's drops. Money, Item.plist and
            // Weapon.plist, for example, reach the three demanded after the loop.
            std::set<std::string> classes;
            for (const Value& drop : drops) {
                expectKeys(drop, kDropKeys, "drop");
                const ValueMap& d = drop.asValueMap();
                const std::string kind = d.at("Class").asString();
                classes.insert(kind);
                const std::int64_t no = at(d, "No"), attr = at(d, "Attr"), plus = at(d, "Plus");
                if (kind == "Money") {
                    // For this class No is an amount, not a row index, so it has no upper limit
                    // here, and Attr and Plus are checked for type only.
                    EXPECT_GT(no, 0);
                } else if (kind == "Item.plist") {
                    EXPECT_GE(no, 0);
                    EXPECT_LT(no, 7);
                    EXPECT_GE(plus, 1) << "an item drop's count";
                } else if (kind == "Weapon.plist" || kind == "Armor.plist") {
                    EXPECT_GE(no, 0);
                    // No points into the table the class names, so the limit depends on which of
                    // the two it is.
                    EXPECT_LT(no, kind == "Weapon.plist" ? weapons : armors);
                    EXPECT_GE(attr, 0);
                    EXPECT_LE(attr, 3);
                    EXPECT_GE(plus, 0);
                    EXPECT_LE(plus, kMaxPlus);
                } else {
                    // The four classes above are the whole accepted list; a new one needs a branch
                    // with its own ranges.
                    ADD_FAILURE() << "unknown drop class " << kind;
                }
            }
            EXPECT_GE(classes.size(), 3u) << "drops mix gold, items and equipment";
        }
    }
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(ContentTest, HardStagesFieldHigherLevelsThanTheirNormalStages) {
    const std::vector<Stage> all = stages();
    // Fatal because the loop reads all[i + 1], which would run past the end of an odd list.
    ASSERT_EQ(all.size() % 2, 0u);
    // The top level among the boss, the rare boss and the Monster pool. The RareMonster pool is
    // not part of it.
    auto highest = [](const ValueMap& s) {
        std::int64_t top =
            std::max(at(s.at("Boss").asValueMap(), "Lv"), at(s.at("RareBoss").asValueMap(), "Lv"));
        for (const Value& e : s.at("Monster").asValueVector()) top = std::max(top, at(e.asValueMap(), "Lv"));
        return top;
    };
    // The lowest level of the boss and the Monster pool, leaving out both rare kinds.
    auto lowest = [](const ValueMap& s) {
        std::int64_t low = at(s.at("Boss").asValueMap(), "Lv");
        for (const Value& e : s.at("Monster").asValueVector()) low = std::min(low, at(e.asValueMap(), "Lv"));
        return low;
    };
    std::int64_t previousFloors = 0;
    for (std::size_t i = 0; i < all.size(); i += 2) {
        const ValueMap& normal = all[i].map;
        const ValueMap& hard = all[i + 1].map;
        // Equality is enough: if the normal stage peaks at 20, the hard one may start at 20 but
        // not at 19.
        EXPECT_GE(lowest(hard), highest(normal)) << all[i + 1].file;
        // Only the normal stages are compared, and two dungeons in a row may have the same number
        // of floors.
        EXPECT_GE(at(normal, "FloorNum"), previousFloors) << all[i].file << ": later dungeons are longer";
        previousFloors = at(normal, "FloorNum");
    }
}

// Works out the largest products in 64 bits and compares them with the 32-bit limit: first for the
// hero at the level cap, then for each monster at each level the stages give it.
TEST_F(ContentTest, BattleArithmeticStaysWithin32Bits) {
    const ValueMap hero = DataTable::dictionary("data/Hero.plist");
    std::int64_t strongest = 0;
    for (const Value& w : DataTable::rows("data/Weapon.plist"))
        strongest = std::max(strongest, at(w.asValueMap(), "Atk"));
    // The factor 2 * 200 + 7 is 407, so the weapon's power, bonus included, times the hero's
    // attack may reach 5276372 at most before the product passes the limit.
    const std::int64_t heroBlow =
        blowProduct(kLevelCap, strongest + kMaxPlus / 9, calcAtk(at(hero, "BaseAtk"), kLevelCap));
    EXPECT_LT(heroBlow, kInt32Max) << "a level-200 hero with a +999 weapon";
    // At level 200 this allows a BaseHp of up to 5368709, since 5368709 * 400 = 2147483600.
    EXPECT_LT(2 * at(hero, "BaseHp") * kLevelCap, kInt32Max);

    const ValueVector monsters = DataTable::rows("data/Monster.plist");
    for (const Stage& stage : stages()) {
        // Gathers all four sources of opponents. The boss maps also carry Drop, which does no harm
        // because only No and Lv are read.
        std::vector<ValueMap> entries;
        for (const char* pool : {"Monster", "RareMonster"})
            for (const Value& e : stage.map.at(pool).asValueVector()) entries.push_back(e.asValueMap());
        entries.push_back(stage.map.at("Boss").asValueMap());
        entries.push_back(stage.map.at("RareBoss").asValueMap());
        for (const ValueMap& e : entries) {
            // The bounds-checked at() throws on a No outside the table, so a bad index cannot pair
            // an entry with some other monster.
            const ValueMap& m = monsters.at(static_cast<std::size_t>(at(e, "No"))).asValueMap();
            const std::int64_t lv = at(e, "Lv");
            const std::string who = stage.file + " " + m.at("Name").asString() + " Lv" + std::to_string(lv);
            // Monsters go through the same formula as the hero, with their Weapon value as the
            // power.
            EXPECT_LT(blowProduct(lv, at(m, "Weapon"), calcAtk(at(m, "BaseAtk"), lv)), kInt32Max) << who;
            EXPECT_LT(2 * at(m, "BaseHp") * lv, kInt32Max) << who;
            EXPECT_LT(2 * at(m, "BaseDef") * lv, kInt32Max) << who;
            EXPECT_LT(at(m, "BaseExp") * lv, kInt32Max) << who << ": rewards";
        }
    }
}

TEST_F(ContentTest, ElevenEpisodesCarryEveryLineKey) {
    for (int episode = 1; episode <= 11; ++episode) {
        char file[32];
        // Two digits with a leading zero: scenario01.plist to scenario11.plist. The path takes 22
        // characters and fits the buffer.
        std::snprintf(file, sizeof file, "story/scenario%02d.plist", episode);
        SCOPED_TRACE(file);
        const ValueMap story = DataTable::dictionary(file);
        expectKeys(Value(story), {{"story", Type::Vector}, {"unlock_money", Type::String}}, file);
        // Without this, story.at("story") below would throw for a file that lacks the list.
        if (HasFailure()) return;
        const ValueVector& lines = story.at("story").asValueVector();
        EXPECT_GE(lines.size(), 15u);
        EXPECT_LE(lines.size(), 40u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string where = std::string(file) + " line " + std::to_string(i);
            expectKeys(lines[i], kLineKeys, where);
            const ValueMap& line = lines[i].asValueMap();
            EXPECT_FALSE(line.at("words").asString().empty()) << where;
            const std::string name = line.at("name").asString();
            // An empty name is valid, for a line without a named speaker.
            EXPECT_TRUE(name == "勇者" || name == "闇金" || name.empty()) << where << " speaker " << name;
            for (const char* who : {"hero", "yami"}) {
                // Builds heroEmotion or yamiEmotion from the character's key. A character without
                // an emotion is fine; an emotion without a character is not.
                if (!line.at(std::string(who) + "Emotion").asString().empty()) {
                    EXPECT_FALSE(line.at(who).asString().empty()) << where << ": a mark needs its character";
                }
            }
        }
    }
}

// Steps through the unlocks in order. Before any setStory call the next amount is kUnlock[0], and
// setStory(0) moves it on to kUnlock[1], 10000.
TEST_F(ContentTest, EpisodeThresholdsRiseAsTheTitlesName) {
    DataManager* data = DataManager::getInstance();
    std::uint64_t previous = 0;
    for (int unlocked = 0; unlocked < 11; ++unlocked) {
        const std::uint64_t next = data->getNextStoryDebt();
        EXPECT_EQ(next, kUnlock[unlocked]) << "episode " << unlocked + 1;
        // The first round has nothing to compare with: the prologue costs 0 and previous starts at
        // 0.
        if (unlocked > 0) {
            EXPECT_GT(next, previous) << "episode " << unlocked + 1;
        }
        previous = next;
        // Takes the zero-based number of the episode just unlocked, and comes after the check
        // because it changes what getNextStoryDebt returns.
        data->setStory(unlocked);
    }
    // Zero is also the prologue's amount, so the value alone does not tell a new game from a
    // finished story.
    EXPECT_EQ(data->getNextStoryDebt(), 0u) << "all eleven unlocked";
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}
