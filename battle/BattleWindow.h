#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/media/MenuItem.h"

namespace engine {
class Label;
class Menu;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class ModalLayer;

// One open window of the battle screen: the window frame on its own modal layer (tag and z-order 205 of the
// screen), holding a content node the size of the frame whose menu places buttons in content coordinates
// (origin at the frame's bottom-left corner). Closing removes the modal layer. Nodes are owned by the
// layer; this record only points at them while the window is open.
class BattleWindow {
  public:
    static constexpr int kTag = 205;
    static constexpr float kWidthShare = 0.8f;
    static constexpr float kAboveCentre = 130.0f;
    static constexpr float kGrowSeconds = 0.4f;

    // A frame of size centred on centre (screen space) in a new modal layer added to screen.
    static BattleWindow open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre);
    // The usual window: 80 % of the visible width, heightShare of its height, 130 points above the centre.
    static BattleWindow openUsual(engine::Node* screen, float heightShare);
    // Removes the open window's modal layer, if any.
    static void close(engine::Node* screen);
    static bool isOpen(const engine::Node* screen);

    // Centred text with its top edge at top (content space).
    engine::Label* addTitle(const std::string& text, float size, float top) const;
    // The separator line centred at y.
    engine::Sprite* addSeparator(float y) const;
    // A button at the content's top-right corner that plays the click sound and closes the window.
    engine::MenuItem* addCloseButton(engine::Node* screen) const;
    // Makes the content grow from nothing to full size.
    void grow() const;

    float width() const;
    float height() const;

    ModalLayer* layer = nullptr;
    engine::Node* content = nullptr;
    engine::Scale9Sprite* frame = nullptr;
    engine::Menu* menu = nullptr;
};
