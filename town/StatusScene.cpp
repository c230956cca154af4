/*
 * Builds the town screen that shows the hero, the status lines, the money, the item stock and one
 * panel per equipped piece, and sells enhancements from a window above them. init lays the
 * sections out from top to bottom, and each one finds the bounding box of an earlier one by tag,
 * so the order of the show calls is part of the layout. Weapon and armor run through the same
 * code, steered by two static Gear records. An enhancement passes from enhance through
 * affordableSteps to the DataManager, after which the screen and the window rewrite their texts
 * from the new state and the game is saved. The text builders are shared by first display and
 * refresh, and the nodes to refresh are found again by tag or name.
 */
#include "town/StatusScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ComfortSettings.h"
#include "kit/EquipCompare.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/NumberFormat.h"
#include "kit/RewardIcon.h"
#include "kit/ShownName.h"
#include "state/AttrManager.h"
#include "state/BattleFormulas.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"
#include "state/EnhancementPrice.h"
#include "state/EquipManager.h"
#include "state/Gear.h"
#include "state/ItemManager.h"

namespace {

constexpr const char* kHeroTable = "data/Hero.plist";
constexpr const char* kWeaponTable = "data/Weapon.plist";
constexpr const char* kArmorTable = "data/Armor.plist";
constexpr float kFooterBottom = 110.0f;
constexpr float kPanelInset = 18.0f;
constexpr float kLineGap = 5.0f;
constexpr float kGearPanelGap = 25.0f;
constexpr float kBodyAboveCentre = 13.0f;
// Used in two places: it makes a panel's touch area 20 smaller in width and height, so 10 on each
// side, and half of it on either side of the centre separates the two enhance buttons.
constexpr float kButtonInset = 20.0f;
constexpr std::uint8_t kPressedShade = 90;
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 10.0f;
constexpr int kJumps = 2;
// Items 0 to 6 are listed. The two layout tables in showItem have this length, so a new kind needs
// an entry in both.
constexpr int kItemKinds = 7;

// The pattern must hold exactly one int conversion. A text longer than 127 bytes is cut off by
// snprintf instead of overrunning the buffer.
std::string format(const char* pattern, int a) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}
// A negative count becomes 0 before the cast, because -1 converted to an unsigned 64-bit number
// would show as 18446744073709551615.
std::string shownCount(int count) {
    return NumberFormat::count(static_cast<std::uint64_t>(std::max(count, 0)));
}

std::string format(const char* pattern, int a, int b) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

int intField(const char* table, int no, const char* key) {
    return DataTable::field(table, no, key).asInt();
}

// A key missing from the hero table counts as 0 here, so the formulas are then worked out from a
// base of 0.
int heroBase(const char* key) {
    const engine::ValueMap hero = DataTable::dictionary(kHeroTable);
    const auto value = hero.find(key);
    return value == hero.end() ? 0 : value->second.asInt();
}

// An enhancement always raises the value, so the new value after the arrow is green.
void colourNewValue(engine::Label* label) {
    EquipCompare::colourAfterArrow(label, engine::Color3B::GREEN);
}

// Takes the result of a lookup by name as it comes: the cast gives null for a missing node and for
// one that is not a label, and both are ignored. The colour is applied after the text because the
// arrow can move or vanish when the digits change.
void setValueText(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label == nullptr) return;
    label->setString(text);
    colourNewValue(label);
}

}  // namespace

// The values follow the field order of Gear: kind flag, table, key of the table value, caption,
// node name of the value label, word for the hint, price divisor, material. The node name is used
// both to name the label and to find it again. The button callbacks of the window keep a reference
// to this record, which its static lifetime allows.
const StatusScene::Gear StatusScene::kWeaponGear = {true,
                                                    kWeaponTable,
                                                    "Atk",
                                                    "攻撃力：",
                                                    "AtkValue",
                                                    "攻撃力",
                                                    EnhancementPrice::kWeaponDivisor,
                                                    EnhancementPrice::kWeaponMaterial};
// Same field order as the weapon's record. The value label has its own name, so a refresh for the
// armor finds no power value in a window opened for the weapon.
const StatusScene::Gear StatusScene::kArmorGear = {false,
                                                   kArmorTable,
                                                   "Def",
                                                   "防御力：",
                                                   "DefValue",
                                                   "防御力",
                                                   EnhancementPrice::kArmorDivisor,
                                                   EnhancementPrice::kArmorMaterial};

// The managers are fetched first because the sections read from them. The header must exist before
// the avatar and the status panel, the avatar frame before the items, the item panel before the
// weapon and the weapon panel before the armor, since each looks up the earlier node's box without
// a null check.
bool StatusScene::init() {
    if (!initScreen("StatusScene")) return false;
    m_dataManager = DataManager::getInstance();
    m_equipManager = EquipManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_dungeonManager = DungeonManager::getInstance();
    // One running boost of either sort is enough to change the music.
    const bool boosted = m_dungeonManager->getIsExpBoost() || m_dungeonManager->getIsMoneyBoost();
    m_audioManager->playBgm(boosted ? "bgm/boost.mp3" : "bgm/title.mp3", true);

    listenForKeys();

    addBackground("avatar/bg.jpg", kBackgroundTag, kOverlayTag);
    auto* header = addHeaderBar("avatar/header_bg.png", kHeaderTag);
    engine::Label* title = addLabel(this, "ステータス・装備", 30, kTitleTag);
    title->setName("Title");
    title->setPosition(header->getBoundingBox().getMidX(), header->getBoundingBox().getMidY());

    showFooterBtn();
    showAvatar();
    showStatus();
    showItem();
    showWeapon();
    showArmor();
    return true;
}

// --- rules ---

int StatusScene::calcHp(int base, int level) {
    return BattleFormulas::calcHp(base, level);
}
int StatusScene::calcAtk(int base, int level) {
    return BattleFormulas::calcAtk(base, level);
}
int StatusScene::calcDef(int base, int level) {
    return BattleFormulas::calcDef(base, level);
}

// plus is the value before the step, so the price of going from +5 to +6 is asked for with 5.
// affordableSteps relies on this when it adds up several steps.
int StatusScene::calcEnhanceMoney(int plus, double divisor) {
    return EnhancementPrice::money(plus, divisor);
}

int StatusScene::calcEnhanceItemNum(int plus, double divisor) {
    return EnhancementPrice::materials(plus, divisor);
}

std::string StatusScene::numberFormat(unsigned long long value) {
    return NumberFormat::grouped(value);
}

// At +5 the text compares 5 with 6. At the limit there is no next value, so the number stands
// alone without an arrow.
std::string StatusScene::plusValueText(int plus) {
    if (plus < GearInventory::kMaxPlus) return EquipCompare::text(plus, plus + 1, true);
    return format("+%d", plus);
}

// Weapon and armor count their plus values alike (BattleFormulas::weaponPower, armorDefence).
std::string StatusScene::statValueText(int base, int plus) {
    const int now = BattleFormulas::weaponPower(base, plus);
    // With one point for every nine plus values, a base of 100 at +17 counts 101 and the next step
    // reaches 102, so the arrow is shown. At +15 the next step still counts 101 and the figure
    // stands alone.
    if (plus < GearInventory::kMaxPlus && BattleFormulas::enhancementsToNextPoint(plus) == 1)
        return EquipCompare::text(now, BattleFormulas::weaponPower(base, plus + 1), false);
    return format("%d", now);
}

std::string StatusScene::stepsToRiseText(const char* powerName, int plus) {
    // From +15 the next point comes at +18, so the hint says 3 more times. It is left empty at 1,
    // where statValueText already shows the rise with its arrow. As 999 is a multiple of nine, a
    // hint given below the limit names a rise that can still be reached.
    const int steps = BattleFormulas::enhancementsToNextPoint(plus);
    if (plus >= GearInventory::kMaxPlus || steps == 1) return "";
    return Language::sentence("あと{0}回で{1}+1", {std::to_string(steps), Language::translate(powerName)});
}

StatusScene::Owned StatusScene::owned(const Gear& gear) const {
    // The leading :: is needed: inside this class plain Gear means the nested record, while the
    // worn piece is the global type from state/Gear.h. The piece is read anew on each call, so a
    // call made after an enhancement sees the new plus value.
    const ::Gear worn = ::Gear::worn(gear.weapon ? GearKind::Weapon : GearKind::Armor);
    return {worn.no, worn.attr, worn.plus};
}

int StatusScene::power(const Gear& gear, int no) const {
    return intField(gear.table, no, gear.powerKey);
}

// The table value comes from the piece's own table, and the plus value is then added by the
// battle's formula for that kind, so the status line agrees with what a fight counts.
int StatusScene::battlePower(const Gear& gear, const Owned& piece) const {
    const int base = power(gear, piece.no);
    return gear.weapon ? BattleFormulas::weaponPower(base, piece.plus)
                       : BattleFormulas::armorDefence(base, piece.plus);
}

// --- the screen ---

engine::Label* StatusScene::addLabel(engine::Node* parent, const std::string& text, float size, int tag) {
    engine::Label* label = GameLabel::create(text, size);
    // A tag of 0 or more also serves as the z-order, so the numbers in Tag decide what covers
    // what. With the default of -1 the label gets neither, and callers that need it later give it
    // a name.
    if (tag >= 0)
        parent->addChild(label, tag, tag);
    else
        parent->addChild(label);
    return label;
}

void StatusScene::showFooterBtn() {
    auto* title = clickButton("TitleBtn", "avatar/title_btn.png", [] { goTo(ScreenId::Title); });
    title->setFocusRole(engine::MenuItem::FocusRole::Back);
    auto* dungeon =
        clickButton("DungeonBtn", "avatar/dungeon_btn.png", [] { goTo(ScreenId::DungeonSelect); });
    const float centreX = m_originX + m_visibleSize.width / 2;
    const float bottom = m_originY + kFooterBottom;
    // The buttons are anchored at their inner lower corners, 5 to the left and 5 to the right of
    // the centre. The gap therefore stays 10 whatever the widths of the images.
    title->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    title->setPosition(centreX - 5, bottom);
    dungeon->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    dungeon->setPosition(centreX + 5, bottom);
    addChild(menuAtOrigin({title, dungeon}, "FooterMenu"), kFooterTag, kFooterTag);
}

void StatusScene::showAvatar() {
    const engine::Rect header = getChildByTag(kHeaderTag)->getBoundingBox();
    auto* frame = engine::Sprite::create("avatar/avator_bg.png");
    frame->setName("AvatarFrame");
    frame->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // The frame hangs by its top left corner from the header's lower left corner. showItem later
    // places its panel under this frame.
    frame->setPosition(header.getMinX(), header.getMinY());
    addChild(frame, kAvatarFrameTag, kAvatarFrameTag);

    const engine::Rect box = frame->getBoundingBox();
    const engine::Vec2 stand(box.getMidX(), box.getMidY() + kBodyAboveCentre);
    struct Part {
        std::string frame;
        int tag;
        const char* name;
    };
    // The three pictures share one position and are told apart by z-order: body 105, armor 106,
    // weapon 107, so the armor covers the body and the weapon covers both. The armor and weapon
    // names come from the equipped pieces, with _0 choosing the frame.
    const Part parts[] = {
        {"chara00.png", kBodyTag, "Body"},
        {m_dataManager->getArmorFileName() + "_0.png", kArmorSpriteTag, "ArmorSprite"},
        {m_dataManager->getWeaponFileName() + "_0.png", kWeaponSpriteTag, "WeaponSprite"},
    };
    for (const Part& part : parts) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(part.frame);
        sprite->setName(part.name);
        sprite->setPosition(stand);
        addChild(sprite, part.tag, part.tag);
    }
}

// Gives the text for one status label, chosen by its tag. showStatus uses it to create the lines
// and updateEnhance to rewrite one of them, so both show the same wording. A tag outside the eight
// lines gives an empty text.
std::string StatusScene::statusLine(int tag) const {
    const int level = m_dataManager->getLv();
    const Owned weapon = owned(kWeaponGear);
    const Owned armor = owned(kArmorGear);
    switch (tag) {
        case kLvTag:
            return format("レベル：%d", level);
        case kNextLvTag:
            return format("NextLv：%d", m_dataManager->getNextDiffExp());
        case kHpTag:
            return format("HP：%d", calcHp(heroBase("BaseHp"), level));
        case kAtkTag:
            // The hero's own value and the gear's share are shown apart, as in 120 + 35, and are
            // not added up. The defence line does the same.
            return format("攻撃力：%d + %d", calcAtk(heroBase("BaseAtk"), level),
                          battlePower(kWeaponGear, weapon));
        case kAtkAttrTag:
            return Language::sentence("攻撃属性：{0}", {ShownName::element(weapon.attr)});
        case kDefTag:
            return format("防御力：%d + %d", calcDef(heroBase("BaseDef"), level),
                          battlePower(kArmorGear, armor));
        case kDefAttrTag:
            return Language::sentence("防御属性：{0}", {ShownName::element(armor.attr)});
        case kHitTag:
            // The hit rate comes from the weapon's table row alone; level and plus value do not
            // enter into it. The doubled percent sign prints a single one.
            return format("命中率：%d%%", intField(kWeaponTable, weapon.no, "Hit"));
        default:
            return "";
    }
}

void StatusScene::showStatus() {
    const engine::Rect header = getChildByTag(kHeaderTag)->getBoundingBox();
    auto* panel = engine::Sprite::create("avatar/status_bg.png");
    panel->setName("StatusPanel");
    panel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    panel->setPosition(header.getMaxX(), header.getMinY());
    addChild(panel, kStatusPanelTag, kStatusPanelTag);

    // Indexed by tag - kLvTag, so the order must follow the enum from kLvTag (109) to kHitTag
    // (116). A tag added between them needs a name at the same place here.
    static constexpr const char* kNames[] = {"LvLabel",      "NextLvLabel", "HpLabel",      "AtkLabel",
                                             "AtkAttrLabel", "DefLabel",    "DefAttrLabel", "HitLabel"};
    std::vector<engine::Label*> lines;
    float blockHeight = 0;
    for (int tag = kLvTag; tag <= kHitTag; ++tag) {
        engine::Label* line = addLabel(this, statusLine(tag), 23, tag);
        line->setName(kNames[tag - kLvTag]);
        line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        blockHeight += line->getContentSize().height + (lines.empty() ? 0 : kLineGap);
        lines.push_back(line);
    }
    // The eight lines stand as one block in the middle of the panel.
    const engine::Rect box = panel->getBoundingBox();
    // The heights are known only once the labels exist, hence a second pass to place them. It
    // starts half a block above the panel's middle and moves down by one line and one gap each
    // time.
    float top = box.getMidY() + blockHeight / 2;
    for (engine::Label* line : lines) {
        const float height = line->getContentSize().height;
        line->setPosition(box.getMinX() + kPanelInset, top - height / 2);
        top -= height + kLineGap;
    }
}

std::string StatusScene::moneyLine() const {
    return "所持金：" + numberFormat(m_dataManager->getMoney()) + "G";
}

// Used for the first display and again by updateEnhance after materials were spent. Stock and
// limit both go through shownCount, so neither can appear negative.
std::string StatusScene::itemLine(int item) const {
    return Language::sentence("{0}：{1}/{2}",
                              {ShownName::item(item), shownCount(m_dataManager->getItemNum(item)),
                               shownCount(ItemManager::stockLimit(item))});
}

void StatusScene::showItem() {
    const engine::Rect frame = getChildByTag(kAvatarFrameTag)->getBoundingBox();
    auto* panel = engine::Sprite::create("avatar/item_bg.png");
    panel->setName("ItemPanel");
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    panel->setPosition(m_originX + m_visibleSize.width / 2, frame.getMinY());
    addChild(panel, kItemPanelTag, kItemPanelTag);
    const engine::Rect box = panel->getBoundingBox();

    engine::Label* money = addLabel(this, moneyLine(), 23, kMoneyTag);
    money->setName("MoneyLabel");
    money->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    money->setPosition(box.getMinX() + kPanelInset, box.getMaxY() - 12);

    // Each kind of item starts a row: recovery, the strongest recovery, boosts, materials.
    const int rows[kItemKinds] = {0, 0, 1, 2, 2, 3, 3};
    // Together with rows this gives 0 and 1 side by side, 2 alone, then 3 and 4, then 5 and 6.
    // Both tables are indexed by item number and must be changed together.
    const bool right[kItemKinds] = {false, true, false, false, true, false, true};
    float lineHeight = 0;
    float firstRow = 0;
    for (int item = 0; item < kItemKinds; ++item) {
        engine::Label* line = addLabel(this, itemLine(item), 18, kItemLineTag);
        // The seven lines share one tag, so a lookup by tag could not tell them apart.
        // updateEnhance finds the line of the material through this name.
        line->setName(format("Item%d", item));
        line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        // The first line's height sets the spacing for every row, and its centre is placed half a
        // height plus 10 below the money label.
        if (item == 0) {
            lineHeight = line->getContentSize().height;
            firstRow = money->getBoundingBox().getMinY() - 10 - lineHeight / 2;
        }
        // Left entries line up with the money label, right ones start at the panel's middle. With
        // a line height of 20, item 4 in row 2 stands 2 * (20 + 5) = 50 below the first row.
        line->setPosition(right[item] ? box.getMidX() : money->getPositionX(),
                          firstRow - rows[item] * (lineHeight + kLineGap));
    }
}

void StatusScene::showWeapon() {
    showGearPanel(kWeaponGear, getChildByTag(kItemPanelTag)->getBoundingBox().getMinY() - kGearPanelGap);
}

// Placed from the weapon panel's lower edge, so showWeapon has to run first.
void StatusScene::showArmor() {
    showGearPanel(kArmorGear, getChildByTag(kWeaponPanelTag)->getBoundingBox().getMinY() - kGearPanelGap);
}

// Both panels take their left edge from the item panel and differ in their tags, names and the top
// passed in. Boxes are read after setPosition, because everything else on the panel is placed from
// them.
void StatusScene::showGearPanel(const Gear& gear, float top) {
    const bool weapon = gear.weapon;
    const int panelTag = weapon ? kWeaponPanelTag : kArmorPanelTag;
    const float left = getChildByTag(kItemPanelTag)->getBoundingBox().getMinX();
    auto* panel = engine::Sprite::create("avatar/weapon_bg.png");
    panel->setName(weapon ? "WeaponPanel" : "ArmorPanel");
    panel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    panel->setPosition(left, top);
    addChild(panel, panelTag, panelTag);
    const engine::Rect box = panel->getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());

    // The whole panel is the button that opens the equipment list; only its pressed shade is seen.
    const engine::Size area(box.size.width - kButtonInset, box.size.height - kButtonInset);
    // The normal look is fully transparent but has the full size, which gives the menu item its
    // area while the panel picture stays visible below it.
    auto* normal = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), area.width, area.height);
    auto* shade =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, kPressedShade), area.width, area.height);
    // 0 stands for the weapon and 1 for the armor. goToEquip hands the number to the EquipManager.
    const int mode = weapon ? 0 : 1;
    auto* open = engine::MenuItemSprite::create(normal, shade, [this, mode](engine::Ref*) {
        m_audioManager->clickSe();
        goToEquip(mode);
    });
    open->setName(weapon ? "WeaponBtn" : "ArmorBtn");
    open->setPosition(centre);
    // The button's z-order is above that of the panel, the icon and the name, so the pressed shade
    // darkens all three.
    const int buttonTag = weapon ? kWeaponButtonTag : kArmorButtonTag;
    addChild(menuAtOrigin({open}, weapon ? "WeaponMenu" : "ArmorMenu"), buttonTag, buttonTag);

    auto* enhance =
        clickButton(weapon ? "WeaponEnhance" : "ArmorEnhance", "avatar/st_btn.png", [this, weapon] {
            if (weapon)
                showWeaponEnhanceWindow();
            else
                showArmorEnhanceWindow();
        });
    enhance->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    enhance->setPosition(box.getMaxX() + 10, centre.y);
    const int enhanceTag = weapon ? kWeaponEnhanceTag : kArmorEnhanceTag;
    addChild(menuAtOrigin({enhance}, weapon ? "WeaponEnhanceMenu" : "ArmorEnhanceMenu"), enhanceTag,
             enhanceTag);

    const int hintTag = weapon ? kWeaponHintTag : kArmorHintTag;
    engine::Label* hint = GameLabel::create("▼タップで装備変更", 16, 1);
    addChild(hint, hintTag, hintTag);
    hint->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // The hint stands on the panel's upper edge, in the space that kGearPanelGap leaves above it.
    hint->setPosition(centre.x, box.getMaxY());

    const Owned gearOwned = owned(gear);
    engine::Label* name = addLabel(this, DataTable::field(gear.table, gearOwned.no, "Name").asString(), 28,
                                   weapon ? kWeaponNameTag : kArmorNameTag);
    name->setName(weapon ? "WeaponName" : "ArmorName");
    name->setPosition(centre);

    // Attribute 0 has no icon, so no node is made and the name stands alone.
    if (gearOwned.attr != 0) {
        auto* attr =
            engine::Sprite::create("avatar/" + AttrManager::getAttrFileName(gearOwned.attr) + "_icon.png");
        attr->setName(weapon ? "WeaponAttr" : "ArmorAttr");
        attr->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        attr->setPosition(box.getMinX() + kPanelInset, centre.y);
        const int attrTag = weapon ? kWeaponAttrTag : kArmorAttrTag;
        addChild(attr, attrTag, attrTag);
    }
}

void StatusScene::goToEquip(int mode) {
    // The mode is set before the change of screen, so that it is already in place when the
    // equipment screen is created.
    m_equipManager->setMode(mode);
    goTo(ScreenId::Equip);
}

// --- the enhancement window ---

void StatusScene::showWeaponEnhanceWindow() {
    showEnhanceWindow(kWeaponGear);
}

void StatusScene::showArmorEnhanceWindow() {
    showEnhanceWindow(kArmorGear);
}

void StatusScene::showEnhanceWindow(const Gear& gear) {
    // A second window would put a second set of equally named labels on the screen, and the
    // refresh code looks up a single window by its tag.
    if (GameWindow::isOpen(this)) return;
    const float centreX = m_originX + m_visibleSize.width / 2;
    const GameWindow window = GameWindow::openOnLayer(
        this, engine::Size(m_visibleSize.width * 0.8f, m_winSize.height * 0.45f),
        engine::Vec2(centreX, m_originY + m_visibleSize.height / 2 + 130), "CloseMenu");
    window.layer->setName("EnhanceWindow");
    window.frame->setName("Waku");
    engine::Node* layer = window.content;

    const Owned gearOwned = owned(gear);
    const engine::ValueMap row = DataTable::row(gear.table, gearOwned.no);
    engine::Label* name = addLabel(layer, DataTable::field(gear.table, gearOwned.no, "Name").asString(), 32);
    name->setName("EquipName");
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    name->setPosition(centreX, window.top() - 30);
    auto* line = engine::Sprite::create("Battle/w_line.png");
    // This name and IconBg below are looked up again by addEnhanceOffer, addMaxText and
    // showRefusalReason, which take their positions from these nodes. Renaming one here means
    // changing those lookups too.
    line->setName("Line");
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    line->setPosition(centreX, name->getBoundingBox().getMinY() - 5);
    layer->addChild(line);
    const engine::Rect lineBox = line->getBoundingBox();

    engine::Sprite* iconBg = RewardIcon::addTopLeft(
        layer, engine::Vec2(lineBox.getMinX(), lineBox.getMinY() - 10),
        "EquipIcon/" + DataTable::field(gear.table, gearOwned.no, "FileName").asString() + ".png",
        gearOwned.attr, "EquipIcon");
    iconBg->setName("IconBg");
    const engine::Rect iconBox = iconBg->getBoundingBox();
    const engine::Vec2 iconCentre(iconBox.getMidX(), iconBox.getMidY());

    // Caption, value, caption, value: the four lines stand as one block level with the icon's centre.
    const float textLeft = iconBox.getMaxX() + 15;
    // A throwaway label supplies the line height for size 24. At a height of 30 the block starts
    // 60 above the icon's centre and its four lines end 60 below it.
    float top = iconCentre.y + 2 * GameLabel::create("", 24)->getLineHeight();
    // Each call places a label just below the previous one by lowering top, which is captured by
    // reference, so the order of the calls is the order on screen. Captions pass null and stay
    // unnamed and uncoloured; values get the name by which the refresh finds them.
    auto addLine = [&](const std::string& text, const char* valueName) {
        engine::Label* label = addLabel(layer, text, 24);
        label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(textLeft, top - label->getContentSize().height);
        top -= label->getContentSize().height;
        if (valueName != nullptr) {
            label->setName(valueName);
            colourNewValue(label);
        }
    };
    addLine("プラス値：", nullptr);
    addLine(plusValueText(gearOwned.plus), "PlusValue");
    addLine(gear.powerCaption, nullptr);
    addLine(statValueText(power(gear, gearOwned.no), gearOwned.plus), gear.powerValueName);
    // Must follow the power line, because the hint is placed beside that label and is left out
    // without a word when the label is not found.
    showStepsToRise(layer, gear, gearOwned.plus);

    // At the limit the price, the material and the buttons are never created, which is why the
    // refresh checks each of them for null.
    if (gearOwned.plus < GearInventory::kMaxPlus)
        addEnhanceOffer(layer, gear, gearOwned.plus);
    else
        addMaxText(layer);

    auto* close = window.addButton("x_btn.png", "CloseBtn", [this] { GameWindow::close(this); });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    close->setPosition(window.box.getMaxX() - 15, window.top() - 10);
}

// Beside the figure, so that an enhancement which does not move it is not taken for a lost one.
void StatusScene::showStepsToRise(engine::Node* window, const Gear& gear, int plus) {
    engine::Node* value = window->getChildByName(gear.powerValueName);
    if (value == nullptr) return;
    auto* label = window->getChildByName<engine::Label>("StepsToRise");
    if (label == nullptr) {
        label = addLabel(window, "", 20);
        label->setName("StepsToRise");
        label->setTextColor(engine::Color4B(255, 230, 120, 255));
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    }
    label->setString(stepsToRiseText(gear.powerName, plus));
    const engine::Rect box = value->getBoundingBox();
    label->setPosition(box.getMaxX() + 12, box.getMidY());
}

// Needs the nodes Line and IconBg to be in the window already: the price starts at the line's left
// end and below the icon, the material follows directly under it, and the buttons under that.
void StatusScene::addEnhanceOffer(engine::Node* window, const Gear& gear, int plus) {
    const engine::Rect lineBox = window->getChildByName("Line")->getBoundingBox();
    const engine::Rect iconBox = window->getChildByName("IconBg")->getBoundingBox();

    engine::Label* price = addLabel(window, priceText(gear, plus), 24);
    price->setName("EnhanceMoney");
    price->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    price->setPosition(lineBox.getMinX() + 10, iconBox.getMinY() - 20 - price->getContentSize().height);

    engine::Label* material = addLabel(window, materialText(gear, plus), 24);
    material->setName("EnhanceItemNum");
    material->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    material->setPosition(price->getPositionX(), price->getPositionY() - material->getContentSize().height);

    // The callback keeps a reference to gear, not a copy, so the record has to outlive the window.
    // The callers pass the static kWeaponGear or kArmorGear; a temporary would leave the reference
    // dangling.
    auto* button = engine::MenuItemImage::createWithPressedLook(
        "avatar/w_st_btn.png", [this, &gear](engine::Ref*) { enhance(gear, 1); });
    button->setName("EnhanceBtn");
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const float centreX = m_originX + m_visibleSize.width / 2;
    const float buttonTop = material->getBoundingBox().getMinY() - 20;
    button->setPosition(centreX, buttonTop);
    std::vector<engine::MenuItem*> buttons = {button};
    // The setting is read while the window is being built, so a change takes effect the next time
    // the window opens.
    if (ComfortSettings::enhanceMany()) {
        auto* many = engine::MenuItemImage::createWithPressedLook(
            "avatar/w_st10_btn.png", [this, &gear](engine::Ref*) { enhance(gear, kManySteps); });
        many->setName("EnhanceManyBtn");
        many->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        // With a button 200 wide, half is 100 + 10 = 110, so the centres are 220 apart and the gap
        // between the buttons is 20. This assumes that both pictures have the same width.
        const float half = button->getContentSize().width / 2 + kButtonInset / 2;
        button->setPosition(centreX - half, buttonTop);
        many->setPosition(centreX + half, buttonTop);
        buttons.push_back(many);
    }
    // Both buttons sit in this one named menu, so hiding it at the limit removes them together.
    window->addChild(menuAtOrigin(buttons, "EnhanceMenu"));
}

// Quotes the next single step, also when the button for several steps is shown beside it. The
// total for several steps is worked out in affordableSteps when the button is pressed.
std::string StatusScene::priceText(const Gear& gear, int plus) {
    return "強化料金：" +
           numberFormat(static_cast<unsigned long long>(calcEnhanceMoney(plus, gear.divisor))) + "G";
}

std::string StatusScene::materialText(const Gear& gear, int plus) {
    return Language::sentence("必要素材：{0}×{1}", {ShownName::item(gear.material),
                                                    shownCount(calcEnhanceItemNum(plus, gear.divisor))});
}

void StatusScene::addMaxText(engine::Node* window) {
    const engine::Rect iconBox = window->getChildByName("IconBg")->getBoundingBox();
    engine::Label* text = addLabel(window, kMaxText, 28);
    text->setName("MaxText");
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    text->setPosition(m_originX + m_visibleSize.width / 2, iconBox.getMinY() - 60);
}

// Counts how many steps in a row can be paid for and returns their total cost through price and
// material. If the steps cost 100, 110 and 120 and the player has 250, the result is 2 steps for
// 210, provided the materials suffice. Nothing is charged here.
int StatusScene::affordableSteps(const Gear& gear, const Owned& piece, int maxSteps, std::uint64_t& price,
                                 int& material) const {
    const std::uint64_t money = m_dataManager->getMoney();
    const int stones = m_dataManager->getItemNum(gear.material);
    price = 0;
    material = 0;
    int steps = 0;
    // The plus limit ends the loop as well as maxSteps: a piece at +995 gets at most 4 of 10
    // steps.
    for (int plus = piece.plus; steps < maxSteps && plus < GearInventory::kMaxPlus; ++plus, ++steps) {
        const auto stepPrice = static_cast<std::uint64_t>(calcEnhanceMoney(plus, gear.divisor));
        const int stepMaterial = calcEnhanceItemNum(plus, gear.divisor);
        // Tested before the step is added, so the totals cover exactly the steps counted. An
        // amount equal to what the player owns still passes.
        if (price + stepPrice > money || material + stepMaterial > stones) break;
        price += stepPrice;
        material += stepMaterial;
    }
    return steps;
}

void StatusScene::enhance(const Gear& gear, int maxSteps) {
    const Owned gearOwned = owned(gear);
    // An equipped number naming no owned piece (or one already at its limit) would be charged for a plus
    // that changes nothing.
    const bool applies =
        gear.weapon
            ? !m_dataManager->isNewWeapon(gearOwned.no) && !m_dataManager->isMaxWeaponEnhance(gearOwned.no)
            : !m_dataManager->isNewArmor(gearOwned.no) && !m_dataManager->isMaxArmorEnhance(gearOwned.no);
    // Checked before any cost is worked out, so this refusal takes nothing and leaves the window
    // as it is.
    if (!applies) {
        engine::logf("status: piece %d cannot be enhanced; nothing charged", gearOwned.no);
        m_audioManager->playSe("se/error.wav");
        return;
    }
    std::uint64_t price = 0;
    int count = 0;
    const int steps = affordableSteps(gear, gearOwned, maxSteps, price, count);
    // Not even the first step can be paid for. Its cost is worked out again for money and material
    // separately, because affordableSteps does not tell which of them ran out.
    if (steps == 0) {
        const bool enoughMoney = m_dataManager->getMoney() >=
                                 static_cast<std::uint64_t>(calcEnhanceMoney(gearOwned.plus, gear.divisor));
        const bool enoughMaterial =
            m_dataManager->getItemNum(gear.material) >= calcEnhanceItemNum(gearOwned.plus, gear.divisor);
        m_audioManager->playSe("se/error.wav");
        engine::Node* window = getChildByTag(kWindowTag);
        if (window != nullptr) {
            // One line jumps: the money if it is short, otherwise the material. When both are
            // short, the sentence below names both.
            refuse(window->getChildByName(enoughMoney ? "EnhanceItemNum" : "EnhanceMoney"));
            showRefusalReason(window, refusalReason(gear, enoughMoney, enoughMaterial));
        }
        return;
    }
    m_audioManager->playSe("se/register_click.mp3");
    // price and count are the totals for the same steps that are passed on to enhanceWeapon or
    // enhanceArmor. They must not be recomputed after this point, since the next step has its own
    // price.
    m_dataManager->useMoney(price);
    m_dataManager->useItem(gear.material, count);
    if (gear.weapon)
        m_dataManager->enhanceWeapon(gearOwned.no, steps);
    else
        m_dataManager->enhanceArmor(gearOwned.no, steps);
    updateEnhance(gear);
    updateEnhanceWindow(gear);
    // Saved once, after payment and enhancement are both done, so the stored state never holds one
    // without the other from this method.
    m_dataManager->save();
}

// Expects at least one of the flags to be false. When the money is enough, the material is named
// without a further check.
std::string StatusScene::refusalReason(const Gear& gear, bool enoughMoney, bool enoughMaterial) {
    const std::string material = ShownName::item(gear.material);
    if (!enoughMoney && !enoughMaterial) return Language::sentence("お金と{0}が足りません！", {material});
    if (!enoughMoney) return "お金が足りません！";
    return Language::sentence("{0}が足りません！", {material});
}

// The jumping red line shows what is short; the words say it for a player who missed the jump.
void StatusScene::showRefusalReason(engine::Node* window, const std::string& reason) {
    const engine::Node* price = window->getChildByName("EnhanceMoney");
    const engine::Node* material = window->getChildByName("EnhanceItemNum");
    const engine::Node* line = window->getChildByName("Line");
    // The sentence is placed from these three nodes. In a window opened at the limit the price and
    // material labels do not exist, so nothing is shown.
    if (price == nullptr || material == nullptr || line == nullptr) return;
    auto* label = dynamic_cast<engine::Label*>(window->getChildByName("RefusalReason"));
    if (label == nullptr) {
        // The text fills the space between the longer of the two lines and the end of the dividing
        // line. If the lines end at 300 and 340 and the divider at 560, it starts at 355 and is
        // 195 wide. This is measured when the label is first made; later refusals change only its
        // text.
        const float left =
            std::max(price->getBoundingBox().getMaxX(), material->getBoundingBox().getMaxX()) + 15;
        const float right = line->getBoundingBox().getMaxX() - 10;
        label = GameLabel::create("", 22, 2, right - left, engine::TextHAlignment::Center);
        label->setTextColor(engine::Color4B(255, 90, 90, 255));
        label->setName("RefusalReason");
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        label->setPosition(left,
                           (price->getBoundingBox().getMaxY() + material->getBoundingBox().getMinY()) / 2);
        window->addChild(label);
    }
    label->setString(reason);
}

// Red is set at once and white returns after the jump, as the last action of the sequence. The
// jump has no offset, so the label lands where it started after two hops of 10 within half a
// second.
void StatusScene::refuse(engine::Node* label) {
    if (label == nullptr) return;
    label->setColor(engine::Color3B::RED);
    label->runAction(engine::Sequence::create(
        engine::JumpBy::create(kJumpSeconds, engine::Vec2::ZERO, kJumpHeight, kJumps),
        engine::CallFunc::create([label] { label->setColor(engine::Color3B::WHITE); })));
}

void StatusScene::updateWeaponEnhance() {
    updateEnhance(kWeaponGear);
}

void StatusScene::updateArmorEnhance() {
    updateEnhance(kArmorGear);
}

// Rewrites just what an enhancement can change on the screen behind the window: the attack or
// defence line, the stock of the material used and the money. Each text is built from the current
// data, so this must run after the payment and the new plus value are in place.
void StatusScene::updateEnhance(const Gear& gear) {
    const int lineTag = gear.weapon ? kAtkTag : kDefTag;
    if (auto* line = getChildByTag<engine::Label>(lineTag)) line->setString(statusLine(lineTag));
    if (auto* item = getChildByName<engine::Label>(format("Item%d", gear.material)))
        item->setString(itemLine(gear.material));
    if (auto* money = getChildByTag<engine::Label>(kMoneyTag)) money->setString(moneyLine());
}

void StatusScene::updateWeaponEnhanceWindow() {
    updateEnhanceWindow(kWeaponGear);
}

void StatusScene::updateArmorEnhanceWindow() {
    updateEnhanceWindow(kArmorGear);
}

// Brings an open window up to date and does nothing when none is open. It reads the worn piece
// again, so after several steps at once it goes straight to the final value.
void StatusScene::updateEnhanceWindow(const Gear& gear) {
    engine::Node* window = getChildByTag(kWindowTag);
    if (window == nullptr) return;
    const Owned gearOwned = owned(gear);
    setValueText(window->getChildByName("PlusValue"), plusValueText(gearOwned.plus));
    setValueText(window->getChildByName(gear.powerValueName),
                 statValueText(power(gear, gearOwned.no), gearOwned.plus));
    showStepsToRise(window, gear, gearOwned.plus);

    auto* price = window->getChildByName<engine::Label>("EnhanceMoney");
    auto* material = window->getChildByName<engine::Label>("EnhanceItemNum");
    // Below the limit the labels stay and take the cost of the next step, which starts from the
    // new plus value.
    if (gearOwned.plus < GearInventory::kMaxPlus) {
        if (price != nullptr) price->setString(priceText(gear, gearOwned.plus));
        if (material != nullptr) material->setString(materialText(gear, gearOwned.plus));
        return;
    }
    // On reaching the limit the offer is hidden, not removed, so its labels can still be found by
    // name.
    if (price != nullptr) price->setVisible(false);
    if (material != nullptr) material->setVisible(false);
    if (engine::Node* menu = window->getChildByName("EnhanceMenu")) menu->setVisible(false);
    // The check keeps a further refresh at the limit from laying a second text over the first.
    if (window->getChildByName("MaxText") == nullptr) addMaxText(window);
}
