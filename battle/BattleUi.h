#pragma once
#include <string>

#include "engine/media/MenuItem.h"
#include "kit/GameWindow.h"

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine

// What battle/ draws alike beyond the kit: the flat buttons of the battle's commands and items, the gray,
// inert look of a command that cannot be used, and the dungeon selection's windows centred on the screen.
class BattleUi {
  public:
    // Pressed: the same picture tinted gray, not scaled (the battle's command buttons and item buttons).
    static engine::MenuItemSprite* flatButton(const std::string& picture,
                                              const engine::MenuItem::Callback& callback);
    // Tinted gray and no longer pressable.
    static void disable(engine::MenuItem* item);
    // A window in screen space, heightShare of the visible height and widthShare of its width, centred on
    // the visible area, its menu named menuName.
    static GameWindow openCentred(engine::Node* screen, float heightShare,
                                  float widthShare = GameWindow::kWidthShare,
                                  const char* menuName = GameWindow::kMenuName);
};
