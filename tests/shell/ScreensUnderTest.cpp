/*
 * Hands the router to ShellScreens::addTo, so tests reach the real shell screens.
 */
#include "shell/ShellScreens.h"
#include "tests/support/ScreenStandIn.h"

void addScreensUnderTest(ScreenRouter& router) {
    ShellScreens::addTo(router);
}
