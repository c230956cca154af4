#include "game/GameScreens.h"
#include "tests/support/ScreenStandIn.h"

// The whole game: every screen real.
void addScreensUnderTest(ScreenRouter&) {
    GameScreens::registerAll();
}
