#pragma once
#include <optional>
#include <string>
#include <vector>

// Every screen of the game, as the screens name each other when they ask the router for the next one.
enum class ScreenId {
    Splash,
    Loading,
    Title,
    DungeonSelect,
    Battle,
    Library,
    Result,
    Equip,
    TestAvatar,
    Debt,
    Collection,
    Status,
    Shop,
};

// The screen's class name ("TitleScene"), which is also its main layer's name and what scripts expect.
const char* screenName(ScreenId id);
// The screen whose class name is name; none for any other text.
std::optional<ScreenId> screenNamed(const std::string& name);
// Every screen, in declaration order.
const std::vector<ScreenId>& allScreens();
