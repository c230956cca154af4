#include "rewards/ResultScene.h"

#include <algorithm>
#include <cstdio>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "platform/Random.h"
#include "rewards/ResultRewardWindow.h"
#include "kit/RewardIcon.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"
#include "kit/NativeLauncher.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"

namespace {

constexpr const char* kFont = "fonts/dshirkg6.ttf";
constexpr float kFooterBottom = 110.0f;
constexpr float kBoxButtonSide = 160.0f;
constexpr std::uint8_t kPressedBoxOpacity = 90;
constexpr float kFlipSeconds = 0.3f;
constexpr float kShownPause = 0.2f;
constexpr float kWindowGrowSeconds = 0.4f;
constexpr float kReviewGrowSeconds = 0.3f;

engine::Label* label(const std::string& text, float size, int outline = 0) {
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    if (outline > 0) made->enableOutline(engine::Color4B::BLACK, outline);
    return made;
}

engine::Label* wrappedLabel(const std::string& text, float size, float width) {
    return engine::Label::createWithTTF(text, kFont, size, engine::Size(width, 0),
                                        engine::TextHAlignment::Left);
}

std::string indexed(const char* pattern, int index) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

}  // namespace

engine::Scene* ResultScene::createScene() {
    return engine::Scene::createWith(create());
}

ResultScene* ResultScene::create() {
    return engine::createAndInit<ResultScene>();
}

bool ResultScene::init() {
    if (!initScreen("ResultScene")) return false;
    setName("ResultScene");
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_dungeonManager = DungeonManager::getInstance();

    m_dropList = m_dungeonManager->getDropList();
    std::mt19937 generator = platform::Random::freshMt19937();
    std::shuffle(m_dropList.begin(), m_dropList.end(), generator);

    m_audioManager->playBgm("bgm/win_treasurebox.mp3", true);

    listenForKeys();

    const engine::Vec2 centre(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
    addBackground("Result/result_bg.jpg", kBackgroundTag, kOverlayTag);

    auto* header = addHeaderBar("avatar/header_bg.png", kHeaderTag, "HeaderBg");
    auto* title = label("報酬受取", 30);
    title->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
    title->setName("TitleLabel");
    header->addChild(title);
    auto* prompt = label("宝箱を選んでください", 30, 2);
    prompt->setPosition(centre.x, bottomOf(header) - 40);
    prompt->setName("PromptLabel");
    addChild(prompt, kHeaderTag);

    showFooterBtn();
    showKey();
    showTreasureBox();
    showTutorialWindow();
    NativeLauncher::showAdMobIntersitial();
    setIsMovieAd(true);
    return true;
}

void ResultScene::showFooterBtn() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* title = button("TitleBtn", "avatar/title_btn.png", [this] { onTitleButton(); });
    title->setAnchorPoint(engine::Vec2(1, 0));
    title->setPosition(centreX - 5, m_originY + kFooterBottom);
    auto* dungeon = button("DungeonBtn", "avatar/dungeon_btn.png", [this] { onDungeonButton(); });
    dungeon->setAnchorPoint(engine::Vec2(0, 0));
    dungeon->setPosition(centreX + 5, m_originY + kFooterBottom);
    addChild(menuAtOrigin({title, dungeon}, "FooterMenu"), kFooterTag, kFooterTag);
    setFooterEnabled(false);
}

void ResultScene::onTitleButton() {
    m_dungeonManager->clearDropList();
    if (isTutorialStep(m_dataManager)) {
        m_dataManager->addTutorial();
        m_dataManager->save();
    }
    m_audioManager->clickSe();
    goTo(ScreenId::Title);
}

void ResultScene::onDungeonButton() {
    m_dungeonManager->clearDropList();
    m_audioManager->clickSe();
    goTo(ScreenId::DungeonSelect);
}

void ResultScene::showKey() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    const engine::Node* prompt = getChildByName("PromptLabel");
    auto* panel = engine::Sprite::create("Result/key_bg.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    panel->setPosition(centreX, bottomOf(prompt) - 40);
    panel->setName("KeyPanel");
    addChild(panel, kKeyPanelTag, kKeyPanelTag);

    const engine::Rect box = panel->getBoundingBox();
    auto* icon = engine::Sprite::create("Result/key_icon.png");
    auto* count = label("×" + std::to_string(m_keyNum), 50, 2);
    count->setName("KeyNumLabel");
    const float groupWidth = icon->getContentSize().width + count->getContentSize().width;
    const float rowY = box.getMidY() - 15;
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(centreX - groupWidth / 2, rowY);
    icon->setName("KeyIcon");
    addChild(icon, kKeyPanelTag);
    count->setAnchorPoint(engine::Vec2(0, 0.5f));
    count->setPosition(icon->getBoundingBox().getMaxX(), rowY);
    addChild(count, kKeyPanelTag);

    auto* caption = label("鍵の所持数", 22, 1);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0));
    caption->setPosition(centreX, topOf(icon) + 5);
    caption->setName("KeyCaption");
    addChild(caption, kKeyPanelTag);
}

void ResultScene::updateKeyNum() {
    if (auto* count = dynamic_cast<engine::Label*>(getChildByName("KeyNumLabel")))
        count->setString("×" + std::to_string(m_keyNum));
}

void ResultScene::addKeyNum(int n) {
    m_keyNum += n;
    updateKeyNum();
    updateBtn();
}

void ResultScene::updateBtn() {
    setFooterEnabled(false);
    for (int i = 0; i < kBoxCount; ++i) {
        if (engine::MenuItem* closed = closedBoxButton(i)) {
            closed->setEnabled(true);
            closed->setVisible(true);
        }
    }
}

void ResultScene::showTreasureBox() {
    const engine::Node* keyPanel = getChildByTag(kKeyPanelTag);
    const engine::Node* header = getChildByTag(kHeaderTag);
    auto* panel = engine::Sprite::create("Result/treasure_bg.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    panel->setPosition(keyPanel->getBoundingBox().getMidX(), bottomOf(keyPanel));
    panel->setName("TreasurePanel");
    addChild(panel, kBoxPanelTag, kBoxPanelTag);

    float left = header->getBoundingBox().getMinX();
    const float top = bottomOf(keyPanel) - 20;
    for (int i = 0; i < kBoxCount; ++i) {
        auto* chest = engine::Sprite::create("Result/treasure_icon.png");
        chest->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = chest->getContentSize();
        chest->setPosition(left + size.width / 2, top - size.height / 2);
        chest->setName(indexed("TreasureBox%02d", i));
        addChild(chest, kBoxTag);
        left += size.width + 18;

        auto* normal =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kBoxButtonSide, kBoxButtonSide);
        auto* pressed = engine::LayerColor::create(engine::Color4B(0, 0, 0, kPressedBoxOpacity),
                                                   kBoxButtonSide, kBoxButtonSide);
        auto* item =
            engine::MenuItemSprite::create(normal, pressed, [this, i](engine::Ref*) { openTreasureBox(i); });
        item->setName(indexed("TreasureBoxBtn%02d", i));
        item->setPosition(chest->getPosition());
        addChild(menuAtOrigin({item}, indexed("TreasureBoxMenu%02d", i)), kBoxTag + 1);
    }
}

engine::Node* ResultScene::box(int index) const {
    return getChildByName(indexed("TreasureBox%02d", index));
}

engine::MenuItem* ResultScene::closedBoxButton(int index) const {
    const engine::Node* menu = getChildByName(indexed("TreasureBoxMenu%02d", index));
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName(indexed("TreasureBoxBtn%02d", index)))
                : nullptr;
}

void ResultScene::openTreasureBox(int index) {
    engine::Node* chest = box(index);
    if (chest == nullptr || chest->getActionByTag(kOpenActionTag) != nullptr) return;
    if (index >= static_cast<int>(m_dropList.size())) {
        engine::logf("treasure box %d has no reward: the run paid out %zu", index, m_dropList.size());
        return;
    }
    m_keyNum -= 1;
    if (m_keyNum <= 0) {
        m_keyNum = 0;
        for (int i = 0; i < kBoxCount; ++i) {
            if (engine::MenuItem* closed = closedBoxButton(i)) {
                closed->setEnabled(false);
                closed->setVisible(false);
            }
        }
    }
    updateKeyNum();
    const DropList entry = m_dropList[index];
    openTreasureBoxAnim(entry, getDropItemFileName(entry), index);
}

std::string ResultScene::getDropItemFileName(const DropList& entry) {
    if (entry.kind == "Money") return "ItemIcon/gold.png";
    if (entry.kind == "Item.plist")
        return "ItemIcon/" + DataTable::field("data/Item.plist", entry.no, "FileName").asString();
    return "EquipIcon/" + DataTable::field("data/" + entry.kind, entry.no, "FileName").asString() + ".png";
}

void ResultScene::openTreasureBoxAnim(const DropList& entry, const std::string& imagePath, int index) {
    const engine::Node* menu = getChildByName(indexed("TreasureBoxMenu%02d", index));
    if (menu != nullptr) {
        if (auto* item =
                dynamic_cast<engine::MenuItem*>(menu->getChildByName(indexed("TreasureBoxBtn%02d", index)))) {
            item->setName(indexed("OpenTreasureBoxBtn%02d", index));
            item->setEnabled(false);
            item->setVisible(false);
        }
    }
    m_audioManager->playSe("se/treasure_box.mp3");
    engine::Node* chest = box(index);
    auto* flip = engine::Sequence::create({engine::RotateYBy::create(kFlipSeconds, 90.0f),
                                           engine::CallFunc::create([this, entry, imagePath, index] {
                                               onBoxFlippedOpen(entry, imagePath, index);
                                           })});
    flip->setTag(kOpenActionTag);
    chest->runAction(flip);
}

void ResultScene::onBoxFlippedOpen(const DropList& entry, const std::string& imagePath, int index) {
    auto* chest = dynamic_cast<engine::Sprite*>(box(index));
    if (chest == nullptr) return;
    if (engine::Texture* icon = RewardIcon::render(imagePath, entry.attr)) {
        chest->setTexture(icon);
        // The drawn icon's rows are stored bottom-up.
        chest->setFlippedY(true);
    }
    chest->setRotationY(-90.0f);
    auto* turn = engine::Sequence::create({engine::RotateYBy::create(kFlipSeconds, 90.0f),
                                           engine::DelayTime::create(kShownPause),
                                           engine::CallFunc::create([this, entry] { onBoxShown(entry); })});
    turn->setTag(kOpenActionTag);
    chest->runAction(turn);
}

void ResultScene::onBoxShown(const DropList& entry) {
    showGetItemWindow(entry);
    setFooterEnabled(true);
    if (!m_dataManager->isTutorial() && getIsMovieAd()) {
        setIsMovieAd(false);
        showMovieBtn();
    }
}

void ResultScene::showGetItemWindow(const DropList& entry) {
    ModalLayer* window = ModalLayer::create();
    window->setName("GetItemWindow");
    addChild(window, kWindowTag, kWindowTag);
    engine::Layer* content = engine::Layer::create();
    content->setName("WindowContent");
    content->setScale(0.0f);
    window->addChild(content);

    if (entry.kind == "Money") {
        moneyWindow(content, entry);
    } else if (entry.kind == "Item.plist") {
        itemWindow(content, entry);
    } else if (entry.kind == "Weapon.plist") {
        if (m_dataManager->isNewWeapon(entry.no))
            newWeaponWindow(content, entry);
        else
            weaponWindow(content, entry);
    } else if (m_dataManager->isNewArmor(entry.no)) {
        newArmorWindow(content, entry);
    } else {
        armorWindow(content, entry);
    }
    AudioManager* audio = m_audioManager;
    content->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kWindowGrowSeconds, 1.0f),
                                  engine::CallFunc::create([audio] { audio->playSe("se/item_get.mp3"); })}));
}

void ResultScene::moneyWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).money(entry);
}
void ResultScene::itemWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).item(entry);
}
void ResultScene::newWeaponWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).newEquip(entry, true);
}
void ResultScene::weaponWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).ownedEquip(entry, true);
}
void ResultScene::newArmorWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).newEquip(entry, false);
}
void ResultScene::armorWindow(engine::Node* layer, const DropList& entry) {
    ResultRewardWindow(this, layer).ownedEquip(entry, false);
}

void ResultScene::closeRewardWindow(bool tutorialMayFollow) {
    removeChildByTag(kWindowTag);
    showReviewWindow();
    if (tutorialMayFollow && isTutorialStep(m_dataManager)) showTutorialResultWindow();
}

void ResultScene::showMovieBtn() {
    if (!NativeLauncher::isPlayMaio()) return;
    const engine::Node* panel = getChildByTag(kBoxPanelTag);
    const float panelTop = topOf(panel);
    auto* movie = clickButton("MovieBtn", "Result/ad_btn.png", [] { NativeLauncher::playMaio(); });
    movie->setPosition(m_originX + m_visibleSize.width / 2,
                       panelTop - panel->getContentSize().height * 2 / 3 - 20);
    addChild(menuAtOrigin({movie}, "MovieMenu"), kMovieTag, kMovieTag);
    auto* caption = label("動画視聴で鍵を一つ増やす", 26, 2);
    caption->setAnchorPoint(engine::Vec2(0.5f, 1));
    caption->setPosition(movie->getPositionX(), bottomOf(movie) - 10);
    caption->setName("MovieLabel");
    addChild(caption, kMovieTag);
}

void ResultScene::removeMovieBtn() {
    for (const char* name : {"MovieMenu", "MovieLabel"}) {
        if (engine::Node* node = getChildByName(name)) node->setVisible(false);
    }
}

void ResultScene::showReviewWindow() {
    if (m_dungeonManager->getDungeon() != kReviewDungeon || !m_dataManager->isReview()) return;
    ModalLayer* window = ModalLayer::create();
    window->setName("ReviewWindow");
    addChild(window, kWindowTag, kWindowTag);
    engine::Layer* content = engine::Layer::create();
    content->setScale(0.0f);
    window->addChild(content);

    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* frame =
        ModalLayer::createWindowFrame(engine::Size(m_visibleSize.width * 0.8f, m_winSize.height * 0.42f));
    frame->setPosition(centreX, m_originY + m_visibleSize.height / 2 + 130);
    frame->setName("ReviewFrame");
    content->addChild(frame);
    auto* title = label("【★皆様へのお願い★】", 32);
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(centreX, topOf(frame) - 30);
    title->setName("ReviewTitle");
    content->addChild(title);
    auto* line = engine::Sprite::create("Battle/w_line.png");
    line->setAnchorPoint(engine::Vec2(0.5f, 1));
    line->setPosition(centreX, bottomOf(title) - 5);
    content->addChild(line);
    auto* text = wrappedLabel(kReviewText, 28, line->getContentSize().width);
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(line->getBoundingBox().getMinX(), bottomOf(line) - 15);
    text->setName("ReviewText");
    content->addChild(text);

    auto* review = button("ReviewBtn", "Result/w_review_btn.png", [this] {
        NativeLauncher::showReview(build_settings::kPackageId);
        removeChildByTag(kWindowTag);
    });
    review->setAnchorPoint(engine::Vec2(0.5f, 1));
    review->setPosition(centreX, bottomOf(text) - 15);
    auto* close = clickButton("CloseBtn", "x_btn.png", [this] { removeChildByTag(kWindowTag); });
    close->setAnchorPoint(engine::Vec2(1, 1));
    close->setPosition(frame->getBoundingBox().getMaxX() - 15, topOf(frame) - 10);
    content->addChild(menuAtOrigin({review, close}, "ReviewMenu"));
    content->runAction(engine::ScaleTo::create(kReviewGrowSeconds, 1.0f));
}

void ResultScene::showTutorialWindow() {
    if (!isTutorialStep(m_dataManager)) return;
    showTutorialFrame(kTutorialText, 0.41f, [this] { removeChildByTag(kWindowTag); });
}

void ResultScene::showTutorialResultWindow() {
    disableDungeonButton();
    showTutorialFrame(kTutorialResultText, 0.30f, [this] {
        removeChildByTag(kWindowTag);
        showTutorialResultWindow2();
    });
}

void ResultScene::showTutorialResultWindow2() {
    disableDungeonButton();
    showTutorialFrame(kTutorialResultText2, 0.32f, [this] {
        pointArrowAtTitleButton();
        removeChildByTag(kWindowTag);
    });
}

void ResultScene::showTutorialFrame(const char* text, float heightShare, const std::function<void()>& ok) {
    ModalLayer* window = ModalLayer::create();
    window->setName("TutorialWindow");
    addChild(window, kWindowTag, kWindowTag);
    const float centreX = m_originX + m_visibleSize.width / 2;
    const engine::Size frameSize(m_visibleSize.width - 150, m_winSize.height * heightShare);
    auto* frame = ModalLayer::createWindowFrame(frameSize);
    frame->setPosition(centreX, m_originY + m_visibleSize.height / 2);
    frame->setName("TutorialFrame");
    window->addChild(frame);

    auto* message = wrappedLabel(text, 28, frameSize.width - 100);
    message->setAnchorPoint(engine::Vec2(0, 1));
    message->setPosition(frame->getBoundingBox().getMinX() + 50, topOf(frame) - 30);
    message->setName("TutorialText");
    window->addChild(message);

    auto* okButton = clickButton("TutorialOkBtn", "DungeonSelect/ok_btn.png", ok);
    okButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    okButton->setPosition(centreX, bottomOf(message) - 15);
    window->addChild(menuAtOrigin({okButton}, "TutorialMenu"));
}

void ResultScene::pointArrowAtTitleButton() {
    const engine::MenuItem* title = footerButton("TitleBtn");
    if (title == nullptr) return;
    const engine::Rect box = title->getBoundingBox();
    addBlinkingArrow(engine::Vec2(box.getMidX(), box.getMaxY()), kArrowTag, "Arrow");
}

void ResultScene::disableDungeonButton() {
    if (engine::MenuItem* dungeon = footerButton("DungeonBtn")) {
        dungeon->setColor(engine::MenuItemImage::kPressedTint);
        dungeon->setEnabled(false);
    }
}

engine::Menu* ResultScene::footerMenu() const {
    return dynamic_cast<engine::Menu*>(getChildByTag(kFooterTag));
}

engine::MenuItem* ResultScene::footerButton(const std::string& name) const {
    const engine::Menu* footer = footerMenu();
    return footer ? dynamic_cast<engine::MenuItem*>(footer->getChildByName(name)) : nullptr;
}

void ResultScene::setFooterEnabled(bool enabled) {
    engine::Menu* footer = footerMenu();
    if (footer == nullptr) return;
    footer->setColor(enabled ? engine::Color3B::WHITE : engine::MenuItemImage::kPressedTint);
    footer->setEnabled(enabled);
}

bool ResultScene::isTutorialStep(const DataManager* data) {
    return data->isTutorial() && data->getTutorial() == kTutorialStep;
}

std::string ResultScene::numberFormat(std::uint64_t amount) {
    std::vector<unsigned> groups;
    while (amount >= 1000) {
        groups.push_back(static_cast<unsigned>(amount % 1000));
        amount /= 1000;
    }
    std::string text = std::to_string(amount);
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        char part[8];
        std::snprintf(part, sizeof part, ",%03u", *group);
        text += part;
    }
    return text;
}

