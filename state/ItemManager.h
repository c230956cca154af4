#pragma once
#include <cstdint>
#include <string>

// The seven item kinds: 0 to 2 recovery, 3 and 4 boosts (EXP, gold), 5 and 6 enhancement materials
// (weapon, armor). Names, icons and prices come from "data/Item.plist", read at every call.
class ItemManager {
  public:
    // HP restored: 100, 200 or 1000 for ids 0, 1, 2; 0 for every other id.
    static int recovery(int id);
    static bool recoveryItem(int id) { return id >= 0 && id <= 2; }
    static bool boostItem(int id) { return id >= 3 && id <= 4; }
    static bool enhanceItem(int id) { return id >= 5 && id <= 6; }
    // The most of an item one may hold: 9999 of an enhancement material, 99 of any other item.
    static constexpr int kMaxStock = 99;
    static constexpr int kMaxMaterialStock = 9999;
    static int stockLimit(int id) { return enhanceItem(id) ? kMaxMaterialStock : kMaxStock; }

    static std::string getItemName(int id);
    static std::string getDescript(int id);
    // "ItemIcon/" + the row's "FileName".
    static std::string getItemFileName(int id);
    static std::int64_t getBuyMoney(int id);
    // Price of count pieces, in 64 bits (no discount).
    static std::int64_t getBuyMoney(int id, int count);
};
