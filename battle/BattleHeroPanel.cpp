/*
 * Draws the hero by painting body, armor and weapon frames onto one canvas per pose and using the
 * results as ordinary sprite frames. init composes the standing pose; initHeroAnim has to run
 * before playHeroAction can show an attack. All poses go through composedPose, whose static store
 * is shared by every panel and holds the poses of one gear at a time.
 */
#include "battle/BattleHeroPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/Animate.h"
#include "engine/media/Animation.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "state/BattlePacing.h"

BattleHeroPanel* BattleHeroPanel::create(const std::string& armorStem, const std::string& weaponStem) {
    return engine::createAndInit<BattleHeroPanel>(armorStem, weaponStem);
}

bool BattleHeroPanel::init(const std::string& armorStem, const std::string& weaponStem) {
    // The stems are stored before any pose is made, since both the part names and the store's key
    // are built from them.
    m_armorStem = armorStem;
    m_weaponStem = weaponStem;
    m_standing = composedPose(pose("chara00.png", "_0.png"));
    // Without a canvas the hero becomes a plain empty sprite, and init can still succeed.
    if (m_standing == nullptr) return Sprite::init();
    if (!initWithSpriteFrame(m_standing.get())) return false;
    setPictureName("hero");
    return true;
}

// The order is the drawing order, body at the back and weapon in front. The stem "cloth_00" with
// the suffix "_0.png" names "cloth_00_0.png".
std::vector<std::string> BattleHeroPanel::pose(const char* body, const char* suffix) const {
    return {body, m_armorStem + suffix, m_weaponStem + suffix};
}

void BattleHeroPanel::initHeroAnim() {
    m_attackFrames.clear();
    std::vector<std::string> swing = pose("chara02.png", "_2.png");
    std::vector<std::string> slash = swing;
    slash.emplace_back("weapon_e.png");
    // Wind-up, swing with the slash drawn over it, then the same swing without it. A pose that
    // could not be composed is skipped, which only shortens the attack.
    for (const auto& parts : {pose("chara01.png", "_1.png"), slash, swing}) {
        if (engine::SpriteFrame* frame = composedPose(parts)) m_attackFrames.emplace_back(frame);
    }
}

void BattleHeroPanel::playHeroAction() {
    // With no frames, because initHeroAnim has not run or composed nothing, the call does nothing.
    // A press during a running attack is dropped, not queued.
    if (isAttacking() || m_attackFrames.empty()) return;
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& frame : m_attackFrames) frames.push_back(frame.get());
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(frames, BattlePacing::kHeroFrameSeconds);
    // Brings the standing frame back after the last attack frame.
    animation->setRestoreOriginalFrame(true);
    engine::Animate* attack = engine::Animate::create(animation);
    attack->setTag(kAttackActionTag);
    runAction(attack);
}

// A finished action is removed from its node, so finding the tag means the attack is still
// running.
bool BattleHeroPanel::isAttacking() const {
    return getActionByTag(kAttackActionTag) != nullptr;
}

engine::SpriteFrame* BattleHeroPanel::composedPose(const std::vector<std::string>& frameNames) const {
    struct Kept {
        std::vector<std::string> parts;
        engine::RefPtr<engine::SpriteFrame> frame;
    };
    // The poses of one gear; other gear starts them again.
    static std::string keptGear;
    static std::vector<Kept> kept;
    // The line break keeps the two stems apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same key.
    const std::string gear = m_armorStem + "\n" + m_weaponStem;
    if (gear != keptGear) {
        kept.clear();
        keptGear = gear;
    }
    // A kept pose counts only while its texture still has its content; one that lost it is dropped
    // below and composed again.
    for (const Kept& pose : kept)
        if (pose.parts == frameNames && pose.frame->getTexture()->holdsContent()) return pose.frame.get();
    std::erase_if(kept, [&frameNames](const Kept& pose) { return pose.parts == frameNames; });
    engine::SpriteFrame* frame = compose(frameNames);
    // A failed pose is not kept, so the next request tries again. The store holds a reference only
    // until the gear changes, so callers that need the frame longer keep their own.
    if (frame != nullptr) kept.push_back({frameNames, frame});
    return frame;
}

engine::SpriteFrame* BattleHeroPanel::compose(const std::vector<std::string>& frameNames) {
    engine::RenderTexture* canvas =
        engine::RenderTexture::create(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    if (canvas == nullptr) return nullptr;
    canvas->beginWithClear(0, 0, 0, 0);
    for (const std::string& name : frameNames) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (frame == nullptr) {
            engine::logf("hero: no avatar frame %s", name.c_str());
            continue;
        }
        engine::Sprite* part = engine::Sprite::createWithSpriteFrame(frame);
        // The canvas keeps its rows bottom-up; a part drawn flipped reads upright on a plain sprite.
        part->setFlippedY(true);
        part->setPosition(kCanvasWidth / 2, kCanvasHeight / 2);
        canvas->render(part);
    }
    canvas->end();
    return engine::SpriteFrame::createWithTexture(canvas->getTexture(),
                                                  engine::Rect(0, 0, kCanvasWidth, kCanvasHeight));
}
