#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "desktop/DesktopProgram.h"
#include "desktop/ShowcaseApplication.h"
#include "engine/core/Director.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"
#include "shell/AppDelegate.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

namespace {

// On a phone the activity exists before it loads the game; on the desktop its stand-in is put in place
// at the same moment, once the launch options it reads are known.
class DesktopGame : public AppDelegate {
  public:
    explicit DesktopGame(std::string startScene) : m_startScene(std::move(startScene)) {}

    bool applicationDidFinishLaunching() override {
        platform::DesktopActivity::getInstance().install();
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        if (m_startScene == "BattleScene") startBattle();
        return true;
    }

    // The phone's activity runs the return-advertisement check itself once it is back on screen; its
    // stand-in does the same, after the game's own foreground sequence.
    void applicationWillEnterForeground() override {
        AppDelegate::applicationWillEnterForeground();
        platform::ActivityBridge::getInstance().callNativeMethod("showGoodAdForeground");
    }

  private:
    // Enters the saved previous dungeon the way the dungeon selection's OK does, skipping the screens
    // before it (for scripts, until those screens lead there themselves).
    static void startBattle() {
        DataManager* data = DataManager::getInstance();
        DungeonManager* run = DungeonManager::getInstance();
        run->setIsHardMode(data->isPrevHardMode());
        run->setIsExpBoost(data->isExpBoost());
        run->setIsMoneyBoost(data->isMoneyBoost());
        run->setDungeon(data->getPrevDungeon());
        engine::Director::getInstance()->runWithScene(BattleScene::createScene());
    }

    std::string m_startScene;
};

// Takes `--start-scene NAME` out of args; false (with a message) for a screen it cannot start at.
bool takeStartScene(std::vector<std::string>& args, std::string& scene) {
    const auto option = std::find(args.begin(), args.end(), std::string("--start-scene"));
    if (option == args.end()) return true;
    if (option + 1 == args.end() || option[1] != "BattleScene") {
        std::cerr << "quillmoor: --start-scene takes BattleScene\n";
        return false;
    }
    scene = option[1];
    args.erase(option, option + 2);
    return true;
}

}  // namespace

// `--showcase` runs the engine showcase instead of the game; `--start-scene BattleScene` starts the
// game at the battle of the saved previous dungeon instead of the splash.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool showcase = std::erase(args, std::string("--showcase")) > 0;
    std::string startScene;
    if (!takeStartScene(args, startScene)) return 2;
    if (showcase) {
        return desktop::DesktopProgram::run(args,
                                            [] { return std::make_unique<desktop::ShowcaseApplication>(); });
    }
    return desktop::DesktopProgram::run(args, [startScene] { return std::make_unique<DesktopGame>(startScene); });
}
