/*
 * Puts a monster on the stage with its gauge, its hit effects and its fade in and out. Since a
 * picture may have wide empty margins, init finds the rectangle its body really covers, and
 * bodyBox turns that into the panel's space for placing effects. The scan goes over every pixel,
 * so its result is stored per texture and shared by later panels. The opacity is driven by tagged
 * or sequenced actions on the sprite alone; the gauge does not fade.
 */
#include "battle/BattleMonsterPanel.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "battle/BattleGaugePanel.h"
#include "engine/core/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "state/BattlePacing.h"

namespace {
constexpr float kEffectScale = 0.5f;

// The rectangle of the picture's rows and columns holding body pixels, in the sprite's own space (y up);
// the whole picture when it has none or is a render target (no summary of its alpha).
engine::Rect scanPaintedArea(const engine::Sprite& sprite) {
    const engine::Size size = sprite.getContentSize();
    const engine::Texture* texture = sprite.getTexture();
    if (texture == nullptr) return engine::Rect(0, 0, size.width, size.height);
    const engine::AlphaSummary& alpha = texture->getAlphaSummary();
    const engine::Rect rect = sprite.getTextureRect();
    const auto x0 = static_cast<int>(rect.getMinX()), y0 = static_cast<int>(rect.getMinY());
    const auto w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    // No alpha summary, or a rectangle reaching outside it, falls back to the whole picture rather
    // than reading past the summary's edges.
    if (alpha.empty() || x0 < 0 || y0 < 0 || x0 + w > alpha.width() || y0 + h > alpha.height())
        return engine::Rect(0, 0, size.width, size.height);
    // The bounds start reversed so that the first body pixel sets all four; left still beyond
    // right afterwards means none was found. For a picture 100 rows high with its body in rows 20
    // to 89, the result starts at y = 100 - 1 - 89 = 10 and is 89 - 20 + 1 = 70 high.
    int left = w, right = 0, top = h, bottom = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Thinly covered pixels, such as soft edges, do not widen the body.
            if (alpha.at(x0 + x, y0 + y) < engine::AlphaSummary::Cover::Mostly) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right) return engine::Rect(0, 0, size.width, size.height);
    // Image rows run top-down, the node's space bottom-up.
    return engine::Rect(static_cast<float>(left), static_cast<float>(h - 1 - bottom),
                        static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
}

// Every monster is shown again and again from the same picture; its body is found once per picture.
engine::Rect paintedArea(const engine::Sprite& sprite) {
    const engine::Texture* texture = sprite.getTexture();
    // Without a texture there is no serial to store the result under.
    if (texture == nullptr) return scanPaintedArea(sprite);
    const engine::Rect rect = sprite.getTextureRect();
    struct Found {
        engine::Rect rect, body;
    };
    static std::map<std::uint64_t, Found> found;
    const auto known = found.find(texture->getSerial());
    // One region is kept per texture. A sprite showing another part of the same texture is scanned
    // anew and its result replaces the stored one.
    if (known != found.end() && known->second.rect == rect) return known->second.body;
    const engine::Rect body = scanPaintedArea(sprite);
    found[texture->getSerial()] = Found{rect, body};
    return body;
}

}  // namespace

BattleMonsterPanel* BattleMonsterPanel::create(const MonsterParam& monster, const engine::Vec2& foot,
                                               float gaugeY) {
    return engine::createAndInit<BattleMonsterPanel>(monster, foot, gaugeY);
}

bool BattleMonsterPanel::init(const MonsterParam& monster, const engine::Vec2& foot, float gaugeY) {
    if (!Node::init()) return false;
    setName("MonsterLayer");
    m_sprite = engine::Sprite::create("Monster/" + monster.fileName);
    m_sprite->setName("Monster");
    m_sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    m_sprite->setPosition(foot);
    // Starts invisible, so the monster does not flash up before the fade begins.
    m_sprite->setOpacity(0);
    addChild(m_sprite, 0);
    engine::Action* fadeIn = engine::FadeIn::create(BattlePacing::kMonsterFadeSeconds);
    fadeIn->setTag(kFadeInActionTag);
    m_sprite->runAction(fadeIn);

    m_gauge = BattleGaugePanel::create(BattleGaugePanel::Kind::Monster, engine::Vec2(foot.x, gaugeY));
    addChild(m_gauge, 1);
    m_gauge->setHp(monster.hp, monster.maxHp);
    m_gauge->setLv(monster.lv);
    m_gauge->setFighterName(monster.name);
    // Comes after the name, as the badge takes its size from the name label's height.
    m_gauge->setAttribute(monster.attr);
    // Measured in unscaled picture units; bodyBox applies the sprite's current scale and position
    // each time it is asked.
    m_body = paintedArea(*m_sprite);
    return true;
}

void BattleMonsterPanel::updateHp(std::int32_t hp, std::int32_t maxHp) {
    m_gauge->setHp(hp, maxHp);
}

// Uses the same numbers as the gauge's badge; 0 and any other value get the neutral effect, so
// there is always a file to load.
const char* BattleMonsterPanel::effectFile(int attr) {
    switch (attr) {
        case 1:
            return "particle/f/particle_texture.plist";
        case 2:
            return "particle/w/particle_texture.plist";
        case 3:
            return "particle/t/particle_texture.plist";
        default:
            return "particle/n/particle_texture.plist";
    }
}

void BattleMonsterPanel::showEffect(int attr) {
    engine::ParticleSystem* effect = engine::ParticleSystem::create(effectFile(attr));
    // A missing effect is only left out; the blow itself does not depend on it.
    if (effect == nullptr) return;
    effect->setName("HitEffect");
    effect->setScale(kEffectScale);
    effect->resetSystem();
    // The panel keeps no pointer to the effect, which leaves the node tree by itself when its
    // particles are done.
    effect->setAutoRemoveOnFinish(true);
    // The middle of the body, not of the picture, so that uneven margins do not push the effect
    // off the monster.
    effect->setPosition(bodyBox().center());
    addChild(effect, 2);
}

// A sprite whose left edge is at 100 with scale 0.5 and a body starting at 40 and 120 wide gives a
// box from 100 + 20 = 120 that is 60 wide.
engine::Rect BattleMonsterPanel::bodyBox() const {
    const engine::Rect sprite = m_sprite->getBoundingBox();
    const float scaleX = m_sprite->getScaleX(), scaleY = m_sprite->getScaleY();
    return engine::Rect(sprite.getMinX() + m_body.getMinX() * scaleX,
                        sprite.getMinY() + m_body.getMinY() * scaleY, m_body.size.width * scaleX,
                        m_body.size.height * scaleY);
}

void BattleMonsterPanel::fadeOut(const std::function<void()>& done) {
    // A monster beaten while still appearing would otherwise have two actions setting its opacity
    // in the same frames.
    m_sprite->stopActionByTag(kFadeInActionTag);
    // done runs only after the fade has finished, and the sprite stays in the panel, merely
    // transparent.
    m_sprite->runAction(engine::Sequence::create(engine::FadeOut::create(BattlePacing::kMonsterFadeSeconds),
                                                 engine::CallFunc::create(done)));
}

// Turns false when the fade ends and also when fadeOut cuts it short.
bool BattleMonsterPanel::isFadingIn() const {
    return m_sprite->getActionByTag(kFadeInActionTag) != nullptr;
}
