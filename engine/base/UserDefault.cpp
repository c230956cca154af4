/*
 * Keeps the settings map in memory and mirrors it to a property-list file. Reads and writes first
 * pass through ensureLoaded(), which compares the remembered path with the current one and reloads
 * on a difference, so m_values belongs to the file named by m_loadedPath. A set that changes
 * something ends in a rewrite of the whole map.
 */
#include "engine/base/UserDefault.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
    // Allocated and not deleted, so it stays usable while other static objects are being
    // destroyed.
    static UserDefault* instance = new UserDefault();
    return *instance;
}

void UserDefault::ensureLoaded() {
    if (m_loadedPath != FileUtils::getInstance().getWritablePath() + kFileName) reload();
}

void UserDefault::reload() {
    // Recorded before the checks below, so a missing or unreadable file is not tried again on each
    // access.
    m_loadedPath = FileUtils::getInstance().getWritablePath() + kFileName;
    m_values.clear();
    if (!FileUtils::getInstance().isFileExist(m_loadedPath)) return;
    std::string error;
    auto value = Plist::readFile(m_loadedPath, &error);
    if (!value || value->getType() != Value::Type::Map) {
        logf("settings unreadable, using defaults: %s", value ? "not a dictionary" : error.c_str());
        return;
    }
    m_values = std::move(value->asValueMap());
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second.asInt();
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    const auto found = m_values.find(key);
    // Skips the disk write for an unchanged value. Equality includes the type, so a stored string
    // "5" is still replaced by the integer 5.
    if (found != m_values.end() && found->second == Value(value)) return;
    m_values.insert_or_assign(key, Value(value));
    flush();
}

bool UserDefault::flush() {
    ensureLoaded();
    if (Plist::writeFile(Value(m_values), m_loadedPath)) return true;
    logf("settings not saved: %s", m_loadedPath.c_str());
    return false;
}

}  // namespace engine
