#include "kit/AudioManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/media/AudioEngine.h"

namespace {

constexpr const char* kBgmKey = "bgmKey";
constexpr const char* kSeKey = "seKey";
constexpr const char* kBgmLevelKey = "bgmLevel";
constexpr const char* kSeLevelKey = "seLevel";
constexpr const char* kClickSe = "se/click.mp3";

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
        if (!m_nowBgm.empty()) m_audioEngine->playBackgroundMusic(m_nowBgm, true);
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
    m_nowBgm = file;
    if (isBgmOn()) m_audioEngine->playBackgroundMusic(file, loop);
}

void AudioManager::stopBgm() {
    if (isBgmOn()) m_audioEngine->stopBackgroundMusic();
}

void AudioManager::pauseBgm() {
    if (isBgmOn()) m_audioEngine->pauseBackgroundMusic();
}

void AudioManager::resumeBgm() {
    if (isBgmOn()) m_audioEngine->resumeBackgroundMusic();
}

void AudioManager::playSe(const std::string& file) {
    if (isSeOn()) m_audioEngine->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::clickSe() {
    playSe(kClickSe);
}

int AudioManager::storedLevel(const char* key) {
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
        stopBgm();
        m_userDefault->setIntegerForKey(kBgmKey, 0);
        m_userDefault->flush();
        return;
    }
    const bool wasOn = isBgmOn();
    m_userDefault->setIntegerForKey(kBgmLevelKey, level);
    m_userDefault->setIntegerForKey(kBgmKey, 1);
    m_userDefault->flush();
    applyVolumes();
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
    const auto share = [this](const char* key) {
        return static_cast<float>(storedLevel(key)) / static_cast<float>(kFullLevel);
    };
    m_audioEngine->setBackgroundMusicVolume(m_fullMusicVolume * share(kBgmLevelKey));
    m_audioEngine->setEffectsVolume(m_fullEffectsVolume * share(kSeLevelKey));
}
