/*
 * Opens a tutorial window whose text and button are placed by their measured heights. Both are
 * created before the layout is chosen, since their real sizes decide between two: centred together
 * as one stack or, for a long text, kept to the top and the bottom. The height asked for is
 * clamped to the visible area.
 */
#include "battle/BattleTutorialWindow.h"

#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItemSprite.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"
#include "kit/WindowLayout.h"

namespace {
constexpr float kNarrowerThanScreen = 150.0f;
// Twice kTextLeft, so the text keeps equal margins on both sides; change the two together.
constexpr float kTextNarrowerThanFrame = 100.0f;
constexpr float kTextLeft = 50.0f;
constexpr float kTextTop = 30.0f;
constexpr float kButtonGap = 15.0f;
// A long text must not push the button out of its frame.
constexpr float kButtonMinBottom = 24.0f;
}  // namespace

GameWindow BattleTutorialWindow::show(engine::Node* screen, const std::string& text, float heightShare,
                                      float centreY, const std::function<void()>& ok) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(visible.width - kNarrowerThanScreen, visible.height * heightShare);
    // Never pushed past the screen's top or bottom, however tall.
    const float bottomMost = origin.y + size.height / 2,
                topMost = origin.y + visible.height - size.height / 2;
    // On a visible height of 1000 with origin 0, a window 280 high may have its centre from 140 to
    // 860, so 900 becomes 860.
    const float y = centreY < bottomMost ? bottomMost : (centreY > topMost ? topMost : centreY);
    GameWindow window = GameWindow::open(screen, size, engine::Vec2(origin.x + visible.width / 2, y));
    window.layer->setName("TutorialWindow");

    engine::Label* label = GameLabel::create(text, 28, 0, size.width - kTextNarrowerThanFrame);
    label->setName("TutorialText");
    label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    label->setPosition(kTextLeft, size.height - kTextTop);
    window.content->addChild(label, 1);

    engine::MenuItemSprite* button = window.addButton("DungeonSelect/ok_btn.png", "TutorialOkBtn", ok);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const float textHeight = label->getContentSize().height;
    const float stack = textHeight + kButtonGap + button->getContentSize().height;
    // In a frame 280 high, a text of 150 and a button of 60 need 225 plus twice 24, or 273, and
    // are centred; a text of 160 needs 283 and is not.
    if (stack + 2 * kButtonMinBottom <= size.height) {
        WindowLayout::centreStack({label, button}, size.width / 2, size.height, 0, kButtonGap);
        return window;
    }
    // A text too long for the frame keeps to the top, and the button to the bottom rim.
    const float below = label->getBoundingBox().getMinY() - kButtonGap;
    // The button hangs from its top edge, so this is the lowest that edge may go. With a frame of
    // 280, a text of 160 and a button of 60, below is 75 and lowest is 84, so 84 is used.
    const float lowest = kButtonMinBottom + button->getContentSize().height;
    button->setPosition(size.width / 2, below < lowest ? lowest : below);
    return window;
}
