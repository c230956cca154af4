#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopProgram.h"
#include "desktop/ShowcaseApplication.h"
#include "game/DesktopGame.h"
#include "game/GameScreens.h"
#include "kit/ScreenId.h"

namespace {

// Takes `--start-scene NAME` out of args; false (with a message) for a screen it cannot start at.
bool takeStartScene(std::vector<std::string>& args, std::optional<ScreenId>& scene) {
    const auto option = std::find(args.begin(), args.end(), std::string("--start-scene"));
    if (option == args.end()) return true;
    if (option + 1 == args.end() || !screenNamed(option[1])) {
        std::cerr << "quillmoor: --start-scene takes one of " << GameScreens::screenNames() << "\n";
        return false;
    }
    scene = screenNamed(option[1]);
    args.erase(option, option + 2);
    return true;
}

}  // namespace

// `--showcase` runs the engine showcase instead of the game; `--start-scene NAME` starts the game on that
// screen (its class name, "ShopScene") from the saved state instead of the splash.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool showcase = std::erase(args, std::string("--showcase")) > 0;
    std::optional<ScreenId> startScene;
    if (!takeStartScene(args, startScene)) return 2;
    if (showcase) {
        return desktop::DesktopProgram::run(args,
                                            [] { return std::make_unique<desktop::ShowcaseApplication>(); });
    }
    GameScreens::registerAll();
    return desktop::DesktopProgram::run(args,
                                        [startScene] { return std::make_unique<DesktopGame>(startScene); });
}
