/*
 * Shifts the log files of earlier runs up one number, then points the engine's logger at a fresh
 * one. The start checks the folder, rotates, writes the header and only then hands over the path;
 * stopping resets the logger. No state is kept here, as each name is derived again from the data
 * directory.
 */
#include "desktop/RunLog.h"

#include <filesystem>
#include <fstream>

#include "BuildSettings.h"
#include "desktop/DirectoryText.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace desktop {

// An empty dataDir gives "logs/", relative to the current directory.
std::string RunLog::directoryOf(const std::string& dataDir) {
    return DirectoryText::withSlash(dataDir) + "logs/";
}

std::string RunLog::fileOf(const std::string& dataDir, int run) {
    return directoryOf(dataDir) +
           (run == 0 ? std::string("quillmoor.log") : "quillmoor." + std::to_string(run) + ".log");
}

bool RunLog::start(const std::string& dataDir, int keptRuns) {
    std::error_code ec;
    // Rotating removes and renames files: through a linked folder they would be someone else's.
    const std::string folder = directoryOf(dataDir);
    // The closing slash is cut off because a path ending in one would be resolved through the
    // link.
    if (std::filesystem::is_symlink(folder.substr(0, folder.size() - 1), ec)) {
        engine::logWarning("log folder %s is a symbolic link; logging to standard error only",
                           folder.c_str());
        return false;
    }
    std::filesystem::create_directories(directoryOf(dataDir), ec);
    if (ec) {
        engine::logWarning("log folder %s not made (%s); logging to standard error only",
                           directoryOf(dataDir).c_str(), ec.message().c_str());
        return false;
    }
    // Oldest first, so that every file moves one place up without overwriting a newer one.
    std::filesystem::remove(fileOf(dataDir, keptRuns), ec);
    // With keptRuns 4, file 4 is already gone, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and 0
    // becomes 1. Errors here are passed over, so a failed rename does not stop logging.
    for (int run = keptRuns - 1; run >= 0; --run) {
        if (std::filesystem::exists(fileOf(dataDir, run), ec))
            std::filesystem::rename(fileOf(dataDir, run), fileOf(dataDir, run + 1), ec);
    }
    const std::string path = fileOf(dataDir, 0);
    std::filesystem::remove(path, ec);
    // The header's stream is closed before the logger opens the same path.
    if (!writeHeader(path) || !engine::setLogFile(path)) {
        engine::logWarning("log file %s not opened; logging to standard error only", path.c_str());
        return false;
    }
    engine::setLogTimestamps(true);
    return true;
}

bool RunLog::writeHeader(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "quillmoor " << build_settings::kVersion << ", commit " << build_settings::kCommit << ", built "
         << build_settings::kBuildDate << "\n";
    return static_cast<bool>(file);
}

void RunLog::stop() {
    engine::setLogTimestamps(false);
    engine::setLogFile("");
}

}  // namespace desktop
