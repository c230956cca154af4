/*
 * Lets the player pay the debt from the purse with a four-digit picker, and plays the episodes and
 * credits that the repaid total unlocks. The screen is built top down, and later pieces find
 * earlier ones by tag to place themselves, so the building order matters. An arrow changes a digit
 * and refreshes the limits; OK turns the digits into one payment, saves it and starts an episode
 * if one is reached. Stories and credits are child layers under one shared tag, and timers take
 * the absence of that child as the end. Labels are refilled from the saved data plus the lesson's
 * extra savings.
 */
#include "town/DebtScene.h"

#include <cstdio>
#include <exception>
#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/JumpBy.h"
#include "engine/core/Sequence.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ButtonState.h"
#include "kit/ComfortSettings.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "kit/NumberFormat.h"
#include "kit/WindowLayout.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "town/DebtProgressBar.h"
#include "town/EndingLayer.h"
#include "town/ScenarioLayer.h"

using engine::Vec2;

namespace {

// How often the story, credits and tutorial timers look whether the layer they wait for has gone.
constexpr float kPollSeconds = 0.1f;
constexpr float kFrameBottom = 110.0f;
constexpr float kFirstColumnX = 70.0f;
constexpr float kColumnGap = 60.0f;
constexpr float kUnitGap = 40.0f;
constexpr float kHeaderInset = 10.0f;
constexpr float kDebtBarAboveBottom = 9.0f;
constexpr float kDebtLabelX = 70.0f;
// Taken off the bubble's width for the text: kTalkTextInset (35) on the left, and the remaining 60
// on the tail's side.
constexpr float kTalkWrapInset = 95.0f;
// The bubble's tail points right, at the loan shark: the text sits in its body.
constexpr float kTalkTextInset = 35.0f;
constexpr float kBubbleGap = 10.0f;
// The purse stands on a line of its own above the question, so a long amount never runs into it.
constexpr float kPurseBelowTop = 20.0f;
constexpr float kQuestionBelowTop = 62.0f;
constexpr float kArrowsBelowTop = 90.0f;
// This and the next are both measured from the up arrow's lower edge: the digit's centre 30 below
// it, the down arrow's top 60 below it.
constexpr float kDigitBelowArrow = 30.0f;
constexpr float kDownBelowArrow = 60.0f;
constexpr float kTutorialGap = 6.0f;
constexpr float kTutorialSide = 20.0f;
constexpr float kTutorialInset = 30.0f;
// A little smaller than the picker's OK, leaving the lesson's longest line room to stay whole.
constexpr float kTutorialOkScale = 0.8f;
constexpr float kTutorialTextSize = 22.0f;

// The places of the four columns, so "1 2 0 0 万G" reads as 12,000,000 G at a glance.
constexpr const char* kPlaceNames[DebtScene::kColumns] = {"千万", "百万", "十万", "一万"};
constexpr float kPlaceSize = 20.0f;
constexpr float kPlaceBelowDown = 2.0f;
constexpr float kReasonSize = 20.0f;
constexpr float kReasonInset = 30.0f;
const engine::Color3B kReasonColour(255, 220, 140);

std::string money(std::uint64_t value) {
    return DebtScene::numberFormat(value) + "G";
}

// Episode numbers start at 1 and are padded to two digits: 3 gives story/scenario03.plist.
std::string episodeFile(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "story/scenario%02d.plist", number);
    return file;
}

}  // namespace

bool DebtScene::init() {
    if (!initScreen(kScreenName)) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_audioManager->playBgm("bgm/debt.mp3", true);

    listenForKeys();

    showHeader();
    showRepayment();
    showRepaymentSelect();
    showChara();
    showTalk();
    showTutorial();
    // The last episode is marked seen when it starts; credits a quit cut short are owed until they end.
    if (m_dataManager->isStory(ScenarioLayer::kEpisodeCount - 1) && !m_dataManager->isEndingSeen())
        showEnding();
    return true;
}

// --- building ---

void DebtScene::showHeader() {
    addBackground("Debt/return_bg.jpg", kBackgroundTag, kOverlayTag, "DebtBg");
    addHeaderWithBack(kTitle, ScreenId::Title, {kHeaderTag, kTitleTag, kBackMenuTag});
}

void DebtScene::showRepayment() {
    const engine::Node* header = getChildByTag(kHeaderTag);
    auto* panel = engine::Sprite::create("Debt/return_header.png");
    panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    panel->setPosition(m_originX + m_visibleSize.width / 2, header->getBoundingBox().getMinY());
    panel->setName("RepaymentHeader");
    addChild(panel, kRepaymentHeaderTag, kRepaymentHeaderTag);
    const engine::Rect box = panel->getBoundingBox();

    // The two lines start empty; updateMoney at the end of this method fills them.
    auto* debt = GameLabel::create("", 28);
    debt->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    debt->setPosition(box.getMinX() + kDebtLabelX, box.getMidY() + 2);
    debt->setName("DebtLabel");
    addChild(debt, kDebtLabelTag, kDebtLabelTag);

    auto* next = GameLabel::create("", 24);
    next->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    next->setPosition(debt->getPositionX(), debt->getPositionY() - 5);
    next->setName("NextStoryLabel");
    addChild(next, kNextStoryLabelTag, kNextStoryLabelTag);

    auto* memory = clickButton("MemoryBtn", "Debt/memory_btn.png", [] { goTo(ScreenId::Collection); });
    memory->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    memory->setPosition(box.getMaxX() - kHeaderInset, box.getMidY());
    addChild(menuAtOrigin({memory}, "MemoryMenu"), kMemoryMenuTag, kMemoryMenuTag);
    // Added before updateMoney, which gives the bar its first values, and after the memories
    // button, which bounds it on the right. With the setting off there is no bar, and
    // updateDebtBar does nothing.
    if (ComfortSettings::debtBar()) showDebtBar(box);
    // The purse label is not built yet; updateMoney skips labels it cannot find, and
    // showRepaymentSelect calls it again.
    updateMoney();
}

// Inside the header panel, under the two lines and left of the memories button.
void DebtScene::showDebtBar(const engine::Rect& header) {
    const engine::Node* memory = getChildByTag(kMemoryMenuTag)->getChildByName("MemoryBtn");
    const float left = header.getMinX() + kDebtLabelX;
    // The button's left edge less the inset ends the bar, so the memories menu must already be a
    // child here.
    const float right = memory->getBoundingBox().getMinX() - kHeaderInset;
    DebtProgressBar* bar = DebtProgressBar::create(right - left);
    if (bar == nullptr) return;
    bar->setPosition(left, header.getMinY() + kDebtBarAboveBottom);
    addChild(bar, kDebtBarTag, kDebtBarTag);
}

void DebtScene::showRepaymentSelect() {
    auto* frame = engine::Sprite::create("Debt/return_frame.png");
    frame->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    frame->setPosition(m_originX + m_visibleSize.width / 2, m_originY + kFrameBottom);
    frame->setName("RepaymentFrame");
    addChild(frame, kFrameTag, kFrameTag);
    const engine::Rect box = frame->getBoundingBox();

    auto* purse = GameLabel::create("", 23);
    purse->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    purse->setPosition(box.getMinX() + 30, box.getMaxY() - kPurseBelowTop);
    purse->setName("MoneyLabel");
    addChild(purse, kMoneyLabelTag, kMoneyLabelTag);

    auto* reason = GameLabel::create("", kReasonSize);
    reason->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    reason->setPosition(box.getMaxX() - kReasonInset, purse->getPositionY());
    reason->setTextColor(engine::Color4B(kReasonColour.r, kReasonColour.g, kReasonColour.b, 255));
    reason->setName("ArrowReason");
    addChild(reason, kArrowReasonTag, kArrowReasonTag);

    auto* question = GameLabel::create(kQuestion, 28);
    question->setPosition(box.getMidX(), box.getMaxY() - kQuestionBelowTop);
    question->setName("QuestionLabel");
    addChild(question, kQuestionLabelTag, kQuestionLabelTag);

    // Starts empty; showColumn adds an up and a down arrow per column, and they are later looked
    // up here by name.
    addChild(menuAtOrigin({}, "ArrowMenu"), kArrowMenuTag, kArrowMenuTag);
    const float arrowTop = box.getMaxY() - kArrowsBelowTop;
    float x = box.getMinX() + kFirstColumnX;
    for (int column = 1; column <= kColumns; ++column) {
        showColumn(column, x, arrowTop);
        // Column 1 exists by now, so its arrow can give the width: a 60-wide arrow sets the
        // columns 90 apart. After the last column x stays put, so the unit label is measured from
        // that column's centre.
        if (column < kColumns) x += arrowMenuItem("UpBtn1")->getContentSize().width / 2 + kColumnGap;
    }

    char unit[16];
    std::snprintf(unit, sizeof unit, "万%s", "G");
    auto* unitLabel = GameLabel::create(unit, 50);
    unitLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    // Digit labels have consecutive tags, so this is the last column's; the unit stands level with
    // it.
    unitLabel->setPosition(x + kUnitGap, getChildByTag(kDigitLabelTag1 + kColumns - 1)->getPositionY());
    unitLabel->setName("UnitLabel");
    addChild(unitLabel, kUnitLabelTag, kUnitLabelTag);

    // Needs the frame and the unit label for its place, and must come before resetRepaymentBtn,
    // which sets the state of OK as well as of the arrows.
    showConfirmButton();
    updateMoney();
    resetRepaymentBtn();
}

// Columns count from 1 on the left, the largest place. The names built from that number are what
// updateArrows uses to find the arrows again.
void DebtScene::showColumn(int column, float x, float upTop) {
    engine::Node* arrows = getChildByTag(kArrowMenuTag);
    const std::string suffix = std::to_string(column);
    auto* up = button("UpBtn" + suffix, "Debt/triangle0.png", [this, column] { onUp(column); });
    up->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    up->setPosition(x, upTop);
    arrows->addChild(up);
    const float upBottom = up->getBoundingBox().getMinY();

    auto* digit = GameLabel::create("0", 50);
    digit->setPosition(x, upBottom - kDigitBelowArrow);
    digit->setName("DigitLabel" + suffix);
    addChild(digit, kDigitLabelTag1 + column - 1, kDigitLabelTag1 + column - 1);

    auto* down = button("DownBtn" + suffix, "Debt/triangle1.png", [this, column] { onDown(column); });
    down->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    down->setPosition(x, upBottom - kDownBelowArrow);
    arrows->addChild(down);

    auto* place = GameLabel::create(kPlaceNames[column - 1], kPlaceSize);
    place->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    place->setPosition(x, down->getBoundingBox().getMinY() - kPlaceBelowDown);
    place->setName("PlaceLabel" + suffix);
    // The place labels share one tag, so only their names tell them apart; the digit labels above
    // have a tag each because their text changes.
    addChild(place, kPlaceLabelTag, kPlaceLabelTag);
}

void DebtScene::showConfirmButton() {
    const engine::Node* unitLabel = getChildByTag(kUnitLabelTag);
    const engine::Node* frame = getChildByTag(kFrameTag);
    // The sound of this button depends on the outcome, so it plays no click of its own.
    auto* ok = button("OkBtn", "DungeonSelect/ok_btn.png", [this] { onConfirm(); });
    ok->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    ok->setPosition(unitLabel->getBoundingBox().getMinX(), frame->getBoundingBox().getMinY() + 10);
    addChild(menuAtOrigin({ok}, "OkMenu"), kOkMenuTag, kOkMenuTag);
}

void DebtScene::showChara() {
    auto* chara = engine::Sprite::create("Debt/yamikin.png");
    chara->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    chara->setPosition(m_originX + m_visibleSize.width, m_originY);
    chara->setName("Yamikin");
    addChild(chara, kCharaTag, kCharaTag);
}

void DebtScene::showTalk() {
    const engine::Node* panel = getChildByTag(kRepaymentHeaderTag);
    auto* bubble = engine::Sprite::create("Debt/talk_bg.png");
    bubble->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    bubble->setPosition(panel->getBoundingBox().getMinX(), panel->getBoundingBox().getMinY() - kBubbleGap);
    bubble->setName("TalkBg");
    addChild(bubble, kTalkBgTag, kTalkBgTag);
    const engine::Rect box = bubble->getBoundingBox();

    auto* talk = GameLabel::create(isDebtCleared() ? kTalkCleared : kTalkFirst, 22, 0,
                                   box.size.width - kTalkWrapInset);
    talk->setColor(engine::Color3B::BLACK);
    talk->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    talk->setPosition(box.getMinX() + kTalkTextInset, box.getMidY());
    talk->setName("TalkLabel");
    addChild(talk, kTalkLabelTag, kTalkLabelTag);
    // Replaces the position just set, now that the text has its real size.
    centreTalk();
}

// The words stand in the middle of the bubble's body (the tail on its right excluded), by their longest line.
void DebtScene::centreTalk() {
    const engine::Node* bubble = getChildByTag(kTalkBgTag);
    engine::Node* talk = getChildByTag(kTalkLabelTag);
    if (bubble == nullptr || talk == nullptr) return;
    const engine::Rect box = bubble->getBoundingBox();
    // The body is the bubble less the wrap inset, starting at the text inset: for a bubble 400
    // wide it is 305 wide, and its centre lies 187.5 from the left edge.
    const float bodyCentreX = box.getMinX() + kTalkTextInset + (box.size.width - kTalkWrapInset) / 2;
    WindowLayout::placeCentred(talk, bodyCentreX, box.getMidY() + talk->getContentSize().height / 2);
}

void DebtScene::showTutorial() {
    // The lesson belongs to tutorial step 3 alone; at any other step the screen opens as usual.
    if (!m_dataManager->isTutorial() || m_dataManager->getTutorial() != 3) return;
    if (isDebtCleared()) {
        // Only a save made outside the game gets here: a lesson with nothing to repay could never end.
        engine::log("tutorial step 3 with both debts repaid: the lesson ends without a repayment");
        m_dataManager->addTutorial();
        m_dataManager->save();
        return;
    }
    // Both ways out are shut for the lesson; the payment that ends it leads back to the title by
    // itself.
    ButtonState::setUsable(getChildByTag(kMemoryMenuTag), false);
    ButtonState::setUsable(getChildByTag(kBackMenuTag), false);
    // The hero's hidden savings make sure the first repayment can be made.
    m_savings = kStep;
    updateMoney();
    updateArrows();
    showTutorialWindow();
}

// Between the loan shark's bubble and the picker, so his words and the dial the lesson speaks of stay in
// sight: the text on the left, its button on the right.
void DebtScene::showTutorialWindow() {
    // The window takes the height left between bubble and frame, less a gap at both ends, so both
    // must be built before the lesson opens.
    const float top = getChildByTag(kTalkBgTag)->getBoundingBox().getMinY() - kTutorialGap;
    const float bottom = getChildByTag(kFrameTag)->getBoundingBox().getMaxY() + kTutorialGap;
    const engine::Size frameSize(m_visibleSize.width - 2 * kTutorialSide, top - bottom);
    const Vec2 centre(m_originX + m_visibleSize.width / 2, (top + bottom) / 2);
    const GameWindow window = GameWindow::openOnLayer(this, frameSize, centre, "TutorialMenu");
    window.layer->setName("TutorialWindow");
    window.frame->setName("TutorialFrame");

    auto* ok =
        window.addButton("DungeonSelect/ok_btn.png", "TutorialOkBtn", [this] { GameWindow::close(this); });
    ok->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    ok->setScale(kTutorialOkScale);
    ok->setPosition(window.box.getMaxX() - kTutorialInset, centre.y);

    // Measured after the button is scaled and placed, since its left edge limits the text; an
    // inset is kept on both sides of the words.
    const float textWidth =
        ok->getBoundingBox().getMinX() - kTutorialInset - (window.box.getMinX() + kTutorialInset);
    auto* text = GameLabel::create(kTutorialText, kTutorialTextSize, 0, textWidth);
    text->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    text->setPosition(window.box.getMinX() + kTutorialInset, centre.y);
    text->setName("TutorialLabel");
    window.content->addChild(text, 1);
}

// --- the picker ---

void DebtScene::resetRepaymentBtn() {
    // The digits go to zero before updateArrows, which works out the limits from them.
    for (int column = 1; column <= kColumns; ++column) {
        digitRef(column) = 0;
        setDigitLabel(column);
    }
    updateArrows();
    // Must follow updateArrows: with nothing owed and all digits at 0, upLimit can still answer
    // None and light the up arrows, and showDebtCleared turns them off again.
    if (isDebtCleared()) showDebtCleared();
}

// Every arrow stays in sight; one that may not be used now is grey, and the line over the picker says why.
void DebtScene::updateArrows() {
    // One step is the smallest amount that can be picked, so a purse below it leaves nothing to
    // pay with.
    const bool payable = purse() >= kStep && !isDebtCleared();
    // The arrow menu and the OK button are set separately because OK lives in a menu of its own.
    ButtonState::setUsable(getChildByTag(kArrowMenuTag), payable);
    ButtonState::setUsable(okButton(), payable);
    // Gathered over all columns, so one line of text can name both limits even when they stop
    // different columns.
    bool purseLimits = false;
    bool debtLimits = false;
    for (int column = 1; column <= kColumns; ++column) {
        const std::string suffix = std::to_string(column);
        const UpLimit limit = upLimit(column);
        enableBtn(limit == UpLimit::None, "UpBtn" + suffix);
        enableBtn(getDigit(column) > 0, "DownBtn" + suffix);
        purseLimits = purseLimits || limit == UpLimit::Purse;
        debtLimits = debtLimits || limit == UpLimit::Debt;
    }
    if (auto* reason = dynamic_cast<engine::Label*>(getChildByTag(kArrowReasonTag)))
        reason->setString(isDebtCleared() ? "" : arrowReason(purseLimits, debtLimits));
}

// Column k's next step: within 9, within the purse (this column's own share; the confirmation catches the
// total) and within the rest of the debt (a first step of a column may still reach past it: the
// repayment takes only what is owed).
DebtScene::UpLimit DebtScene::upLimit(int column) const {
    // A column stops once its own value reaches the purse. With 250,000 in the purse, column 3
    // (unit 100,000) may go from 2 to 3 but no further, and onConfirm refuses the 300,000. With
    // 250,000 owed and a fuller purse it stops at 2, as 250,000 / 100,000 is 2. The order of the
    // tests decides which reason is reported when several hold. The column must be 1 to 4: unitOf
    // gives 0 otherwise, and the debt test divides by it.
    const auto digit = static_cast<std::uint64_t>(getDigit(column));
    const std::uint64_t unit = unitOf(column);
    if (purse() < unit || digit * unit >= purse()) return UpLimit::Purse;
    if (digit > 0 && digit >= remainingDebt() / unit) return UpLimit::Debt;
    if (digit >= 9) return UpLimit::Nine;
    return UpLimit::None;
}

std::string DebtScene::arrowReason(bool purseLimits, bool debtLimits) {
    // A column stopped at 9 sets neither flag, so it is greyed without an explanation.
    if (purseLimits && debtLimits) return kReasonBoth;
    if (purseLimits) return kReasonPurse;
    if (debtLimits) return kReasonDebt;
    return "";
}

// Nothing is owed any more: no amount can be picked or paid, and the question gives way to the news.
void DebtScene::showDebtCleared() {
    for (int column = 1; column <= kColumns; ++column)
        ButtonState::setUsable(arrowMenuItem("UpBtn" + std::to_string(column)), false);
    if (auto* question = dynamic_cast<engine::Label*>(getChildByTag(kQuestionLabelTag)))
        question->setString(kDebtCleared);
}

void DebtScene::enableBtn(bool usable, const std::string& name) {
    ButtonState::setUsable(arrowMenuItem(name), usable);
}

void DebtScene::onUp(int column) {
    // The limit is asked again here, so a step past it changes no digit and makes no sound.
    if (upLimit(column) != UpLimit::None) return;
    m_audioManager->clickSe();
    ++digitRef(column);
    setDigitLabel(column);
    updateArrows();
}

void DebtScene::onDown(int column) {
    // A reference into the scene's own digit, so the decrement below changes the picked amount
    // itself.
    int& digit = digitRef(column);
    if (digit <= 0) return;
    m_audioManager->clickSe();
    --digit;
    setDigitLabel(column);
    updateArrows();
}

// One save holds the whole payment: the purse, the debt, the first episode it unlocks and, in the
// tutorial, the savings it spends and the end of the lesson.
void DebtScene::onConfirm() {
    // The amount as dialled; it is cut to the debt further down, after the purse check, so a dial
    // above the purse is refused even if less is owed.
    std::uint64_t amount = selectedAmount();
    if (amount == 0 || isDebtCleared()) return;
    if (amount > purse()) {
        refuseAmount();
        return;
    }
    const std::uint64_t remaining = remainingDebt();
    // With 30,000 owed and 100,000 dialled, 30,000 is paid and the rest stays in the purse. The
    // cut also keeps a payment within the current debt: nothing spills from the normal debt into
    // the hard one.
    if (amount >= remaining) amount = remaining;
    // The savings become real money before useMoney takes the amount, and are then zeroed so that
    // purse() does not count them twice. In a lesson begun with no money: 0 + 10,000 - 10,000
    // leaves 0.
    if (m_savings > 0) m_dataManager->addMoney(m_savings);
    m_savings = 0;
    // Asked before the payment is booked, so the payment that clears the normal debt is still
    // counted there.
    if (m_dataManager->isNormalDebtClear())
        m_dataManager->addRepaymentHard(amount);
    else
        m_dataManager->addRepaymentNormal(amount);
    m_audioManager->playSe("se/register_click.mp3");
    m_dataManager->useMoney(amount);
    // Kept in a local because the tutorial step is moved on by the next line, while the answer is
    // needed again at the end.
    const bool endsTutorial = m_dataManager->isTutorial() && m_dataManager->getTutorial() == 3;
    if (endsTutorial) m_dataManager->addTutorial();
    const int seen = m_dataManager->getStoryNum();
    // The number of episodes seen is also the number of the last one, so the next is seen + 1. The
    // result is not needed, as the save below runs either way; it must come after this call to
    // include the episode's seen mark.
    if (seen <= ScenarioLayer::kEpisodeCount - 1) playEpisodeIfReached(seen + 1);
    m_dataManager->save();

    updateMoney();
    resetRepaymentBtn();
    updateTalk(amount);
    // Comes after the episode has been started, so its timer finds the story already in place and
    // waits for it.
    if (endsTutorial) returnToTitleAfterStory();
}

// Nothing is paid and the digits stay as picked, so the player can lower them. The purse label
// hops twice in place over half a second, red until the hops end.
void DebtScene::refuseAmount() {
    m_audioManager->playSe("se/error.wav");
    engine::Node* label = getChildByTag(kMoneyLabelTag);
    if (label == nullptr) return;
    label->setColor(engine::Color3B::RED);
    label->runAction(engine::Sequence::create(
        engine::JumpBy::create(0.5f, Vec2::ZERO, 10, 2),
        engine::CallFunc::create([label] { label->setColor(engine::Color3B::WHITE); })));
}

// --- episodes ---

void DebtScene::showStory(int number) {
    // Reached from waitForStory after the payment's own save, so an episode started here needs
    // another save to stay marked as seen.
    if (playEpisodeIfReached(number)) m_dataManager->save();
    updateMoney();
}

bool DebtScene::playEpisodeIfReached(int number) {
    // Chooses which debt's total is held against the unlock amount. Right after the payment that
    // clears the normal debt, the hard total is still 0 and the normal one equals kNormalDebt, so
    // the normal total counts and can unlock its episode. From the first hard payment on, the hard
    // total counts.
    const bool hardCounts = m_dataManager->isNormalDebtClear() &&
                            (m_dataManager->getRepaymentDebtNormal() != StoryProgress::kNormalDebt ||
                             m_dataManager->getRepaymentDebtHard() != 0);
    const std::uint64_t repaid =
        hardCounts ? m_dataManager->getRepaymentDebtHard() : m_dataManager->getRepaymentDebtNormal();

    const std::string file = episodeFile(number);
    const engine::ValueMap episode = DataTable::dictionary(file);
    const auto entry = episode.find("unlock_money");
    // Stays false when the amount is missing or cannot be read: the episode is logged and left
    // unplayed, and the payment goes on.
    bool reached = false;
    if (entry == episode.end()) {
        engine::logf("%s: no unlock_money; the episode is not played", file.c_str());
    } else {
        try {
            reached = repaid >= DataManager::stoull(entry->second.asString(), nullptr, 10);
        } catch (const std::exception& error) {
            engine::logf("%s: unlock_money \"%s\" unreadable (%s); the episode is not played", file.c_str(),
                         entry->second.asString().c_str(), error.what());
        }
    }

    if (reached) {
        ScenarioLayer* story = ScenarioLayer::create();
        if (story != nullptr) {
            story->setScenario(number);
            story->showScenario();
            addChild(story, kStoryTag, kStoryTag);
        }
        // Counted from 0: episode 1 sets index 0. This happens at the start, so an episode quit
        // halfway counts as seen. It is also set when no layer could be created; the wait below
        // then finds no child and moves on.
        m_dataManager->setStory(number - 1);
        // The last episode is the end of the story: the credits follow it, this once.
        if (number == ScenarioLayer::kEpisodeCount) m_endingDue = true;
        waitForStory();
    }
    return reached;
}

void DebtScene::waitForStory() {
    // Chains the episodes one payment unlocks: when a story closes, the next is tried, until one
    // is not reached or none is left.
    schedule(
        [this](float) {
            if (getChildByTag(kStoryTag) != nullptr) return;
            // Must come before showStory, which may schedule a new wait under this same key;
            // unscheduling afterwards would cancel it and break the chain.
            unschedule(kStoryTimer);
            if (m_endingDue) {
                showEnding();
                return;
            }
            const int seen = m_dataManager->getStoryNum();
            if (seen <= ScenarioLayer::kEpisodeCount - 1) showStory(seen + 1);
        },
        kPollSeconds, kStoryTimer);
}

void DebtScene::showEnding() {
    // Cleared first, so the credits are not started twice by one last episode. If the layer cannot
    // be created, the ending stays unseen and init tries again on the next visit.
    m_endingDue = false;
    EndingLayer* ending = EndingLayer::create();
    if (ending == nullptr) return;
    // Shares the story's tag, so a tutorial timer waiting for stories to end waits for the credits
    // too.
    addChild(ending, kStoryTag, kStoryTag);
    schedule(
        [this](float) {
            if (getChildByTag(kStoryTag) != nullptr) return;
            unschedule(kEndingTimer);
            // Marked and saved only once the layer has gone: credits cut short by quitting are
            // shown again by init.
            m_dataManager->setEndingSeen();
            m_dataManager->save();
            goTo(ScreenId::Title);
        },
        kPollSeconds, kEndingTimer);
}

// If the payment unlocked no episode, the first poll finds nothing to wait for and goes to the
// title at once.
void DebtScene::returnToTitleAfterStory() {
    schedule(
        [this](float) {
            // Between two episodes of one payment the next has not started yet: still waiting.
            if (getChildByTag(kStoryTag) != nullptr || isScheduled(kStoryTimer)) return;
            unschedule(kTutorialTimer);
            goTo(ScreenId::Title);
        },
        kPollSeconds, kTutorialTimer);
}

// --- labels ---

std::string DebtScene::numberFormat(unsigned long long value) {
    return NumberFormat::grouped(value);
}

std::string DebtScene::getTalk(unsigned long long amount) {
    // The bands fit amounts dialled in steps of 10,000: 90,000 is small and 100,000 fair, with no
    // step between them. Whatever falls in no band, such as 10,000,000, gets kTalkBest; onConfirm
    // has already turned away 0.
    if (amount >= 10000 && amount <= 90000) return kTalkSmall;
    if (amount >= 100000 && amount <= 990000) return kTalkFair;
    if (amount >= 1000000 && amount <= 9990000) return kTalkGood;
    return kTalkBest;
}

// Once nothing is owed the comment on the amount gives way to the loan shark's farewell.
void DebtScene::updateTalk(unsigned long long amount) {
    if (auto* talk = dynamic_cast<engine::Label*>(getChildByTag(kTalkLabelTag))) {
        talk->setString(isDebtCleared() ? kTalkCleared : getTalk(amount));
        // The new words may be longer or shorter, so the label is placed again after each change.
        centreTalk();
    }
}

// Refreshes the whole set of money labels and the bar from current values. It may run while the
// screen is half built: a missing label is passed over.
void DebtScene::updateMoney() {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kMoneyLabelTag)))
        label->setString("所持金：" + money(purse()));
    if (auto* debt = dynamic_cast<engine::Label*>(getChildByTag(kDebtLabelTag)))
        debt->setString("借金残り:" + money(remainingDebt()));
    if (auto* next = dynamic_cast<engine::Label*>(getChildByTag(kNextStoryLabelTag))) {
        char text[128];
        std::snprintf(text, sizeof text, "次のストーリーまで:%s%s", numberFormat(nextStoryRest()).c_str(),
                      "G");
        next->setString(text);
    }
    updateDebtBar();
}

void DebtScene::updateDebtBar() {
    auto* bar = dynamic_cast<DebtProgressBar*>(getChildByTag(kDebtBarTag));
    if (bar == nullptr) return;
    const bool allSeen = m_dataManager->getStoryNum() >= ScenarioLayer::kEpisodeCount;
    // Repaid plus remaining makes the whole of the debt now being paid. A next amount of 0 is
    // never ahead of what is repaid, so it hides the tick once all episodes are seen.
    bar->show(repaidDebt(), repaidDebt() + remainingDebt(), allSeen ? 0 : m_dataManager->getNextStoryDebt());
}

std::uint64_t DebtScene::nextStoryRest() const {
    if (m_dataManager->getStoryNum() >= ScenarioLayer::kEpisodeCount) return 0;
    const std::uint64_t next = m_dataManager->getNextStoryDebt();
    const std::uint64_t repaid = repaidDebt();
    // The values are unsigned, so the comparison keeps an amount already passed from wrapping
    // round to a huge number. With the next episode at 500,000 and 130,000 repaid, 370,000 is
    // left.
    return next > repaid ? next - repaid : 0;
}

// --- helpers ---

std::uint64_t DebtScene::purse() const {
    return m_dataManager->getMoney() + m_savings;
}

std::uint64_t DebtScene::remainingDebt() const {
    // Once the normal debt is cleared, this and repaidDebt both switch to the hard one; they must
    // switch together, since the bar adds their results.
    return m_dataManager->isNormalDebtClear() ? m_dataManager->getRemainingDebtHard()
                                              : m_dataManager->getRemainingDebtNormal();
}

std::uint64_t DebtScene::repaidDebt() const {
    return m_dataManager->isNormalDebtClear() ? m_dataManager->getRepaymentDebtHard()
                                              : m_dataManager->getRepaymentDebtNormal();
}

std::uint64_t DebtScene::unitOf(int column) {
    // Column 1 is the leftmost and largest. A column outside 1 to 4 gives 0, which must not reach
    // the division in upLimit.
    static constexpr std::uint64_t kUnits[kColumns] = {10000000, 1000000, 100000, 10000};
    return column >= 1 && column <= kColumns ? kUnits[column - 1] : 0;
}

int DebtScene::getDigit(int column) const {
    // The cast lets reading share digitRef's switch; the digit is returned as a copy, so nothing
    // is changed through it.
    return const_cast<DebtScene*>(this)->digitRef(column);
}

int& DebtScene::digitRef(int column) {
    switch (column) {
        case 1:
            return m_digit1;
        case 2:
            return m_digit2;
        case 3:
            return m_digit3;
        // Column 4, and any number outside 1 to 3, lands here, so callers must keep to 1 to 4.
        default:
            return m_digit4;
    }
}

std::uint64_t DebtScene::selectedAmount() const {
    // At most 99,990,000: the sum fits the signed 32 bits it is counted in.
    const std::int32_t units = m_digit1 * 1000 + m_digit2 * 100 + m_digit3 * 10 + m_digit4;
    return static_cast<std::uint64_t>(units) * kStep;
}

void DebtScene::setDigitLabel(int column) {
    if (auto* digit = dynamic_cast<engine::Label*>(getChildByTag(kDigitLabelTag1 + column - 1))) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", getDigit(column));
        digit->setString(text);
    }
}

engine::MenuItem* DebtScene::arrowMenuItem(const std::string& name) const {
    // Gives null when the menu is not built yet or has no item of that name, so a misspelt button
    // name shows up here and not while compiling.
    engine::Node* arrows = getChildByTag(kArrowMenuTag);
    return arrows ? dynamic_cast<engine::MenuItem*>(arrows->getChildByName(name)) : nullptr;
}

engine::MenuItem* DebtScene::okButton() const {
    engine::Node* menu = getChildByTag(kOkMenuTag);
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName("OkBtn")) : nullptr;
}
