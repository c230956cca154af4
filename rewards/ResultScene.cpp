/*
 * Runs the screen on which keys open boxes holding a run's shuffled drops. init builds it from the
 * top down, and later parts find earlier ones by name or tag, so the order of its calls matters. A
 * tap passes through openTreasureBox, which spends the key and stores the reward, then
 * openTreasureBoxAnim, onBoxFlippedOpen and onBoxShown, which opens the reward window and enables
 * the footer. closeRewardWindow leads on to the review request and the tutorial's windows.
 * m_dropList and m_rewards are both indexed by box number, and m_keyNum decides which boxes still
 * take a tap.
 */
#include "rewards/ResultScene.h"

#include <algorithm>
#include <cstdio>

#include "BuildSettings.h"
#include "engine/base/Log.h"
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
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "kit/NumberFormat.h"
#include "kit/RewardIcon.h"
#include "kit/WindowLayout.h"
#include "phone/NativeLauncher.h"
#include "platform/Random.h"
#include "platform/Shuffle.h"
#include "rewards/ResultRewardWindow.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"

namespace {

constexpr float kFooterBottom = 110.0f;
constexpr float kBoxButtonSide = 160.0f;
// Alpha of the black square laid over a box while it is held down; the normal state uses alpha 0.
constexpr std::uint8_t kPressedBoxOpacity = 90;
// Length of one half of the flip. A box takes 0.3 + 0.3 seconds to turn and rests for 0.2, so its
// window opens about 0.8 seconds after the tap.
constexpr float kFlipSeconds = 0.3f;
constexpr float kShownPause = 0.2f;
constexpr float kReviewGrowSeconds = 0.3f;
constexpr float kReviewHeightShare = 0.42f;
// The window's nodes stand above its frame, below its menu.
constexpr int kWindowNodeZ = 1;

// Names built here are also the keys by which nodes are found again, so creation and lookup must
// use the same pattern: "TreasureBox%02d" with 3 gives "TreasureBox03".
std::string indexed(const char* pattern, int index) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

}  // namespace

engine::Scene* ResultScene::createScene(const RunResult& result) {
    // The drops are copied in before init runs, because init shuffles them. If no screen comes
    // back, the caller gets a null scene.
    ResultScene* screen = engine::createAndInit<ResultScene>([&result](ResultScene& scene) {
        scene.m_dropList = result.drops;
        return scene.init();
    });
    return screen != nullptr ? engine::Scene::createWith(screen) : nullptr;
}

bool ResultScene::init() {
    if (!initScreen("ResultScene")) return false;
    setName("ResultScene");
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_dungeonManager = DungeonManager::getInstance();

    // Shuffled once on entry: from here on, a box's number is its index into m_dropList, so the
    // order must not change again.
    std::mt19937 generator = platform::Random::freshMt19937();
    platform::Shuffle::inPlace(m_dropList.begin(), m_dropList.end(), generator);

    m_audioManager->playBgm("bgm/win_treasurebox.mp3", true);

    listenForKeys();

    const engine::Vec2 centre(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
    addBackground("Result/result_bg.jpg", kBackgroundTag, kOverlayTag);

    auto* header = addHeaderBar("avatar/header_bg.png", kHeaderTag, "HeaderBg");
    auto* title = GameLabel::create("報酬受取", 30);
    title->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
    title->setName("TitleLabel");
    header->addChild(title);
    // showKey hangs the key panel from this label, and the reward window looks it up by name to
    // open below it.
    auto* prompt = GameLabel::create("宝箱を選んでください", 30, 2);
    prompt->setPosition(centre.x, bottomOf(header) - 40);
    prompt->setName("PromptLabel");
    addChild(prompt, kHeaderTag);

    // The key panel needs the prompt, the boxes need the header and the key panel, and the
    // tutorial window measures the boxes, so these calls cannot be swapped freely.
    showFooterBtn();
    showKey();
    showTreasureBox();
    showTutorialWindow();
    NativeLauncher::showAdMobInterstitial();
    // Arms the video offer, which onBoxShown uses up after the first opened box outside the
    // tutorial.
    setIsMovieAd(true);
    return true;
}

void ResultScene::showFooterBtn() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* title = button("TitleBtn", "avatar/title_btn.png", [this] { onTitleButton(); });
    // Anchored at its right edge, with the other button at its left, so the pair stands 10 apart
    // around the middle whatever the pictures' widths.
    title->setAnchorPoint(engine::Vec2(1, 0));
    title->setPosition(centreX - 5, m_originY + kFooterBottom);
    auto* dungeon = button("DungeonBtn", "avatar/dungeon_btn.png", [this] { onDungeonButton(); });
    dungeon->setAnchorPoint(engine::Vec2(0, 0));
    dungeon->setPosition(centreX + 5, m_originY + kFooterBottom);
    addChild(menuAtOrigin({title, dungeon}, "FooterMenu"), kFooterTag, kFooterTag);
    // The footer stays off until a box has been opened and shown.
    setFooterEnabled(false);
}

void ResultScene::onTitleButton() {
    // The tutorial's step is advanced and saved here, before the screen changes; the dungeon
    // button does not advance it.
    if (isTutorialStep(m_dataManager)) {
        m_dataManager->addTutorial();
        m_dataManager->save();
    }
    m_audioManager->clickSe();
    goTo(ScreenId::Title);
}

void ResultScene::onDungeonButton() {
    m_audioManager->clickSe();
    goTo(ScreenId::DungeonSelect);
}

void ResultScene::showKey() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    const engine::Node* prompt = getChildByName("PromptLabel");
    auto* panel = engine::Sprite::create("Result/key_bg.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The panel hangs from the prompt's bottom, and its own bottom is in turn where the row of
    // boxes starts.
    panel->setPosition(centreX, bottomOf(prompt) - 40);
    panel->setName("KeyPanel");
    // The same constant serves as z-order and as tag; showTreasureBox finds the panel by that tag.
    addChild(panel, kKeyPanelTag, kKeyPanelTag);

    const engine::Rect box = panel->getBoundingBox();
    auto* icon = engine::Sprite::create("Result/key_icon.png");
    auto* count = GameLabel::create("×" + std::to_string(m_keyNum), 50, 2);
    count->setName("KeyNumLabel");
    // Icon and count are centred as one group: with widths 60 and 80, the icon starts 70 left of
    // the middle and the count 10 left of it. The group is measured once, so a longer count later
    // grows to the right.
    const float groupWidth = icon->getContentSize().width + count->getContentSize().width;
    const float rowY = box.getMidY() - 15;
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(centreX - groupWidth / 2, rowY);
    icon->setName("KeyIcon");
    addChild(icon, kKeyPanelTag);
    count->setAnchorPoint(engine::Vec2(0, 0.5f));
    count->setPosition(icon->getBoundingBox().getMaxX(), rowY);
    // Added to the screen itself, not to the panel, because updateKeyNum searches the screen's own
    // children.
    addChild(count, kKeyPanelTag);

    auto* caption = GameLabel::create("鍵の所持数", 22, 1);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0));
    caption->setPosition(centreX, topOf(icon) + 5);
    caption->setName("KeyCaption");
    addChild(caption, kKeyPanelTag);
}

void ResultScene::updateKeyNum() {
    // Does nothing when the label is not there, so it may be called before showKey has built it.
    if (auto* count = dynamic_cast<engine::Label*>(getChildByName("KeyNumLabel")))
        count->setString("×" + std::to_string(m_keyNum));
}

void ResultScene::addKeyNum(int n) {
    // The label is refreshed before the boxes are switched back on, so the count shown already
    // includes the new keys.
    m_keyNum += n;
    updateKeyNum();
    updateBtn();
}

void ResultScene::updateBtn() {
    // With keys gained, the way out closes again until the next box has been shown.
    setFooterEnabled(false);
    for (int i = 0; i < kBoxCount; ++i) {
        // Opened boxes are left out, because openTreasureBoxAnim renames their buttons and the
        // lookup then returns null. That keeps a used box from coming back to life.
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

    // The row starts at the header's left edge and advances by a chest's width plus 18. With
    // chests 180 wide, the first two centres lie 90 and 288 from that edge.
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

        // The button has no picture of its own: the normal state is fully transparent, and the
        // pressed state darkens the chest beneath it.
        auto* normal =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kBoxButtonSide, kBoxButtonSide);
        auto* pressed = engine::LayerColor::create(engine::Color4B(0, 0, 0, kPressedBoxOpacity),
                                                   kBoxButtonSide, kBoxButtonSide);
        // The callback keeps the box number by value, since the loop variable is gone when a tap
        // arrives.
        auto* item =
            engine::MenuItemSprite::create(normal, pressed, [this, i](engine::Ref*) { openTreasureBox(i); });
        item->setName(indexed("TreasureBoxBtn%02d", i));
        // A transparent touch area over the box picture, but the screen's real choice.
        item->setFocusRole(engine::MenuItem::FocusRole::Choice);
        // Takes the chest's centre. The menu stands one step above the chests, so the touch area
        // lies over the picture.
        item->setPosition(chest->getPosition());
        addChild(menuAtOrigin({item}, indexed("TreasureBoxMenu%02d", i)), kBoxTag + 1);
    }
}

engine::Node* ResultScene::box(int index) const {
    return getChildByName(indexed("TreasureBox%02d", index));
}

engine::MenuItem* ResultScene::closedBoxButton(int index) const {
    // Null stands for a box that is already open as well as for one that was never built, so
    // callers have to test the result.
    const engine::Node* menu = getChildByName(indexed("TreasureBoxMenu%02d", index));
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName(indexed("TreasureBoxBtn%02d", index)))
                : nullptr;
}

void ResultScene::openTreasureBox(int index) {
    engine::Node* chest = box(index);
    // The flip's tagged action marks a box as being opened. A second tap during it is dropped
    // here, before it could cost another key.
    if (chest == nullptr || chest->getActionByTag(kOpenActionTag) != nullptr) return;
    // With fewer drops than boxes, the boxes past the end leave here before a key is spent.
    if (index >= static_cast<int>(m_dropList.size())) {
        engine::logf("treasure box %d has no reward: the run paid out %zu", index, m_dropList.size());
        return;
    }
    // With two keys, the first tap leaves 1 and the other boxes stay usable; the second leaves 0
    // and switches off every box still closed, this one included. The count never shows less than
    // zero.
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
    // The same drop feeds both the stored reward and the picture on the turning chest, so the two
    // agree.
    const DropList entry = m_dropList[index];
    // Stored before the flip, with the key: whatever ends the visit from now on, the reward is kept.
    m_rewards[static_cast<std::size_t>(index)] = BoxReward::grant(entry);
    m_dataManager->save();
    openTreasureBoxAnim(entry, getDropItemFileName(entry), index);
}

std::string ResultScene::getDropItemFileName(const DropList& entry) {
    // The picture shown on the chest itself. Names from the item table are used as they stand,
    // while gear names get ".png" added.
    if (entry.kind == DropKind::Money) return "ItemIcon/gold.png";
    if (entry.kind == DropKind::Item)
        return "ItemIcon/" + DataTable::field("data/Item.plist", entry.no, "FileName").asString();
    return "EquipIcon/" + DataTable::field(Gear::tableOf(entry.gearKind()), entry.no, "FileName").asString() +
           ".png";
}

void ResultScene::openTreasureBoxAnim(const DropList& entry, const std::string& imagePath, int index) {
    const engine::Node* menu = getChildByName(indexed("TreasureBoxMenu%02d", index));
    if (menu != nullptr) {
        if (auto* item =
                dynamic_cast<engine::MenuItem*>(menu->getChildByName(indexed("TreasureBoxBtn%02d", index)))) {
            // The new name is what marks the box as opened: closedBoxButton no longer finds it, so
            // updateBtn cannot enable it again when keys are added.
            item->setName(indexed("OpenTreasureBoxBtn%02d", index));
            item->setEnabled(false);
            item->setVisible(false);
        }
    }
    m_audioManager->playSe("se/treasure_box.mp3");
    engine::Node* chest = box(index);
    // A quarter turn leaves the chest edge-on, which is the moment to change its picture unseen.
    // The callback holds copies of entry and imagePath, because it runs after this call has
    // returned.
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
    // When no icon could be drawn, the chest keeps its picture; the turn and the reward window
    // still follow.
    if (engine::Texture* icon = RewardIcon::render(imagePath, entry.attr)) {
        chest->setTexture(icon);
        // The drawn icon's rows are stored bottom-up.
        chest->setFlippedY(true);
    }
    // Jumps from 90 to -90 degrees, edge-on both times, so the second quarter turn ends at 0 and
    // the new picture is not mirrored.
    chest->setRotationY(-90.0f);
    auto* turn = engine::Sequence::create({engine::RotateYBy::create(kFlipSeconds, 90.0f),
                                           engine::DelayTime::create(kShownPause),
                                           engine::CallFunc::create([this, index] { onBoxShown(index); })});
    // Carries the same tag as the first half, so taps stay blocked until the window is about to
    // open.
    turn->setTag(kOpenActionTag);
    chest->runAction(turn);
}

void ResultScene::onBoxShown(int index) {
    // Reads what openTreasureBox stored under the same number, so the window shows the reward as
    // it was granted.
    showGetItemWindow(m_rewards[static_cast<std::size_t>(index)]);
    setFooterEnabled(true);
    if (!m_dataManager->isTutorial() && getIsMovieAd()) {
        // Cleared before the offer is added, so the next box does not add a second one.
        setIsMovieAd(false);
        showMovieBtn();
    }
}

void ResultScene::showGetItemWindow(const BoxReward& reward) {
    // The window's builder is a temporary that ends with this statement. This screen is both the
    // scene its buttons report to and the layer it opens on.
    ResultRewardWindow(this, this).show(reward);
}

void ResultScene::closeRewardWindow() {
    // The reward window is closed first, so that what follows opens without it.
    GameWindow::close(this);
    showReviewWindow();
    // Every kind of reward leads on to the lesson's next windows, so step 2 always ends at the title.
    if (isTutorialStep(m_dataManager)) showTutorialResultWindow();
}

void ResultScene::showMovieBtn() {
    // Without a video ready to play, neither button nor caption is created, and wholeBoxes then
    // leaves the offer out.
    if (!NativeLauncher::isKeyVideoReady()) return;
    const engine::Node* panel = getChildByTag(kBoxPanelTag);
    const float panelTop = topOf(panel);
    auto* movie = clickButton("MovieBtn", "Result/ad_btn.png", [] { NativeLauncher::playKeyVideo(); });
    // Two thirds of the way down the box panel and 20 further: with a panel 300 high, 220 below
    // its top.
    movie->setPosition(m_originX + m_visibleSize.width / 2,
                       panelTop - panel->getContentSize().height * 2 / 3 - 20);
    addChild(menuAtOrigin({movie}, "MovieMenu"), kMovieTag, kMovieTag);
    auto* caption = GameLabel::create("動画視聴で鍵を一つ増やす", 26, 2);
    caption->setAnchorPoint(engine::Vec2(0.5f, 1));
    caption->setPosition(movie->getPositionX(), bottomOf(movie) - 10);
    caption->setName("MovieLabel");
    addChild(caption, kMovieTag);
}

std::vector<engine::Rect> ResultScene::wholeBoxes() const {
    // World rectangles the reward window's edge must not cut through. Button and caption are
    // merged, as are the two footer buttons, so the gap inside a pair counts as covered too.
    std::vector<engine::Rect> boxes;
    const engine::Node* menu = getChildByName("MovieMenu");
    const engine::Node* caption = getChildByName("MovieLabel");
    const engine::Node* movie = menu != nullptr ? menu->getChildByName("MovieBtn") : nullptr;
    // Visibility is tested because removeMovieBtn hides the offer but leaves its nodes in place.
    if (movie != nullptr && caption != nullptr && menu->isVisible())
        boxes.push_back(movie->getWorldBoundingBox().unionWithRect(caption->getWorldBoundingBox()));
    const engine::MenuItem* title = footerButton("TitleBtn");
    const engine::MenuItem* dungeon = footerButton("DungeonBtn");
    if (title != nullptr && dungeon != nullptr)
        boxes.push_back(title->getWorldBoundingBox().unionWithRect(dungeon->getWorldBoundingBox()));
    return boxes;
}

void ResultScene::removeMovieBtn() {
    for (const char* name : {"MovieMenu", "MovieLabel"}) {
        if (engine::Node* node = getChildByName(name)) node->setVisible(false);
    }
}

void ResultScene::showReviewWindow() {
    // Two conditions must hold: the dungeon is the one tied to the request, and the stored data
    // still allows it. Otherwise closing a reward goes straight on.
    if (m_dungeonManager->getDungeon() != kReviewDungeon || !m_dataManager->isReview()) return;
    // The request is made once ever: that it was made is stored before the window shows.
    m_dataManager->save();
    const engine::Size size(m_visibleSize.width * GameWindow::kWidthShare,
                            m_winSize.height * kReviewHeightShare);
    const engine::Vec2 centre = visibleCentre() + engine::Vec2(0, GameWindow::kAboveCentre);
    const GameWindow window = GameWindow::openOnScreenLayer(this, size, centre, "ReviewMenu");
    window.layer->setName("ReviewWindow");
    window.frame->setName("ReviewFrame");
    const engine::Rect frame = window.frame->getBoundingBox();

    const engine::Label* title =
        window.addLabel("【★皆様へのお願い★】", 32, frame.getMaxY() - 30, "ReviewTitle");
    engine::Sprite* line = window.addSeparator(bottomOf(title) - 5);
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Wrapped to the separator's width and started at its left end, so text and line share their
    // margins. The button below takes its place from the text's measured bottom.
    const engine::Label* text =
        addWindowText(window, GameLabel::create(kReviewText, 28, 0, line->getContentSize().width),
                      engine::Vec2(line->getBoundingBox().getMinX(), bottomOf(line) - 15), "ReviewText");

    // Going to the review and pressing the close button both end with the window closed.
    auto* review = button("ReviewBtn", "Result/w_review_btn.png", [this] {
        NativeLauncher::showReview(build_settings::kPackageId);
        GameWindow::close(this);
    });
    review->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    review->setPosition(centre.x, bottomOf(text) - 15);
    window.menu->addChild(review);
    auto* close = window.addButton("x_btn.png", "CloseBtn", [this] { GameWindow::close(this); });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    close->setPosition(frame.getMaxX() - 15, frame.getMaxY() - 10);

    // Everything is placed before the scale drops to zero, so the finished window grows as a
    // whole.
    window.content->setScale(0.0f);
    window.content->runAction(engine::ScaleTo::create(kReviewGrowSeconds, 1.0f));
}

void ResultScene::showTutorialWindow() {
    if (!isTutorialStep(m_dataManager)) return;
    // The lesson's opening text; its button does nothing but close the window, which leaves the
    // boxes free to be tapped.
    showTutorialFrame(kTutorialText, 0.41f, [this] { GameWindow::close(this); });
}

void ResultScene::showTutorialResultWindow() {
    // Closing the reward leaves the footer enabled, so the dungeon button has to be switched off
    // on its own; the title button stays as the way out.
    disableDungeonButton();
    showTutorialFrame(kTutorialResultText, 0.30f, [this] {
        // Closes the first window before opening the second, since both use the same names.
        GameWindow::close(this);
        showTutorialResultWindow2();
    });
}

void ResultScene::showTutorialResultWindow2() {
    disableDungeonButton();
    showTutorialFrame(kTutorialResultText2, 0.32f, [this] {
        // The arrow comes with the last window's button, once there is nothing left to read.
        pointArrowAtTitleButton();
        GameWindow::close(this);
    });
}

void ResultScene::showTutorialFrame(const char* text, float heightShare, const std::function<void()>& ok) {
    const engine::Size size(m_visibleSize.width - 150, m_winSize.height * heightShare);
    // Under the row of boxes, so the chests the lesson speaks of stay in sight (the buttons it covers do
    // nothing during the lesson).
    engine::Vec2 centre = visibleCentre();
    // Starts at the top of the visible area and drops to the lowest limit any chest sets, so with
    // no chests the window may sit at the very top.
    float top = m_originY + m_visibleSize.height;
    for (int i = 0; i < kBoxCount; ++i)
        if (const engine::Node* chest = box(i)) top = std::min(top, bottomOf(chest) - kTutorialBelowBoxes);
    // The second value keeps the bottom edge on the screen. For an origin of 0 and a height of
    // 400, a top of 500 gives a centre of 300, while a top of 300 would give 100 and is raised to
    // 200, overlapping the boxes instead.
    centre.y = std::max(top - size.height / 2, m_originY + size.height / 2);
    const GameWindow window = GameWindow::openOnLayer(this, size, centre, "TutorialMenu");
    window.layer->setName("TutorialWindow");
    window.frame->setName("TutorialFrame");
    const engine::Rect frame = window.frame->getBoundingBox();

    engine::Label* message =
        addWindowText(window, GameLabel::create(text, 28, 0, size.width - 100),
                      engine::Vec2(frame.getMinX() + 50, frame.getMaxY() - 30), "TutorialText");

    auto* okButton = window.addButton("DungeonSelect/ok_btn.png", "TutorialOkBtn", ok);
    okButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Replaces the heights set above: message and button are arranged together between the frame's
    // edges, whatever the length of the text.
    WindowLayout::centreStack({message, okButton}, centre.x, frame.getMaxY(), frame.getMinY());
}

engine::Label* ResultScene::addWindowText(const GameWindow& window, engine::Label* text,
                                          const engine::Vec2& topLeft, const std::string& name) {
    // Adds the label to the scaled content, so it grows with the window, and returns it so the
    // caller can measure its bottom.
    text->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    text->setPosition(topLeft);
    text->setName(name);
    window.content->addChild(text, kWindowNodeZ);
    return text;
}

void ResultScene::pointArrowAtTitleButton() {
    const engine::MenuItem* title = footerButton("TitleBtn");
    if (title == nullptr) return;
    // The box is in the footer menu's coordinates. They serve for the screen as well, because the
    // menu is built at the origin.
    const engine::Rect box = title->getBoundingBox();
    addBlinkingArrow(engine::Vec2(box.getMidX(), box.getMaxY()), kArrowTag, "Arrow");
}

void ResultScene::disableDungeonButton() {
    if (engine::MenuItem* dungeon = footerButton("DungeonBtn")) {
        // Acts on one item, unlike setFooterEnabled, which switches the whole menu; the tint
        // matches the one used there. Calling it twice changes nothing further.
        dungeon->setColor(engine::MenuItemImage::kPressedTint);
        dungeon->setEnabled(false);
    }
}

engine::Menu* ResultScene::footerMenu() const {
    return dynamic_cast<engine::Menu*>(getChildByTag(kFooterTag));
}

engine::MenuItem* ResultScene::footerButton(const std::string& name) const {
    const engine::Menu* footer = footerMenu();
    // Null when the footer is not built or has no such button; callers test for it.
    return footer ? dynamic_cast<engine::MenuItem*>(footer->getChildByName(name)) : nullptr;
}

void ResultScene::setFooterEnabled(bool enabled) {
    engine::Menu* footer = footerMenu();
    if (footer == nullptr) return;
    // Tint and touch are switched together, so the footer looks dimmed exactly while it ignores
    // taps through this method.
    footer->setColor(enabled ? engine::Color3B::WHITE : engine::MenuItemImage::kPressedTint);
    footer->setEnabled(enabled);
}

bool ResultScene::isTutorialStep(const DataManager* data) {
    // The step number counts only while the tutorial is running, so both are tested.
    return data->isTutorial() && data->getTutorial() == kTutorialStep;
}

std::string ResultScene::numberFormat(std::uint64_t amount) {
    // Kept here so that the reward window writes its amounts the same way.
    return NumberFormat::grouped(amount);
}
