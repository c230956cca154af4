/*
 * Rounds both costs up, so a weapon at plus 0 pays 12 G and one piece.
 */
#include "state/EnhancementPrice.h"

#include <cmath>

int EnhancementPrice::money(int plus, double divisor) {
    return static_cast<int>(std::ceil(((plus + 1.0) / divisor) * 100.0));
}

int EnhancementPrice::materials(int plus, double divisor) {
    return static_cast<int>(std::ceil((plus + 1.0) / divisor));
}
