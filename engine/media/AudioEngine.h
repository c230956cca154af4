#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// One thing the game asked of the audio player, kept so tests can check what was heard.
struct AudioEvent {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        UnloadEffect,
        PlayEffect
    };
    Kind kind;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

// Background music and sound effects over SDL_mixer. Game-loop thread only. Files are resolved through
// FileUtils; a missing or undecodable file is a log line and silence, never an error. Without an audio
// device (or with SDL's dummy driver) the same calls run and are recorded.
class AudioEngine {
  public:
    enum class MusicState { Stopped, Playing, Paused };

    // The process-wide player; opens the audio device on first use, never destroyed.
    static AudioEngine& getInstance();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    // The music's data stays loaded unless releaseData.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music is really sounding (asked, not paused, not finished, file decoded).
    bool isBackgroundMusicPlaying() const;
    // 0..1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Loads the effect first when it was not preloaded. pan -1 (left) .. 1 (right), gain 0..1.
    // Returns the mixer channel, or -1 when nothing sounds.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    // What was asked, independent of the device: the last music played and its requested state.
    const std::string& currentMusic() const { return m_currentMusic; }
    MusicState musicState() const { return m_musicState; }
    bool isEffectLoaded(const std::string& file) const { return m_effects.count(file) > 0; }
    bool isMusicLoaded(const std::string& file) const { return m_music.count(file) > 0; }
    const std::vector<AudioEvent>& events() const { return m_events; }
    // The PlayEffect events only, in order.
    std::vector<AudioEvent> playedEffects() const;
    void clearEvents() { m_events.clear(); }
    // False when no audio device could be opened; everything is then recorded only.
    bool hasDevice() const { return m_deviceOpen; }

    // Stops everything, frees all loaded data, forgets the record and the current music (tests).
    void reset();

  private:
    AudioEngine();
    void openDevice();
    _Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    // Full path of file, or "" with one log line per missing file.
    std::string resolve(const std::string& file);
    void record(AudioEvent::Kind kind, const std::string& file);
    void applyMusicVolume();

    bool m_deviceOpen = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::string m_currentMusic;
    MusicState m_musicState = MusicState::Stopped;
    // Loaded data by the game's file name.
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_effects;
    // Files already reported as missing or undecodable, so a repeated request does not flood the log.
    std::set<std::string> m_reported;
    std::vector<AudioEvent> m_events;
};

}  // namespace engine
