#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "kit/ScreenId.h"

namespace engine {
class Event;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The main layer of a game screen: the start-up every screen shares (the visible area, the analytics
// screen view, the key listener). Lives inside its screen's scene like any layer.
class ScreenLayer : public engine::Layer {
  protected:
    // engine::Layer::init, then reads the visible size, window size and visible origin; sends screenName
    // as the analytics screen view unless it is null. False when the layer could not start.
    bool initScreen(const char* screenName);
    // Forwards every key release to onKeyReleased for as long as this layer lives.
    void listenForKeys();
    // In a desktop window (engine::WindowControl), a click anywhere no button takes, or a press of
    // Enter, Space or Escape, runs skip: the splash and the loading bar wait for no one there.
    void skipOnClickOrKey(const std::function<void()>& skip);
    // What a key release does on this screen: the shared back-key behaviour unless the screen says otherwise.
    virtual void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    engine::Vec2 visibleOrigin() const { return engine::Vec2(m_originX, m_originY); }
    engine::Vec2 visibleCentre() const;
    // Adds picture and then the shade "Battle/l_bg.png" over it, both on the visible centre, each with its
    // tag as z-order and tag. An empty name leaves that node unnamed.
    void addBackground(const std::string& picture, int backgroundTag, int overlayTag,
                       const std::string& backgroundName = "", const std::string& overlayName = "");
    // Adds picture as the bar hanging from the top edge of the visible area, centred across it, with tag as
    // z-order and tag; an empty name leaves it unnamed. The bar belongs to this layer.
    engine::Sprite* addHeaderBar(const std::string& picture, int tag, const std::string& name = "");
    // The tags of a header with a back button and a title, each also its z-order.
    struct HeaderTags {
        int bar = 0;
        int title = 0;
        int backMenu = 0;
    };
    // The header bar "Equip/s_header_bg.png" ("Header") with the back button "BackBtn" (menu "BackMenu")
    // 10 points in from its left end, leading to back with the click sound (the back role for the keyboard
    // focus), and the 30-point title "TitleLabel" in its middle. Answers the bar.
    engine::Sprite* addHeaderWithBack(const std::string& title, ScreenId back, const HeaderTags& tags);
    // Adds the tutorial arrow "arrow.png" with its tip on tip (in this layer's space), blinking for as long
    // as it lives, with tag as z-order and tag.
    engine::Sprite* addBlinkingArrow(const engine::Vec2& tip, int tag, const std::string& name);
    // The tutorial arrow pointing down at target (boxes in this layer's space). It stands above the target
    // unless one of the others is in the way there; then it sits, smaller, on the target's own upper half,
    // so it never covers another button nor the label along a button's lower edge.
    engine::Sprite* addBlinkingArrowAt(const engine::Rect& target, const std::vector<engine::Rect>& others,
                                       int tag, const std::string& name);

    // A menu of items at the origin, so the items' own positions are screen positions; autoreleased.
    static engine::Menu* menuAtOrigin(const std::vector<engine::MenuItem*>& items, const std::string& name);
    // A named button with the pressed look that runs press when tapped; autoreleased.
    static engine::MenuItemImage* button(const std::string& name, const std::string& picture,
                                         std::function<void()> press);
    // The game's usual button: the click sound first, then press.
    static engine::MenuItemImage* clickButton(const std::string& name, const std::string& picture,
                                              std::function<void()> press);
    // Leaves for a new scene of that screen (through a fade of fadeSeconds when positive); stays when the
    // program has no such screen.
    static void goTo(ScreenId screen, float fadeSeconds = 0.0f);
    static float topOf(const engine::Node* node);
    static float bottomOf(const engine::Node* node);

    engine::Size m_visibleSize;
    engine::Size m_winSize;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
};
