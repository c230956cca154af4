/*
 * Shows the owned weapons or armor as a scrolling grid and lets the player change the equipped
 * piece. EquipManager supplies the mode, title, content height and scroll direction, so it must be
 * set up before init runs. Icons are built once from the owned gear; a touch that did not scroll
 * the list opens the detail window, whose equip action writes to DataManager, saves, and moves the
 * marker without rebuilding the grid. Node names tie these steps together: the marker finds its
 * new place through the icon's name.
 */
#include "rewards/EquipScene.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/RewardIcon.h"
#include "rewards/EquipDetailWindow.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"
#include "state/EquipManager.h"

namespace {

constexpr const char* kContentName = "IconLayer";
// Height kept free below the scroll view, measured from the bottom of the screen's coordinates.
constexpr float kFooterRoom = 110.0f;
constexpr float kGridGap = 20.0f;
constexpr float kPlusMarkInset = 12.0f;
constexpr float kWindowHeightShare = 0.5f;

const char* tableOf(bool weapon) {
    return weapon ? "data/Weapon.plist" : "data/Armor.plist";
}

}  // namespace

std::string EquipScene::plusMarkName(bool weapon, int no) {
    // Large enough for any int: ten letters, at most eleven characters of number, and the
    // terminator.
    char name[32];
    std::snprintf(name, sizeof name, weapon ? "WeaponPlus%02d" : "ArmorPlus%02d", no);
    return name;
}

// Used both when the grid names an icon and when moveMarker looks it up, so the two agree only
// while they both call this.
std::string EquipScene::iconName(bool weapon, int no) {
    char name[32];
    std::snprintf(name, sizeof name, weapon ? "WeaponIcon%02d" : "ArmorIcon%02d", no);
    return name;
}

// The header must be in place before the last two calls, since showScrollView and showDummyBtn
// find it by tag and measure it.
bool EquipScene::init() {
    if (!initScreen("EquipScene")) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_equipManager = EquipManager::getInstance();
    m_dungeonManager = DungeonManager::getInstance();
    // Either boost alone is enough to switch the music.
    const bool boosted = m_dungeonManager->getIsExpBoost() || m_dungeonManager->getIsMoneyBoost();
    m_audioManager->playBgm(boosted ? "bgm/boost.mp3" : "bgm/title.mp3", true);

    listenForKeys();

    const engine::Vec2 centre(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
    addBackground("avatar/bg.jpg", kBackgroundTag, kOverlayTag);

    auto* back = clickButton("ReturnBtn", "Equip/return_btn.png", [] { goTo(ScreenId::Status); });
    back->setFocusRole(engine::MenuItem::FocusRole::Back);
    auto* header = engine::Sprite::create("Equip/s_header_bg.png");
    header->setName("Header");
    header->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Moved right by half the return button's width plus 10, to make room for the button on the
    // left. With a 100 wide button, a 400 wide header and the centre at 320, the header spans 180
    // to 580 and the button 70 to 170, so the pair stays centred to within 5 units.
    header->setPosition(centre.x + back->getContentSize().width / 2 + 10, m_originY + m_visibleSize.height);
    addChild(header, kHeaderTag, kHeaderTag);
    const engine::Rect headerBox = header->getBoundingBox();
    back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    back->setPosition(headerBox.getMinX() - 10, headerBox.getMidY());
    addChild(menuAtOrigin({back}, "ReturnMenu"), kReturnTag, kReturnTag);
    auto* title = GameLabel::create(m_equipManager->getEquipName(), 30);
    title->setName("Title");
    title->setPosition(headerBox.getMidX(), headerBox.getMidY());
    addChild(title, kTitleTag, kTitleTag);

    showScrollView();
    showDummyBtn();
    return true;
}

// --- the list ---

void EquipScene::showScrollView() {
    // The grid is laid out from this height downwards and never checks it, so it has to cover all
    // the rows that showIcons places.
    const float contentHeight = m_equipManager->getScrollViewSize();
    engine::Node* layer = engine::Layer::create();
    layer->setName(kContentName);
    layer->setContentSize(engine::Size(m_winSize.width, contentHeight));
    if (m_equipManager->getMode() != 0)
        showArmorIcon(layer);
    else
        showWeaponIcon(layer);

    const float top = getChildByTag(kHeaderTag)->getBoundingBox().getMinY();
    m_scrollView = engine::ScrollView::create();
    m_scrollView->setName("EquipScrollView");
    m_scrollView->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    m_scrollView->setPosition(m_originX + m_visibleSize.width / 2, top);
    // Hung from the header's bottom edge, the view ends at kFooterRoom: with top at 860 it is 750
    // high and reaches down to 110.
    m_scrollView->setContentSize(engine::Size(m_winSize.width, top - kFooterRoom));
    m_scrollView->setBounceEnabled(false);
    m_scrollView->setDirection(m_equipManager->getDirection() == EquipManager::kDirectionVertical
                                   ? engine::ScrollView::Direction::VERTICAL
                                   : engine::ScrollView::Direction::NONE);
    m_scrollView->setInnerContainerSize(layer->getContentSize());
    m_scrollView->addChild(layer);
    m_scrollView->setScrollBarWidth(8);
    m_scrollView->setScrollBarPositionFromCornerForVertical(engine::Vec2(m_originX + 8, 2));
    m_scrollView->setScrollBarColor(engine::Color3B::WHITE);
    m_scrollView->setScrollBarOpacity(200);
    // Comes after the inner size and the content are set, because the top position follows from
    // them.
    m_scrollView->jumpToTop();
    addChild(m_scrollView, kScrollTag, kScrollTag);
}

void EquipScene::showWeaponIcon(engine::Node* layer) {
    showIcons(layer, true);
}

void EquipScene::showArmorIcon(engine::Node* layer) {
    showIcons(layer, false);
}

void EquipScene::showIcons(engine::Node* layer, bool weapon) {
    const char* table = tableOf(weapon);
    // A reduced copy of the owned gear in display order; the index into it is also the grid
    // position and the number in the button's name.
    std::vector<Entry> entries;
    for (const Gear& owned : m_dataManager->gear().owned(weapon ? GearKind::Weapon : GearKind::Armor))
        entries.push_back({owned.no, owned.attr, owned.plus});
    const int equipped = equippedNo(weapon);

    // This sprite is created to be measured and is not added to the layer.
    const engine::Size frameSize = engine::Sprite::create(RewardIcon::kFrame)->getContentSize();
    const float centreX = layer->getContentSize().width / 2;
    const float height = layer->getContentSize().height;
    for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
        const Entry& entry = entries[k];
        const int column = k % 3;
        const int row = k / 3;
        // Fills rows from the left and from the layer's top. Entry 4 has column 1 and row 1, so it
        // sits on the centre line; with frames 100 high its centre is 100 / 2 + 20 + 120 = 190
        // below the top.
        const engine::Vec2 centre(
            centreX + (column - 1) * (frameSize.width + kGridGap),
            height - frameSize.height / 2 - kGridGap - row * (frameSize.height + kGridGap));
        const std::string file = DataTable::field(table, entry.no, "FileName").asString();
        RewardIcon::addTo(layer, centre, "EquipIcon/" + file + ".png", entry.attr, iconName(weapon, entry.no),
                          1);
        if (entry.plus > 0) addPlusMark(layer, centre, frameSize, entry.plus, plusMarkName(weapon, entry.no));
        // The name check keeps the marker single: if several owned pieces share the equipped
        // number, the first one gets it.
        if (entry.no == equipped && layer->getChildByName(kMarkerName) == nullptr) {
            auto* marker = engine::Sprite::create("EquipIcon/e_icon.png");
            marker->setName(kMarkerName);
            marker->setPosition(centre);
            layer->addChild(marker, 4);
        }
        auto* touch = engine::Button::create("EquipIcon/a_btn.png", "EquipIcon/a_btn.png");
        touch->setName(weapon ? "WeaponBtn" + std::to_string(k) : "ArmorBtn" + std::to_string(k));
        touch->setPosition(centre);
        touch->setTouchEnabled(true);
        // The touch is left unswallowed so that a drag starting on an icon can still scroll the
        // list. That is why onIconTouch has to tell taps from drags.
        touch->setSwallowTouches(false);
        // The list is captured by value, since entries ends with this method while the buttons
        // live on; k stays a valid index into that copy.
        touch->addTouchEventListener(
            [this, weapon, k, entries](engine::Ref*, engine::Button::TouchEventType type) {
                onIconTouch(static_cast<int>(type), weapon, k, entries);
            });
        layer->addChild(touch, 5);
    }
}

// The plus value in the icon's bottom-right corner, so pieces of one kind can be told apart without
// opening each one.
void EquipScene::addPlusMark(engine::Node* layer, const engine::Vec2& centre, const engine::Size& frameSize,
                             int plus, const std::string& name) {
    engine::Label* mark = GameLabel::create("+" + std::to_string(plus), 26, 3);
    mark->setName(name);
    mark->setTextColor(engine::Color4B(255, 236, 120, 255));
    mark->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    // The inset pulls the mark in from the corner: a frame 100 wide centred at x 300 ends at 350,
    // and the mark ends at 338.
    mark->setPosition(centre.x + frameSize.width / 2 - kPlusMarkInset,
                      centre.y - frameSize.height / 2 + kPlusMarkInset);
    layer->addChild(mark, 4);
}

// Judges a tap by how far the list moved, not the finger, so a slide that leaves the list where it
// was still counts as a tap. With the list at -200 on touch-down, a release at -196 opens the
// window, while one at -195 reaches kTapSlop and does nothing. Event types other than BEGAN and
// ENDED are ignored.
void EquipScene::onIconTouch(int type, bool weapon, int position, const std::vector<Entry>& entries) {
    const float innerY = m_scrollView->getInnerContainerPosition().y;
    if (type == static_cast<int>(engine::Button::TouchEventType::BEGAN)) {
        m_touchStartY = innerY;
        return;
    }
    if (type != static_cast<int>(engine::Button::TouchEventType::ENDED)) return;
    const float scrolled = m_touchStartY - innerY;
    if (scrolled <= -kTapSlop || scrolled >= kTapSlop) return;
    m_audioManager->clickSe();
    showEqWindow(weapon, entries[position]);
}

// --- the detail window ---

void EquipScene::showEqWindow(bool weapon, const Entry& entry) {
    // One window at a time: the touch buttons stay alive behind an open window.
    if (GameWindow::isOpen(this)) return;
    const int no = entry.no;
    EquipDetailWindow::Actions actions;
    // Captures the number by value because entry may not outlive the call. The equipped piece is
    // checked at the moment of the tap, so choosing the same one again neither saves nor moves the
    // marker, yet still closes the window.
    actions.equip = [this, weapon, no] {
        if (equippedNo(weapon) != no) {
            if (weapon)
                m_dataManager->setWeapon(no);
            else
                m_dataManager->setArmor(no);
            m_dataManager->save();
            moveMarker(iconName(weapon, no));
        }
        GameWindow::close(this);
    };
    actions.close = [this] { GameWindow::close(this); };
    EquipDetailWindow::open(
        this,
        engine::Size(m_visibleSize.width * GameWindow::kWidthShare, m_winSize.height * kWindowHeightShare),
        visibleCentre() + engine::Vec2(0, GameWindow::kAboveCentre),
        {weapon ? GearKind::Weapon : GearKind::Armor, entry.no, entry.attr, entry.plus}, actions);
}

int EquipScene::equippedNo(bool weapon) const {
    return weapon ? m_dataManager->getWeapon() : m_dataManager->getArmor();
}

// --- the marker ---

engine::Node* EquipScene::contentLayer() const {
    // Null until showScrollView has run, which moveMarker takes as nothing to do.
    return m_scrollView != nullptr ? m_scrollView->getChildByName(kContentName) : nullptr;
}

void EquipScene::moveMarker(const std::string& name) {
    engine::Node* layer = contentLayer();
    if (layer == nullptr) return;
    engine::Node* marker = layer->getChildByName(kMarkerName);
    engine::Node* icon = layer->getChildByName(name);
    if (marker == nullptr || icon == nullptr) return;
    // Marker and icon are children of the same layer, so the position carries over without
    // conversion.
    marker->setPosition(icon->getPosition());
}

// --- the header guard ---

void EquipScene::showDummyBtn() {
    // An invisible button across the full width and the header's height. Its order, 20, puts it
    // above the scroll view at 10 and below the return menu at 31, so a tap on the header strip
    // meets this guard, which just logs, before an icon scrolled up there, and the return button
    // still comes first.
    const float headerHeight = getChildByTag(kHeaderTag)->getContentSize().height;
    auto* normal = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_winSize.width, headerHeight);
    auto* pressed = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_winSize.width, headerHeight);
    auto* guard =
        engine::MenuItemSprite::create(normal, pressed, [](engine::Ref*) { engine::log("スクロール制御"); });
    guard->setName("DummyBtn");
    guard->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    guard->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    addChild(menuAtOrigin({guard}, "DummyMenu"), kDummyTag, kDummyTag);
}
