#pragma once

namespace engine {
class Node;
}

// A button the player may not use now stays where it is, grey, and does not react; usable again, it is
// white and answers. Works on a menu item or on a whole menu.
class ButtonState {
  public:
    static void setUsable(engine::Node* node, bool usable);
};
