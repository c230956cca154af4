#include "shell/AppDelegate.h"

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/HttpClient.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteFrameCache.h"
#include "kit/AudioManager.h"
#include "kit/Language.h"
#include "kit/SaveFailureNotice.h"
#include "kit/ScreenRouter.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"
#include "platform/ActivityBridge.h"
#include "state/DataManager.h"
#include "state/EquipManager.h"
#include "state/SaveFile.h"

AppDelegate::~AppDelegate() {
    DataManager::setSaveFailureHandler(nullptr);
    SaveFailureNotice::close();
    EquipManager::setVisibleAreaSource(nullptr);
    engine::ParticleSystem::setDefaultRandom(nullptr);
}

// The command line's language, else the one the player chose last, else the system's at a first launch.
void AppDelegate::chooseLanguage() {
    const engine::ApplicationOptions& options = getOptions();
    std::string code = options.language;
    if (code.empty()) {
        const int chosen = engine::UserDefault::getInstance().getIntegerForKey(Language::kSettingsKey, -1);
        if (chosen == 0 || chosen == 1) code = chosen == 1 ? Language::kEnglish : Language::kJapanese;
    }
    if (code.empty())
        code = options.systemLanguage == Language::kEnglish ? Language::kEnglish : Language::kJapanese;
    Language::use(code);
}

bool AppDelegate::applicationDidFinishLaunching() {
    connectPlatform();
    chooseLanguage();
    engine::Director* director = engine::Director::getInstance();
    // The program opens the "Quillmoor" window (or the offscreen surface of a headless run) before it
    // launches the application, so the view always exists here.
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    // The key must be in place before the first texture loads.
    const auto& key = build_settings::kTextureKey;
    engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The hero's atlases are large and the first screens never show him: they load with his first frame.
    frames.addSpriteFramesWhenNeeded("avatar/Avatar0.plist", "avatar/Avatar0.pvr.ccz");
    frames.addSpriteFramesWhenNeeded("avatar/Avatar1.plist", "avatar/Avatar1.pvr.ccz");
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The player's levels of the options window scale the game's own volumes.
    AudioManager::getInstance()->setFullVolumes(kMusicVolume, kEffectsVolume);
    for (const char* music : kMusic) audio.preloadBackgroundMusic(music);
    preloadEffects();
    OrvoAdManager::getInstance()->requestInfo();
    DataManager::getInstance()->load();
    warnWhenNothingCanBeSaved();
    // Said once, with the splash; a directory that cannot be written is the more urgent notice.
    SaveFailureNotice::showRecovery(DataManager::getInstance()->getLoadRecovery());
    NativeLauncher::initImobile();
    ScreenRouter::getInstance().runFirst(ScreenId::Splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    DataManager* data = DataManager::getInstance();
    // Stamped before the save so that the departure is written with it.
    data->setGoodAdTime();
    data->save();
    NativeLauncher::setReturnReminder();
    // Directly on the player: paused whatever the music setting.
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    unloadEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    DataManager* data = DataManager::getInstance();
    data->reloadOnForeground();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    preloadEffects();
}

void AppDelegate::applicationWillQuit() {
    NativeLauncher::hideImobile();
    DataManager::getInstance()->save();
}

// What the phone provides before the game's first line runs: the activity's view of the game's entry
// points, and the visible area for the screens' layout rules that live below the engine.
void AppDelegate::connectPlatform() {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    // Hit sparks keep the engine's own seeded generator: were they drawing from the battle's seam, a
    // battle's rolls would depend on how many frames the sparks lived, and the balance simulator (which
    // draws none) could not replay the game's battles roll for roll.
    engine::ParticleSystem::setDefaultRandom(nullptr);
    // Every save the game makes, from any screen, tells the player when it did not reach the disk.
    DataManager::setSaveFailureHandler([](const std::string&) { SaveFailureNotice::showSaveFailure(); });
    EquipManager::setVisibleAreaSource([] {
        const engine::Director* director = engine::Director::getInstance();
        return EquipManager::VisibleArea{director->getVisibleSize().height, director->getVisibleOrigin().y};
    });
    fillScriptHooks();
}

// The notice goes up with the splash and stays until the player has read it, so no play starts unwarned.
void AppDelegate::warnWhenNothingCanBeSaved() {
    std::string reason;
    if (SaveFile::checkWritable(reason)) return;
    const std::string directory = engine::FileUtils::getInstance().getWritablePath();
    engine::logf("save directory %s cannot be written: %s", directory.c_str(), reason.c_str());
    SaveFailureNotice::showUnwritableDirectory(directory);
}

void AppDelegate::fillScriptHooks() {
    engine::ApplicationHooks& hooks = getHooks();
    hooks.activity = [](const std::string& entry) {
        return platform::ActivityBridge::getInstance().callNativeMethod(entry);
    };
    hooks.calls = [] {
        std::vector<std::string> lines;
        for (const auto& call : platform::ActivityBridge::getInstance().takeCalls())
            lines.push_back(call.toLine());
        return lines;
    };
    // Pictures still being checked off the loop count as a transfer under way.
    hooks.pending = [] {
        return engine::HttpClient::getInstance().hasPending() ||
               OrvoAdManager::getInstance()->isCheckingImages();
    };
}

void AppDelegate::preloadEffects() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const char* effect : kEffects) audio.preloadEffect(effect);
}

void AppDelegate::unloadEffects() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const char* effect : kEffects) audio.unloadEffect(effect);
}
