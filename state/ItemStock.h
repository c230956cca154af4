#pragma once
#include <array>
#include <cstdint>

// How many of each of the seven item kinds the player holds (ItemManager names them), each held between 0
// and its stock limit. Part of the saved state ("data.plist"); DataManager owns, loads and saves it.
class ItemStock {
  public:
    static constexpr int kKinds = 7;

    static bool isId(int id) { return id >= 0 && id < kKinds; }
    // 0 for an id that is no item.
    std::int32_t count(int id) const { return isId(id) ? m_counts[static_cast<std::size_t>(id)] : 0; }
    // Up to the kind's stock limit; an id that is no item is ignored.
    void add(int id, std::int32_t n);
    // Down to 0; an id that is no item is ignored.
    void use(int id, std::int32_t n);

  private:
    friend class DataManager;
    friend class SaveFormat;
    std::array<std::int32_t, kKinds> m_counts{};
};
