#pragma once
#include <string>

#include "engine/core/Color3B.h"

namespace engine {
class Label;
}

// How the reward windows show an old value against a new one: "old → new" (or "+old → +new"), the new
// value's characters green when it is larger, white when equal, red when smaller; the rest white.
class EquipCompare {
  public:
    static std::string text(int oldValue, int newValue, bool plusSign);
    static engine::Color3B color(int oldValue, int newValue);
    // A 24 pt label (or size) in the game font holding text() with the new value coloured.
    static engine::Label* createLabel(int oldValue, int newValue, bool plusSign, float size = 24.0f);
    // Colours the characters after "→ " of label by color().
    static void colourNewValue(engine::Label* label, int oldValue, int newValue);
    // Colours the characters after "→ " of label by colour; a label without the arrow stays as it is.
    static void colourAfterArrow(engine::Label* label, const engine::Color3B& colour);
};
