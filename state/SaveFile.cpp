/*
 * Reads a save copy in stages and sorts it into missing, unreadable, damaged or parsed. Bytes are
 * read with a few retries, measured and checksummed, parsed as a property list, then checked for
 * the expected root type and for signs that the game wrote it; the first stage to fail decides the
 * state and the error text. setAside() renames a damaged file to a numbered copy, and
 * checkWritable() tests the directory by writing a small file and removing it.
 */
#include "state/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Crc32.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::FileUtils;
using engine::Value;

namespace {

// Why a root that parsed cannot be a save the game wrote; "" when it can.
std::string implausibility(const Value& root, const std::vector<std::string>& requiredKeys) {
    // Anything but a dictionary is read as a list below, so the caller must have checked the root
    // type first.
    if (root.getType() == Value::Type::Map) {
        const engine::ValueMap& map = root.asValueMap();
        if (map.empty()) return "an empty dictionary";
        for (const std::string& key : requiredKeys)
            if (map.find(key) == map.end()) return "no " + key;
        return {};
    }
    const engine::ValueVector& list = root.asValueVector();
    if (list.empty()) return "an empty list";
    const bool anyRecord = std::any_of(
        list.begin(), list.end(), [](const Value& element) { return element.getType() == Value::Type::Map; });
    return anyRecord ? std::string() : "a list without records";
}

// Faults that may be gone on the next try. They say nothing about the file's content, so
// readBytes() repeats the read for these codes alone.
bool isPassingFault(int code) {
    return code == EIO || code == EINTR || code == ENOMEM || code == EAGAIN;
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path, SaveFile::Copy& copy) {
    int code = 0;
    for (int attempt = 0; attempt < SaveFile::kReadAttempts; ++attempt) {
        if (auto bytes = FileUtils::getInstance().readFile(path, code, FileUtils::Links::Refuse))
            return bytes;
        if (!isPassingFault(code)) break;
    }
    // A file that is not there leaves the copy in its default state, Missing, with no error text.
    if (code == ENOENT) return std::nullopt;
    // ELOOP is how a refused symbolic link shows up. It counts as damage, since trying again would
    // not change it; other codes leave the content unknown and give Unreadable.
    copy.state = code == ELOOP ? SaveFile::Copy::State::Damaged : SaveFile::Copy::State::Unreadable;
    copy.error = path + ": " + (code == ELOOP ? std::string("a symbolic link") : std::strerror(code));
    return std::nullopt;
}

// The first free copy; the last one once all are taken, so the earliest copies are never overwritten.
int freeCorruptCopy(const std::string& name) {
    // With nine copies allowed, numbers 1 to 8 are tested and 9 is returned untested once those
    // are taken.
    for (int copy = 1; copy < SaveFile::kCorruptCopies; ++copy)
        if (!FileUtils::getInstance().isFileExist(SaveFile::corruptPathOf(name, copy))) return copy;
    return SaveFile::kCorruptCopies;
}

}  // namespace

std::string SaveFile::pathOf(const std::string& name) {
    return FileUtils::getInstance().getWritablePath() + name;
}
std::string SaveFile::backupPathOf(const std::string& name) {
    return pathOf(name) + ".bak";
}
std::string SaveFile::corruptPathOf(const std::string& name, int copy) {
    return pathOf(name) + ".corrupt" + (copy > 1 ? "." + std::to_string(copy) : std::string());
}

SaveFile::Copy SaveFile::readCopy(const std::string& path, Value::Type rootType,
                                  const std::vector<std::string>& requiredKeys) {
    Copy copy;
    const auto bytes = readBytes(path, copy);
    if (!bytes) return copy;
    // Size and checksum are set before parsing, so a damaged copy carries them too.
    copy.size = static_cast<std::int64_t>(bytes->size());
    copy.crc = engine::Crc32::of(*bytes);
    std::string reason;
    copy.root = engine::Plist::readBytes(*bytes, &reason);
    // The type check comes before implausibility(), which reads the root as a dictionary or a list
    // according to its type.
    if (copy.root && copy.root->getType() != rootType) reason = "unexpected root element";
    if (copy.root && reason.empty()) {
        if (const std::string why = implausibility(*copy.root, requiredKeys); !why.empty())
            reason = "not a save (" + why + ")";
    }
    if (!reason.empty()) {
        // Dropping the root keeps the rule that a copy holds one just when its state is Parsed.
        copy.root.reset();
        copy.state = Copy::State::Damaged;
        copy.error = path + ": " + reason;
        return copy;
    }
    copy.state = Copy::State::Parsed;
    return copy;
}

void SaveFile::setAside(const std::string& name, const std::string& error) {
    const int copy = freeCorruptCopy(name);
    const std::string aside = corruptPathOf(name, copy);
    const std::string fate = FileUtils::getInstance().renameFile(pathOf(name), aside)
                                 ? "kept as " + aside.substr(aside.find_last_of('/') + 1)
                                 : std::string("could not move it aside");
    engine::logf("%s unreadable (%s); %s", name.c_str(), error.c_str(), fate.c_str());
}

bool SaveFile::checkWritable(std::string& reason) {
    auto& files = FileUtils::getInstance();
    const std::string directory = files.getWritablePath();
    // Cleared so that a failure below does not report the code of some earlier call.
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
    // writeTemporaryFile() hands back the path it wrote, and that file is removed so the probe
    // leaves nothing behind.
    files.removeFile(*written);
    reason.clear();
    return true;
}
