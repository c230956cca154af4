/*
 * Translates between screen ids and class names through one table, which both lookups scan from
 * the top and allScreens copies in row order.
 */
#include "kit/ScreenId.h"

#include <array>
#include <utility>

namespace {

// A new screen needs a row here, at its place in the enum, and a higher count. A count above the
// number of rows would leave a pair with a null name, which screenNamed would then compare
// against.
constexpr std::array<std::pair<ScreenId, const char*>, 13> kNames = {{
    {ScreenId::Splash, "SplashScene"},
    {ScreenId::Loading, "LoadingScene"},
    {ScreenId::Title, "TitleScene"},
    {ScreenId::DungeonSelect, "DungeonSelectScene"},
    {ScreenId::Battle, "BattleScene"},
    {ScreenId::Library, "LibraryScene"},
    {ScreenId::Result, "ResultScene"},
    {ScreenId::Equip, "EquipScene"},
    {ScreenId::TestAvatar, "TestAvatarScene"},
    {ScreenId::Debt, "DebtScene"},
    {ScreenId::Collection, "CollectionScene"},
    {ScreenId::Status, "StatusScene"},
    {ScreenId::Shop, "ShopScene"},
}};

}  // namespace

const char* screenName(ScreenId id) {
    for (const auto& [screen, name] : kNames) {
        if (screen == id) return name;
    }
    return "";
}

std::optional<ScreenId> screenNamed(const std::string& name) {
    for (const auto& [screen, screenClass] : kNames) {
        if (name == screenClass) return screen;
    }
    return std::nullopt;
}

const std::vector<ScreenId>& allScreens() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ScreenId> screens = [] {
        std::vector<ScreenId> all;
        for (const auto& entry : kNames) all.push_back(entry.first);
        return all;
    }();
    return screens;
}
