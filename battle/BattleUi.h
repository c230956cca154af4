#pragma once
#include <string>

#include "engine/core/Color4B.h"
#include "engine/media/MenuItem.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
}  // namespace engine

// The battle screen's shared look: its font, outlined labels, the two kinds of picture buttons and the
// gray, inert look of a command that cannot be used.
class BattleUi {
  public:
    static constexpr const char* kFont = "fonts/dshirkg6.ttf";

    // White text in the game font; outline 0 draws none.
    static engine::Label* label(const std::string& text, float size, int outline = 0);
    // Pressed: the same picture tinted gray and scaled to 0.95 (the game's usual button).
    static engine::MenuItemSprite* button(const std::string& picture,
                                          const engine::MenuItem::Callback& callback);
    // Pressed: the same picture tinted gray, not scaled (the battle's command buttons and item buttons).
    static engine::MenuItemSprite* flatButton(const std::string& picture,
                                              const engine::MenuItem::Callback& callback);
    // Tinted gray and no longer pressable.
    static void disable(engine::MenuItem* item);
};
