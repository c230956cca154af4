#pragma once
#include <cstdint>
#include <optional>
#include <string>

class DataManager;

// A save's number written into each of the four files, so that files of different saves show: the money
// in "data.plist", the plus values in "equip.plist", the clear flags in "DungeonData.plist" and the kill
// counts in "MonsterData.plist" (the last three as the residue they have room for).
class Generation {
  public:
    // Turns a state fresh from the tables into generation n.
    static void apply(DataManager& data, std::int64_t n);

    // The generation the four files of directory hold ("<name><suffix>": "" or ".bak"). nullopt when none
    // exists; nullopt with problem set when only some exist, one cannot be read or they disagree.
    static std::optional<std::int64_t> read(const std::string& directory, const std::string& suffix,
                                            std::string& problem);
};
