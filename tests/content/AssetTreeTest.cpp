// Every picture, atlas frame, particle file, sound and table the game names exists in the built asset
// tree. Nothing here is a list kept by hand: the names come from the game's source, its tables and its
// stories, and from what the generator itself was asked to draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/art/ContentPictures.h"
#include "tools/art/InterfacePictures.h"
#include "tools/art/PictureList.h"
#include "tools/art/ScenePictures.h"
#include "tools/common/AssetIndex.h"
#include "tools/common/AssetReferences.h"
#include "tools/common/ContentTables.h"
#include "tools/common/PlistValue.h"

namespace {

using assetgen::AssetIndex;

const std::string kTree = QUILLMOOR_BINARY_DIR "/assets";
const std::string kSource = QUILLMOOR_SOURCE_DIR;

// The built tree is scanned on the first call and the index shared by the tests after it, so files
// written later in the same run would not be seen.
const AssetIndex& tree() {
    static const AssetIndex index = AssetIndex::scan(kTree);
    return index;
}

// Loaded from the source assets, not from the built copy: the names come from one side and are
// looked up on the other.
const assetgen::ContentTables& tables() {
    static const assetgen::ContentTables content = assetgen::ContentTables::load(kSource + "/assets");
    return content;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetTree, TablesAndStoriesReadWithoutProblems) {
    // Each problem is reported as a failure of its own, so one run lists them all. The checks for
    // empty tables matter to other tests here, whose loops would pass without checking anything if
    // there were no rows.
    for (const auto& problem : tables().problems) ADD_FAILURE() << problem;
    EXPECT_FALSE(tables().weapons.empty());
    EXPECT_FALSE(tables().monsters.empty());
    EXPECT_FALSE(tables().storyPictures.empty());
}

TEST(AssetTree, EveryNameInTheGameSourceExists) {
    // The save files live in the writable directory, not among the assets.
    const std::set<std::string> saveFiles{"data.plist", "equip.plist", "DungeonData.plist",
                                          "MonsterData.plist"};
    const auto refs = assetgen::AssetReferences::scan(kSource, {"kit", "shell", "battle", "rewards", "town"});
    for (const auto& ref : refs) {
        // Only the exact name is excused; any other literal the scan returns has to resolve in the
        // built tree.
        if (saveFiles.count(ref.literal)) continue;
        EXPECT_TRUE(tree().resolves(ref.literal))
            << ref.file << ":" << ref.line << ": \"" << ref.literal << "\" is not in " << kTree;
    }
}

TEST(AssetTree, EveryWeaponAndArmorRowHasItsIconAndAvatarFrames) {
    // Pointers to the two tables let one loop serve both without copying them.
    for (const auto* rows : {&tables().weapons, &tables().armors}) {
        for (const auto& row : *rows) {
            EXPECT_TRUE(tree().hasFile("EquipIcon/" + row.stem + ".png")) << row.name;
            EXPECT_TRUE(tree().hasFrame("icon_" + row.stem + ".png")) << row.name;
            // Poses count from 0, so a stem "x" needs the frames x_0.png, x_1.png and x_2.png
            // besides its icon, which is wanted both as a file and as an atlas frame.
            for (int pose = 0; pose < 3; ++pose)
                EXPECT_TRUE(tree().hasFrame(row.stem + "_" + std::to_string(pose) + ".png"))
                    << row.name << " pose " << pose;
        }
    }
    for (const char* frame : {"chara00.png", "chara01.png", "chara02.png", "weapon_e.png", "weapon00_e.png"})
        EXPECT_TRUE(tree().hasFrame(frame)) << frame;
}

TEST(AssetTree, EveryPictureWithWordsIsDrawnInEveryLanguage) {
    // A caption without its translation leaves the language's picture out (the Japanese one would show).
    assetgen::PictureList list(assetgen::Wording::foreignLanguages(kSource + "/assets"));
    // The list says which pictures are wanted and under which path; whether they were drawn is
    // then looked up on disk. A new group of pictures has to be added here too, or its
    // translations go unchecked.
    assetgen::InterfacePictures::addTo(list);
    assetgen::ScenePictures::addTo(list, tables());
    assetgen::ContentPictures::addTo(list, tables());
    int foreign = 0;
    for (const auto& picture : list.pictures()) {
        if (picture.wording.isJapanese()) continue;
        // Counted so that a list without a single foreign picture fails below instead of passing
        // an empty loop.
        ++foreign;
        EXPECT_TRUE(std::filesystem::is_regular_file(kTree + "/" + picture.path))
            << picture.path << " is missing: see the art tool's output for the words it lacks";
    }
    EXPECT_GT(foreign, 0) << "no language but Japanese has pictures";
}

TEST(AssetTree, EveryMonsterHasItsBattlePictureIconAndPage) {
    // The file name in the table already carries its extension, unlike the stems of weapons and
    // armors, so only the folder is put before it.
    for (const auto& m : tables().monsters)
        for (const char* folder : {"Monster/", "MonsterIcon/", "Dic/"})
            EXPECT_TRUE(tree().hasFile(folder + m.fileName)) << folder << m.fileName << " (" << m.name << ")";
}

TEST(AssetTree, EveryDungeonHasItsThumbnailStageAndStageFiles) {
    const auto dungeons = assetgen::PlistValue::readFile(kSource + "/assets/data/Dungeon.plist");
    // Covers both an unreadable file and a root that is not a list, before the pointer is used in
    // the loop.
    ASSERT_TRUE(dungeons && dungeons->isArray());
    int id = 0;
    for (const auto& row : dungeons->items()) {
        char stage[64];
        // The stage picture is tied to the row's position, not to a name in the row: the first
        // dungeon needs stage_bg00.jpg and the tenth stage_bg09.jpg. Inserting a row in the middle
        // shifts the number of every dungeon after it.
        std::snprintf(stage, sizeof stage, "Battle/stage_bg%02d.jpg", id++);
        EXPECT_TRUE(tree().hasFile(stage)) << stage;
        EXPECT_TRUE(tree().hasFile("DungeonSelect/" + row.textAt("FileName"))) << row.textAt("Name");
        EXPECT_TRUE(tree().hasFile("data/" + row.textAt("StageFileName"))) << row.textAt("Name");
        EXPECT_TRUE(tree().hasFile("data/" + row.textAt("HardStageFileName"))) << row.textAt("Name");
    }
    EXPECT_GT(id, 0);
}

TEST(AssetTree, EveryItemHasItsIcon) {
    for (const auto& item : tables().items)
        EXPECT_TRUE(tree().hasFile("ItemIcon/" + item.fileName)) << item.name;
}

TEST(AssetTree, EveryStoryPictureExists) {
    for (const auto& picture : tables().storyPictures)
        EXPECT_TRUE(tree().hasFile("story/" + picture.file)) << picture.file;
}

TEST(AssetTree, TablesStoriesAndFontAreCopiedUnchanged) {
    namespace fs = std::filesystem;
    int copied = 0;
    for (const char* folder : {"data", "story"}) {
        // Looks at the direct entries of each folder and does not go down into subfolders. A
        // source folder that does not exist throws, which gtest reports as a failure.
        for (const auto& entry : fs::directory_iterator(kSource + "/assets/" + folder)) {
            const std::string rel = std::string(folder) + "/" + entry.path().filename().string();
            ASSERT_TRUE(tree().hasFile(rel)) << rel;
            EXPECT_EQ(readAll(entry.path().string()), readAll(kTree + "/" + rel))
                << rel << " differs from its source";
            ++copied;
        }
    }
    EXPECT_GT(copied, 0);
    ASSERT_TRUE(tree().hasFile("fonts/dshirkg6.ttf"));
    // The length 4 has to be given because the signature starts with a zero byte: built from the
    // literal alone, the string would end there and be empty.
    EXPECT_EQ(readAll(kTree + "/fonts/dshirkg6.ttf").substr(0, 4), std::string("\0\1\0\0", 4))
        << "not a TrueType font";
}

TEST(AssetTree, ParticleFilesNameTheirTexturesAndBurstOnce) {
    for (const char* letter : {"n", "f", "w", "t"}) {
        const std::string dir = std::string("particle/") + letter;
        const auto plist = assetgen::PlistValue::readFile(kTree + "/" + dir + "/particle_texture.plist");
        ASSERT_TRUE(plist && plist->isDict()) << dir;
        EXPECT_TRUE(tree().hasFile(dir + "/" + plist->textAt("textureFileName"))) << dir;
        // A missing maxParticles counts as 0 and fails the check, where using the result of find
        // directly would follow a null pointer.
        EXPECT_GT(plist->find("maxParticles") ? plist->find("maxParticles")->toInt() : 0, 0) << dir;
        // A hit effect removes itself when done, so it must stop emitting on its own.
        const double duration = std::stod(plist->textAt("duration"));
        // The lower bound also shuts out zero and negative durations.
        EXPECT_GE(duration, 0.2) << dir;
        EXPECT_LE(duration, 0.6) << dir;
    }
}

}  // namespace

// The tools read hand-written tables: a deep tree is a clear error, never a stack overflow.
TEST(AssetTree, ThePlistReaderOfTheToolsRefusesATreeNestedTooDeeply) {
    // Builds a document of nothing but lists, each the only child of the one around it, so the
    // number of lists is the depth.
    const auto nested = [](int levels) {
        std::string lists;
        for (int i = 0; i < levels; ++i) lists += "<array>";
        for (int i = 0; i < levels; ++i) lists += "</array>";
        return "<plist version=\"1.0\">" + lists + "</plist>";
    };
    std::string error;
    // The limit is pinned from both sides: 257 lists are the last that pass and 258 the first
    // refused. That agrees with the 256 levels of the message when the outermost list is not
    // counted.
    EXPECT_TRUE(assetgen::PlistValue::parse(nested(257), &error).has_value()) << error;
    EXPECT_FALSE(assetgen::PlistValue::parse(nested(258), &error).has_value());
    EXPECT_EQ(error, "nested too deeply (over 256 levels)");
    // Deep enough to exhaust the stack of a reader that went to the bottom before checking. Such a
    // crash would end the whole test program, not just this test.
    EXPECT_FALSE(assetgen::PlistValue::parse(nested(200000), &error).has_value());
}
