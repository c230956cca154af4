/*
 * Finds, reads and replaces files for the whole process through POSIX calls. Reads by name are
 * resolved through one lookup, fullPathForFilename(), and then loaded whole, while readFile()
 * opens its path as given. A write has two stages: the data goes to a temporary file beside the
 * target and is flushed, then a rename puts it in place and the directory is flushed so that the
 * rename lasts. The search paths, writable directory and hooks live in the single instance without
 * any locking.
 */
#include "engine/base/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// stat() follows symbolic links, so a link to a regular file counts, while a directory or a
// dangling link does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "/a/b.plist" gives "/a", "/b.plist" gives "/" and a bare "b.plist" gives ".", so the result can
// be opened as a directory in each case.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may accept only part of the data, so the loop goes on from what was taken. On false,
// errno still holds the reason for the caller to read.
bool writeAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside the directory durable; skipped quietly where directories cannot be opened.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

using ReadFault = std::function<int(FileUtils::ReadStep)>;

// Sets errorCode to 0 on success. An empty file is a success too and gives an empty vector, not
// nullopt.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, int& errorCode,
                                                       int openFlags = 0, const ReadFault& fault = nullptr) {
    errorCode = fault ? fault(FileUtils::ReadStep::Open) : 0;
    // An injected error skips the open altogether; errno is consulted below only when the open
    // itself failed.
    const int fd = errorCode != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags);
    if (fd < 0) {
        if (errorCode == 0) errorCode = errno;
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[65536];
    // A fault injected here keeps the loop from running, yet the descriptor is still closed below.
    errorCode = fault ? fault(FileUtils::ReadStep::Read) : 0;
    while (errorCode == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept now, because the close() below may change errno.
            errorCode = errno;
            break;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (errorCode != 0) return std::nullopt;
    return data;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    int ignored = 0;
    return readWholeFile(path, ignored);
}

// Into *error when the caller reports failures itself, else into the log.
void reportFailure(std::string* error, const std::string& what, int code) {
    if (error)
        *error = std::strerror(code);
    else
        logf("%s: %s", what.c_str(), std::strerror(code));
}

// A relative XDG_DATA_HOME is ignored, as is an empty HOME; with neither usable the files go under
// /tmp.
std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quillmoor";
    return "/tmp/quillmoor";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Never deleted, so it can still be used while other statics are being destroyed.
    static FileUtils* instance = new FileUtils();
    return *instance;
}

// An empty name becomes "/", so a caller for whom empty means "none" has to test for that first.
std::string FileUtils::withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

void FileUtils::setSearchPaths(std::vector<std::string> directories) {
    m_searchPaths.clear();
    for (auto& directory : directories) addSearchPath(directory);
}

void FileUtils::addSearchPath(const std::string& directory) {
    m_searchPaths.push_back(withTrailingSlash(directory));
}

void FileUtils::setLocalizedDirectory(const std::string& directory) {
    // Empty has to stay empty: that is how fullPathForFilename() knows to skip the localized pass.
    m_localizedDirectory = directory.empty() ? std::string() : withTrailingSlash(directory);
}

void FileUtils::setWritablePath(const std::string& directory) {
    // The path is kept even when the directory cannot be created; that is only logged, and later
    // writes there report their own failures.
    m_writablePath = withTrailingSlash(directory);
    if (!createDirectory(m_writablePath)) logf("cannot create writable directory %s", m_writablePath.c_str());
}

std::string FileUtils::getWritablePath() {
    if (m_writablePath.empty()) setWritablePath(defaultWritablePath());
    return m_writablePath;
}

// With search path "assets/" and localized directory "locale/en/", "a.png" is tried as
// "assets/locale/en/a.png", "assets/a.png", then in the writable directory, and last relative to
// the working directory.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    if (!m_localizedDirectory.empty()) {
        // The localized pass covers all search directories before the common one starts, so a
        // localized file in the last directory beats a common file in the first.
        for (const auto& directory : m_searchPaths) {
            if (std::string candidate = directory + m_localizedDirectory + filename; isRegularFile(candidate))
                return candidate;
        }
    }
    for (const auto& directory : m_searchPaths) {
        if (std::string candidate = directory + filename; isRegularFile(candidate)) return candidate;
    }
    // This const lookup does not set up the default writable directory; until setWritablePath() or
    // getWritablePath() has run, the step is skipped.
    if (!m_writablePath.empty()) {
        if (std::string candidate = m_writablePath + filename; isRegularFile(candidate)) return candidate;
    }
    return isRegularFile(filename) ? filename : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& fullPath, int& errorCode,
                                                             Links links) const {
    ReadFault fault;
    if (m_readFault) fault = [this, &fullPath](ReadStep step) { return m_readFault(fullPath, step); };
    // O_NOFOLLOW refuses a link only as the last part of the path; linked directories on the way
    // are still followed.
    return readWholeFile(fullPath, errorCode, links == Links::Refuse ? O_NOFOLLOW : 0, fault);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::optional<std::string> FileUtils::writeTemporaryFile(std::span<const std::uint8_t> data,
                                                         const std::string& fullPath, std::string* error) {
    std::string pattern = fullPath + ".tmp-XXXXXX";
    // mkstemp() replaces the X's in place, so from here on pattern is the real path. Being in the
    // target's directory keeps the later rename within one file system.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        const int code = errno;
        reportFailure(error, "cannot create a temporary file for " + fullPath, code);
        return std::nullopt;
    }
    // The data must be on disk before the rename, or a power loss could leave the new name on an
    // incomplete file.
    const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // Saved before fchmod() and close(), either of which may overwrite it. The fchmod() is needed
    // because mkstemp() creates files readable by their owner only.
    const int savedErrno = errno;
    ::fchmod(fd, 0644);
    // close() comes first in the condition so that it runs even after a failed write. Its own
    // failure also counts, and then errno is the right code to report.
    if (::close(fd) != 0 || !ok) {
        const int code = ok ? errno : savedErrno;
        reportFailure(error, "cannot write " + pattern, code);
        ::unlink(pattern.c_str());
        return std::nullopt;
    }
    return pattern;
}

void FileUtils::syncDirectoryOf(const std::string& fullPath) const {
    flushDirectory(directoryOf(fullPath));
}

void FileUtils::flushDirectory(const std::string& directory) const {
    syncDirectory(directory);
    if (m_flushListener) m_flushListener(directory);
}

bool FileUtils::commitTemporaryFile(const std::string& temporaryPath, const std::string& fullPath,
                                    const std::string& backupPath, std::string* error, DirectorySync sync) {
    // A refusal leaves the temporary file behind on purpose, to look like a crash at this point.
    if (m_beforeCommit && !m_beforeCommit(fullPath)) {
        if (error) *error = "write abandoned before its rename";
        return false;
    }
    // A failed backup is logged but does not stop the replacement.
    if (!backupPath.empty() && isRegularFile(fullPath)) {
        // A second name for the old file, swapped in atomically, so the backup is never half-written.
        const std::string staged = backupPath + ".tmp";
        ::unlink(staged.c_str());
        // A hard link needs no copying and leaves fullPath in place throughout. Where linking
        // fails, the old content is copied to a temporary file instead.
        bool kept = ::link(fullPath.c_str(), staged.c_str()) == 0;
        if (!kept) {
            if (auto old = readWholeFile(fullPath)) {
                if (auto copy = writeTemporaryFile(*old, backupPath)) {
                    kept = ::rename(copy->c_str(), staged.c_str()) == 0;
                    if (!kept) ::unlink(copy->c_str());
                }
            }
        }
        if (!kept || ::rename(staged.c_str(), backupPath.c_str()) != 0) {
            logf("cannot keep a backup of %s", fullPath.c_str());
            ::unlink(staged.c_str());
        }
    }
    if (::rename(temporaryPath.c_str(), fullPath.c_str()) != 0) {
        // Taken before the message is built, since allocating strings may change errno.
        const int code = errno;
        reportFailure(error, "cannot replace " + fullPath, code);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // With Later the rename is done but not yet durable, and the flush listener is not told until
    // the caller runs syncDirectoryOf().
    if (sync == DirectorySync::Now) flushDirectory(directoryOf(fullPath));
    return true;
}

bool FileUtils::writeDataToFile(std::span<const std::uint8_t> data, const std::string& fullPath,
                                const std::string& backupPath) {
    const auto temporary = writeTemporaryFile(data, fullPath);
    return temporary && commitTemporaryFile(*temporary, fullPath, backupPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath,
                                  const std::string& backupPath) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeDataToFile(std::span<const std::uint8_t>(bytes, text.size()), fullPath, backupPath);
}

// The directory is not flushed here; a caller that needs the removal to last calls
// syncDirectoryOf().
bool FileUtils::removeFile(const std::string& fullPath) {
    return ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& fromPath, const std::string& toPath) {
    if (::rename(fromPath.c_str(), toPath.c_str()) != 0) return false;
    flushDirectory(directoryOf(toPath));
    return true;
}

// Names come in the order readdir() gives them, unsorted, and include subdirectories and hidden
// files.
std::vector<std::string> FileUtils::listDirectory(const std::string& directory) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Makes each parent in turn: "/a/b" tries "/a", then "/a/b". The empty piece before a leading
// slash is skipped.
bool FileUtils::createDirectory(const std::string& path) {
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    struct stat info {};
    // EEXIST was accepted above even for a plain file, so this check decides whether path really
    // is a directory. It also makes an empty path fail.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace engine
