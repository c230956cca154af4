/*
 * Hands the test's router over to BattleScreens, which adds its screens.
 */
#include "battle/BattleScreens.h"
#include "tests/support/ScreenStandIn.h"

void addScreensUnderTest(ScreenRouter& router) {
    BattleScreens::addTo(router);
}
