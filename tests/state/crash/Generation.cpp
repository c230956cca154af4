/*
 * Spreads a save number n over money, plus values, clear flags and kill counts, and recovers it
 * from the saved files. The money holds n whole; each other file holds n modulo its room, the
 * number of values it can tell apart. read() takes n from the money and checks the other three
 * against it, so apply() and the residue helpers must agree on the layout.
 */
#include "Generation.h"

#include <filesystem>
#include <vector>

#include "engine/base/Plist.h"
#include "state/DataManager.h"
#include "state/DataTable.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr std::int64_t kPlusRoom = GearInventory::kMaxPlus + 1;
constexpr int kKillBits = 4;

int dungeonRows() {
    return DataTable::rowCount("data/Dungeon.plist");
}
int monsterRows() {
    return DataTable::rowCount("data/Monster.plist");
}

// A missing key gives -1: equipResidue rejects it, and in the shifted values it turns the result
// negative, which no non-negative n matches.
std::int64_t intOf(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? -1 : found->second.asInt64();
}

// What each file can hold of n: n modulo its room.
struct Residue {
    std::int64_t value;
    std::int64_t room;
};

// The weapon is the low digit and the armor the high one in base kPlusRoom. If that were 10, n =
// 123 would give plus values 3 and 2, read back as 23 of 100.
std::optional<Residue> equipResidue(const ValueVector& elements) {
    std::int64_t weapon = -1;
    std::int64_t armor = -1;
    for (const Value& element : elements) {
        const ValueMap& map = element.asValueMap();
        if (intOf(map, "_No") != 0) continue;
        (map.at("_Type").asString() == "Weapon" ? weapon : armor) = intOf(map, "_Plus");
    }
    if (weapon < 0 || armor < 0) return std::nullopt;
    return Residue{weapon + kPlusRoom * armor, kPlusRoom * kPlusRoom};
}

// Normal flags fill the low bits, hard flags the next ones. With 3 rows, n = 10 clears dungeon 1
// in normal and dungeon 0 in hard mode.
std::optional<Residue> dungeonResidue(const ValueVector& elements) {
    const int rows = dungeonRows();
    if (static_cast<int>(elements.size()) != rows) return std::nullopt;
    std::int64_t value = 0;
    for (int k = 0; k < rows; ++k) {
        const ValueMap& map = elements[static_cast<std::size_t>(k)].asValueMap();
        value |= intOf(map, "_normal") << k;
        value |= intOf(map, "_hard") << (rows + k);
    }
    // 2 * rows must stay below 63 for the room to fit, as must kKillBits * rows for the monsters.
    return Residue{value, std::int64_t{1} << (2 * rows)};
}

// Four bits a monster: n = 37 means five kills of monster 0 and two of monster 1. A count above 15
// would spill into the next monster's bits.
std::optional<Residue> monsterResidue(const ValueVector& elements) {
    const int rows = monsterRows();
    if (static_cast<int>(elements.size()) != rows) return std::nullopt;
    std::int64_t value = 0;
    for (int k = 0; k < rows; ++k)
        value |= intOf(elements[static_cast<std::size_t>(k)].asValueMap(), "_kill") << (kKillBits * k);
    return Residue{value, std::int64_t{1} << (kKillBits * rows)};
}

}  // namespace

void Generation::apply(DataManager& data, std::int64_t n) {
    // Adds rather than sets, so the state must start without money, clears or kills.
    data.addMoney(static_cast<std::uint64_t>(n));
    data.enhanceWeapon(0, static_cast<std::int32_t>(n % kPlusRoom));
    data.enhanceArmor(0, static_cast<std::int32_t>(n / kPlusRoom % kPlusRoom));
    const int dungeons = dungeonRows();
    for (int k = 0; k < dungeons; ++k) {
        if ((n >> k) & 1) data.setDungeonClear(k, false);
        if ((n >> (dungeons + k)) & 1) data.setDungeonClear(k, true);
    }
    const int monsters = monsterRows();
    // 15 is the mask for kKillBits and must change with it.
    for (int k = 0; k < monsters; ++k)
        for (std::int64_t kills = (n >> (kKillBits * k)) & 15; kills > 0; --kills) data.addMonsterKill(k);
}

std::optional<std::int64_t> Generation::read(const std::string& directory, const std::string& suffix,
                                             std::string& problem) {
    problem.clear();
    const char* const names[] = {"data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist"};
    std::vector<Value> roots;
    for (const char* name : names) {
        const std::string path = directory + name + suffix;
        if (!std::filesystem::exists(path)) continue;
        std::string error;
        auto root = engine::Plist::readFile(path, &error);
        if (!root) {
            problem = error;
            return std::nullopt;
        }
        roots.push_back(std::move(*root));
    }
    // No file at all is not a problem, so the text stays empty.
    if (roots.empty()) return std::nullopt;
    if (roots.size() != std::size(names)) {
        problem = "only " + std::to_string(roots.size()) + " of the four files" + suffix + " exist";
        return std::nullopt;
    }
    // All four were read, so roots has the order of names and the fixed indexes hold.
    const ValueMap& fields = roots[0].asValueMap();
    const auto money = fields.find("_money");
    if (money == fields.end()) {
        problem = "data.plist" + suffix + " holds no _money";
        return std::nullopt;
    }
    const auto n = static_cast<std::int64_t>(DataManager::stoull(money->second.asString()));
    const std::optional<Residue> residues[] = {equipResidue(roots[1].asValueVector()),
                                               dungeonResidue(roots[2].asValueVector()),
                                               monsterResidue(roots[3].asValueVector())};
    for (std::size_t i = 0; i < std::size(residues); ++i) {
        const auto& residue = residues[i];
        if (!residue || residue->value != n % residue->room) {
            problem = std::string(names[i + 1]) + suffix + " is not of save " + std::to_string(n) +
                      " (data.plist" + suffix + ")";
            return std::nullopt;
        }
    }
    return n;
}
