/*
 * Fills the router it is given by passing it to TownScreens::addTo.
 */
#include "tests/support/ScreenStandIn.h"
#include "town/TownScreens.h"

void addScreensUnderTest(ScreenRouter& router) {
    TownScreens::addTo(router);
}
