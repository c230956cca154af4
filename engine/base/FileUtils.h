#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Where files are found and written. One instance for the process; call only from the game-loop thread.
// Relative names are looked up in the asset search path (first match wins); names starting with '/' are
// used as they are. The writable directory holds everything the game saves.
class FileUtils {
  public:
    static FileUtils& getInstance();

    void setSearchPaths(std::vector<std::string> directories);
    void addSearchPath(const std::string& directory);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // A directory inside the search path whose files stand in for those of the same names: a language's
    // own pictures ("locale/en/"), found before the common ones; where it has no such file, the common one
    // is used. "" (the default) looks nowhere else.
    void setLocalizedDirectory(const std::string& directory);
    const std::string& getLocalizedDirectory() const { return m_localizedDirectory; }

    // Always ends with '/'. Created (with parents) when set, and on first use of the default
    // ($XDG_DATA_HOME/quillmoor/, else ~/.local/share/quillmoor/).
    void setWritablePath(const std::string& directory);
    std::string getWritablePath();

    // The full path of an existing file: absolute names as given, relative ones through the localized
    // directory of the search path, the search path, then the writable directory. "" when the file exists
    // nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file reads through fullPathForFilename(); nullopt when the file is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;

    // A whole-file read of a path used as given that says why it failed: errorCode gets the system's error
    // number (ENOENT when there is no such file, ELOOP for a symbolic link when links are refused), 0 on
    // success. Callers that must tell a passing fault (EIO, EINTR, ENOMEM) from a damaged file use it.
    enum class Links { Follow, Refuse };
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& fullPath, int& errorCode,
                                                      Links links = Links::Follow) const;
    // Consulted before the open and before the first read of readFile(); an error number other than 0
    // fails that step with it, as a failing disk would. Tests use it; null clears.
    enum class ReadStep { Open, Read };
    using ReadFaultHook = std::function<int(const std::string& fullPath, ReadStep step)>;
    void setReadFaultHook(ReadFaultHook hook) { m_readFault = std::move(hook); }

    // Replaces the file at fullPath atomically: a temporary file in the same directory is written and
    // flushed to disk, then renamed over the old one, so a reader sees either the old or the new content.
    // With a backupPath, the file being replaced (if any) is first kept there, also atomically.
    bool writeDataToFile(std::span<const std::uint8_t> data, const std::string& fullPath,
                         const std::string& backupPath = "");
    bool writeStringToFile(const std::string& text, const std::string& fullPath,
                           const std::string& backupPath = "");

    // The two halves of writeDataToFile(), for callers that stage a file first.
    // writeTemporaryFile returns the temporary file's path ("<fullPath>.tmp-XXXXXX"), flushed to disk;
    // commitTemporaryFile renames it over fullPath (keeping the replaced file at backupPath when given) or
    // removes it on failure. A failure is logged, or, when error is given, its system error text is put
    // there instead, for callers that report failures themselves.
    std::optional<std::string> writeTemporaryFile(std::span<const std::uint8_t> data,
                                                  const std::string& fullPath, std::string* error = nullptr);
    // A caller renaming several files whose order a commit record already makes safe passes
    // DirectorySync::Later and calls syncDirectoryOf() once itself.
    enum class DirectorySync { Now, Later };
    bool commitTemporaryFile(const std::string& temporaryPath, const std::string& fullPath,
                             const std::string& backupPath = "", std::string* error = nullptr,
                             DirectorySync sync = DirectorySync::Now);
    // Makes the renames and removals done so far in fullPath's directory durable.
    void syncDirectoryOf(const std::string& fullPath) const;

    // Called between the flushed temporary file and the rename; returning false abandons the write as a
    // crash at that moment would (temporary file left behind, target untouched). Tests use it; null clears.
    using BeforeCommitHook = std::function<bool(const std::string& fullPath)>;
    void setBeforeCommitHook(BeforeCommitHook hook) { m_beforeCommit = std::move(hook); }

    // Told after every directory flush, the point where a write or a save becomes durable on a disk. Where
    // the files live in memory and only a copy lasts (the browser's data directory), the listener brings the
    // copy up to date there. Null clears.
    using FlushListener = std::function<void(const std::string& directory)>;
    void setFlushListener(FlushListener listener) { m_flushListener = std::move(listener); }

    bool removeFile(const std::string& fullPath);
    bool renameFile(const std::string& fromPath, const std::string& toPath);
    bool createDirectory(const std::string& path);
    // The names of the entries of a directory, without "." and ".."; empty when it cannot be read.
    std::vector<std::string> listDirectory(const std::string& directory) const;

  private:
    FileUtils() = default;
    static std::string withTrailingSlash(std::string directory);
    void flushDirectory(const std::string& directory) const;

    std::vector<std::string> m_searchPaths;
    std::string m_localizedDirectory;
    std::string m_writablePath;
    BeforeCommitHook m_beforeCommit;
    FlushListener m_flushListener;
    ReadFaultHook m_readFault;
};

}  // namespace engine
