#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopProgram.h"
#include "desktop/ShowcaseApplication.h"
#include "platform/DesktopActivity.h"
#include "shell/AppDelegate.h"

namespace {

// On a phone the activity exists before it loads the game; on the desktop its stand-in is put in place
// at the same moment, once the launch options it reads are known.
class DesktopGame : public AppDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        platform::DesktopActivity::getInstance().install();
        return AppDelegate::applicationDidFinishLaunching();
    }
};

}  // namespace

// `--showcase` runs the engine showcase instead of the game.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool showcase = std::erase(args, std::string("--showcase")) > 0;
    if (showcase) {
        return desktop::DesktopProgram::run(args,
                                            [] { return std::make_unique<desktop::ShowcaseApplication>(); });
    }
    return desktop::DesktopProgram::run(args, [] { return std::make_unique<DesktopGame>(); });
}
