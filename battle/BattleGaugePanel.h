#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Node.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

// A fighter's gauge: the frame picture with its HP bar (filling from the left), the "HP:%d/%d" text over
// the bar and the "Lv%d" text on the frame's top-left corner, the monster's name right after it. The hero's
// also has the EXP bar along the frame's bottom and the "(NextLv:%d)" text right after the level. Node names
// start with "Hero" or "Monster".
class BattleGaugePanel : public engine::Node {
  public:
    enum class Kind { Hero, Monster };

    // The frame is centred on centre (parent's space).
    static BattleGaugePanel* create(Kind kind, const engine::Vec2& centre);
    using Node::init;
    bool init(Kind kind, const engine::Vec2& centre);
    const char* className() const override { return "BattleGaugePanel"; }

    void setHp(std::int32_t hp, std::int32_t maxHp);
    // The level text, with the next-level text moved to stay right after it.
    void setLv(std::int32_t lv);
    // Monster only: its name right after the level.
    void setFighterName(const std::string& name);
    // Monster only: the badge of its element (1 fire, 2 water, 3 wood) "MonsterAttr" right after the name,
    // the elements the lesson teaches; none for 0.
    void setAttribute(int attr);
    // Hero only: the EXP bar at exp / nextExp and the points still needed.
    void setExp(std::int32_t exp, std::int32_t nextExp, std::int32_t nextDiff);

    engine::Rect frameBox() const;
    // The texts over the frame's top edge (level, next level or name) in the parent's space.
    engine::Rect labelsBox() const;

  private:
    engine::ProgressTimer* addBar(const std::string& picture, const std::string& name, const engine::Vec2& at,
                                  const engine::Vec2& anchor);
    void placeNextLv();
    void placeName();

    Kind m_kind = Kind::Hero;
    engine::Node* m_frame = nullptr;
    engine::ProgressTimer* m_hpBar = nullptr;
    engine::ProgressTimer* m_expBar = nullptr;
    engine::Label* m_hpLabel = nullptr;
    engine::Label* m_lvLabel = nullptr;
    engine::Label* m_nextLvLabel = nullptr;
    engine::Label* m_nameLabel = nullptr;
    engine::Node* m_attrBadge = nullptr;
};
