#pragma once
#include <cstdint>
#include <string>

#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
class Event;
class Label;
class Node;
}  // namespace engine

class AudioManager;
class DataManager;
class DungeonManager;
class EquipManager;

// The town screen "ステータス・装備": the hero with the equipped weapon and armor, the statistics, the money
// and every item's stock, and one panel each for the weapon and the armor. A panel leads to the equipment
// selection; the button beside it opens the enhancement window (a GameWindow on its ModalLayer), where gold
// and a material raise the plus value by one, up to +999. Recreated on every visit.
class StatusScene : public ScreenLayer, public ScreenCreation<StatusScene> {
  public:
    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 99,
        kOverlayTag = 100,
        kHeaderTag = 101,
        kTitleTag = 102,
        kFooterTag = 103,
        kAvatarFrameTag = 104,
        kBodyTag = 105,
        kArmorSpriteTag = 106,
        kWeaponSpriteTag = 107,
        kStatusPanelTag = 108,
        kLvTag = 109,
        kNextLvTag = 110,
        kHpTag = 111,
        kAtkTag = 112,
        kAtkAttrTag = 113,
        kDefTag = 114,
        kDefAttrTag = 115,
        kHitTag = 116,
        kItemPanelTag = 117,
        kMoneyTag = 118,
        kItemLineTag = 119,
        kWeaponHintTag = 120,
        kWeaponPanelTag = 121,
        kWeaponAttrTag = 122,
        kWeaponNameTag = 123,
        kWeaponEnhanceTag = 124,
        kWeaponButtonTag = 125,
        kArmorHintTag = 126,
        kArmorPanelTag = 127,
        kArmorAttrTag = 128,
        kArmorNameTag = 129,
        kArmorEnhanceTag = 130,
        kArmorButtonTag = 131,
        kWindowTag = SharedTags::kWindow,
        kCloseTag = SharedTags::kCloseLayer,
    };
    static constexpr const char* kMaxText = "これ以上強化できません。";
    // The most steps one press of the several-steps button buys (when that comfort is on).
    static constexpr int kManySteps = 10;

    using ScreenCreation<StatusScene>::create;
    bool init() override;
    const char* className() const override { return "StatusScene"; }

    // The battle's formulas, hero base value first and level second.
    static int calcHp(int base, int level);
    static int calcAtk(int base, int level);
    static int calcDef(int base, int level);
    // The price of one enhancement step (EnhancementPrice).
    static int calcEnhanceMoney(int plus, double divisor);
    static int calcEnhanceItemNum(int plus, double divisor);
    // "1,234,567": groups of three digits, no sign, no unit.
    static std::string numberFormat(unsigned long long value);
    // "+p → +p+1" while p is below 999, else "+p".
    static std::string plusValueText(int plus);
    // The figure the battle counts for a piece (table value + plus / 9), with the next step's figure after an
    // arrow while the next enhancement raises it; alone otherwise, and at +999.
    static std::string statValueText(int base, int plus);
    // "あと3回で攻撃力+1": how many enhancements until the figure rises, when the next one alone does not;
    // empty when it does or when the piece is at +999.
    static std::string stepsToRiseText(const char* powerName, int plus);

    void showFooterBtn();
    void showAvatar();
    void showStatus();
    void showItem();
    void showWeapon();
    void showArmor();

    void showWeaponEnhanceWindow();
    void showArmorEnhanceWindow();
    void updateWeaponEnhance();
    void updateArmorEnhance();
    void updateWeaponEnhanceWindow();
    void updateArmorEnhanceWindow();

    StatusScene() = default;

  private:
    // What differs between the weapon and the armor wherever both are handled alike.
    struct Gear {
        bool weapon;
        const char* table;
        const char* powerKey;
        const char* powerCaption;
        const char* powerValueName;
        const char* powerName;
        double divisor;
        int material;
    };
    static const Gear kWeaponGear;
    static const Gear kArmorGear;

    struct Owned {
        int no;
        int attr;
        int plus;
    };
    Owned owned(const Gear& gear) const;
    int power(const Gear& gear, int no) const;
    // What the battle counts: the table value plus one point for every nine plus values.
    int battlePower(const Gear& gear, const Owned& piece) const;

    void showGearPanel(const Gear& gear, float top);
    void showEnhanceWindow(const Gear& gear);
    void addEnhanceOffer(engine::Node* window, const Gear& gear, int plus);
    void addMaxText(engine::Node* window);
    void showStepsToRise(engine::Node* window, const Gear& gear, int plus);
    static std::string priceText(const Gear& gear, int plus);
    static std::string materialText(const Gear& gear, int plus);
    // Up to maxSteps steps, as many as the money and the material pay for, with one save; a refusal
    // when not even the first is paid for.
    void enhance(const Gear& gear, int maxSteps);
    int affordableSteps(const Gear& gear, const Owned& piece, int maxSteps, std::uint64_t& price,
                        int& material) const;
    void refuse(engine::Node* label);
    void updateEnhance(const Gear& gear);
    void updateEnhanceWindow(const Gear& gear);
    void goToEquip(int mode);

    std::string statusLine(int tag) const;
    std::string itemLine(int item) const;
    std::string moneyLine() const;
    engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, int tag = -1);
    // Why an enhancement was refused: the money, the material, or both.
    static std::string refusalReason(const Gear& gear, bool enoughMoney, bool enoughMaterial);
    void showRefusalReason(engine::Node* window, const std::string& reason);

    DataManager* m_dataManager = nullptr;
    EquipManager* m_equipManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    DungeonManager* m_dungeonManager = nullptr;
};
