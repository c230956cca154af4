/*
 * Turns the game's sound requests into SDL_mixer calls and keeps a list of them that does not
 * depend on whether anything sounded. Requests to preload, play, pause, resume, stop or unload are
 * recorded first; playing and preloading then look the file up in a cache of decoded data and load
 * it on a miss. The requested music state is tracked apart from the mixer, so it reads the same
 * without a device. The device is opened in the constructor; if that fails the caches stay empty,
 * and the code that frees data relies on this.
 */
#include "engine/media/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kChannels = 16;

// NaN comes out as low, because std::max keeps its first argument when the comparison is false.
float clamped(float value, float low, float high) {
    return std::min(high, std::max(low, value));
}

// Maps 0..1 onto SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64 and 0.3 (38.4)
// gives 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(clamped(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool tryOpenMixer() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        // Undoes the initialisation, so that another attempt can start the audio subsystem again
        // with a different driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    // The object is on the heap and is not deleted, so no destructor calls into SDL_mixer during
    // static destruction at exit.
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

AudioEngine::AudioEngine() {
    openDevice();
}

// A machine without sound still runs the game: the dummy driver takes the same path as a real device.
// ALSA prints its own lines for every card it does not find; they say nothing our one line does not.
void AudioEngine::openDevice() {
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_handler(quietAlsa);
#endif
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    m_deviceOpen = tryOpenMixer();
    if (!m_deviceOpen) {
        logDebug("audio: %s", Mix_GetError());
        logf("audio: no sound device; the game plays without sound");
        // SDL reads this variable when the audio subsystem starts, so it must be set before the
        // second attempt. The final 1 replaces a value that is already there.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_deviceOpen = tryOpenMixer();
    }
    if (!m_deviceOpen) {
        logf("audio: dummy driver failed too (%s); sound is recorded only", Mix_GetError());
        return;
    }
    // With all 16 channels busy, a further effect gets no channel and playEffect returns -1.
    Mix_AllocateChannels(kChannels);
    applyMusicVolume();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // insert reports true only for a name not yet in the set. Music and effects share the set, so
    // a name is logged once whichever way it was asked for.
    if (path.empty() && m_reported.insert(file).second) logf("audio: file not found: %s", file.c_str());
    return path;
}

_Mix_Music* AudioEngine::loadMusic(const std::string& file) {
    // A failed load is not cached, so the next request tries the file again, though without a
    // second log line.
    if (auto found = m_music.find(file); found != m_music.end()) return found->second;
    if (!m_deviceOpen) return nullptr;
    const std::string path = resolve(file);
    if (path.empty()) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        if (m_reported.insert(file).second) logf("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    m_music[file] = music;
    return music;
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& file) {
    if (auto found = m_effects.find(file); found != m_effects.end()) return found->second;
    if (!m_deviceOpen) return nullptr;
    const std::string path = resolve(file);
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (m_reported.insert(file).second) logf("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    m_effects[file] = chunk;
    return chunk;
}

void AudioEngine::record(AudioEvent::Kind kind, const std::string& file) {
    AudioEvent event;
    event.kind = kind;
    event.file = file;
    // The list grows with every recorded request until clearEvents or reset empties it.
    m_events.push_back(std::move(event));
}

void AudioEngine::applyMusicVolume() {
    if (m_deviceOpen) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record(AudioEvent::Kind::PreloadMusic, file);
    loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record(AudioEvent::Kind::PlayMusic, file);
    // Relies on record having just appended this request's event.
    m_events.back().loop = loop;
    m_currentMusic = file;
    m_musicState = MusicState::Playing;
    Mix_Music* music = loadMusic(file);
    if (!music) {
        // The request replaces the current music even when its file cannot be loaded, so the
        // previous track must not go on sounding under the new name.
        if (m_deviceOpen) Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        logf("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record(AudioEvent::Kind::StopMusic, m_currentMusic);
    m_musicState = MusicState::Stopped;
    // Without a device nothing was ever loaded, so there is nothing to release either.
    if (!m_deviceOpen) return;
    Mix_HaltMusic();
    if (!releaseData) return;
    // m_currentMusic keeps its name after a stop, which is how a later stop with releaseData still
    // finds the data to free.
    if (auto found = m_music.find(m_currentMusic); found != m_music.end()) {
        Mix_FreeMusic(found->second);
        m_music.erase(found);
    }
}

void AudioEngine::pauseBackgroundMusic() {
    record(AudioEvent::Kind::PauseMusic, m_currentMusic);
    // Only playing music can be paused, and only paused music resumed; a call in another state is
    // recorded but changes nothing. A resume after a stop therefore does not restart the track.
    if (m_musicState != MusicState::Playing) return;
    m_musicState = MusicState::Paused;
    if (m_deviceOpen) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record(AudioEvent::Kind::ResumeMusic, m_currentMusic);
    if (m_musicState != MusicState::Paused) return;
    m_musicState = MusicState::Playing;
    if (m_deviceOpen) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The state stays Playing after an unlooped track runs out, so the mixer has to be asked too.
    // Mix_PlayingMusic also counts paused music, hence the last test.
    return m_deviceOpen && m_musicState == MusicState::Playing && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clamped(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void AudioEngine::preloadEffect(const std::string& file) {
    record(AudioEvent::Kind::PreloadEffect, file);
    loadEffect(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record(AudioEvent::Kind::UnloadEffect, file);
    auto found = m_effects.find(file);
    if (found == m_effects.end()) return;
    // A chunk must not be freed under a channel that still mixes it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    m_effects.erase(found);
}

// SDL_mixer has no per-channel resampling, so pitch is recorded but every effect sounds at its own pitch;
// the game only ever asks for 1.0.
int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioEvent event;
    event.kind = AudioEvent::Kind::PlayEffect;
    event.file = file;
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
    // Recorded before loading and before clamping, so the list holds the values as passed, even
    // for an effect that then returns -1.
    m_events.push_back(event);

    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A mixer channel keeps its volume from the effect before, so it is set on each play. Gain 0.5
    // with effects volume 0.5 gives 0.25, which is 32 of 128. A later setEffectsVolume does not
    // touch effects already sounding.
    Mix_Volume(channel, mixerVolume(clamped(gain, 0.0f, 1.0f) * m_effectsVolume));
    const float balance = clamped(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives left 128 (127.5
    // rounded up) and right 255, pan -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - balance)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + balance)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clamped(volume, 0.0f, 1.0f);
}

std::vector<AudioEvent> AudioEngine::playedEffects() const {
    std::vector<AudioEvent> played;
    std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(played),
                 [](const AudioEvent& event) { return event.kind == AudioEvent::Kind::PlayEffect; });
    return played;
}

void AudioEngine::reset() {
    // Playback is halted before the data it reads is freed below. The device itself stays open for
    // further use.
    if (m_deviceOpen) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [file, music] : m_music) Mix_FreeMusic(music);
    for (auto& [file, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_music.clear();
    m_effects.clear();
    m_reported.clear();
    m_events.clear();
    m_currentMusic.clear();
    m_musicState = MusicState::Stopped;
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    applyMusicVolume();
}

}  // namespace engine
