#pragma once
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Sprite;
class Texture;
}  // namespace engine

// The icon of a weapon, armor, item or gold: the frame "EquipIcon/weapon_icon.png", the reward's own
// picture and, for an attribute other than 0, the attribute overlay, all on one centre.
class RewardIcon {
  public:
    static constexpr const char* kFrame = "EquipIcon/weapon_icon.png";

    // "EquipIcon/<f|w|t>_icon.png" for attributes 1 to 3.
    static std::string overlayFile(int attr);
    // Adds the three pictures to parent centred on centre; returns the frame (its bounds are the icon's).
    // The picture is named name when name is not empty; all three stand at z-order z.
    static engine::Sprite* addTo(engine::Node* parent, const engine::Vec2& centre, const std::string& picture,
                                 int attr, const std::string& name = "", int z = 0);
    // addTo with the frame's top-left corner on topLeft, for icons laid out under a line of text.
    static engine::Sprite* addTopLeft(engine::Node* parent, const engine::Vec2& topLeft,
                                      const std::string& picture, int attr, const std::string& name = "",
                                      int z = 0);
    // The same composition drawn into a new texture the frame's size. The texture keeps its rows
    // bottom-up, so a sprite showing it is flipped vertically. nullptr when it cannot be made.
    static engine::Texture* render(const std::string& picture, int attr);
};
