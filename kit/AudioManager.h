#pragma once
#include <string>

namespace engine {
class AudioEngine;
class UserDefault;
}  // namespace engine

// The one gate through which screens play music and effects. It applies the player's music and effects
// settings, remembers the music the running screen asked for, and never restarts the current piece.
// One instance for the process, created on first use; game-loop thread only.
class AudioManager {
  public:
    static AudioManager* getInstance();

    // The "bgmKey" / "seKey" settings, 1 when absent. Only 1 counts as on.
    int getBgm();
    int getSe();
    // Stores and flushes the setting; with music on, the current music starts in a loop; then a click.
    void setBgm(int value);
    void setSe(int value);
    // The music switch of the settings windows: turns music off (stopping it) or on (starting the current
    // music in a loop), then clicks.
    void toggleBgm();

    // The levels of the options window's sliders, 0..100: 0 while the switch is off, else the level last
    // chosen ("bgmLevel" / "seLevel", 100 until one is). Setting 0 switches off and keeps the level for
    // the switch to bring back; setting more switches on at that level. Neither clicks.
    static constexpr int kFullLevel = 100;
    int getBgmLevel();
    int getSeLevel();
    void setBgmLevel(int level);
    void setSeLevel(int level);
    // The engine volumes at the full level (the launch's); the engine plays at these times the level.
    void setFullVolumes(float music, float effects);

    // Nothing when file is already the current music; otherwise it becomes current and plays if music is on.
    void playBgm(const std::string& file, bool loop);
    // These three act only while music is on.
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    const std::string& getNowBgm() const { return m_nowBgm; }

    // Once, no loop, pitch 1, pan 0, gain 1, if effects are on.
    void playSe(const std::string& file);
    void clickSe();

    // A fresh instance on the next getInstance(), as a new process would have (tests).
    static void resetInstance();

  private:
    AudioManager();

    bool isBgmOn() { return getBgm() == 1; }
    int storedLevel(const char* key);
    void applyVolumes();
    bool isSeOn() { return getSe() == 1; }

    engine::UserDefault* m_userDefault;
    engine::AudioEngine* m_audioEngine;
    std::string m_nowBgm;
    float m_fullMusicVolume = 1.0f;
    float m_fullEffectsVolume = 1.0f;
};
