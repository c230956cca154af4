#pragma once
#include <string>

#include "phone/NativeLauncher.h"

namespace engine {
class AudioEngine;
class UserDefault;
}  // namespace engine

// The one gate through which screens play music and effects. It applies the player's music and effects
// settings, remembers the music the running screen asked for, and never restarts the current piece.
// A change of music fades the old piece out and the new one in, on the game loop's clock (the
// Director's scheduler), so a scene change never cuts the music off mid-note.
// One instance for the process, created on first use; game-loop thread only.
class AudioManager {
  public:
    static AudioManager* getInstance();
    // The activity's music pause and resume, through this switch (NativeLauncher::registerNativeEntryPoints).
    static NativeLauncher::Music nativeMusic();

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

    // How long a piece takes to fade out before the next one starts, and how long the next takes to come up.
    static constexpr float kFadeOutSeconds = 0.4f;
    static constexpr float kFadeInSeconds = 0.25f;

    // Nothing when file is already the current music; otherwise it becomes current and, if music is on,
    // plays: at once (fading in) when nothing sounds, else after the sounding piece has faded out.
    void playBgm(const std::string& file, bool loop);
    // These three act only while music is on. Stopping is immediate and drops a pending change.
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    const std::string& getNowBgm() const { return m_nowBgm; }

    // The player's music and effects levels, 0..1 (clamped); 1 until set. A fade scales the music level,
    // never changes it.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    // True while a change of music is fading out the old piece or fading in the new one.
    bool isFading() const { return m_fade != Fade::None; }

    // Once, no loop, pitch 1, pan 0, gain 1, if effects are on.
    void playSe(const std::string& file);
    void clickSe();

    // A fresh instance on the next getInstance(), as a new process would have (tests).
    static void resetInstance();

  private:
    enum class Fade { None, Out, In };

    AudioManager();
    ~AudioManager();

    void startMusic(const std::string& file, bool loop);
    void fadeStep(float dt);
    void applyMusicVolume();
    void keepFading();
    void stopFading();

    bool isBgmOn() { return getBgm() == 1; }
    int storedLevel(const char* key);
    void applyVolumes();
    bool isSeOn() { return getSe() == 1; }

    engine::UserDefault* m_userDefault;
    engine::AudioEngine* m_audioEngine;
    std::string m_nowBgm;
    float m_fullMusicVolume = 1.0f;
    float m_fullEffectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    // The fade's share of the music level, and where it is heading.
    float m_fadeLevel = 1.0f;
    Fade m_fade = Fade::None;
    // What starts once the sounding piece has faded out.
    std::string m_nextBgm;
    bool m_nextLoop = true;
};
