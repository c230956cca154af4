/*
 * Stands between the screens and the audio engine, with the player's switches and levels kept in
 * UserDefault. m_nowBgm is the piece last asked for, remembered even while music is off. playBgm()
 * either starts a piece or sets a fade going; keepFading() then has the scheduler call fadeStep()
 * each frame until stopFading() removes it. The engine's music volume is m_musicVolume times
 * m_fadeLevel, so player level and fade are changed apart and multiplied in applyMusicVolume().
 */
#include "kit/AudioManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/media/AudioEngine.h"

namespace {

constexpr const char* kBgmKey = "bgmKey";
constexpr const char* kSeKey = "seKey";
constexpr const char* kBgmLevelKey = "bgmLevel";
constexpr const char* kSeLevelKey = "seLevel";
constexpr const char* kClickSe = "se/click.mp3";
constexpr const char* kFadeTimer = "AudioManager.fade";

// Returns a reference to the pointer itself, so getInstance() and resetInstance() can both change
// it.
AudioManager*& instanceSlot() {
    static AudioManager* instance = nullptr;
    return instance;
}

}  // namespace

AudioManager* AudioManager::getInstance() {
    AudioManager*& instance = instanceSlot();
    if (!instance) instance = new AudioManager();
    return instance;
}

void AudioManager::resetInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

AudioManager::AudioManager()
    : m_userDefault(&engine::UserDefault::getInstance()), m_audioEngine(&engine::AudioEngine::getInstance()) {
    engine::logDebug("AudioManager constractor");
}

AudioManager::~AudioManager() {
    // The scheduled step captures this, so it must be unscheduled before the object goes.
    stopFading();
}

int AudioManager::getBgm() {
    return m_userDefault->getIntegerForKey(kBgmKey, 1);
}

int AudioManager::getSe() {
    return m_userDefault->getIntegerForKey(kSeKey, 1);
}

// Switching off does not stop the music here: stopBgm() acts only while music is on, so the settings
// window stops it before calling setBgm(0).
void AudioManager::setBgm(int value) {
    m_userDefault->setIntegerForKey(kBgmKey, value);
    m_userDefault->flush();
    if (isBgmOn()) {
        // Calls startMusic() directly because playBgm() returns at once for the piece that is
        // already current.
        if (!m_nowBgm.empty()) startMusic(m_nowBgm, true);
    } else {
        stopBgm();
    }
    clickSe();
}

void AudioManager::setSe(int value) {
    m_userDefault->setIntegerForKey(kSeKey, value);
    m_userDefault->flush();
    clickSe();
}

void AudioManager::toggleBgm() {
    if (getBgm() == 1) {
        // Has to come before setBgm(0), after which stopBgm() would do nothing.
        stopBgm();
        setBgm(0);
    } else {
        setBgm(1);
        playBgm(getNowBgm(), true);
    }
    clickSe();
}

void AudioManager::playBgm(const std::string& file, bool loop) {
    if (file == m_nowBgm) return;
    // Set before the switch is checked, so a piece asked for while music is off is the one that
    // starts when it is turned on.
    m_nowBgm = file;
    if (!isBgmOn()) return;
    const bool sounding = m_audioEngine->musicState() == engine::AudioEngine::MusicState::Playing &&
                          !m_audioEngine->currentMusic().empty();
    if (!sounding) {
        startMusic(file, loop);
        return;
    }
    if (file == m_audioEngine->currentMusic()) {
        // Back to the piece that is fading out: it comes up again from where it is.
        m_nextBgm.clear();
        m_fade = Fade::In;
    } else {
        // A further change during a fade-out only replaces the pending name: with A fading for B,
        // asking for C goes on fading A from its present level and then starts C, and B is never
        // heard.
        m_nextBgm = file;
        m_nextLoop = loop;
        m_fade = Fade::Out;
    }
    keepFading();
}

void AudioManager::stopBgm() {
    if (!isBgmOn()) return;
    // Without this, a fade-out under way would go on and start its pending piece after the stop.
    stopFading();
    m_audioEngine->stopBackgroundMusic();
}

NativeLauncher::Music AudioManager::nativeMusic() {
    // Each call looks the instance up afresh, so the callbacks still work after resetInstance().
    return {[] { getInstance()->pauseBgm(); }, [] { getInstance()->resumeBgm(); }};
}

void AudioManager::pauseBgm() {
    if (isBgmOn()) m_audioEngine->pauseBackgroundMusic();
}

void AudioManager::resumeBgm() {
    if (isBgmOn()) m_audioEngine->resumeBackgroundMusic();
}

void AudioManager::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void AudioManager::setEffectsVolume(float volume) {
    m_audioEngine->setEffectsVolume(volume);
}

float AudioManager::getEffectsVolume() const {
    return m_audioEngine->getEffectsVolume();
}

// A new piece starts silent and comes up over kFadeInSeconds.
void AudioManager::startMusic(const std::string& file, bool loop) {
    m_nextBgm.clear();
    m_fadeLevel = 0.0f;
    m_fade = Fade::In;
    // The engine is silenced before the piece starts, so its first notes do not sound at the old
    // volume.
    applyMusicVolume();
    m_audioEngine->playBackgroundMusic(file, loop);
    keepFading();
}

// Moves the level by the share of the fade that dt covers. With steps of 0.1 s a fade-out drops
// 0.25 a step and takes four; a fade-in rises through 0.4 and 0.8 to 1, the last step being
// capped. A fade that turns round goes on from the level it had reached.
void AudioManager::fadeStep(float dt) {
    if (m_fade == Fade::Out) {
        m_fadeLevel -= dt / kFadeOutSeconds;
        if (m_fadeLevel > 0.0f) {
            applyMusicVolume();
            return;
        }
        // Copied: startMusic clears the pending name.
        const std::string next = m_nextBgm;
        startMusic(next, m_nextLoop);
        return;
    }
    if (m_fade == Fade::In) {
        m_fadeLevel = std::min(1.0f, m_fadeLevel + dt / kFadeInSeconds);
        if (m_fadeLevel >= 1.0f) stopFading();
    }
    applyMusicVolume();
}

void AudioManager::applyMusicVolume() {
    m_audioEngine->setBackgroundMusicVolume(m_musicVolume * m_fadeLevel);
}

// The fade advances with the frames: a global per-frame entry, (re)made whenever a fade is under way,
// so a scheduler that was cleared in between does not leave the music stuck half-way.
void AudioManager::keepFading() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A fade that changes direction or target keeps the timer it has, so there is one step per
    // frame.
    if (scheduler->isScheduled(kFadeTimer, nullptr)) return;
    scheduler->schedule([this](float dt) { fadeStep(dt); }, nullptr, 0.0f, engine::kRepeatForever, 0.0f,
                        kFadeTimer);
}

void AudioManager::stopFading() {
    m_fade = Fade::None;
    m_nextBgm.clear();
    m_fadeLevel = 1.0f;
    applyMusicVolume();
    engine::Director::getInstance()->getScheduler()->unschedule(kFadeTimer, nullptr);
}

void AudioManager::playSe(const std::string& file) {
    if (isSeOn()) m_audioEngine->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::clickSe() {
    playSe(kClickSe);
}

int AudioManager::storedLevel(const char* key) {
    // The lower bound is 1 because "off" is held by the separate switch key; a stored 0 would
    // otherwise leave the switch on with a level that reads as off.
    return std::clamp(m_userDefault->getIntegerForKey(key, kFullLevel), 1, kFullLevel);
}

int AudioManager::getBgmLevel() {
    return isBgmOn() ? storedLevel(kBgmLevelKey) : 0;
}

int AudioManager::getSeLevel() {
    return isSeOn() ? storedLevel(kSeLevelKey) : 0;
}

void AudioManager::setBgmLevel(int level) {
    level = std::clamp(level, 0, kFullLevel);
    if (level == 0) {
        // Stopped while the switch still reads on, since stopBgm() ignores the call afterwards.
        // The stored level is left alone.
        stopBgm();
        m_userDefault->setIntegerForKey(kBgmKey, 0);
        m_userDefault->flush();
        return;
    }
    // Read before the switch key is overwritten below.
    const bool wasOn = isBgmOn();
    m_userDefault->setIntegerForKey(kBgmLevelKey, level);
    m_userDefault->setIntegerForKey(kBgmKey, 1);
    m_userDefault->flush();
    applyVolumes();
    // Only a switch from off to on starts the piece; moving the slider from 40 to 60 just changes
    // the volume. It starts without the fade-in of startMusic().
    if (!wasOn && !m_nowBgm.empty()) m_audioEngine->playBackgroundMusic(m_nowBgm, true);
}

void AudioManager::setSeLevel(int level) {
    level = std::clamp(level, 0, kFullLevel);
    if (level > 0) m_userDefault->setIntegerForKey(kSeLevelKey, level);
    m_userDefault->setIntegerForKey(kSeKey, level > 0 ? 1 : 0);
    m_userDefault->flush();
    applyVolumes();
}

void AudioManager::setFullVolumes(float music, float effects) {
    m_fullMusicVolume = music;
    m_fullEffectsVolume = effects;
    applyVolumes();
}

void AudioManager::applyVolumes() {
    // Uses the stored level even while a switch is off, so the volume is ready when it comes back
    // on. A full music volume of 0.8 at level 50 gives 0.4, and a fade at half-way then plays at
    // 0.2.
    const auto share = [this](const char* key) {
        return static_cast<float>(storedLevel(key)) / static_cast<float>(kFullLevel);
    };
    // Through the music volume the fades scale, so a fade never lifts the player's level.
    setMusicVolume(m_fullMusicVolume * share(kBgmLevelKey));
    setEffectsVolume(m_fullEffectsVolume * share(kSeLevelKey));
}
