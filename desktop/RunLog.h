#pragma once
#include <string>

namespace desktop {

// The log of each run as a file in the data directory ("logs/quillmoor.log"), the previous runs' kept
// beside it as "quillmoor.1.log" (the last run) up to "quillmoor.<kept>.log"; older ones are removed.
// A player's report can then carry the log of the run that went wrong, even after a restart.
class RunLog {
  public:
    static constexpr int kKeptRuns = 4;

    // Rotates the earlier runs' files and sends the log to a fresh file, which starts with the version
    // line ("quillmoor 1.0.0, commit 1a2b3c4d5e6f, built 2027-01-02") and stamps every line with its time
    // of day; false (with a log line) when the folder or the file cannot be made, and the log goes on to
    // standard error only.
    static bool start(const std::string& dataDir, int keptRuns = kKeptRuns);
    // Closes the file (the end of a run, or a test).
    static void stop();
    static std::string directoryOf(const std::string& dataDir);
    static std::string fileOf(const std::string& dataDir, int run);

  private:
    static bool writeHeader(const std::string& path);
};

}  // namespace desktop
