/*
 * Builds the two windows that close a battle, one for a win and one for a defeat. Each function
 * starts the music, opens a window on the screen, adds its parts unplaced, adds up the heights
 * that cannot change, and lets a Stack set the parts from the top down. Only the picture gives way
 * when room is short. The parts have to exist before the Stack is made, because their measured
 * heights decide the picture's scale.
 */
#include "battle/BattleEndWindow.h"

#include <algorithm>

#include "battle/BattleSharePanel.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"

namespace {
// Inside the frame's rim, and between the stacked parts.
constexpr float kRim = 18.0f;
constexpr float kGap = 6.0f;

// Stacks a window's parts from its top down, shrinking the one picture when the parts would not fit.
class Stack {
  public:
    Stack(const GameWindow& window, float fixedHeights, int parts, float pictureHeight)
        : m_window(window), m_top(window.height() - kRim) {
        // Room left for the picture after both rims, the other parts and the gaps between all
        // parts. A window 400 high with 200 of fixed heights and 5 parts leaves 400 - 36 - 200 -
        // 24 = 140, so a picture 280 high is scaled to 0.5.
        const float room = window.height() - 2 * kRim - fixedHeights - (parts - 1) * kGap;
        // The picture is never enlarged, and the lower bound keeps the scale positive even when
        // the room is zero or negative.
        m_pictureScale = std::clamp(room / pictureHeight, 0.1f, 1.0f);
    }
    // Places node (already in the window) with its top at the current line.
    void place(engine::Node* node, float scale = 1.0f) {
        node->setScale(scale);
        // The content size ignores the node's scale, so the scale is multiplied in here.
        const float height = node->getContentSize().height * scale;
        node->setPosition(m_window.width() / 2, m_top - height / 2);
        m_top -= height + kGap;
    }
    float pictureScale() const { return m_pictureScale; }

  private:
    // Only a reference, so the window has to outlive the stack.
    const GameWindow& m_window;
    float m_top;
    float m_pictureScale = 1.0f;
};

engine::MenuItemSprite* addOk(const GameWindow& window, const std::function<void()>& ok) {
    engine::MenuItemSprite* button = window.addButton("DungeonSelect/ok_btn.png", "OkBtn", ok);
    // The share buttons beside it are extras: Enter goes on.
    button->setFocusRole(engine::MenuItem::FocusRole::Default);
    return button;
}

// Unplaced: the stack places it.
engine::Label* addText(const GameWindow& window, const std::string& text, const std::string& name) {
    engine::Label* label = GameLabel::create(text, 32);
    label->setName(name);
    window.content->addChild(label, 1);
    return label;
}

engine::Sprite* addPicture(const GameWindow& window, const char* file) {
    engine::Sprite* picture = engine::Sprite::create(file);
    window.content->addChild(picture, 1);
    return picture;
}

}  // namespace

void BattleEndWindow::showClear(engine::Node* screen, const std::string& dungeonName,
                                const std::function<void()>& ok) {
    AudioManager::getInstance()->playBgm("bgm/win_treasurebox.mp3", true);
    const GameWindow window = GameWindow::openUsual(screen, kClearShare);
    window.layer->setName("ClearWindow");
    engine::Label* name = addText(window, dungeonName, "DungeonName");
    engine::Sprite* line = window.addSeparator(0.0f);
    engine::Sprite* clear = addPicture(window, "Battle/clear.png");
    clear->setName("ClearPicture");
    engine::MenuItemSprite* button = addOk(window, ok);
    // Added at a provisional position: the share row's height is needed for the sum below, but its
    // place depends on where the OK button ends up.
    BattleSharePanel::addTo(window.menu, engine::Vec2::ZERO);
    engine::Node* facebook = window.menu->getChildByName("FbBtn");

    const float fixed = name->getContentSize().height + line->getContentSize().height +
                        button->getContentSize().height + facebook->getContentSize().height;
    // Five parts: name, separator, picture, OK button and the share row. The picture's own height
    // stays out of the fixed sum.
    Stack stack(window, fixed, 5, clear->getContentSize().height);
    stack.place(name);
    stack.place(line);
    stack.place(clear, stack.pictureScale());
    stack.place(button);
    // The share row is not a single node the stack could place, so its centre is worked out the
    // same way: the button's bottom edge, one gap, then half the row's height.
    const float shareY = button->getPositionY() - button->getContentSize().height / 2 - kGap -
                         facebook->getContentSize().height / 2;
    BattleSharePanel::moveTo(window.menu, engine::Vec2(window.width() / 2, shareY));
    window.grow();
}

void BattleEndWindow::showLose(engine::Node* screen, const std::function<void()>& ok) {
    AudioManager::getInstance()->playBgm("bgm/lose.mp3", false);
    const GameWindow window = GameWindow::openUsual(screen, kLoseShare);
    window.layer->setName("LoseWindow");
    engine::Label* text = addText(window, kLoseText, "LoseText");
    engine::Sprite* line = window.addSeparator(0.0f);
    engine::Sprite* lose = addPicture(window, "Battle/lose.png");
    lose->setName("LosePicture");
    engine::MenuItemSprite* button = addOk(window, ok);

    // Four parts here, as there is no share row under the button.
    const float fixed =
        text->getContentSize().height + line->getContentSize().height + button->getContentSize().height;
    Stack stack(window, fixed, 4, lose->getContentSize().height);
    stack.place(text);
    stack.place(line);
    stack.place(lose, stack.pictureScale());
    stack.place(button);
    window.grow();
}
