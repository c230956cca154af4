/*
 * Keeps small player choices in the engine's UserDefault, where an absent or unexpected value
 * reads as the default and each setter flushes at once, so a choice does not wait for a later
 * save.
 */
#include "kit/ComfortSettings.h"

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

bool isOn(const char* key) {
    return engine::UserDefault::getInstance().getIntegerForKey(key, 0) == 1;
}

void store(const char* key, int value) {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setIntegerForKey(key, value);
    settings.flush();
}

}  // namespace

int ComfortSettings::battleSpeed() {
    // A stored 0, 3 or -1 reads as 1, so callers can use the result as a factor unchecked.
    const int stored = engine::UserDefault::getInstance().getIntegerForKey(kBattleSpeedKey, kNormalSpeed);
    return stored == kFastSpeed ? kFastSpeed : kNormalSpeed;
}

void ComfortSettings::setBattleSpeed(int speed) {
    if (speed != kNormalSpeed && speed != kFastSpeed) {
        engine::logf("settings: battle speed %d refused", speed);
        return;
    }
    store(kBattleSpeedKey, speed);
}

bool ComfortSettings::enhanceMany() {
    return isOn(kEnhanceManyKey);
}

void ComfortSettings::setEnhanceMany(bool on) {
    store(kEnhanceManyKey, on ? 1 : 0);
}

bool ComfortSettings::debtBar() {
    return isOn(kDebtBarKey);
}

void ComfortSettings::setDebtBar(bool on) {
    store(kDebtBarKey, on ? 1 : 0);
}
