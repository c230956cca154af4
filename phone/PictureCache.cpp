/*
 * Decides which files in the writable directory are cached pictures and deletes the surplus ones.
 * Nothing is remembered between calls: the directory is listed afresh, and a file's modification
 * time stands for its last use. markUsed() renews that time, entries() sorts by it, and trim()
 * deletes from the front of that order. Both directory scans test the name first, so a save file
 * is passed over before its status is even read.
 */
#include "phone/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

std::string lowercase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes, hence the cast to unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

bool hasPictureExtension(const std::string& name) {
    static constexpr std::array<const char*, 3> kExtensions = {".png", ".jpg", ".jpeg"};
    const std::string lower = lowercase(name);
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&lower](const char* extension) { return lower.ends_with(extension); });
}

// What FileUtils::writeStringToFile leaves behind when the process ends between writing and renaming.
bool isPictureTemporary(const std::string& name) {
    // The part before the last mark must itself be a picture name: "ad.png.tmp-Ab12" yields
    // "ad.png" and passes, while "data.plist.tmp-Ab12" yields "data.plist" and is left alone.
    const auto mark = name.rfind(".tmp-");
    return mark != std::string::npos && mark > 0 && PictureCache::isPictureName(name.substr(0, mark));
}

struct Held {
    std::int64_t usedSeconds = 0;
    std::int64_t usedNanoseconds = 0;
    PictureCache::Entry entry;
};

std::string directory() {
    return engine::FileUtils::getInstance().getWritablePath();
}

// Regular files only: a link or a folder of such a name is never the cache's.
bool regularFile(const std::string& path, struct stat& status) {
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool PictureCache::isSaveOrSettingsFileName(const std::string& name) {
    // Every file of the save and of the settings store is a property list, and their companions carry the
    // name on ("data.plist.bak", "data.plist.corrupt", "UserDefault.plist.tmp-XXXXXX", the commit record).
    const std::string lower = lowercase(name);
    // A match anywhere in the name counts, so "manifest.png" is not a cache picture either and is
    // never trimmed.
    return lower.find(".plist") != std::string::npos || lower.find("manifest") != std::string::npos;
}

bool PictureCache::isPictureName(const std::string& name) {
    return hasPictureExtension(name) && !isSaveOrSettingsFileName(name) &&
           name.find('/') == std::string::npos;
}

void PictureCache::sweepTemporaries() {
    auto& files = engine::FileUtils::getInstance();
    for (const std::string& name : files.listDirectory(directory())) {
        struct stat status {};
        if (!isPictureTemporary(name) || !regularFile(directory() + name, status)) continue;
        if (files.removeFile(directory() + name))
            engine::logf("orvoad: left-over download removed: %s", name.c_str());
    }
}

void PictureCache::markUsed(const std::string& path) {
    // Sets access and modification time to the present; for a link, its own times change and not
    // its target's.
    static constexpr timespec kNow[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ::utimensat(AT_FDCWD, path.c_str(), kNow, AT_SYMLINK_NOFOLLOW);
}

std::vector<PictureCache::Entry> PictureCache::entries() {
    std::vector<Held> held;
    for (const std::string& name : engine::FileUtils::getInstance().listDirectory(directory())) {
        struct stat status {};
        if (!isPictureName(name) || !regularFile(directory() + name, status)) continue;
        held.push_back({status.st_mtim.tv_sec,
                        status.st_mtim.tv_nsec,
                        {name, static_cast<std::uint64_t>(status.st_size)}});
    }
    // Equal times fall back to the name, which keeps the removal order the same from run to run.
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        return std::tie(a.usedSeconds, a.usedNanoseconds, a.entry.name) <
               std::tie(b.usedSeconds, b.usedNanoseconds, b.entry.name);
    });
    std::vector<Entry> list;
    for (Held& one : held) list.push_back(std::move(one.entry));
    return list;
}

void PictureCache::trim(const std::string& keep) {
    std::vector<Entry> list = entries();
    // The path must be spelled exactly as directory() plus the name, otherwise nothing matches and
    // the picture keeps its ordinary place.
    const auto kept = std::find_if(list.begin(), list.end(),
                                   [&keep](const Entry& entry) { return directory() + entry.name == keep; });
    // Moves the kept picture to the end without disturbing the others: a, k, b becomes a, b, k.
    if (kept != list.end()) std::rotate(kept, kept + 1, list.end());
    std::uint64_t bytes = 0;
    for (const Entry& entry : list) bytes += entry.bytes;
    std::size_t count = list.size();
    for (const Entry& entry : list) {
        // Both limits must hold before stopping: 26 small pictures lose the two oldest, while a
        // kept picture that alone exceeds kMaxBytes is removed too.
        if (count <= kMaxPictures && bytes <= kMaxBytes) break;
        // A failed removal leaves the totals unchanged, so the next older picture goes in its
        // place.
        if (!engine::FileUtils::getInstance().removeFile(directory() + entry.name)) continue;
        engine::logf("orvoad: cached image removed, least recently used: %s", entry.name.c_str());
        --count;
        bytes -= entry.bytes;
    }
}
