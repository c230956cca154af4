#pragma once

// What one enhancement step of a weapon or an armor costs, by its current enhancement value: gold and
// pieces of the gear's material. Armor is cheaper per step (a smaller divisor means a higher price, so
// the divisor is the "steps per 100 G" of each kind).
class EnhancementPrice {
  public:
    static constexpr double kWeaponDivisor = 9.0;
    static constexpr double kArmorDivisor = 5.0;
    // The item ids of the materials: the weapon stone and the armor stone.
    static constexpr int kWeaponMaterial = 5;
    static constexpr int kArmorMaterial = 6;

    // ceil(((plus + 1) / divisor) x 100) G, in doubles and in that order (so some armor prices are one
    // above the exact ceiling), truncated to int.
    static int money(int plus, double divisor);
    // ceil((plus + 1) / divisor) pieces of the material.
    static int materials(int plus, double divisor);
};
