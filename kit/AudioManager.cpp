#include "kit/AudioManager.h"

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/media/AudioEngine.h"

namespace {

constexpr const char* kBgmKey = "bgmKey";
constexpr const char* kSeKey = "seKey";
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

NativeLauncher::Music AudioManager::nativeMusic() {
    return {[] { getInstance()->pauseBgm(); }, [] { getInstance()->resumeBgm(); }};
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
