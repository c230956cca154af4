#pragma once
#include <string>

#include "kit/ScreenId.h"

// The composition root of the screens: every screen folder's factories and the story player go into the
// router here, and nowhere else, so the screen libraries never need each other.
class GameScreens {
  public:
    // Fills the router with every screen of the game and the story player.
    static void registerAll();
    // Starts the director on screen from the loaded saved state, after preparing what that screen expects
    // the screen before it to have set up: a battle the run of the previous dungeon, the result screen
    // that run's boss rewards. False when the screen could not be built.
    static bool runFirst(ScreenId screen);
    // Every screen's class name, separated by ", ".
    static std::string screenNames();
};
