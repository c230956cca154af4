/*
 * Previews the avatar with chosen equipment in two modes that share m_weaponNo and m_armorNo.
 * Avatar mode stacks body, armour and weapon as separate sprites, so a pick from a choice window
 * changes one layer. Animation mode removes the layers and draws the same parts into single
 * frames, one for standing and up to three for the attack. btnMenu builds its buttons from
 * m_isAnimationMode, so the flag has to be set before it is called. Picks stay in the scene's
 * members, and returning to avatar mode reads the stored equipment again.
 */
#include "rewards/TestAvatarScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Animate.h"
#include "engine/media/Animation.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"
#include "state/DataManager.h"
#include "state/DataTable.h"

namespace {

constexpr const char* kWeaponTable = "data/Weapon.plist";
constexpr const char* kArmorTable = "data/Armor.plist";
constexpr const char* kBodyName = "AvatarBody";
constexpr const char* kArmorName = "AvatarArmor";
constexpr const char* kWeaponName = "AvatarWeapon";
constexpr const char* kWaitSpriteName = "WaitSprite";
constexpr const char* kButtonMenuName = "BtnMenu";
// Drawing order of the layers: armour covers the body and the weapon covers both. The button menu
// lies above them all.
constexpr int kBodyZ = 1;
constexpr int kArmorZ = 2;
constexpr int kWeaponZ = 3;
constexpr int kButtonMenuZ = 10;
constexpr float kSquare = 100.0f;
constexpr float kWideSquare = 120.0f;
constexpr float kCentreGap = 5.0f;
constexpr float kButtonGap = 10.0f;
constexpr float kBottomGap = 10.0f;
const engine::Color3B kDisabledTint(128, 128, 128);

// The table holds the name without an extension, and callers add their own ending, such as
// "_0.png" for the standing frame.
std::string fileName(const char* table, int row) {
    return DataTable::field(table, row, "FileName").asString();
}

void click() {
    AudioManager::getInstance()->clickSe();
}

// A plain colour square as a button face.
engine::Node* square(const engine::Color3B& colour, float width, float height) {
    return engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, 255), width, height);
}

}  // namespace

// The mode flag is set before btnMenu, which reads it, and the white layer goes in at z 0 so that
// the avatar stands in front of it.
bool TestAvatarScene::init() {
    // A developer's preview: it counts as no screen view.
    if (!initScreen(nullptr)) return false;
    m_dataManager = DataManager::getInstance();

    auto* white =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), m_winSize.width, m_winSize.height);
    white->setName("WhiteLayer");
    addChild(white, 0);

    m_isAnimationMode = false;
    initEquip();
    btnMenu();
    return true;
}

// Centre of the avatar canvas. Half the canvas height is taken off so that the canvas's upper edge
// lies kBodyTopGap below the top of the visible area. Layers and composed sprites both use it, so
// the avatar does not jump when the mode changes.
engine::Vec2 TestAvatarScene::bodyPosition() const {
    const float top = m_originY + m_visibleSize.height - kBodyTopGap;
    return engine::Vec2(m_originX + m_visibleSize.width / 2, top - kCanvasHeight / 2.0f);
}

engine::Sprite* TestAvatarScene::addLayer(const std::string& frameName, int z, const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    // An empty sprite stands in for a missing frame. It still gets the layer's name, so
    // changeWeapon or changeArmor can give it a picture later.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    // Every avatar frame shares one canvas, so the parts line up when they share a centre.
    sprite->setPosition(bodyPosition());
    addChild(sprite, z, name);
    return sprite;
}

// Resets both row numbers to the stored equipment and adds the three layers. Existing layers are
// not removed here, so they have to be gone before a second call.
void TestAvatarScene::initEquip() {
    m_weaponNo = m_dataManager->getWeapon();
    m_armorNo = m_dataManager->getArmor();
    addLayer("chara00.png", kBodyZ, kBodyName);
    addLayer(getArmorFileName() + "_0.png", kArmorZ, kArmorName);
    addLayer(getWeaponFileName() + "_0.png", kWeaponZ, kWeaponName);
}

std::string TestAvatarScene::getWeaponFileName() const {
    return fileName(kWeaponTable, m_weaponNo);
}

std::string TestAvatarScene::getArmorFileName() const {
    return fileName(kArmorTable, m_armorNo);
}

// Shows the current m_weaponNo on the existing layer, so the number must be set first. In
// animation mode the layer is absent and nothing happens.
void TestAvatarScene::changeWeapon() {
    if (auto* weapon = getChildByName<engine::Sprite>(kWeaponName)) {
        weapon->setSpriteFrame(getWeaponFileName() + "_0.png");
    }
}

void TestAvatarScene::changeArmor() {
    if (auto* armor = getChildByName<engine::Sprite>(kArmorName)) {
        armor->setSpriteFrame(getArmorFileName() + "_0.png");
    }
}

void TestAvatarScene::weaponMenu() {
    choiceMenu(kWeaponTable, "WeaponMenu", &TestAvatarScene::pickWeapon);
}

void TestAvatarScene::armorMenu() {
    choiceMenu(kArmorTable, "ArmorMenu", &TestAvatarScene::pickArmor);
}

// Opens a window with one icon for each row of the table. The member function passed in receives
// the chosen row, which lets weapons and armour share the layout. A window that is already open
// blocks a second one.
void TestAvatarScene::choiceMenu(const std::string& table, const std::string& windowName,
                                 void (TestAvatarScene::*picked)(int)) {
    if (getChildByTag(kWindowTag)) return;
    ModalLayer* window = ModalLayer::create();
    window->setName(windowName);
    addChild(window, kWindowTag, kWindowTag);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName("ChoiceMenu");
    window->addChild(menu);

    const float left = (m_visibleSize.width - kChoiceReserve) / 6 + m_originX;
    const float right = m_originX + m_visibleSize.width;
    float x = left;
    float top = m_originY + m_visibleSize.height - kChoiceTopGap;
    float rowHeight = 0.0f;
    const int rows = DataTable::rowCount(table);
    for (int row = 0; row < rows; ++row) {
        const std::string icon = "icon_" + fileName(table.c_str(), row) + ".png";
        // Each face needs a sprite of its own, because the pressed one is tinted and scaled
        // separately.
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(icon);
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(icon);
        pressed->setColor(engine::MenuItemImage::kPressedTint);
        pressed->setScale(engine::MenuItemImage::kPressedScale);
        auto* item = engine::MenuItemSprite::create(normal, pressed, [this, picked, row](engine::Ref*) {
            click();
            (this->*picked)(row);
            // The window goes last, since removing it takes down the menu item that holds this
            // callback.
            removeChildByTag(kWindowTag);
        });
        const engine::Size size = item->getContentSize();
        // A table wider than the screen goes on in a further row, so that every row can be picked.
        if (x > left && x + size.width > right) {
            x = left;
            top -= rowHeight;
            rowHeight = 0.0f;
        }
        // Centring the pressed face makes it scale about the middle of the item and not from a
        // corner.
        pressed->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        pressed->setPosition(size.width / 2, size.height / 2);
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setPosition(x, top);
        menu->addChild(item, 0, "Choice" + std::to_string(row));
        x += size.width;
        rowHeight = std::max(rowHeight, size.height);
    }
}

void TestAvatarScene::pickWeapon(int row) {
    m_weaponNo = row;
    changeWeapon();
}

void TestAvatarScene::pickArmor(int row) {
    m_armorNo = row;
    changeArmor();
}

// Makes a button from two plain squares, the pressed one in a tinted shade. A disabled button is
// tinted grey as well. The callback is left for the caller to set.
engine::MenuItem* TestAvatarScene::colourButton(const engine::Color3B& colour, float width, bool enabled,
                                                const std::string& name) {
    engine::Node* pressed = square(colour, width, kSquare);
    pressed->setColor(colour.modulate(engine::MenuItemImage::kPressedTint));
    auto* item = engine::MenuItemSprite::create(square(colour, width, kSquare), pressed);
    item->setName(name);
    item->setEnabled(enabled);
    if (!enabled) item->setColor(kDisabledTint);
    return item;
}

// Replaces the whole menu, so each change of mode calls it again. Choosing equipment is enabled in
// avatar mode and the way back in animation mode, while the animation button works in both.
void TestAvatarScene::btnMenu() {
    removeChildByName(kButtonMenuName);
    const float centre = m_originX + m_visibleSize.width / 2;
    const float bottom = m_originY + kBottomGap;

    engine::MenuItem* armor = colourButton(engine::Color3B::YELLOW, kSquare, !m_isAnimationMode, "ArmorBtn");
    armor->setCallback([this](engine::Ref*) {
        click();
        armorMenu();
    });
    armor->setAnchorPoint(engine::Vec2(1, 0));
    armor->setPosition(centre - kCentreGap, bottom);

    engine::MenuItem* weapon = colourButton(engine::Color3B::RED, kSquare, !m_isAnimationMode, "WeaponBtn");
    weapon->setCallback([this](engine::Ref*) {
        click();
        weaponMenu();
    });
    weapon->setAnchorPoint(engine::Vec2(1, 0));
    // Places the weapon button left of the armour button: its right edge is at centre - 5 - 100 -
    // 10, or centre - 115. The animation button mirrors this with its left edge at centre + 115.
    weapon->setPosition(centre - kCentreGap - kSquare - kButtonGap, bottom);

    engine::MenuItem* avatar = colourButton(engine::Color3B::BLUE, kSquare, m_isAnimationMode, "AvatarBtn");
    avatar->setCallback([this](engine::Ref*) { onAvatarButton(); });
    avatar->setAnchorPoint(engine::Vec2(0, 0));
    avatar->setPosition(centre + kCentreGap, bottom);

    engine::MenuItem* animation = colourButton(engine::Color3B::GREEN, kWideSquare, true, "AnimationBtn");
    animation->setCallback([this](engine::Ref*) { onAnimationButton(); });
    animation->setAnchorPoint(engine::Vec2(0, 0));
    animation->setPosition(centre + kCentreGap + kSquare + kButtonGap, bottom);

    engine::Menu* menu = engine::Menu::create(weapon, armor, avatar, animation);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kButtonMenuZ, kButtonMenuName);
}

// Drops the composed sprite and builds the layers again. initEquip reads the stored equipment, so
// picks made earlier in the preview are lost here.
void TestAvatarScene::onAvatarButton() {
    click();
    m_isAnimationMode = false;
    btnMenu();
    clearAnimationMode();
    initEquip();
}

// The first press switches to animation mode and prepares the frames; further presses play the
// attack. The frames are built once per switch, which is enough because equipment cannot be picked
// in this mode.
void TestAvatarScene::onAnimationButton() {
    click();
    if (m_isAnimationMode) {
        avatarAction();
        return;
    }
    m_isAnimationMode = true;
    btnMenu();
    clearAvatarMode();
    createWaitTexture();
    createAnimation();
}

void TestAvatarScene::clearAvatarMode() {
    for (const char* name : {kBodyName, kArmorName, kWeaponName}) removeChildByName(name);
}

// Clearing the pointer after removal lets this be called again without harm.
void TestAvatarScene::clearAnimationMode() {
    if (m_waitSprite == nullptr) return;
    m_waitSprite->removeFromParent();
    m_waitSprite = nullptr;
}

// Lists the frame names of one pose in drawing order, body first and weapon last. With the suffix
// "_1.png", an armour named "abc" gives "abc_1.png".
std::vector<std::string> TestAvatarScene::pose(const char* body, const char* suffix) const {
    return {body, getArmorFileName() + suffix, getWeaponFileName() + suffix};
}

void TestAvatarScene::createWaitTexture() {
    clearAnimationMode();
    engine::SpriteFrame* standing = compose(pose("chara00.png", "_0.png"));
    // If the canvas cannot be made, an empty sprite still takes the place, so m_waitSprite is not
    // left null.
    m_waitSprite = standing ? engine::Sprite::createWithSpriteFrame(standing) : engine::Sprite::create();
    m_waitSprite->setPosition(bodyPosition());
    addChild(m_waitSprite, kBodyZ, kWaitSpriteName);
}

void TestAvatarScene::createAnimation() {
    m_animFrames.clear();
    std::vector<std::string> strike = pose("chara02.png", "_2.png");
    // The middle frame is the strike with one more part drawn on top. It is a copy, so the last
    // frame shows the strike without that part.
    std::vector<std::string> slash = strike;
    slash.emplace_back("weapon00_e.png");
    for (const auto& parts : {pose("chara01.png", "_1.png"), slash, strike}) {
        // A pose that cannot be composed is left out, which shortens the attack instead of
        // stopping it.
        if (engine::SpriteFrame* frame = compose(parts)) m_animFrames.emplace_back(frame);
    }
}

void TestAvatarScene::avatarAction() {
    if (m_waitSprite == nullptr || m_animFrames.empty()) return;
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& frame : m_animFrames) frames.push_back(frame.get());
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kFrameSeconds);
    // Brings the standing picture back once the attack has ended.
    animation->setRestoreOriginalFrame(true);
    engine::Animate* attack = engine::Animate::create(animation);
    attack->setTag(kAttackActionTag);
    // A press during an attack stops the running one first, so two animations do not change the
    // same sprite at once.
    m_waitSprite->stopActionByTag(kAttackActionTag);
    m_waitSprite->runAction(attack);
}

// Draws the named frames over each other on a transparent canvas and returns the result as one
// frame. A missing frame is logged and skipped, so the others still appear; null is returned when
// the canvas cannot be created.
engine::SpriteFrame* TestAvatarScene::compose(const std::vector<std::string>& frameNames) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(kCanvasWidth, kCanvasHeight);
    if (canvas == nullptr) return nullptr;
    canvas->beginWithClear(0, 0, 0, 0);
    for (const std::string& name : frameNames) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (frame == nullptr) {
            engine::logf("avatar: no frame %s", name.c_str());
            continue;
        }
        engine::Sprite* part = engine::Sprite::createWithSpriteFrame(frame);
        // The canvas keeps its rows bottom-up; a part drawn flipped reads upright on a plain sprite.
        part->setFlippedY(true);
        // Every part is centred on the canvas, matching the shared centre that addLayer gives the
        // separate sprites.
        part->setPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
        canvas->render(part);
    }
    // Drawing has to be ended before the texture is taken for the new frame.
    canvas->end();
    canvas->getTexture()->setAntiAliased(true);
    return engine::SpriteFrame::createWithTexture(canvas->getTexture(),
                                                  engine::Rect(0, 0, kCanvasWidth, kCanvasHeight));
}
