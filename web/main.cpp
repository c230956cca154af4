#include <memory>

#include "game/DesktopGame.h"
#include "game/GameScreens.h"
#include "web/WebProgram.h"

// The browser build: the same game as the desktop's, in the page's main loop.
int main() {
    GameScreens::registerAll();
    WebProgram::start([] { return std::make_unique<DesktopGame>(); });
    return 0;
}
