/*
 * Creates screens of other modules without requiring them at build time. Each has a QUILLMOOR_HAS_
 * macro that decides three things together: whether its header is included, whether its name is in
 * builtScreens, and whether its function creates it or logs and returns nullptr. Callers therefore
 * need no conditionals but must handle nullptr, and a new screen needs an entry in all three
 * places.
 */
#include "shell/ScreenLinks.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

// The build defines QUILLMOOR_HAS_<screen> for every screen whose source exists (shell/CMakeLists.txt).
#ifdef QUILLMOOR_HAS_DungeonSelectScene
#include "battle/DungeonSelectScene.h"
#endif
#ifdef QUILLMOOR_HAS_LibraryScene
#include "battle/LibraryScene.h"
#endif
#ifdef QUILLMOOR_HAS_BattleScene
#include "battle/BattleScene.h"
#endif
#ifdef QUILLMOOR_HAS_DebtScene
#include "town/DebtScene.h"
#endif
#ifdef QUILLMOOR_HAS_StatusScene
#include "town/StatusScene.h"
#endif
#ifdef QUILLMOOR_HAS_ShopScene
#include "town/ShopScene.h"
#endif
#ifdef QUILLMOOR_HAS_ScenarioLayer
#include "town/ScenarioLayer.h"
#endif

namespace {

// Filled on the first call and kept for the process. The set is empty when none of the macros is
// defined.
const std::set<std::string>& builtScreens() {
    static const std::set<std::string> screens = {
#ifdef QUILLMOOR_HAS_DungeonSelectScene
        "DungeonSelectScene",
#endif
#ifdef QUILLMOOR_HAS_LibraryScene
        "LibraryScene",
#endif
#ifdef QUILLMOOR_HAS_BattleScene
        "BattleScene",
#endif
#ifdef QUILLMOOR_HAS_DebtScene
        "DebtScene",
#endif
#ifdef QUILLMOOR_HAS_StatusScene
        "StatusScene",
#endif
#ifdef QUILLMOOR_HAS_ShopScene
        "ShopScene",
#endif
#ifdef QUILLMOOR_HAS_ScenarioLayer
        "ScenarioLayer",
#endif
    };
    return screens;
}

}  // namespace

// The name must match the class name exactly, including case; an unknown name gives false.
bool ScreenLinks::has(const std::string& screen) {
    return builtScreens().count(screen) > 0;
}

// Returns a Scene pointer, though always null, so that the #else branches can return the call
// directly.
engine::Scene* ScreenLinks::notBuilt(const std::string& screen) {
    engine::logf("%s is not part of this build yet; staying on this screen", screen.c_str());
    return nullptr;
}

engine::Scene* ScreenLinks::dungeonSelect() {
#ifdef QUILLMOOR_HAS_DungeonSelectScene
    return DungeonSelectScene::createScene();
#else
    return notBuilt("DungeonSelectScene");
#endif
}

engine::Scene* ScreenLinks::library() {
#ifdef QUILLMOOR_HAS_LibraryScene
    return LibraryScene::createScene();
#else
    return notBuilt("LibraryScene");
#endif
}

engine::Scene* ScreenLinks::debt() {
#ifdef QUILLMOOR_HAS_DebtScene
    return DebtScene::createScene();
#else
    return notBuilt("DebtScene");
#endif
}

engine::Scene* ScreenLinks::status() {
#ifdef QUILLMOOR_HAS_StatusScene
    return StatusScene::createScene();
#else
    return notBuilt("StatusScene");
#endif
}

engine::Scene* ScreenLinks::shop() {
#ifdef QUILLMOOR_HAS_ShopScene
    return ShopScene::createScene();
#else
    return notBuilt("ShopScene");
#endif
}

engine::Scene* ScreenLinks::battle() {
#ifdef QUILLMOOR_HAS_BattleScene
    return BattleScene::createScene();
#else
    return notBuilt("BattleScene");
#endif
}

engine::Node* ScreenLinks::storyPlayer(int episode) {
#ifdef QUILLMOOR_HAS_ScenarioLayer
    ScenarioLayer* layer = ScenarioLayer::create();
    if (layer == nullptr) return nullptr;
    // The episode is set first because showScenario takes no argument naming it. The layer is
    // returned without being added to a parent here.
    layer->setScenario(episode);
    layer->showScenario();
    return layer;
#else
    engine::logf("the story player is not part of this build yet; episode %d is not played", episode);
    return nullptr;
#endif
}
