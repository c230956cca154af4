#pragma once
#include <set>
#include <string>
#include <vector>

namespace assetgen {

struct GearRow {
    int id = 0;
    std::string name;
    std::string stem;  // "FileName": picture stem without extension
    int power = 0;     // "Atk" for weapons, "Def" for armor
};

struct MonsterRow {
    int id = 0;
    std::string name;
    std::string fileName;  // with extension
    int attribute = 0;
    bool boss = false;  // some stage file makes it a boss or rare boss
};

struct NamedRow {
    int id = 0;
    std::string name;
    std::string fileName;  // with extension
};

enum class StoryRole { HeroPortrait, HeroEmotion, YamiPortrait, YamiEmotion };

struct StoryPicture {
    std::string file;  // relative to "story/"
    StoryRole role = StoryRole::HeroPortrait;
};

// The hand-written tables and stories, read for the names of the pictures they need. A missing or
// malformed file is logged and read as empty: the generator still draws every fixed picture.
class ContentTables {
  public:
    static ContentTables load(const std::string& assetSourceDir);

    std::vector<GearRow> weapons;
    std::vector<GearRow> armors;
    std::vector<MonsterRow> monsters;
    std::vector<NamedRow> dungeons;
    std::vector<NamedRow> items;
    std::vector<StoryPicture> storyPictures;  // each file once, first role seen wins
    std::vector<std::string> problems;        // one readable line per file that could not be used
};

}  // namespace assetgen
