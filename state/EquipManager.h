#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Tells the equipment scene what it lists (mode 0 weapons, any other value armor) and how its scroll area
// is sized (direction 0 none, 1 vertical). Not saved; one instance for the process.
class EquipManager {
  public:
    static constexpr std::int32_t kDirectionNone = 0;
    static constexpr std::int32_t kDirectionVertical = 1;

    // The part of the design area the player sees: its height and the y of its origin.
    struct VisibleArea {
        float height = 1024.0f;
        float originY = 0.0f;
    };
    using VisibleAreaSource = std::function<VisibleArea()>;

    // Created on first call with mode and direction 0; never destroyed.
    static EquipManager* getInstance();
    // Back to the first-call state (tests).
    static void resetInstance();
    // Where getScrollViewSize() learns the visible area (the director's visible size and origin);
    // null restores the full 768 x 1024 design area.
    static void setVisibleAreaSource(VisibleAreaSource source);

    std::int32_t getMode() const { return m_mode; }
    void setMode(std::int32_t mode) { m_mode = mode; }
    std::int32_t getDirection() const { return m_direction; }
    void setDirection(std::int32_t direction) { m_direction = direction; }

    // "防具選択" for armor, "武器選択" for weapons.
    std::string getEquipName() const;
    // Height of the list's content, three icons of 190 per row plus 20; when that fits the visible area
    // (less 190), the list does not scroll and fills the area instead. Sets the direction accordingly.
    float getScrollViewSize();

  private:
    EquipManager() = default;

    std::int32_t m_mode = 0;
    std::int32_t m_direction = 0;
};
