/*
 * Reads the game's property-list tables into typed rows and works out which monsters are bosses
 * and which pictures the stories show. Loading does not stop at bad data: a message goes into the
 * shared problem list and the reader carries on with what is left. Array tables pass through one
 * helper that checks their form. A row's id is its position in its table, and the boss lookup
 * relies on this, since stage files name monsters by number.
 */
#include "tools/common/ContentTables.h"

#include <algorithm>
#include <filesystem>

#include "tools/common/PlistValue.h"

namespace assetgen {

namespace {

// The returned pointer refers to the value inside holder, so the caller must keep holder alive and
// unchanged while it uses the table. Null means the problem has already been recorded.
const PlistValue* readArrayTable(const std::string& path, std::optional<PlistValue>& holder,
                                 std::vector<std::string>& problems) {
    std::string error;
    holder = PlistValue::readFile(path, &error);
    if (!holder) {
        problems.push_back(path + ": " + error);
        return nullptr;
    }
    if (!holder->isArray()) {
        problems.push_back(path + ": the table is not an array");
        return nullptr;
    }
    return &*holder;
}

// Weapons and armour share this reader and differ only in powerKey, the column their strength
// comes from.
std::vector<GearRow> readGear(const std::string& path, const char* powerKey,
                              std::vector<std::string>& problems) {
    std::vector<GearRow> rows;
    std::optional<PlistValue> holder;
    const PlistValue* table = readArrayTable(path, holder, problems);
    if (!table) return rows;
    int id = 0;
    for (const auto& row : table->items()) {
        GearRow gear;
        // The id advances before the row is checked, so a skipped row still uses up its number.
        // With three rows and no FileName in the middle one, the result holds ids 0 and 2.
        gear.id = id++;
        gear.name = row.textAt("Name");
        gear.stem = row.textAt("FileName");
        // A row without the power column is kept, with the value GearRow starts with.
        if (const PlistValue* power = row.find(powerKey)) gear.power = static_cast<int>(power->toInt());
        if (gear.stem.empty()) {
            problems.push_back(path + ": row " + std::to_string(gear.id) + " has no FileName");
            continue;
        }
        rows.push_back(gear);
    }
    return rows;
}

std::vector<NamedRow> readNamed(const std::string& path, std::vector<std::string>& problems) {
    std::vector<NamedRow> rows;
    std::optional<PlistValue> holder;
    const PlistValue* table = readArrayTable(path, holder, problems);
    if (!table) return rows;
    int id = 0;
    for (const auto& row : table->items()) {
        // Numbered as in readGear: the counter moves on even when the row is then dropped.
        NamedRow named{id++, row.textAt("Name"), row.textAt("FileName")};
        if (named.fileName.empty()) {
            problems.push_back(path + ": row " + std::to_string(named.id) + " has no FileName");
            continue;
        }
        rows.push_back(named);
    }
    return rows;
}

// Goes from the dungeon table to the stage files it names, and from those to the numbers of their
// bosses. A set is used because several stages may share one boss.
std::set<int> readBosses(const std::string& dataDir, std::vector<std::string>& problems) {
    std::set<int> bosses;
    std::optional<PlistValue> holder;
    const PlistValue* dungeons = readArrayTable(dataDir + "/Dungeon.plist", holder, problems);
    if (!dungeons) return bosses;
    for (const auto& row : dungeons->items()) {
        for (const char* key : {"StageFileName", "HardStageFileName"}) {
            const std::string stage = row.textAt(key);
            // A dungeon may leave out either stage, so an empty name is no problem, while a named
            // file that cannot be read is one.
            if (stage.empty()) continue;
            std::string error;
            auto file = PlistValue::readFile(dataDir + "/" + stage, &error);
            if (!file) {
                problems.push_back(dataDir + "/" + stage + ": " + error);
                continue;
            }
            for (const char* bossKey : {"Boss", "RareBoss"})
                if (const PlistValue* boss = file->find(bossKey))
                    if (const PlistValue* no = boss->find("No"))
                        bosses.insert(static_cast<int>(no->toInt(-1)));
        }
    }
    return bosses;
}

// Gathers each picture file once, together with the part it plays in the first line that uses it.
void readStories(const std::string& storyDir, std::vector<StoryPicture>& pictures,
                 std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A source tree without a story directory is accepted silently, unlike a missing table.
    if (!fs::is_directory(storyDir, ec)) return;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(storyDir, ec))
        if (entry.path().extension() == ".plist") files.push_back(entry.path().string());
    // The first use of a picture decides its role, so the episodes need a fixed order for the
    // result to be repeatable.
    std::sort(files.begin(), files.end());
    std::set<std::string> seen;
    // Within one line the keys are tried in this order: a file named under both "hero" and "yami"
    // is recorded as HeroPortrait.
    const std::pair<const char*, StoryRole> roles[] = {{"hero", StoryRole::HeroPortrait},
                                                       {"heroEmotion", StoryRole::HeroEmotion},
                                                       {"yami", StoryRole::YamiPortrait},
                                                       {"yamiEmotion", StoryRole::YamiEmotion}};
    for (const auto& path : files) {
        std::string error;
        auto episode = PlistValue::readFile(path, &error);
        if (!episode) {
            problems.push_back(path + ": " + error);
            continue;
        }
        const PlistValue* lines = episode->find("story");
        if (!lines || !lines->isArray()) {
            problems.push_back(path + ": no \"story\" array");
            continue;
        }
        for (const auto& line : lines->items()) {
            for (const auto& [key, role] : roles) {
                const std::string file = line.textAt(key);
                // The insert both tests and marks: its second value is false when the file name
                // was already in the set.
                if (file.empty() || !seen.insert(file).second) continue;
                pictures.push_back({file, role});
            }
        }
    }
}

}  // namespace

// Rows come back even when some tables fail, so the caller has to look at problems to know whether
// the content is complete.
ContentTables ContentTables::load(const std::string& assetSourceDir) {
    ContentTables tables;
    const std::string data = assetSourceDir + "/data";
    tables.weapons = readGear(data + "/Weapon.plist", "Atk", tables.problems);
    tables.armors = readGear(data + "/Armor.plist", "Def", tables.problems);
    tables.dungeons = readNamed(data + "/Dungeon.plist", tables.problems);
    tables.items = readNamed(data + "/Item.plist", tables.problems);

    std::optional<PlistValue> holder;
    if (const PlistValue* table = readArrayTable(data + "/Monster.plist", holder, tables.problems)) {
        // The bosses must be known before the rows are built, because each monster gets its flag
        // as it is read. They are gathered only if the monster table itself could be read.
        const std::set<int> bosses = readBosses(data, tables.problems);
        int id = 0;
        for (const auto& row : table->items()) {
            MonsterRow monster;
            monster.id = id++;
            monster.name = row.textAt("Name");
            monster.fileName = row.textAt("FileName");
            if (const PlistValue* attr = row.find("Attribute"))
                monster.attribute = static_cast<int>(attr->toInt());
            // The lookup works on the position in the table, which is why ids must not be closed
            // up after skipped rows.
            monster.boss = bosses.count(monster.id) > 0;
            if (monster.fileName.empty()) {
                tables.problems.push_back(data + "/Monster.plist: row " + std::to_string(monster.id) +
                                          " has no FileName");
                continue;
            }
            tables.monsters.push_back(monster);
        }
    }
    readStories(assetSourceDir + "/story", tables.storyPictures, tables.problems);
    return tables;
}

}  // namespace assetgen
