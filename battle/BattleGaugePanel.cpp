/*
 * Shows a fighter's numbers as a picture frame with bars and texts, in a hero and a monster
 * variant. The frame is created first and the bars, texts and badge are its children, so they are
 * placed in the frame's own space. Parts that a variant lacks stay null, and the methods that use
 * them test for that. The level text is the anchor of the top row: whatever follows it is placed
 * again when the level changes, and the name also when the name or badge does.
 */
#include "battle/BattleGaugePanel.h"

#include <cstdio>

#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "kit/GameLabel.h"

namespace {

std::string format(const char* pattern, std::int32_t a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

constexpr float kHpFontSize = 20.0f;
constexpr int kHpOutline = 3;
constexpr float kNameFontSize = 20.0f;
constexpr float kNameGap = 8.0f;
// The element badge stands a little taller than the name beside it.
constexpr float kBadgeToText = 1.1f;

// Worked out in double so that large values keep their precision: 30 of 120 gives 25. A whole of
// zero or less gives an empty bar instead of a division by zero. The result is not limited here,
// so a part above the whole gives more than 100.
float percentage(std::int32_t part, std::int32_t whole) {
    if (whole <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(part) / whole * 100.0);
}

}  // namespace

BattleGaugePanel* BattleGaugePanel::create(Kind kind, const engine::Vec2& centre) {
    return engine::createAndInit<BattleGaugePanel>(kind, centre);
}

bool BattleGaugePanel::init(Kind kind, const engine::Vec2& centre) {
    if (!Node::init()) return false;
    m_kind = kind;
    const bool hero = kind == Kind::Hero;
    const std::string prefix = hero ? "Hero" : "Monster";
    engine::Sprite* frame = engine::Sprite::create(hero ? "Battle/hero_hp_bg.png" : "Battle/enemy_hp_bg.png");
    frame->setName(prefix + "HpFrame");
    frame->setPosition(centre);
    addChild(frame, 0);
    m_frame = frame;
    const engine::Size size = frame->getContentSize();

    m_hpBar = addBar(hero ? "Battle/hero_hp_life.png" : "Battle/enemy_hp_life.png", prefix + "HpBar",
                     engine::Vec2(size.width / 2, size.height / 2), engine::Vec2::ANCHOR_MIDDLE);
    // For a monster the bar stays null, which is how setExp knows to do nothing.
    if (hero) {
        m_expBar = addBar("Battle/hero_hp_exp.png", "HeroExpBar", engine::Vec2(size.width / 2, 0.0f),
                          engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    }

    // Large and outlined in black: the number must read over both the full and the empty bar.
    m_hpLabel = GameLabel::create("", kHpFontSize, kHpOutline);
    m_hpLabel->setName(prefix + "HpLabel");
    m_hpLabel->setPosition(m_hpBar->getPosition());
    frame->addChild(m_hpLabel, 3);

    m_lvLabel = GameLabel::create("", 22, 2);
    m_lvLabel->setName(prefix + "LvLabel");
    m_lvLabel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // With its bottom-left corner on the frame's top-left corner the text stands above the frame,
    // not inside it.
    m_lvLabel->setPosition(0.0f, size.height);
    frame->addChild(m_lvLabel, 3);

    if (!hero) {
        m_nameLabel = GameLabel::create("", kNameFontSize, 2);
        m_nameLabel->setName("MonsterNameLabel");
        m_nameLabel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        frame->addChild(m_nameLabel, 3);
    }
    if (hero) {
        m_nextLvLabel = GameLabel::create("", 18, 2);
        m_nextLvLabel->setName("NextLvLabel");
        m_nextLvLabel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        frame->addChild(m_nextLvLabel, 3);
        // A first place next to the still empty level text; setLv moves it once the level's width
        // is known.
        placeNextLv();
    }
    return true;
}

// Needs m_frame, which becomes the bar's parent. The midpoint on the left edge and a change rate
// along x only make the bar shrink towards the left while keeping its full height. It starts full
// until a setter gives it a value.
engine::ProgressTimer* BattleGaugePanel::addBar(const std::string& picture, const std::string& name,
                                                const engine::Vec2& at, const engine::Vec2& anchor) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setName(name);
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setAnchorPoint(anchor);
    bar->setPosition(at);
    bar->setPercentage(100.0f);
    m_frame->addChild(bar, 1);
    return bar;
}

void BattleGaugePanel::setHp(std::int32_t hp, std::int32_t maxHp) {
    m_hpBar->setPercentage(percentage(hp, maxHp));
    char text[64];
    std::snprintf(text, sizeof text, "HP:%d/%d", hp, maxHp);
    m_hpLabel->setString(text);
}

void BattleGaugePanel::setLv(std::int32_t lv) {
    m_lvLabel->setString(format("Lv%d", lv));
    // The level's new text has to be set first: both placements read its box, and going from Lv9
    // to Lv10 widens it.
    placeNextLv();
    placeName();
}

void BattleGaugePanel::setFighterName(const std::string& name) {
    if (m_nameLabel == nullptr) return;
    m_nameLabel->setString(name);
    placeName();
}

void BattleGaugePanel::setAttribute(int attr) {
    // The empty first entry lets attr 1 to 3 index the table directly; the range check below keeps
    // 0 and other values from reaching it.
    static const char* const kBadges[] = {"", "f", "w", "t"};
    if (m_nameLabel == nullptr) return;
    // The old badge goes first, so repeated calls never leave two, and clearing the pointer stops
    // placeName from reserving room for it.
    if (m_attrBadge != nullptr) {
        m_attrBadge->removeFromParent();
        m_attrBadge = nullptr;
    }
    if (attr < 1 || attr > 3) {
        placeName();
        return;
    }
    char picture[32];
    std::snprintf(picture, sizeof picture, "avatar/%s_icon.png", kBadges[attr]);
    engine::Sprite* badge = engine::Sprite::create(picture);
    badge->setName("MonsterAttr");
    badge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    const float height = badge->getContentSize().height;
    // Scales the badge to the name's height: a name 30 high and a badge picture 66 high give 30 *
    // 1.1 / 66 = 0.5. The name's unscaled height is used, so a name shrunk to fit keeps a
    // full-sized badge.
    if (height > 0.0f) badge->setScale(m_nameLabel->getContentSize().height * kBadgeToText / height);
    m_frame->addChild(badge, 1);
    m_attrBadge = badge;
    placeName();
}

// Right after the level, shrunk when a long name (and the element's badge after it) would run past the
// frame's right edge.
void BattleGaugePanel::placeName() {
    if (m_nameLabel == nullptr) return;
    const engine::Rect lv = m_lvLabel->getBoundingBox();
    // Undoes an earlier shrink, or a short name following a long one would stay small.
    m_nameLabel->setScale(1.0f);
    m_nameLabel->setPosition(lv.getMaxX() + kNameGap, lv.getMinY());
    const float badge = m_attrBadge != nullptr ? m_attrBadge->getBoundingBox().size.width + kNameGap : 0.0f;
    // In a frame 300 wide, with the level ending at 60 and a badge 30 wide, the room is 300 - 68 -
    // 38 = 194, so a name 388 wide is scaled to 0.5.
    const float room = m_frame->getContentSize().width - (lv.getMaxX() + kNameGap) - badge;
    const float width = m_nameLabel->getContentSize().width;
    if (width > room && width > 0.0f) m_nameLabel->setScale(room / width);
    if (m_attrBadge == nullptr) return;
    // Read after the scaling, so that the badge follows the name's visible end.
    const engine::Rect name = m_nameLabel->getBoundingBox();
    m_attrBadge->setPosition(name.getMaxX() + kNameGap, name.getMidY());
}

// Joins the boxes of the texts that exist and the badge in the frame's space, then shifts the
// result by the frame's lower-left corner. This relies on the frame being unscaled and on the
// panel itself staying at its parent's origin. The HP text is not part of it.
engine::Rect BattleGaugePanel::labelsBox() const {
    engine::Rect box = m_lvLabel->getBoundingBox();
    for (const engine::Label* label : {m_nextLvLabel, m_nameLabel})
        if (label != nullptr) box = box.unionWithRect(label->getBoundingBox());
    if (m_attrBadge != nullptr) box = box.unionWithRect(m_attrBadge->getBoundingBox());
    const engine::Vec2 corner = m_frame->getBoundingBox().origin;
    return engine::Rect(corner.x + box.origin.x, corner.y + box.origin.y, box.size.width, box.size.height);
}

// The bar shows exp against nextExp, while the text shows nextDiff as passed in; nothing here
// checks that the three agree.
void BattleGaugePanel::setExp(std::int32_t exp, std::int32_t nextExp, std::int32_t nextDiff) {
    if (m_expBar == nullptr) return;
    m_expBar->setPercentage(percentage(exp, nextExp));
    m_nextLvLabel->setString(format("(NextLv:%d)", nextDiff));
}

void BattleGaugePanel::placeNextLv() {
    if (m_nextLvLabel == nullptr) return;
    const engine::Rect lv = m_lvLabel->getBoundingBox();
    m_nextLvLabel->setPosition(lv.getMaxX(), lv.getMinY());
}

engine::Rect BattleGaugePanel::frameBox() const {
    return m_frame->getBoundingBox();
}
