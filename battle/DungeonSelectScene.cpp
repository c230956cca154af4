/*
 * Runs the dungeon selection, from building the screen to handing over to the battle. init lays it
 * out from top to bottom, and the order matters: the icon row is measured from the header, and the
 * list and the touch blocker from the line under that row. Saved progress comes from m_data, while
 * m_run carries the choices for the coming run, such as hard mode and the boost flags. Switching
 * the mode rebuilds the list, using a boost starts a countdown label, and both ways into a dungeon
 * fill the run through RunSetup before the screen changes.
 */
#include "battle/DungeonSelectScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleUi.h"
#include "battle/DungeonSelectBoost.h"
#include "battle/DungeonSelectBoostWindow.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "phone/NativeLauncher.h"
#include "platform/Clock.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonListing.h"
#include "state/DungeonManager.h"
#include "state/ItemManager.h"
#include "state/RunSetup.h"

namespace {
constexpr const char* kDungeonTable = "data/Dungeon.plist";
constexpr const char* kBoostMusic = "bgm/boost.mp3";
constexpr const char* kTitleMusic = "bgm/title.mp3";
constexpr const char* kTutorialText = "さてどこに行こう…？\nまずは手始めに草原で戦闘に慣れようかな…";

constexpr float kHeaderSideInset = 12.0f;
constexpr float kRowBelowHeader = 16.0f;
constexpr float kIconFrameGap = 20.0f;
constexpr float kPrevDungeonGap = 40.0f;
constexpr float kLineBelowRow = 10.0f;
constexpr float kRemoveLabelAfter = 0.1f;

constexpr float kScrollBarWidth = 8.0f;
constexpr std::uint8_t kScrollBarOpacity = 200;

constexpr float kDungeonWindowShare = 0.45f;
constexpr float kTutorialWindowShare = 0.25f;
// Wide enough for the lesson's longer line to stay on one line.
constexpr float kTutorialWidthShare = 0.9f;
constexpr float kWindowTitleTop = 30.0f;
constexpr float kModeNameGap = 4.0f;
constexpr float kWindowLineBelowTitle = 14.0f;
constexpr float kPictureBelowLine = 12.0f;
constexpr float kQuestionBelowPicture = 16.0f;
constexpr float kButtonsAboveBottom = 30.0f;
constexpr float kButtonsFromCentre = 8.0f;
constexpr float kTutorialTextNarrower = 60.0f;
// A caption on a picture keeps clear of its rim by this much on either side; a longer name shrinks.
constexpr float kCaptionInset = 10.0f;

engine::Label* outlined(const std::string& text, float size) {
    return GameLabel::create(text, size, 2);
}

std::string dungeonPicture(int dungeon) {
    return std::string("DungeonSelect/") + DungeonSelectScene::getDungeonFileName(dungeon);
}

std::string dungeonName(int dungeon) {
    return DataTable::field(kDungeonTable, dungeon, "Name").asString();
}

}  // namespace

// Answers false when the base screen cannot be set up, before the managers are fetched. They come
// ahead of the building steps, which use them without a null check.
bool DungeonSelectScene::init() {
    if (!initScreen(kScreenName)) return false;
    setName(kScreenName);
    m_data = DataManager::getInstance();
    m_run = DungeonManager::getInstance();
    m_userDefault = &engine::UserDefault::getInstance();
    m_audio = AudioManager::getInstance();

    // A boost that ran out during the last run left its flag behind; no countdown here would clear it.
    m_run->setIsExpBoost(m_data->isExpBoost());
    m_run->setIsMoneyBoost(m_data->isMoneyBoost());
    playMenuMusic();
    listenForKeys();
    showBackground();
    showHeader();
    // Restored from the saved setting before the list is built, because the list counts cleared
    // dungeons for the mode held in m_run.
    m_run->setIsHardMode(m_userDefault->getIntegerForKey(kModeKey, 0) != 0);

    showIcon();
    showScrollView();
    showDummyBtn();
    NativeLauncher::showAdMobInterstitialForLose();
    showTutorial();
    return true;
}

// --- header ---

void DungeonSelectScene::showBackground() {
    addBackground("DungeonSelect/stage_select_bg.jpg", kBackgroundTag, kShadeTag, "Background", "Shade");
}

void DungeonSelectScene::showHeader() {
    engine::Sprite* header = addHeaderBar("Equip/s_header_bg.png", kHeaderTag, "Header");
    const engine::Rect box = header->getBoundingBox();

    engine::MenuItemImage* back =
        clickButton("BackBtn", "Equip/return_btn.png", [] { goTo(ScreenId::Title); });
    back->setFocusRole(engine::MenuItem::FocusRole::Back);
    back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    back->setPosition(box.getMinX() + kHeaderSideInset, box.getMidY());
    // showModeToggle finds this menu by its name to add the switch, so it has to be on the screen
    // first.
    addChild(menuAtOrigin({back}, "HeaderMenu"), kHeaderTag, kHeaderTag);

    engine::Label* title = GameLabel::create("ダンジョン選択", 30);
    title->setName("TitleLabel");
    title->setPosition(box.getMidX(), box.getMidY());
    addChild(title, kHeaderTag, kHeaderTag);

    if (m_data->isNormalDebtClear()) showModeToggle(title);
}

void DungeonSelectScene::showModeToggle(const engine::Node* title) {
    auto* normal = engine::MenuItemImage::createWithPressedLook("DungeonSelect/nomal_btn.png", nullptr);
    auto* hard = engine::MenuItemImage::createWithPressedLook("DungeonSelect/hard_btn.png", nullptr);
    auto* toggle =
        engine::MenuItemToggle::createWithCallback([this](engine::Ref*) { toggleMode(); }, {normal, hard});
    toggle->setName("ModeToggle");
    toggle->setSelectedIndex(m_userDefault->getIntegerForKey(kModeKey, 0) != 0 ? 1 : 0);
    const engine::Rect header = getChildByName("Header")->getBoundingBox();
    toggle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    toggle->setPosition(header.getMaxX() - kHeaderSideInset, title->getPositionY());
    getChildByName("HeaderMenu")->addChild(toggle);
}

void DungeonSelectScene::toggleMode() {
    m_audio->clickSe();
    // The saved setting decides, not the switch's own index: 0 becomes 1, and a value other than 0
    // becomes 0.
    const int mode = m_userDefault->getIntegerForKey(kModeKey, 0) == 0 ? 1 : 0;
    m_userDefault->setIntegerForKey(kModeKey, mode);
    m_run->setIsHardMode(mode != 0);
    if (auto* toggle =
            static_cast<engine::MenuItemToggle*>(getChildByName("HeaderMenu")->getChildByName("ModeToggle")))
        toggle->setSelectedIndex(static_cast<unsigned int>(mode));
    // The number of cleared dungeons is asked for per mode, so the list is built anew and starts
    // at its top again.
    showScrollView();
}

// --- icon row ---

void DungeonSelectScene::showIcon() {
    m_iconMenu = engine::Menu::create();
    m_iconMenu->setName("IconMenu");
    m_iconMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_iconMenu, kIconTag, kIconTag);

    // These sprites serve only to measure the pictures, as the row has to be centred before its
    // icons are made.
    const float frame = engine::Sprite::create("EquipIcon/weapon_icon.png")->getContentSize().width;
    const float prevWidth =
        engine::Sprite::create(dungeonPicture(m_data->getPrevDungeon()))->getContentSize().width;
    // With frames 100 wide and a picture of 200 the row takes 200 + 20 + 40 + 200 = 460. On a
    // screen 640 wide it starts at 90, the frames are centred at 140 and 260 and the picture at
    // 450, so the row ends at 550, again 90 from the edge.
    const float rowWidth = 2 * frame + kIconFrameGap + kPrevDungeonGap + prevWidth;
    const float left = m_originX + (m_visibleSize.width - rowWidth) / 2;
    const float top = getChildByName("Header")->getBoundingBox().getMinY() - kRowBelowHeader;

    addBoostIcon(DungeonSelectBoost::exp(), left + frame / 2, top);
    addBoostIcon(DungeonSelectBoost::money(), left + frame * 1.5f + kIconFrameGap, top);
    addPrevDungeonIcon(left + 2 * frame + kIconFrameGap + kPrevDungeonGap + prevWidth / 2, top - frame / 2);
    // The countdown labels are placed by the boost buttons, so those must be in the menu first. A
    // boost that is already running picks up its countdown here.
    if (m_data->isExpBoost()) showExpBoostTimeLabel();
    if (m_data->isMoneyBoost()) showMoneyBoostTimeLabel();

    // The lower edge of this line is the top limit of the list. lineBottom reads it, so the line
    // must exist before showScrollView and showDummyBtn run.
    m_line = engine::Sprite::create("DungeonSelect/ss_line.png");
    m_line->setName("Line");
    m_line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    m_line->setPosition(m_originX + m_visibleSize.width / 2, top - frame - kLineBelowRow);
    addChild(m_line, kLineTag, kLineTag);
}

void DungeonSelectScene::addBoostIcon(const DungeonSelectBoost& boost, float centreX, float top) {
    engine::Sprite* frame = engine::Sprite::create("EquipIcon/weapon_icon.png");
    frame->setName(std::string(boost.buttonName) + "Frame");
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    frame->setPosition(centreX, top);
    addChild(frame, kIconFrameTag, kIconFrameTag);
    const engine::Rect box = frame->getBoundingBox();

    // The handler keeps the record's address, which stays valid because exp and money answer
    // constants that outlive the screen.
    const DungeonSelectBoost* which = &boost;
    engine::MenuItemImage* button = clickButton(boost.buttonName, boost.iconPicture, [this, which] {
        NativeLauncher::sendScreen(which->windowScreen);
        showBoostWindow(*which);
    });
    button->setPosition(box.getMidX(), box.getMidY());
    m_iconMenu->addChild(button);

    engine::Label* name = outlined(ItemManager::getItemName(boost.item), 20);
    name->setMaxWidth(box.size.width);
    name->setName(std::string(boost.buttonName) + "Name");
    name->setPosition(box.getMidX(), box.getMaxY());
    addChild(name, kTimeLabelTag, kTimeLabelTag);
}

void DungeonSelectScene::addPrevDungeonIcon(float centreX, float centreY) {
    engine::MenuItemImage* button =
        clickButton("PrevDungeon", dungeonPicture(m_data->getPrevDungeon()), [this] { startPrevDungeon(); });
    button->setPosition(centreX, centreY);
    m_iconMenu->addChild(button);

    engine::Label* caption = outlined("前回のダンジョン", 20);
    caption->setMaxWidth(button->getContentSize().width - 2 * kCaptionInset);
    caption->setName("PrevDungeonLabel");
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    caption->setPosition(centreX, button->getBoundingBox().getMinY() + kNameAboveBottom);
    addChild(caption, kTimeLabelTag, kTimeLabelTag);
}

// Unlike the icons in the list, this starts without a window asking first. RunSetup has to fill
// the run before the screen changes.
void DungeonSelectScene::startPrevDungeon() {
    RunSetup::enterPreviousDungeon();
    startBattle();
}

// --- boosts ---

void DungeonSelectScene::showBoostWindow(const DungeonSelectBoost& boost) {
    const DungeonSelectBoost* which = &boost;
    // Remembered because the window's layer has the same name for both boosts. It is not cleared
    // when the window closes, so it means something only while such a window is open.
    m_boostWindowOf = which;
    DungeonSelectBoostWindow::show(this, boost, [this, which] { useBoost(*which); });
}

// Three signs must agree: a modal layer is present, it carries the boost window's name, and it was
// opened for this boost. With a dungeon window open after the gold window was closed, the answer
// is false although m_boostWindowOf still points at the gold record.
bool DungeonSelectScene::isBoostWindowOpen(Boost boost) const {
    const engine::Node* window = getChildByTag(kModalTag);
    return window != nullptr && window->getName() == DungeonSelectBoostWindow::kLayerName &&
           m_boostWindowOf != nullptr && m_boostWindowOf->kind == boost;
}

// When the window is closed, or the other boost's window is open, nothing on the screen is
// touched.
void DungeonSelectScene::refreshBoost(Boost boost, int count, bool running) {
    if (isBoostWindowOpen(boost)) DungeonSelectBoostWindow::refresh(getChildByTag(kModalTag), count, running);
}

// Runs when the use button is pressed, just before the window closes. It spends one item without
// checking the stock, relying on the window to disable the button when none is left.
void DungeonSelectScene::useBoost(const DungeonSelectBoost& boost) {
    m_audio->playBgm(kBoostMusic, true);
    m_audio->clickSe();
    (m_run->*boost.setRunFlag)(true);
    m_data->useItem(boost.item, 1);
    (m_data->*boost.start)();
    // Saved after the item is spent and the boost has begun, so the stored state holds both
    // changes together. The label that follows also needs the start time set.
    m_data->save();
    showBoostTimeLabel(boost);
}

void DungeonSelectScene::showExpBoostTimeLabel() {
    showBoostTimeLabel(DungeonSelectBoost::exp());
}

void DungeonSelectScene::showMoneyBoostTimeLabel() {
    showBoostTimeLabel(DungeonSelectBoost::money());
}

// Minutes are not turned into hours: 125 seconds give 2:05 and 3600 give 60:00. A 32-bit count
// needs at most 14 characters with its terminator, so the buffer is large enough.
std::string DungeonSelectScene::boostTimeText(std::int32_t secondsLeft) {
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", secondsLeft / 60, secondsLeft % 60);
    return text;
}

void DungeonSelectScene::showBoostTimeLabel(const DungeonSelectBoost& boost) {
    // A countdown that is still fading out from an earlier boost must not tick beside the new one.
    if (engine::Node* old = getChildByName(boost.timeLabelName)) old->removeFromParent();
    const engine::Rect button = m_iconMenu->getChildByName(boost.buttonName)->getBoundingBox();
    engine::Label* label = outlined("", 22);
    label->setName(boost.timeLabelName);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    label->setPosition(button.getMidX(), button.getMinY());
    addChild(label, kTimeLabelTag, kTimeLabelTag);
    // Set at once, because the first tick comes a second later. The time left is start plus length
    // minus now, so a boost begun 90 seconds ago shows its full length less 1:30.
    label->setString(
        boostTimeText((m_data->*boost.startTime)() + BoostTimes::kBoostSeconds - platform::Clock::now()));

    const DungeonSelectBoost* which = &boost;
    // The timer is kept by the label it updates, so it ends with that label and the captured
    // pointer is not used afterwards. The record's timer name is the key by which tickBoostTime
    // stops it.
    label->schedule([this, which, label](float) { tickBoostTime(*which, label); }, 1.0f, boost.timer);
}

// Works out the time left from the saved start on each tick and keeps no counter, so a late tick
// does not make the display drift. When the boost is over it also clears the run's flag, so that
// the next run does not count as boosted.
void DungeonSelectScene::tickBoostTime(const DungeonSelectBoost& boost, engine::Label* label) {
    if ((m_data->*boost.isRunning)()) {
        label->setString(
            boostTimeText((m_data->*boost.startTime)() + BoostTimes::kBoostSeconds - platform::Clock::now()));
        return;
    }
    // Stopped first so that the end is handled once, while the label stays for another tenth of a
    // second.
    label->unschedule(boost.timer);
    (m_run->*boost.setRunFlag)(false);
    // Chosen anew instead of going straight to the title music, since the other boost may still be
    // running.
    playMenuMusic();
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveLabelAfter),
                                              engine::RemoveSelf::create(), nullptr));
}

void DungeonSelectScene::playMenuMusic() {
    m_audio->playBgm(m_data->isExpBoost() || m_data->isMoneyBoost() ? kBoostMusic : kTitleMusic, true);
}

// --- dungeon list ---

float DungeonSelectScene::contentHeight(int cleared, int dungeons) {
    // One more than the cleared count, for the next dungeon to beat, but no more than the table
    // has: 3 cleared of 10 give 4 icons, 10 of 10 stay at 10.
    const int icons = std::min(cleared + 1, dungeons);
    // Rounds up in whole numbers. With three columns, 7 icons give (7 + 2) / 3 = 3 rows and 6
    // icons give 8 / 3 = 2.
    const int rows = (icons + kColumns - 1) / kColumns;
    return rows * kRowHeight + kIconGap;
}

float DungeonSelectScene::lineBottom() const {
    return m_line->getBoundingBox().getMinY();
}

// Size of the inner container, not of the window onto it. It is at least as tall as the visible
// part, because the icons are placed down from its top edge and a short list would otherwise start
// too low.
engine::Size DungeonSelectScene::getScrollViewSize() const {
    const float visibleHeight = lineBottom() - (m_originY + kListAboveBottom);
    const int cleared = m_data->getDungeonClearNum(m_run->getIsHardMode());
    const float content = contentHeight(cleared, DataTable::rowCount(kDungeonTable));
    return engine::Size(m_visibleSize.width, std::max(content, visibleHeight));
}

// Replaces the list as a whole, so it serves the first build and a change of mode alike. The old
// view takes its icons and touch buttons with it.
void DungeonSelectScene::showScrollView() {
    if (m_scrollView != nullptr) m_scrollView->removeFromParent();
    const float visibleHeight = lineBottom() - (m_originY + kListAboveBottom);
    const engine::Size content = getScrollViewSize();
    setDirection(content.height > visibleHeight ? engine::ScrollView::Direction::VERTICAL
                                                : engine::ScrollView::Direction::NONE);

    m_scrollView = engine::ScrollView::create();
    m_scrollView->setName("DungeonList");
    m_scrollView->setDirection(m_direction);
    m_scrollView->setBounceEnabled(false);
    m_scrollView->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    m_scrollView->setContentSize(engine::Size(m_visibleSize.width, visibleHeight));
    m_scrollView->setPosition(m_originX, lineBottom() - visibleHeight);
    m_scrollView->setInnerContainerSize(content);
    m_scrollView->setScrollBarEnabled(true);
    m_scrollView->setScrollBarColor(engine::Color3B::WHITE);
    m_scrollView->setScrollBarWidth(kScrollBarWidth);
    m_scrollView->setScrollBarOpacity(kScrollBarOpacity);
    m_scrollView->setScrollBarPositionFromCornerForVertical(engine::Vec2(8.0f, 2.0f));
    // Has to follow the inner size, which decides where the top is; the icons are then placed from
    // that same height.
    m_scrollView->jumpToTop();
    addChild(m_scrollView, kListTag, kListTag);
    showDungeonIcon(m_scrollView->getInnerContainer());
}

void DungeonSelectScene::showDungeonIcon(engine::Node* layer) {
    const int cleared = m_data->getDungeonClearNum(m_run->getIsHardMode());
    const int count = DungeonListing::listedCount(cleared, DataTable::rowCount(kDungeonTable));
    const float height = layer->getContentSize().height;
    const float centreX = m_visibleSize.width / 2;
    for (int dungeon = 0; dungeon < count; ++dungeon) {
        const int row = dungeon / kColumns;
        const int column = dungeon % kColumns;
        engine::Sprite* picture = engine::Sprite::create(dungeonPicture(dungeon));
        const engine::Size size = picture->getContentSize();
        picture->setName("DungeonIcon");
        picture->setTag(dungeon);
        picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        // Column 1 lies on the centre line, with 0 and 2 one picture width plus the gap to either
        // side, so the formula is tied to a row of three. Dungeon 4 then falls in row 1, column 1,
        // right on the centre.
        picture->setPosition(centreX + (column - 1) * (size.width + kIconGap),
                             height - kIconGap - row * kRowHeight);
        layer->addChild(picture, 1);

        engine::Label* name = outlined(dungeonName(dungeon), 24);
        name->setMaxWidth(size.width - 2 * kCaptionInset);
        name->setName("DungeonName");
        // Inside the frame's lower edge rather than across it, so the rim never cuts the letters.
        name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        name->setPosition(picture->getPositionX(), picture->getBoundingBox().getMinY() + kNameAboveBottom);
        layer->addChild(name, 2);
        // The cleared count doubles as the index of the first uncleared dungeon, so dungeons are
        // taken to be cleared in table order: with 3 cleared, 0 to 2 get the mark.
        if (dungeon < cleared) addClearMark(layer, picture->getBoundingBox());

        engine::Button* touch = engine::Button::create("EquipIcon/a_btn.png");
        touch->setName("DungeonBtn" + std::to_string(dungeon));
        // Lets the list behind receive the same touch, so a drag that starts on an icon still
        // scrolls.
        touch->setSwallowTouches(false);
        const engine::Size area = touch->getContentSize();
        touch->setScaleX(size.width / area.width);
        touch->setScaleY(size.height / area.height);
        touch->setPosition(picture->getPositionX(), picture->getBoundingBox().getMidY());
        touch->addTouchEventListener([this, dungeon](engine::Ref*, engine::Button::TouchEventType type) {
            // Tells a tap from a scroll by how far the list itself moved between touch and
            // release. A movement of kTapSlop or more opens nothing, and a cancelled touch matches
            // neither branch.
            const float innerY = m_scrollView->getInnerContainerPosition().y;
            if (type == engine::Button::TouchEventType::BEGAN) {
                m_touchedInnerY = innerY;
            } else if (type == engine::Button::TouchEventType::ENDED &&
                       std::fabs(innerY - m_touchedInnerY) < kTapSlop) {
                m_audio->clickSe();
                showDungeonWindow(dungeon);
            }
        });
        layer->addChild(touch, 3);
    }
}

void DungeonSelectScene::addClearMark(engine::Node* layer, const engine::Rect& picture) {
    engine::Label* mark = outlined("CLEAR", 24);
    mark->setName("ClearMark");
    mark->setTextColor(engine::Color4B(255, 220, 60, 255));
    mark->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    mark->setPosition(picture.getMaxX() - kClearMarkInset, picture.getMaxY() - kClearMarkInset);
    layer->addChild(mark, 2);
}

void DungeonSelectScene::showDummyBtn() {
    // Icons scrolled up under the header and the icon row must not take touches meant for them.
    engine::Button* dummy = engine::Button::create("EquipIcon/a_btn.png");
    dummy->setName("DummyBtn");
    const engine::Size area = dummy->getContentSize();
    const float top = m_originY + m_visibleSize.height;
    dummy->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    dummy->setScaleX(m_visibleSize.width / area.width);
    // Stretched from the top of the visible area down to the line: 300 points between them and a
    // button picture 100 high give a scale of 3.
    dummy->setScaleY((top - lineBottom()) / area.height);
    dummy->setPosition(m_originX + m_visibleSize.width / 2, top);
    dummy->addClickEventListener([](engine::Ref*) { engine::log("dummy button: touch above the list"); });
    addChild(dummy, kDummyTag, kDummyTag);
}

std::string DungeonSelectScene::getDungeonFileName(int dungeon) {
    return DataTable::field(kDungeonTable, dungeon, "FileName").asString();
}

// --- dungeon window ---

void DungeonSelectScene::showDungeonWindow(int dungeon) {
    const GameWindow window = BattleUi::openCentred(this, kDungeonWindowShare);
    window.layer->setName("DungeonWindow");
    const float titleTop = window.top() - kWindowTitleTop;
    engine::Label* name = window.addLabel(dungeonName(dungeon), 32, titleTop, "DungeonNameLabel");
    engine::Label* mode = GameLabel::create("(" + m_run->getModeName() + ")", 22);
    mode->setName("ModeLabel");
    const float nameWidth = name->getContentSize().width;
    const float total = nameWidth + kModeNameGap + mode->getContentSize().width;
    name->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Name and mode are centred as a pair. A name 200 wide and a mode 76 wide make 280 with the
    // gap of 4: the name starts 140 left of the centre, the mode 64 right of it, and the pair ends
    // at 140.
    name->setPositionX(window.centreX() - total / 2);
    mode->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    mode->setPosition(name->getPositionX() + nameWidth + kModeNameGap, name->getBoundingBox().getMinY());
    window.layer->addChild(mode, 1);

    const float lineY = name->getBoundingBox().getMinY() - kWindowLineBelowTitle;
    window.addSeparator(lineY);
    engine::Sprite* picture = engine::Sprite::create(dungeonPicture(dungeon));
    picture->setName("DungeonPicture");
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    picture->setPosition(window.centreX(), lineY - kPictureBelowLine);
    window.layer->addChild(picture, 1);
    window.addLabel("このステージをプレイしますか？", 28,
                    picture->getBoundingBox().getMinY() - kQuestionBelowPicture, "QuestionLabel");

    const float buttonsY = window.bottom() + kButtonsAboveBottom;
    engine::MenuItemSprite* change =
        window.addButton("DungeonSelect/change_btn.png", "ChangeBtn", [] { goTo(ScreenId::Status); });
    change->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    change->setPosition(window.centreX() - kButtonsFromCentre, buttonsY);
    // At this step of the lesson the player is to go into a dungeon, so the way to the status
    // screen is shut off.
    if (m_data->isTutorial() && m_data->getTutorial() == 1) BattleUi::disable(change);

    engine::MenuItemSprite* ok =
        window.addButton("DungeonSelect/ok_btn.png", "OkBtn", [this, dungeon] { startDungeon(dungeon); });
    ok->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    ok->setPosition(window.centreX() + kButtonsFromCentre, buttonsY);
    // The question is whether to go in: a keyboard player's Enter says yes.
    ok->setFocusRole(engine::MenuItem::FocusRole::Default);
    window.addCloseButton(this);
}

// Moves the lesson on from step 1 only, so going in again later does not advance it here.
// showTutorial looks for that same step, so its window does not return once the step has passed.
void DungeonSelectScene::startDungeon(int dungeon) {
    if (m_data->isTutorial() && m_data->getTutorial() == 1) m_data->addTutorial();
    RunSetup::enterDungeon(dungeon);
    startBattle();
}

void DungeonSelectScene::startBattle() {
    goTo(ScreenId::Battle);
}

// --- tutorial ---

void DungeonSelectScene::showTutorial() {
    if (!m_data->isTutorial() || m_data->getTutorial() != 1) return;
    // The cast holds because addBoostIcon and addPrevDungeonIcon put only menu items into this
    // menu. A child of another type would break it.
    for (engine::Node* item : m_iconMenu->getChildren())
        BattleUi::disable(static_cast<engine::MenuItem*>(item));
    m_iconMenu->setEnabled(false);

    const GameWindow window = BattleUi::openCentred(this, kTutorialWindowShare, kTutorialWidthShare);
    window.layer->setName("TutorialWindow");
    engine::Label* text = GameLabel::create(kTutorialText, 28, 0, window.width() - kTutorialTextNarrower);
    text->setName("TutorialText");
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    text->setPosition(window.centreX(), window.top() - kWindowTitleTop);
    window.layer->addChild(text, 1);
    engine::MenuItemSprite* ok = window.addButton("DungeonSelect/ok_btn.png", "TutorialOkBtn", [this] {
        // The arrow is put up before the window closes, because closing removes the button whose
        // handler is running.
        showTutorialArrow();
        GameWindow::close(this);
    });
    ok->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    ok->setPosition(window.centreX(), window.bottom() + kButtonsAboveBottom);
}

void DungeonSelectScene::showTutorialArrow() {
    // The icons share this name, and the search answers the first one added, which is dungeon 0.
    engine::Node* first = m_scrollView->getInnerContainer()->getChildByName("DungeonIcon");
    if (first == nullptr) return;
    // On the screen rather than in the list: the list would clip it, as the first row sits at its top.
    const engine::Rect picture = first->getWorldBoundingBox();
    // Goes through world coordinates, since the icon lives in the list's inner container and the
    // arrow on the screen. The tip lands at the middle of the icon's top edge.
    const engine::Vec2 tip = convertToNodeSpace(engine::Vec2(picture.getMidX(), picture.getMaxY()));
    addBlinkingArrow(tip, kArrowTag, "TutorialArrow");
}

// --- back key ---
