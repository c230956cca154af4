#include "tests/support/ScreenStandIn.h"

// The kit builds no screen of its own: every screen is a stand-in.
void addScreensUnderTest(ScreenRouter&) {}
