#pragma once
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/media/SpriteFrame.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
struct Color3B;
class MenuItem;
class Sprite;
}  // namespace engine

class DataManager;

// A developer's preview of the hero in any weapon and armor of the tables: the layered standing avatar
// (body, armor, weapon frames of the avatar atlases at one centre), or one composed sprite that plays the
// three-frame attack. No screen leads here; it plays no music and ignores the back key. The atlases must
// be in the sprite-frame cache (start-up loads them).
class TestAvatarScene : public ScreenLayer, public ScreenCreation<TestAvatarScene> {
  public:
    static constexpr int kWindowTag = SharedTags::kWindow;
    static constexpr int kAttackActionTag = SharedTags::kHeroAttackAction;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr int kCanvasWidth = 156;
    static constexpr int kCanvasHeight = 230;
    // Gap between the top of the visible area and the top of the body.
    static constexpr float kBodyTopGap = 30.0f;
    // Width of the row of choice icons kept free: they start at (visible width - this) / 6.
    static constexpr float kChoiceReserve = 600.0f;
    static constexpr float kChoiceTopGap = 100.0f;

    bool init() override;
    const char* className() const override { return "TestAvatarScene"; }

    // Shows the saved equipment as the layered avatar.
    void initEquip();
    std::string getWeaponFileName() const;
    std::string getArmorFileName() const;
    // Puts the standing frame of the chosen row on the weapon (armor) layer while that layer is shown.
    void changeWeapon();
    void changeArmor();
    // A window (kWindowTag) with one icon button per table row, on the bare shade without a frame; a press
    // picks the row and closes it.
    void weaponMenu();
    void armorMenu();
    // The four mode buttons, enabled according to the mode.
    void btnMenu();
    void clearAvatarMode();
    void clearAnimationMode();
    // The standing composition becomes the shown sprite, where the layered body stands.
    void createWaitTexture();
    // The three attack compositions, in order.
    void createAnimation();
    // Plays the attack once (again from its start when pressed while it plays), then stands.
    void avatarAction();

    int getWeaponNo() const { return m_weaponNo; }
    int getArmorNo() const { return m_armorNo; }
    bool getIsAnimationMode() const { return m_isAnimationMode; }
    engine::Sprite* getWaitSprite() const { return m_waitSprite; }
    const std::vector<engine::RefPtr<engine::SpriteFrame>>& getAnimFrames() const { return m_animFrames; }

    TestAvatarScene() = default;

  private:
    engine::Vec2 bodyPosition() const;
    engine::Sprite* addLayer(const std::string& frameName, int z, const std::string& name);
    engine::MenuItem* colourButton(const engine::Color3B& colour, float width, bool enabled,
                                   const std::string& name);
    void onAnimationButton();
    void onAvatarButton();
    // The choice window over a table; picked gets the row.
    void choiceMenu(const std::string& table, const std::string& windowName,
                    void (TestAvatarScene::*picked)(int));
    void pickWeapon(int row);
    void pickArmor(int row);
    static engine::SpriteFrame* compose(const std::vector<std::string>& frameNames);
    std::vector<std::string> pose(const char* body, const char* suffix) const;

    DataManager* m_dataManager = nullptr;
    int m_weaponNo = 0;
    int m_armorNo = 0;
    bool m_isAnimationMode = false;
    engine::Sprite* m_waitSprite = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> m_animFrames;
};
