/*
 * Plays the closing credits as timed actions started while the layer is built, with no update
 * loop. The distance the roll has to climb gives m_rollSeconds, and the closing mark's sequence
 * waits on that same number before it ends the show. Entering the screen notes the current music
 * and starts the theme; ending gives the music back. The skip button and the closing mark's last
 * action both go through endEnding, whose flag lets only the first of them act.
 */
#include "town/EndingLayer.h"

#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/FadeIn.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Sequence.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"

using engine::Vec2;

namespace {

constexpr float kRoleSize = 26.0f;
constexpr float kNameSize = 40.0f;
constexpr float kEndMarkSize = 56.0f;
// A heading puts its name 44 lower and a name puts the next entry 120 lower, so an entry takes 164
// with a heading and 120 without.
constexpr float kRoleToName = 44.0f;
constexpr float kCreditGap = 120.0f;
constexpr float kFadeSeconds = 1.5f;
constexpr float kSkipInset = 24.0f;
// The picture's two figures stand on the hill in its lower part and the skip button sits under them, so
// the roll climbs through the band above: from this share of the screen's height to its top.
constexpr float kRollBandBottomShare = 0.42f;
constexpr int kOutline = 3;
// A credit keeps this far from the screen's sides; a longer one shrinks a step, then wraps.
constexpr float kCreditInset = 30.0f;

constexpr int kPictureZ = 1;
constexpr int kRollZ = 2;
constexpr int kEndMarkZ = 3;
constexpr int kSkipZ = 4;

const char* const kSkipPicture = "story/skip_btn.png";

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The order
// here is the order on screen. An entry added without a heading lengthens the roll by 120 / 90,
// about 1.3 seconds.
const std::vector<EndingLayer::Credit>& EndingLayer::credits() {
    static const std::vector<Credit> roll = {
        {"", "クイルモア"},
        {"", "〜借金1億Gの勇者〜"},
        {"勇者", "借金を返しきった男"},
        {"闇金", "町を建て直した金貸し"},
        {"ダンジョンの魔物たち", "スライムとその仲間"},
        {"絵", "すべてプログラムが描きました"},
        {"音楽", "すべてプログラムが作りました"},
        {"企画・プログラム", "クイルモア開発チーム"},
        {"そして", "遊んでくれたあなた"},
        {"", "遊んでくれてありがとう！"},
    };
    return roll;
}

bool EndingLayer::init() {
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    setName("EndingLayer");
    swallowTouches();
    addPicture();
    addRoll();
    // Must follow addRoll: before it m_rollSeconds is still 0, and the mark's first delay would
    // come out as -1.5 seconds.
    addEndMark();
    addSkipButton();
    return true;
}

void EndingLayer::onEnter() {
    LayerColor::onEnter();
    // The credits have their own theme, wherever the roll is shown from.
    m_musicBefore = AudioManager::getInstance()->getNowBgm();
    // Started only after the old track's name has been read; the other way round endEnding would
    // bring back the theme itself.
    AudioManager::getInstance()->playBgm(kMusic, true);
}

void EndingLayer::swallowTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the screen underneath.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void EndingLayer::addPicture() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    auto* picture = engine::Sprite::create(kPicture);
    picture->setName("EndingPicture");
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Invisible at first, so the picture comes up out of the layer's opaque black.
    picture->setOpacity(0);
    picture->runAction(engine::FadeIn::create(kFadeSeconds));
    addChild(picture, kPictureZ);
}

// The roll starts just under the screen and climbs until its last line has left the top, so its
// duration follows from its height.
void EndingLayer::addRoll() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    auto* roll = engine::Node::create();
    roll->setName("CreditsRoll");
    // Runs downwards from 0 in the roll's own coordinates, where x = 0 is the centre line. The
    // index counts entries, not labels: the third entry makes CreditRole3 and CreditLine3, the
    // first only CreditLine1.
    float y = 0.0f;
    int index = 0;
    for (const Credit& credit : credits()) {
        ++index;
        if (!credit.role.empty()) {
            auto* role = GameLabel::create(credit.role, kRoleSize, kOutline);
            role->setMaxWidth(visible.width - 2 * kCreditInset);
            role->setColor(engine::Color3B(255, 224, 140));
            role->setPosition(0, y);
            role->setName("CreditRole" + std::to_string(index));
            roll->addChild(role);
            y -= kRoleToName;
        }
        auto* name = GameLabel::create(credit.name, kNameSize, kOutline);
        name->setMaxWidth(visible.width - 2 * kCreditInset);
        name->setPosition(0, y);
        name->setName("CreditLine" + std::to_string(index));
        roll->addChild(name);
        y -= kCreditGap;
    }
    // Ten entries, seven of them with a heading, give 10 * 120 + 7 * 44 = 1508, the gap after the
    // last name included.
    const float rollHeight = -y;
    // With a visible height of 1000 and the origin at 0 the band runs from 420 to 1000; the
    // clipping hides whatever part of the roll is outside it.
    const float bandBottom = origin.y + visible.height * kRollBandBottomShare;
    const float bandHeight = origin.y + visible.height - bandBottom;
    auto* band = engine::ClippingNode::create();
    band->setName("CreditsBand");
    band->setClippingRegion(engine::Rect(origin.x, bandBottom, visible.width, bandHeight));
    band->addChild(roll);
    // Starting two lines under the band, the first line rises into sight rather than being there.
    roll->setPosition(origin.x + visible.width / 2, bandBottom - kNameSize * 2);
    // In the same example 580 + 1508 + 120 = 2208, or about 24.5 seconds at 90 a second. Of the
    // 120, 80 make up for the start below the band; the last name stops 160 above the top.
    const float climb = bandHeight + rollHeight + kNameSize * 3;
    m_rollSeconds = climb / kRollSpeed;
    roll->runAction(engine::MoveBy::create(m_rollSeconds, Vec2(0, climb)));
    addChild(band, kRollZ);
}

void EndingLayer::addEndMark() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    auto* mark = GameLabel::create(kEndMark, kEndMarkSize, kOutline + 1);
    mark->setName("EndMark");
    mark->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.55f);
    mark->setOpacity(0);
    // The fade overlaps the roll's last 1.5 seconds, so the mark is fully visible just as the roll
    // stops. The hold then brings the length to m_rollSeconds + kHoldSeconds, which totalSeconds()
    // also reports: change both together.
    mark->runAction(engine::Sequence::create(
        engine::DelayTime::create(m_rollSeconds - kFadeSeconds), engine::FadeIn::create(kFadeSeconds),
        engine::DelayTime::create(kHoldSeconds), engine::CallFunc::create([this] { endEnding(); })));
    addChild(mark, kEndMarkZ);
}

void EndingLayer::addSkipButton() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    auto* skip = engine::MenuItemImage::createWithPressedLook(kSkipPicture, [this](engine::Ref*) {
        AudioManager::getInstance()->clickSe();
        endEnding();
    });
    skip->setName("SkipBtn");
    skip->setFocusRole(engine::MenuItem::FocusRole::Deliberate);
    skip->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    skip->setPosition(origin.x + visible.width - kSkipInset, origin.y + kSkipInset);
    auto* menu = engine::Menu::create(skip);
    menu->setName("SkipMenu");
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kSkipZ);
}

void EndingLayer::endEnding() {
    // The skip button and the end of the roll may both ask within one frame.
    if (m_ending) return;
    m_ending = true;
    // An empty name means there was no track to go back to. The music changes at once, while the
    // layer itself stays until the action runs.
    if (!m_musicBefore.empty()) AudioManager::getInstance()->playBgm(m_musicBefore, true);
    // An action and not a direct removal, because the callers are callbacks of this layer's own
    // children and must return before it goes.
    runAction(engine::RemoveSelf::create());
}
