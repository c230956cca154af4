#pragma once
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"
#include "state/Gear.h"

namespace engine {
class Event;
class Node;
class ScrollView;
}  // namespace engine

class AudioManager;
class DataManager;
class DungeonManager;
class EquipManager;

// The equipment selection: the owned weapons (EquipManager mode 0) or armor (any other mode) as a grid of
// icons, three to a row, in a vertical scroll view, each with its plus value, the equipped one under a
// marker. A tap on an icon opens its detail window (under the shared window tag), whose equip button makes it
// the equipped one. The return button leads back to the status screen. Recreated on every visit.
class EquipScene : public ScreenLayer, public ScreenCreation<EquipScene> {
  public:
    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 1,
        kOverlayTag = 2,
        kScrollTag = 10,
        kDummyTag = 20,
        kHeaderTag = 30,
        kReturnTag = 31,
        kTitleTag = 32,
        kWindowTag = SharedTags::kWindow,
        kCloseTag = SharedTags::kCloseLayer,
    };
    // Scrolling by this much or more between touch-down and touch-up makes the touch a drag, not a tap.
    static constexpr float kTapSlop = 5.0f;
    static constexpr const char* kMarkerName = "EquipMarker";

    bool init() override;
    const char* className() const override { return "EquipScene"; }

    void showScrollView();
    void showWeaponIcon(engine::Node* layer);
    void showArmorIcon(engine::Node* layer);
    void showDummyBtn();

    // "WeaponIcon%02d" / "ArmorIcon%02d" with no.
    static std::string iconName(bool weapon, int no);
    // "WeaponPlus03", "ArmorPlus01": the plus value shown on that icon.
    static std::string plusMarkName(bool weapon, int no);

    engine::ScrollView* getScrollView() const { return m_scrollView; }

    EquipScene() = default;

  private:
    struct Entry {
        int no;
        int attr;
        int plus;
    };
    void showIcons(engine::Node* layer, bool weapon);
    static void addPlusMark(engine::Node* layer, const engine::Vec2& centre, const engine::Size& frameSize,
                            int plus, const std::string& iconName);
    void onIconTouch(int type, bool weapon, int position, const std::vector<Entry>& entries);
    void showEqWindow(bool weapon, const Entry& entry);
    int equippedNo(bool weapon) const;
    void moveMarker(const std::string& iconName);
    engine::Node* contentLayer() const;

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    EquipManager* m_equipManager = nullptr;
    DungeonManager* m_dungeonManager = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    float m_touchStartY = 0.0f;
};
