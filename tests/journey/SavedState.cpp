/*
 * Loads three property lists from a data directory into one set of figures and lists where two
 * such sets disagree. read() parses the files one after another, stops at the first that fails,
 * checks the kind of each root and only then copies the fields out. Keys that are absent read as
 * zero, while an amount that is not a number fails the whole read. differences() is called on the
 * expected state with the saved one as its argument, and compares gear in both directions through
 * owned(). The parsed files are kept between calls in a cache shared by the whole process, without
 * a lock.
 */
#include "tests/journey/SavedState.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Plist.h"
#include "engine/base/Value.h"

namespace {

// The position of a key here is its index in SavedState::items, so the order must stay in step
// with whoever fills that array. differences() also prints these keys as the item names.
constexpr const char* kItemKeys[SavedState::kItemKinds] = {
    "_smallRec", "_midRec", "_bigRec", "_expBoost", "_moneyBoost", "_weaponEnhance", "_armorEnhance",
};

std::optional<engine::Value> readPlist(const std::string& path, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The bot reads the files after every save; a file whose bytes did not change is not parsed again.
    struct Parsed {
        std::string bytes;
        engine::Value root;
    };
    static std::map<std::string, Parsed> lastRead;
    const auto known = lastRead.find(path);
    // The file is still read in full each time; only the parsing is saved. Comparing the bytes
    // themselves, not a time stamp, also catches two saves made in quick succession.
    if (known != lastRead.end() && known->second.bytes == text.view()) return known->second.root;
    std::string error;
    std::optional<engine::Value> root = engine::Plist::readString(text.str(), &error);
    // A failed parse leaves the earlier entry for this path in place; it is used again only if the
    // file returns to exactly those bytes.
    if (!root) {
        *problem = path + ": " + error;
        return root;
    }
    lastRead[path] = Parsed{text.str(), *root};
    return root;
}

// The pointer leads into the map itself, so it is valid only while the Value that owns the map
// lives.
const engine::Value* field(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A missing key and a stored 0 cannot be told apart in the result.
int integer(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* value = field(map, key);
    return value == nullptr ? 0 : value->asInt();
}

// Goes through the text because these amounts are 64 bits wide and asInt() gives an int.
// std::stoull throws when the text holds no number or one too large, which read() catches; a
// missing key gives 0 without throwing.
std::uint64_t amount(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* value = field(map, key);
    return value == nullptr ? 0 : std::stoull(value->asString());
}

// The order of the two numbers matters: expected is printed as "shown". With 100 expected and 120
// saved the line for gold is "gold: saved 120, shown 100".
void compare(std::vector<std::string>& out, const std::string& what, std::uint64_t expected,
             std::uint64_t saved) {
    if (expected != saved)
        out.push_back(what + ": saved " + std::to_string(saved) + ", shown " + std::to_string(expected));
}

}  // namespace

std::optional<SavedState> SavedState::read(const std::string& dataDir, std::string* problem) {
    std::optional<engine::Value> data = readPlist(dataDir + "data.plist", problem);
    std::optional<engine::Value> equip = data ? readPlist(dataDir + "equip.plist", problem) : std::nullopt;
    std::optional<engine::Value> dungeons =
        equip ? readPlist(dataDir + "DungeonData.plist", problem) : std::nullopt;
    // Each file is read only if the one before it succeeded, so this one test covers all three and
    // problem still holds the reason of the first failure.
    if (!dungeons) return std::nullopt;
    // The roots must be checked before asValueMap() and asValueVector() are used on them below.
    if (data->getType() != engine::Value::Type::Map || equip->getType() != engine::Value::Type::Vector ||
        dungeons->getType() != engine::Value::Type::Vector) {
        *problem = "a saved file holds the wrong kind of root";
        return std::nullopt;
    }
    SavedState state;
    // Refers into data, which therefore has to stay alive and unchanged until the fields are
    // copied.
    const engine::ValueMap& fields = data->asValueMap();
    try {
        state.money = amount(fields, "_money");
        state.repayment = amount(fields, "_repayment");
        state.repaymentHard = amount(fields, "_repaymentHard");
    } catch (const std::exception& error) {
        *problem = std::string("data.plist: an amount is not a number: ") + error.what();
        return std::nullopt;
    }
    state.lv = integer(fields, "_lv");
    state.weapon = integer(fields, "_weapon");
    state.armor = integer(fields, "_armor");
    state.tutorial = integer(fields, "_tutorial");
    for (int i = 0; i < kItemKinds; ++i)
        state.items[static_cast<std::size_t>(i)] = integer(fields, kItemKeys[i]);
    // The keys count from 0, "_story0" to "_story10", while differences() names the same entries
    // as episodes 1 to 11.
    for (int i = 0; i < kEpisodes; ++i)
        state.stories[static_cast<std::size_t>(i)] = integer(fields, "_story" + std::to_string(i));
    for (const engine::Value& element : equip->asValueVector()) {
        if (element.getType() != engine::Value::Type::Map) continue;
        const engine::ValueMap& piece = element.asValueMap();
        const engine::Value* type = field(piece, "_Type");
        // Anything not marked "Weapon", including a piece without a type, is filed as armor.
        const bool weapon = type != nullptr && type->asString() == "Weapon";
        // Weapons and armor may share a row number, so the flag is part of the key. If the same
        // pair comes twice, the later piece replaces the earlier one.
        state.gear[{weapon, integer(piece, "_No")}] = Piece{integer(piece, "_Attr"), integer(piece, "_Plus")};
    }
    for (const engine::Value& element : dungeons->asValueVector()) {
        if (element.getType() != engine::Value::Type::Map) continue;
        // Counts rows rather than adding up the marks, so a mark of 2 still adds only 1.
        state.clearedNormal += integer(element.asValueMap(), "_normal") != 0 ? 1 : 0;
        state.clearedHard += integer(element.asValueMap(), "_hard") != 0 ? 1 : 0;
    }
    return state;
}

std::vector<std::string> SavedState::differences(const SavedState& saved) const {
    std::vector<std::string> out;
    compare(out, "gold", money, saved.money);
    compare(out, "level", static_cast<std::uint64_t>(lv), static_cast<std::uint64_t>(saved.lv));
    for (int i = 0; i < kItemKinds; ++i) {
        const auto k = static_cast<std::size_t>(i);
        compare(out, std::string("item ") + kItemKeys[i], static_cast<std::uint64_t>(items[k]),
                static_cast<std::uint64_t>(saved.items[k]));
    }
    compare(out, "equipped weapon", static_cast<std::uint64_t>(weapon),
            static_cast<std::uint64_t>(saved.weapon));
    compare(out, "equipped armor", static_cast<std::uint64_t>(armor),
            static_cast<std::uint64_t>(saved.armor));
    compare(out, "repaid (normal)", repayment, saved.repayment);
    compare(out, "repaid (hard)", repaymentHard, saved.repaymentHard);
    for (int i = 0; i < kEpisodes; ++i) {
        const auto k = static_cast<std::size_t>(i);
        compare(out, "episode " + std::to_string(i + 1) + " seen", static_cast<std::uint64_t>(stories[k]),
                static_cast<std::uint64_t>(saved.stories[k]));
    }
    // This pass reports pieces that are missing from the save or differ in it.
    for (const auto& [key, piece] : gear) {
        const std::string name = std::string(key.first ? "weapon " : "armor ") + std::to_string(key.second);
        const Piece* other = saved.owned(key.first, key.second);
        if (other == nullptr) {
            out.push_back(name + ": shown as owned, not saved");
        } else if (!(*other == piece)) {
            out.push_back(name + ": saved +" + std::to_string(other->plus) + " attribute " +
                          std::to_string(other->attr) + ", shown +" + std::to_string(piece.plus) +
                          " attribute " + std::to_string(piece.attr));
        }
    }
    // Only pieces unknown to this side are reported here; those both sides own were compared above
    // and would otherwise appear twice.
    for (const auto& [key, piece] : saved.gear) {
        if (owned(key.first, key.second) == nullptr)
            out.push_back(std::string(key.first ? "weapon " : "armor ") + std::to_string(key.second) +
                          ": saved as owned, never shown");
    }
    return out;
}

int SavedState::episodesSeen() const {
    int seen = 0;
    for (int story : stories) seen += story != 0 ? 1 : 0;
    return seen;
}

// The pointer leads into gear and is null when the piece is not owned; it must not outlive this
// state or the removal of that entry.
const SavedState::Piece* SavedState::owned(bool isWeapon, int no) const {
    const auto found = gear.find({isWeapon, no});
    return found == gear.end() ? nullptr : &found->second;
}
