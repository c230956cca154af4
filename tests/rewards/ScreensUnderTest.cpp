/*
 * Adds the reward screens to the router it is handed.
 */
#include "rewards/RewardScreens.h"
#include "tests/support/ScreenStandIn.h"

void addScreensUnderTest(ScreenRouter& router) {
    RewardScreens::addTo(router);
}
