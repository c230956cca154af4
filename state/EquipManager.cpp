/*
 * Keeps the equipment list's mode and scroll direction and works out its content height from the
 * number of owned pieces.
 */
#include "state/EquipManager.h"

#include "state/DataManager.h"

namespace {

// Kept outside the instance, so resetInstance() does not clear it.
EquipManager::VisibleAreaSource& visibleAreaSource() {
    static EquipManager::VisibleAreaSource source;
    return source;
}

}  // namespace

EquipManager* EquipManager::getInstance() {
    static EquipManager* instance = new EquipManager();
    return instance;
}

void EquipManager::resetInstance() {
    *getInstance() = EquipManager();
}

void EquipManager::setVisibleAreaSource(VisibleAreaSource source) {
    visibleAreaSource() = std::move(source);
}

std::string EquipManager::getEquipName() const {
    return getMode() != 0 ? "防具選択" : "武器選択";
}

float EquipManager::getScrollViewSize() {
    setDirection(kDirectionVertical);
    const DataManager* data = DataManager::getInstance();
    const int owned = data->gear().count(getMode() != 0 ? GearKind::Armor : GearKind::Weapon);
    // Rounds up: 4 pieces give 6 / 3 = 2 rows, 400 high.
    const int rows = (owned + 2) / 3;
    const float height = static_cast<float>(rows * 190 + 20);
    const VisibleArea area = visibleAreaSource() ? visibleAreaSource()() : VisibleArea{};
    // With the default area this is 834, so 4 rows (780) fit and 5 rows (970) scroll.
    const float available = area.height + area.originY - 190.0f;
    if (height <= available) {
        setDirection(kDirectionNone);
        return available;
    }
    return height;
}
