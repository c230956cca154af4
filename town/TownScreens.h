#pragma once

class ScreenRouter;

// Registers the screens of town/ and the story player with the router; the program calls it once at start-up,
// a test of this folder calls it to reach its own screens.
class TownScreens {
  public:
    static void addTo(ScreenRouter& router);
};
