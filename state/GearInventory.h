#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "state/Gear.h"

// The weapons and armor the player owns, one record per row of a kind's table, in the order they were got.
// Part of the saved state ("equip.plist"); DataManager owns it and saves it.
class GearInventory {
  public:
    static constexpr std::int32_t kMaxPlus = 999;

    const std::vector<Gear>& owned(GearKind kind) const { return m_owned[index(kind)]; }
    int count(GearKind kind) const { return static_cast<int>(owned(kind).size()); }
    // The owned record of that kind and row; a zero record of that kind when none is owned.
    Gear piece(GearKind kind, std::int32_t no) const;
    bool isNew(GearKind kind, std::int32_t no) const { return find(kind, no) == nullptr; }
    bool isMaxEnhance(GearKind kind, std::int32_t no) const;

    // Appends piece as it is (the caller has checked it is new).
    void add(const Gear& piece);
    // The owned record of piece's kind and row takes its attribute and plus value; nothing when not owned.
    void change(const Gear& piece);
    // Grows the owned record's plus value by n, up to kMaxPlus; nothing when not owned.
    void enhance(GearKind kind, std::int32_t no, std::int32_t n);

    void clear() { m_owned = {}; }
    // Keeps the first record of each row of each kind, as the list files keep the first record of a row;
    // returns how many records of each kind went.
    std::array<int, 2> dropSecondRecords();

  private:
    static std::size_t index(GearKind kind) { return kind == GearKind::Weapon ? 0 : 1; }
    const Gear* find(GearKind kind, std::int32_t no) const;
    Gear* find(GearKind kind, std::int32_t no);

    std::array<std::vector<Gear>, 2> m_owned;
};
