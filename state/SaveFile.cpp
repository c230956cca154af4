/*
 * Loads a save in two tries, the file itself and then its backup, putting both through the same
 * test: parse, root type, then plausibility. A main file that fails is renamed before the backup
 * is opened, while a failing backup stays where it is and is logged. The error text passes by
 * reference from the parse step into the log lines, so the caller gets just a value or nullopt.
 * The write check stands apart and tries the directory with a throwaway file.
 */
#include "state/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::FileUtils;
using engine::Value;

namespace {

// Why a root that parsed cannot be a save the game wrote; "" when it can.
std::string implausibility(const Value& root, const std::vector<std::string>& requiredKeys) {
    if (root.getType() == Value::Type::Map) {
        const engine::ValueMap& map = root.asValueMap();
        if (map.empty()) return "an empty dictionary";
        for (const std::string& key : requiredKeys)
            if (map.find(key) == map.end()) return "no " + key;
        return {};
    }
    // Whatever is not a dictionary is treated as a list here, so the root type asked for has to be
    // Map or Vector.
    const engine::ValueVector& list = root.asValueVector();
    if (list.empty()) return "an empty list";
    // One dictionary anywhere is enough; a list of plain strings fails.
    const bool anyRecord = std::any_of(
        list.begin(), list.end(), [](const Value& element) { return element.getType() == Value::Type::Map; });
    return anyRecord ? std::string() : "a list without records";
}

std::optional<Value> parse(const std::string& path, Value::Type rootType,
                           const std::vector<std::string>& requiredKeys, std::string& error) {
    auto value = engine::Plist::readFile(path, &error);
    if (!value) return std::nullopt;
    // Checked before plausibility, which picks its test by the root's actual type and would pass a
    // filled list where a dictionary is wanted.
    if (value->getType() != rootType) {
        error = path + ": unexpected root element";
        return std::nullopt;
    }
    if (const std::string why = implausibility(*value, requiredKeys); !why.empty()) {
        error = path + ": not a save (" + why + ")";
        return std::nullopt;
    }
    return value;
}

// The first free copy; the last one once all are taken, so the earliest copies are never overwritten.
int freeCorruptCopy(const std::string& name) {
    // Tests copies 1 to 8; copy 9 is returned without a look, so it is the one reused.
    for (int copy = 1; copy < SaveFile::kCorruptCopies; ++copy)
        if (!FileUtils::getInstance().isFileExist(SaveFile::corruptPathOf(name, copy))) return copy;
    return SaveFile::kCorruptCopies;
}

void moveAside(const std::string& name, const std::string& error) {
    const int copy = freeCorruptCopy(name);
    const std::string aside = SaveFile::corruptPathOf(name, copy);
    const std::string fate = FileUtils::getInstance().renameFile(SaveFile::pathOf(name), aside)
                                 ? "kept as " + aside.substr(aside.find_last_of('/') + 1)
                                 : std::string("could not move it aside");
    engine::logf("%s unreadable (%s); %s", name.c_str(), error.c_str(), fate.c_str());
}

}  // namespace

std::string SaveFile::pathOf(const std::string& name) {
    // Plain concatenation, which relies on the writable path ending in a slash.
    return FileUtils::getInstance().getWritablePath() + name;
}
std::string SaveFile::backupPathOf(const std::string& name) {
    return pathOf(name) + ".bak";
}
std::string SaveFile::corruptPathOf(const std::string& name, int copy) {
    return pathOf(name) + ".corrupt" + (copy > 1 ? "." + std::to_string(copy) : std::string());
}

std::optional<Value> SaveFile::read(const std::string& name, Value::Type rootType,
                                    const std::vector<std::string>& requiredKeys) {
    auto& files = FileUtils::getInstance();
    const std::string path = pathOf(name);
    std::string error;
    if (files.isFileExist(path)) {
        if (auto value = parse(path, rootType, requiredKeys, error)) return value;
        moveAside(name, error);
    }
    const std::string backup = backupPathOf(name);
    // Reached with no log line when neither file exists, as on a first start.
    if (!files.isFileExist(backup)) return std::nullopt;
    if (auto value = parse(backup, rootType, requiredKeys, error)) {
        engine::logf("%s read from its backup", name.c_str());
        return value;
    }
    engine::logf("%s backup unreadable too (%s)", name.c_str(), error.c_str());
    return std::nullopt;
}

bool SaveFile::checkWritable(std::string& reason) {
    auto& files = FileUtils::getInstance();
    const std::string directory = files.getWritablePath();
    // Cleared so that an error left by an earlier call is not reported as the reason.
    errno = 0;
    if (!files.createDirectory(directory)) {
        reason = errno != 0 ? std::strerror(errno) : "not a directory";
        return false;
    }
    const std::string probe = "quillmoor";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(probe.data());
    std::string error;
    const auto written = files.writeTemporaryFile({bytes, probe.size()}, directory + kWriteProbeName, &error);
    if (!written) {
        reason = error;
        return false;
    }
    // Removes the path that was returned, since the temporary file's name has a suffix added to
    // the probe name.
    files.removeFile(*written);
    reason.clear();
    return true;
}
