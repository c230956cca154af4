/*
 * Builds the battle screen and carries signals between the player and m_flow. Button callbacks and
 * the per-frame update() go into m_flow, which answers through the BattleFlowView overrides that
 * move, repaint or sound what is on screen. init() creates the panels in a fixed order, because
 * most of them are placed by measuring one made earlier. The monster's layer is the exception to
 * the stored panel pointers: it is looked up by tag at each use, since it comes and goes during a
 * run, and a missing layer is a normal state. Clear and defeat leave through callbacks of their
 * windows, escape directly.
 */
#include "battle/BattleScene.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleCommandPanel.h"
#include "battle/BattleDamageNumber.h"
#include "battle/BattleEndWindow.h"
#include "battle/BattleGaugePanel.h"
#include "battle/BattleHeroPanel.h"
#include "battle/BattleItemWindow.h"
#include "battle/BattleLogPanel.h"
#include "battle/BattleMonsterPanel.h"
#include "battle/BattleProgressPanel.h"
#include "battle/BattleSettingWindow.h"
#include "battle/BattleSharePanel.h"
#include "battle/BattleTutorialWindow.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ComfortSettings.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "kit/SaveFailureNotice.h"
#include "kit/ScreenRouter.h"
#include "phone/NativeLauncher.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"
#include "state/FloorComposer.h"

namespace {
// Heights here count up from the top edge of the log frame. With that edge at y = 300, both gauges
// sit at 318, the monster's feet at 366 and the hero's at 368.
constexpr float kGaugeAboveLog = 18.0f;
// The fighters stand on top of their gauges' texts, so no level, name or HP bar is ever over a face, however
// low a small monster's face sits.
constexpr float kHeroAboveLog = 68.0f;
constexpr float kMonsterAboveLog = 66.0f;
constexpr float kLogAboveToggle = 3.0f;
constexpr float kSettingInsideChart = 5.0f;
constexpr float kSettingBelowChart = 10.0f;
constexpr float kCounterNumberDelay = 0.35f;
// Damage numbers pop out of the upper part of whoever was struck.
constexpr float kNumberHeightShare = 0.7f;
// The hero's head fills his picture's width up to this share; his number pops just past it, beside the face.
constexpr float kHeroFaceRightShare = 0.8f;
constexpr float kHeroFaceHeightShare = 0.62f;
constexpr float kNumberBesideFace = 4.0f;
constexpr float kItemWindowAboveLabels = 6.0f;
constexpr int kArrowBlinks = 5;
constexpr std::int32_t kDungeonsPerTier = 5;
constexpr float kArrowBlinkSeconds = 2.0f;

// Five blinks share 2 seconds, so the arrow goes off and on every 0.4 s until its node is removed.
engine::Action* blinkForever() {
    return engine::RepeatForever::create(engine::Blink::create(kArrowBlinkSeconds, kArrowBlinks));
}

}  // namespace

// The order of the calls matters: the settings button measures the floor chart, the log measures
// the command panel, hero and monster measure the stage and the log, and the hero's gauge measures
// the hero. Moving a call ahead of the one it measures would dereference a null panel.
bool BattleScene::init() {
    if (!initScreen(kScreenName)) return false;
    m_data = DataManager::getInstance();
    m_run = DungeonManager::getInstance();
    m_userDefault = &engine::UserDefault::getInstance();
    m_audio = AudioManager::getInstance();

    m_audio->playBgm(battleMusic(m_run->getIsExpBoost() || m_run->getIsMoneyBoost(), m_run->getIsHardMode(),
                                 m_run->getDungeon()),
                     true);
    listenForKeys();
    showStage();

    // Hero first: setDungeonData() passes the flow's own hero to setUp() along with the composed
    // floors, so his values have to be in place by then.
    setHeroParam();
    setDungeonData();

    showCommandBtn();
    showDungeonProgress();
    showSettingBtn();
    showBattleLog();
    showHero();
    initHeroAnim();
    showHeroParam();
    showMonster();
    // From here on frames reach update(), which reads m_command without a null check, so the
    // command panel has to exist already.
    scheduleUpdate();
    showTutorial();
    // Each of the three ways out, escape(), leaveCleared() and leaveLost(), hides this icon again;
    // a new way out has to do the same.
    NativeLauncher::showNendIcon();
    return true;
}

void BattleScene::onEnter() {
    ScreenLayer::onEnter();
    // The time scale belongs to the Director, not to this screen, so it speeds up whatever is
    // running until onExit() puts 1.0 back.
    engine::Director::getInstance()->setTimeScale(ComfortSettings::battleSpeed());
}

// Again once a fade in has ended: a battle left for another battle resets the speed as it goes.
void BattleScene::onEnterTransitionDidFinish() {
    ScreenLayer::onEnterTransitionDidFinish();
    engine::Director::getInstance()->setTimeScale(ComfortSettings::battleSpeed());
}

void BattleScene::onExit() {
    engine::Director::getInstance()->setTimeScale(1.0);
    ScreenLayer::onExit();
}

const char* BattleScene::battleMusic(bool boosted, bool hardMode, std::int32_t dungeon) {
    static constexpr const char* kTiers[] = {"bgm/normal_battle.mp3", "bgm/normal_battle2.mp3",
                                             "bgm/normal_battle3.mp3"};
    if (boosted) return "bgm/boost.mp3";
    if (hardMode) return "bgm/hard_battle.mp3";
    // Integer division picks the tier and the clamp keeps the index inside the table: dungeon 4
    // gives 0, dungeon 7 gives 1, and dungeon 23 gives 4, which is held at 2. A negative number
    // ends at 0.
    return kTiers[std::clamp(dungeon / kDungeonsPerTier, 0, 2)];
}

std::string BattleScene::stagePicture(std::int32_t dungeon) {
    char name[48];
    // Pads to two digits, so dungeon 3 gives "Battle/stage_bg03.jpg"; larger numbers simply grow
    // longer. Even the longest 32-bit value needs 31 bytes with its terminator, well within the
    // buffer.
    std::snprintf(name, sizeof name, "Battle/stage_bg%02d.jpg", dungeon);
    return name;
}

void BattleScene::showStage() {
    engine::Sprite* background = engine::Sprite::create("Battle/l_bg.png");
    background->setName("Background");
    background->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
    addChild(background, kBackgroundTag, kBackgroundTag);

    m_stage = engine::Sprite::create(stagePicture(m_run->getDungeon()));
    m_stage->setName("Stage");
    m_stage->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    m_stage->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    addChild(m_stage, kStageTag, kStageTag);
}

// --- set-up ---

void BattleScene::setHeroParam() {
    m_flow.hero().setHeroParam();
}

// Recalculates the hero and then repaints him. The flow's callback showHeroLvUp() does only the
// repainting.
void BattleScene::heroLvUpParam() {
    m_flow.hero().heroLvUpParam();
    showHeroLvUp();
}

void BattleScene::setDungeonData() {
    m_flow.setUp(m_flow.hero(), FloorComposer::setDungeonData());
}

// --- command panel ---

void BattleScene::showCommandBtn() {
    BattleCommandPanel::Commands commands;
    commands.escape = [this] { escape(); };
    commands.item = [this] { openItemWindow(); };
    commands.attack = [this] { battle(); };
    commands.autoChanged = [this](int value) {
        m_audio->clickSe();
        // The choice is kept in the user defaults, so the next battle's panel starts with the same
        // setting; 0 stands in when nothing has been stored.
        m_userDefault->setIntegerForKey(BattleFlow::kAutoKey, value);
    };
    const bool offerAuto = m_flow.offerAuto();
    m_command =
        BattleCommandPanel::create(visibleOrigin(), m_visibleSize, commands,
                                   m_userDefault->getIntegerForKey(BattleFlow::kAutoKey, 0), offerAuto);
    m_command->setName("CommandPanel");
    addChild(m_command, kCommandTag, kCommandTag);
}

void BattleScene::battle() {
    if (isTurnHeldBack()) return;
    m_flow.battle();
}

// A window still attached under one of the modal tags makes this drop the item's turn, so the item
// window has to be gone by the time its choice gets here.
void BattleScene::battle(int itemId) {
    if (isTurnHeldBack()) return;
    m_flow.battle(itemId);
}

bool BattleScene::isWindowOpen() const {
    // The two tag lookups see direct children of this screen only. A window added elsewhere, or
    // under another tag, would not hold back the turns.
    return getChildByTag(kModalTag) != nullptr || getChildByTag(kCloseTag) != nullptr ||
           SaveFailureNotice::isOpen();
}

bool BattleScene::isTurnHeldBack() const {
    if (!isWindowOpen()) return false;
    engine::log("window open");
    return true;
}

void BattleScene::escape() {
    engine::log("--------Escape--------");
    // The flow may refuse to escape; the icon and the screen then stay as they are.
    if (!m_flow.escape()) return;
    NativeLauncher::hideNendIcon();
    goTo(ScreenId::DungeonSelect);
}

void BattleScene::openItemWindow() {
    // Asked before the click sound, so a refused command stays silent.
    if (!m_flow.canCommand()) return;
    m_audio->clickSe();
    showItemWindow();
}

void BattleScene::useItem(int itemId) {
    engine::log("----Use Item----");
    // Asked again at the moment of choice, ahead of the healing sound; battle(itemId) then adds
    // the check for open windows.
    if (!m_flow.canCommand()) return;
    m_audio->playSe("se/heal.mp3");
    battle(itemId);
}

void BattleScene::update(float) {
    // A held attack button must not fight on under a window: the player could not see the turns, and a
    // defeat window would open beneath the exit confirmation. Checked before the flow, without a log
    // line, as it holds for every frame the window stays open.
    if (isWindowOpen()) return;
    // The flow gets no elapsed time, only whether the attack button is down in this frame.
    m_flow.update(m_command->isAttackHeld());
}

// --- floor chart, settings button, log ---

void BattleScene::showDungeonProgress() {
    // The run's getFloor() is the number of floors, one node each, while m_flow.floor() is the
    // floor being fought. The marker starts on floor 1.
    m_progress = BattleProgressPanel::create(visibleOrigin(), m_visibleSize, m_run->getFloor());
    m_progress->setName("ProgressPanel");
    addChild(m_progress, kProgressTag, kProgressTag);
}

void BattleScene::nextFloor() {
    nextFloor(m_flow.floor());
}

void BattleScene::nextFloor(int floor) {
    m_progress->moveMarker(floor);
}

void BattleScene::showSettingBtn() {
    // This rectangle is in the chart panel's own space. It can be used here directly because the
    // panel is never moved from zero, and the two spaces coincide.
    const engine::Rect chart = m_progress->backgroundBox();
    engine::MenuItemImage* button =
        clickButton("SettingBtn", "Battle/config_btn.png", [this] { showSettingWindow(); });
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    button->setPosition(chart.getMaxX() - kSettingInsideChart, chart.getMinY() - kSettingBelowChart);
    engine::Menu* menu = engine::Menu::create(button);
    // With the menu at zero, the button's position and the bounding box read from it below both
    // count in this screen's space.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kSettingTag, kSettingTag);

    m_attrInfo = engine::Sprite::create("Battle/attribute_info.png");
    m_attrInfo->setName("AttrInfo");
    m_attrInfo->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    const engine::Rect settings = button->getBoundingBox();
    // Top right corner to the button's top left corner: the two stand side by side with their
    // upper edges level.
    m_attrInfo->setPosition(settings.getMinX(), settings.getMaxY());
    addChild(m_attrInfo, kAttrInfoTag, kAttrInfoTag);
}

void BattleScene::showBattleLog() {
    m_log = BattleLogPanel::create(m_originX + m_visibleSize.width / 2,
                                   m_command->autoToggleTop() + kLogAboveToggle);
    m_log->setName("LogPanel");
    addChild(m_log, kLogTag, kLogTag);
}

void BattleScene::showBattleLogText() {
    showBattleLogText(m_flow.logLines());
}

void BattleScene::showBattleLogText(const std::vector<std::string>& lines) {
    // Experience and hero HP are brought up to date before the lines start to scroll. The
    // monster's HP is not: the flow asks for that through updateMonsterHp(). The callback below
    // hands control back to the flow.
    updateExp();
    updateHeroHp();
    m_log->showLines(lines, [this] { m_flow.logScrolled(); });
}

// --- hero ---

void BattleScene::showHero() {
    m_hero = BattleHeroPanel::create(m_data->getArmorFileName(), m_data->getWeaponFileName());
    m_hero->setName("Hero");
    m_hero->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Hero and monster stand a sixth of the stage's width either side of its centre: with a stage
    // 600 wide centred at 320, he is at 220 and the monster at 420.
    const float x = m_stage->getPositionX() - m_stage->getContentSize().width / 6;
    m_hero->setPosition(x, m_log->frameBox().getMaxY() + kHeroAboveLog);
    addChild(m_hero, kHeroTag, kHeroTag);
}

void BattleScene::initHeroAnim() {
    m_hero->initHeroAnim();
}

void BattleScene::playHeroAction() {
    m_hero->playHeroAction();
}

void BattleScene::showHeroParam() {
    m_heroGauge = BattleGaugePanel::create(
        BattleGaugePanel::Kind::Hero,
        engine::Vec2(m_hero->getPositionX(), m_log->frameBox().getMaxY() + kGaugeAboveLog));
    m_heroGauge->setName("HeroGauge");
    addChild(m_heroGauge, kHeroGaugeTag, kHeroGaugeTag);
    m_heroGauge->setLv(m_flow.hero().stats().heroLv);
    updateExp();
    updateHeroHp();
}

// Experience comes from DataManager, whereas HP and level come from the flow's hero, so the gauge
// has two sources to keep in step.
void BattleScene::updateExp() {
    m_heroGauge->setExp(m_data->getExp(), m_data->getNextExp(), m_data->getNextDiffExp());
}

void BattleScene::updateHeroHp() {
    const auto& stats = m_flow.hero().stats();
    m_heroGauge->setHp(stats.heroHp, stats.heroMaxHp);
}

void BattleScene::showHeroLvUp() {
    m_heroGauge->setLv(m_flow.hero().stats().heroLv);
    updateHeroHp();
}

// --- monster ---

BattleMonsterPanel* BattleScene::monsterPanel() const {
    return getChildByTag<BattleMonsterPanel>(kMonsterTag);
}

void BattleScene::showMonster() {
    // The flow is told first, then its boss state is read to decide on the music. When the very
    // first monster is the boss, this replaces the music init() has just started.
    m_flow.monsterShown();
    if (getBossBattleState() == BossBattle::Boss) m_audio->playBgm(kBossMusic, true);
    const float logTop = m_log->frameBox().getMaxY();
    const engine::Vec2 foot(m_stage->getPositionX() + m_stage->getContentSize().width / 6,
                            logTop + kMonsterAboveLog);
    BattleMonsterPanel* panel =
        BattleMonsterPanel::create(m_flow.currentMonster(), foot, logTop + kGaugeAboveLog);
    // No older layer may remain under this tag: monsterPanel() returns a single match, and updates
    // could reach the wrong monster. Callers that replace a monster remove its layer first.
    addChild(panel, kMonsterTag, kMonsterTag);
    showMonsterParam();
}

void BattleScene::showMonsterParam() {
    updateMonsterHp();
}

void BattleScene::updateMonsterHp() {
    if (BattleMonsterPanel* panel = monsterPanel()) {
        // These are the values of the flow's current monster, which during a fade out is already
        // the next one, not the one still drawn.
        const MonsterParam& monster = m_flow.currentMonster();
        panel->updateHp(monster.hp, monster.maxHp);
    }
}

void BattleScene::removeMonsterLayer() {
    if (BattleMonsterPanel* panel = monsterPanel()) panel->removeFromParent();
}

void BattleScene::showEffect() {
    showEffect(m_flow.hero().stats().heroAtkAttr);
}

void BattleScene::showEffect(int attr) {
    // Without a monster layer the particles are skipped, but the attack sound still plays.
    if (BattleMonsterPanel* panel = monsterPanel()) panel->showEffect(attr);
    m_audio->playSe("se/attack.mp3");
}

// The counter-attack's number waits until the hero's own has popped, so the two read as two blows.
void BattleScene::showBlow(Fighter struck, const BattleFormulas::Attack& blow) {
    engine::Rect body;
    if (struck == Fighter::Hero) {
        body = m_hero->getBoundingBox();
    } else if (BattleMonsterPanel* panel = monsterPanel()) {
        body = panel->bodyBox();
    } else {
        return;
    }
    const float delay = struck == Fighter::Hero ? kCounterNumberDelay : 0.0f;
    engine::Label* number = BattleDamageNumber::create(struck, blow, delay);
    // For a hero box from (100, 368), 200 wide and 200 high, the face ends at x = 260. A number 40
    // wide goes to 260 + 20 + 4 = 284, so when anchored at its middle it starts 4 past the face;
    // its height is 368 + 124 = 492. The monster's number is centred on its painted body instead.
    if (struck == Fighter::Hero)
        number->setPosition(body.getMinX() + body.size.width * kHeroFaceRightShare +
                                number->getContentSize().width / 2 + kNumberBesideFace,
                            body.getMinY() + body.size.height * kHeroFaceHeightShare);
    else
        number->setPosition(body.getMidX(), body.getMinY() + body.size.height * kNumberHeightShare);
    addChild(number, kDamageTag, kDamageTag);
}

bool BattleScene::isMonsterShown() const {
    return monsterPanel() != nullptr;
}

bool BattleScene::isActionRunning() const {
    const BattleMonsterPanel* panel = monsterPanel();
    // Only the hero's attack and the monster's fade in count. A monster fading out is not reported
    // here, and isMonsterShown() stays true until its layer is removed.
    return m_hero->isAttacking() || (panel != nullptr && panel->isFadingIn());
}

void BattleScene::playEffect(const std::string& file) {
    m_audio->playSe(file);
}

void BattleScene::killMonster() {
    // The flow has already made the next monster current; the one on screen leaves first.
    if (BattleMonsterPanel* panel = monsterPanel()) {
        // The old layer has to go before showMonster() adds the new one under the same tag.
        // Without a layer there is no fade and so no callback, and no next monster is drawn.
        panel->fadeOut([this] {
            removeMonsterLayer();
            showMonster();
        });
    }
}

void BattleScene::killBossMonster() {
    if (BattleMonsterPanel* panel = monsterPanel()) {
        panel->fadeOut([this] {
            removeMonsterLayer();
            // In the lesson the clear window is only postponed: two explanation windows come
            // first, and closing the second one opens it.
            if (isBattleLesson())
                showTutorialWindow();
            else
                showClearWindow();
        });
    }
}

// --- windows ---

void BattleScene::showItemWindow() {
    const auto& stats = m_flow.hero().stats();
    // Above the gauges' level and name texts, which stay readable while the player chooses.
    float labelsTop = m_heroGauge->labelsBox().getMaxY();
    // The higher of the two gauges decides: with label tops at 340 and 352 the window is given
    // 358. With no monster on screen the hero's gauge decides alone.
    if (BattleMonsterPanel* panel = monsterPanel())
        labelsTop = std::max(labelsTop, panel->gauge()->labelsBox().getMaxY());
    BattleItemWindow::show(this, stats.heroHp >= stats.heroMaxHp, labelsTop + kItemWindowAboveLabels,
                           [this](int item) { useItem(item); });
}

void BattleScene::showSettingWindow() {
    BattleSettingWindow::show(this);
}

bool BattleScene::isBattleLesson() const {
    return m_data->isTutorial() && m_data->getTutorial() == 2;
}

void BattleScene::showTutorial() {
    if (!isBattleLesson()) return;
    // Locked before the intro opens, so the commands are already restricted when its callback
    // closes it and leaves the blinking arrow over the attack button.
    m_command->lockForTutorial();
    BattleTutorialWindow::show(this, BattleTutorialWindow::kIntroText, BattleTutorialWindow::kShortShare,
                               lessonCentreY(), [this] {
                                   showBlinkArrow();
                                   GameWindow::close(this);
                               });
}

float BattleScene::lessonCentreY() const {
    return convertToWorldSpace(m_log->frameBox().center()).y;
}

void BattleScene::showBlinkArrow() {
    // The button sits inside the command panel, so its box goes through world space and back into
    // this screen's space, where the arrow is added. The tip lands on the middle of the button's
    // upper edge.
    const engine::Rect attack = m_command->attackButton()->getWorldBoundingBox();
    const engine::Vec2 tip = convertToNodeSpace(engine::Vec2(attack.getMidX(), attack.getMaxY()));
    addBlinkingArrow(tip, kArrowTag, "TutorialArrow");
}

void BattleScene::showTutorialWindow() {
    BattleTutorialWindow::show(this, BattleTutorialWindow::kAfterBossText, BattleTutorialWindow::kShortShare,
                               lessonCentreY(), [this] {
                                   // close() is told only the parent, not which window, so it runs
                                   // while this lesson is still the only one; the second lesson
                                   // opens afterwards.
                                   GameWindow::close(this);
                                   showTutorialWindow2();
                               });
}

void BattleScene::showTutorialWindow2() {
    const GameWindow window =
        BattleTutorialWindow::show(this, BattleTutorialWindow::kAttributeText,
                                   BattleTutorialWindow::kTallShare, lessonCentreY(), [this] {
                                       // Back to its usual depth before the clear window opens, so
                                       // the element chart lies beneath that window like the rest
                                       // of the screen.
                                       m_attrInfo->setLocalZOrder(kAttrInfoTag);
                                       showClearWindow();
                                       // The clear window is the newest; this one is the older of the two.
                                       if (engine::Node* lesson = getChildByName("TutorialWindow"))
                                           lesson->removeFromParent();
                                   });
    // Above the darkened layer, so the chart it explains stands out; the arrow on the layer points up at it.
    m_attrInfo->setLocalZOrder(kModalTag);
    engine::Sprite* arrow = engine::Sprite::create("arrow.png");
    arrow->setName("AttrArrow");
    arrow->setFlippedY(true);
    arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const engine::Rect info = m_attrInfo->getBoundingBox();
    // The position is measured in this screen's space but used inside the window's layer, which
    // fits as long as that layer lies at the screen's origin.
    arrow->setPosition(info.getMidX(), info.getMinY());
    // As a child of the layer the arrow disappears together with the lesson and needs no removal
    // of its own.
    window.layer->addChild(arrow);
    arrow->runAction(blinkForever());
}

void BattleScene::showClearWindow() {
    const std::string name = DataTable::field("data/Dungeon.plist", m_run->getDungeon(), "Name").asString();
    // Showing the window settles nothing yet: the flow's leaveCleared() runs only when the window
    // calls back.
    BattleEndWindow::showClear(this, name, [this] { leaveCleared(); });
}

void BattleScene::showLoseWindow() {
    BattleEndWindow::showLose(this, [this] { leaveLost(); });
}

// --- leaving ---

void BattleScene::leaveCleared() {
    NativeLauncher::hideNendIcon();
    // The flow's leaveCleared() is evaluated as an argument, so the run is wound up before the
    // router acts, and its return value travels on to the result screen.
    ScreenRouter::getInstance().goTo(ScreenId::Result, m_flow.leaveCleared());
}

void BattleScene::leaveLost() {
    NativeLauncher::hideNendIcon();
    // The flow finishes the lost run while this screen is still in place; only then is the dungeon
    // selection requested.
    m_flow.leaveLost();
    goTo(ScreenId::DungeonSelect);
}
