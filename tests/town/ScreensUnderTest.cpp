#include "town/TownScreens.h"
#include "tests/support/ScreenStandIn.h"

void addScreensUnderTest(ScreenRouter& router) {
    TownScreens::addTo(router);
}
