/*
 * Lays out the battle controls in one pass and turns presses on them into calls of the functions
 * held in m_commands. init stores those functions, creates the menu, then adds the buttons and
 * finally the toggle, because each step takes its position from nodes placed before it. Presses
 * flow outwards through the lambdas, while the attack button is also polled as state through
 * isAttackHeld.
 */
#include "battle/BattleCommandPanel.h"

#include "battle/BattleUi.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Sprite.h"

namespace {
constexpr float kButtonBottom = 100.0f;
// Negative, so the escape button ends 1 unit left of centre. With the attack button starting 8
// right of it, the gap is 9, the same as kItemGap.
constexpr float kEscapeRightOfCentre = -1.0f;
constexpr float kItemGap = 9.0f;
constexpr float kAttackLeftOfCentre = 8.0f;
constexpr float kToggleGap = 3.0f;

// Two sprites are made from one picture because a node can have only one parent at a time.
engine::MenuItemSprite* togglePicture(const char* picture) {
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture));
}

}  // namespace

BattleCommandPanel* BattleCommandPanel::create(const engine::Vec2& origin, const engine::Size& visible,
                                               Commands commands, int autoValue, bool offerAuto) {
    return engine::createAndInit<BattleCommandPanel>(origin, visible, std::move(commands), autoValue,
                                                     offerAuto);
}

bool BattleCommandPanel::init(const engine::Vec2& origin, const engine::Size& visible, Commands commands,
                              int autoValue, bool offerAuto) {
    if (!Node::init()) return false;
    m_commands = std::move(commands);
    engine::Sprite* background = engine::Sprite::create("Battle/controll_bg.png");
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    background->setPosition(origin.x + visible.width / 2, origin.y);
    addChild(background, 0);

    m_menu = engine::Menu::create();
    // With the menu at zero, its items use the panel's own coordinates, which lets the caption, a
    // child of the panel, be placed from the toggle's box.
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu, 1);
    // Must precede addAutoToggle, which reads the attack button's box.
    addButtons(origin, visible);
    addAutoToggle(autoValue, offerAuto);
    return true;
}

void BattleCommandPanel::addButtons(const engine::Vec2& origin, const engine::Size& visible) {
    const float centreX = origin.x + visible.width / 2;
    const float bottom = origin.y + kButtonBottom;

    // escape, item and attack are called unchecked, and an empty std::function throws when called,
    // so the creator must supply all three. Only autoChanged may be left empty.
    m_escape = BattleUi::flatButton("Battle/escape_btn.png", [this](engine::Ref*) { m_commands.escape(); });
    m_escape->setName("EscBtn");
    m_escape->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    m_escape->setPosition(centreX + kEscapeRightOfCentre, bottom);
    m_menu->addChild(m_escape);

    m_item = BattleUi::flatButton("Battle/item_btn.png", [this](engine::Ref*) { m_commands.item(); });
    m_item->setName("ItemBtn");
    m_item->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    // The escape button is anchored at its right edge, so its x minus its width is its left edge.
    // With x 319 and width 100, the item button ends at 319 - 100 - 9 = 210.
    m_item->setPosition(m_escape->getPositionX() - m_escape->getContentSize().width - kItemGap, bottom);
    m_menu->addChild(m_item);

    m_attack = BattleUi::flatButton("Battle/attack_btn.png", [this](engine::Ref*) { m_commands.attack(); });
    m_attack->setName("BattleBtn");
    // Held down, the key is a held finger: auto mode fights on for as long as it is.
    m_attack->setKeyShortcut(engine::KeyCode::Space);
    m_attack->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    m_attack->setPosition(centreX + kAttackLeftOfCentre, bottom);
    m_menu->addChild(m_attack);
}

void BattleCommandPanel::addAutoToggle(int autoValue, bool offerAuto) {
    m_autoToggle = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref*) {
            if (m_commands.autoChanged)
                m_commands.autoChanged(static_cast<int>(m_autoToggle->getSelectedIndex()));
        },
        {togglePicture("Battle/config_off_btn.png"), togglePicture("Battle/config_on_btn.png")});
    m_autoToggle->setName("AutoToggle");
    // The index doubles as the setting's value, 0 for the off picture and 1 for the on picture.
    // Any other value, such as 2 or -1, starts as off.
    m_autoToggle->setSelectedIndex(autoValue == 1 ? 1 : 0);
    m_autoToggle->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    const engine::Rect attack = m_attack->getBoundingBox();
    m_autoToggle->setPosition(attack.getMaxX(), attack.getMaxY() + kToggleGap);
    m_menu->addChild(m_autoToggle);

    engine::Sprite* caption = engine::Sprite::create("Battle/auto_txt.png");
    caption->setName("AutoCaption");
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    const engine::Rect toggle = m_autoToggle->getBoundingBox();
    caption->setPosition(toggle.getMinX(), toggle.getMidY());
    addChild(caption, 1);
    m_autoCaption = caption;

    // Hidden rather than left out, since autoToggleTop uses the toggle without a null check.
    m_autoToggle->setVisible(offerAuto);
    m_autoCaption->setVisible(offerAuto);
}

// False until init has built the button.
bool BattleCommandPanel::isAttackHeld() const {
    return m_attack != nullptr && m_attack->isSelected();
}

float BattleCommandPanel::autoToggleTop() const {
    return m_autoToggle->getBoundingBox().getMaxY();
}

// The attack button and the toggle stay usable. Nothing in this class enables the other two again.
void BattleCommandPanel::lockForTutorial() {
    BattleUi::disable(m_escape);
    BattleUi::disable(m_item);
}
