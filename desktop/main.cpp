#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopProgram.h"
#include "desktop/ShowcaseApplication.h"
#include "game/GameScreens.h"
#include "kit/ScreenId.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"
#include "shell/AppDelegate.h"

namespace {

// On a phone the activity exists before it loads the game; on the desktop its stand-in is put in place
// at the same moment, once the launch options it reads are known.
class DesktopGame : public AppDelegate {
  public:
    explicit DesktopGame(std::optional<ScreenId> startScene) : m_startScene(startScene) {}

    bool applicationDidFinishLaunching() override {
        platform::DesktopActivity::getInstance().install();
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        if (m_startScene) return GameScreens::runFirst(*m_startScene);
        return true;
    }

    // The phone's activity runs the return-advertisement check itself once it is back on screen; its
    // stand-in does the same, after the game's own foreground sequence.
    void applicationWillEnterForeground() override {
        AppDelegate::applicationWillEnterForeground();
        platform::ActivityBridge::getInstance().callNativeMethod("showGoodAdForeground");
    }

  private:
    std::optional<ScreenId> m_startScene;
};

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
