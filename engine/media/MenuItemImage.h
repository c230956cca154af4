#pragma once
#include <string>

#include "engine/media/MenuItemSprite.h"

namespace engine {

// A picture button made from picture names (files or sprite frames found through the texture cache).
class MenuItemImage : public MenuItemSprite {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    MenuItemImage() = default;

    // An empty selected or disabled name means no such picture.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback);
    // The game's usual button: the picture, pressed as the same picture tinted gray and scaled to 0.95
    // about its centre.
    static MenuItemImage* createWithPressedLook(const std::string& picture, const Callback& callback);
    using MenuItemSprite::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const Callback& callback);
    const char* className() const override { return "MenuItemImage"; }

    // The gray tint of the pressed look.
    static const Color3B kPressedTint;
    static constexpr float kPressedScale = 0.95f;
    // Turns image (a child picture of this item) into the pressed look of the normal picture.
    void applyPressedLook(Node* image) const;
};

}  // namespace engine
