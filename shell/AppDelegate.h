#pragma once
#include <array>

#include "engine/media/Application.h"

// The game's application object: the engine notifies it when the application has launched, leaves the
// screen and comes back. Start-up configures the view, the texture key, the shared atlases and the
// audio, starts the cross-promotion request, loads the saved state (telling the player, over the splash,
// when its directory cannot be written) and runs the splash; leaving saves everything and re-arms the
// return reminder; returning reads the state again. From launch on, every save that fails shows the
// player a notice. Owned by the program that runs the loop; the singletons it starts live for the process.
class AppDelegate : public engine::Application {
  public:
    static constexpr double kFrameInterval = 1.0 / 30.0;
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1024.0f;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kEffectsVolume = 0.7f;
    static constexpr std::array<const char*, 8> kMusic = {
        "bgm/title.mp3",           "bgm/normal_battle.mp3", "bgm/hard_battle.mp3", "bgm/lose.mp3",
        "bgm/win_treasurebox.mp3", "bgm/shop.mp3",          "bgm/debt.mp3",        "bgm/boost.mp3"};
    // Preloaded and unloaded in this order.
    static constexpr std::array<const char*, 11> kEffects = {
        "se/boss_alarm.wav", "se/attack.mp3",         "se/level_up.mp3",     "se/click.mp3",
        "se/error.wav",      "se/register_click.mp3", "se/treasure_box.mp3", "se/item_get.mp3",
        "se/select.mp3",     "se/heal.mp3",           "se/escape.mp3"};

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The window's close button and the script's `quit` end the game the way the exit window's "Yes" does.
    void applicationWillQuit() override;

  private:
    void connectPlatform();
    void chooseLanguage();
    static void warnWhenNothingCanBeSaved();
    void fillScriptHooks();
    static void preloadEffects();
    static void unloadEffects();
};
