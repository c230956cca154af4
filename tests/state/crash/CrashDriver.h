#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Starts the saver (this program with --saver), kills it with SIGKILL at a random moment, then loads the
// save as the next start-up would and checks it: the four files are of one save, none older than the
// last save the saver finished, no temporary file left, the backups of one save too.
class CrashDriver {
  public:
    CrashDriver(std::string program, std::uint32_t seed);
    ~CrashDriver();
    CrashDriver(const CrashDriver&) = delete;
    CrashDriver& operator=(const CrashDriver&) = delete;

    // 0 when every trial passed; the figures go to standard output.
    int run(int trials);

  private:
    struct Run {
        std::int64_t started = -1;   // the generation its load found; -1 before it got that far
        std::int64_t finished = -1;  // the last generation it saved; -1 for none
    };

    void calibrate();
    Run spawnAndKill(double delayMicros);
    bool check(int trial, const Run& run);
    void fail(int trial, const std::string& problem);

    std::string m_program;
    std::uint32_t m_seed;
    std::mt19937 m_random;
    std::string m_root;
    std::string m_saveDirectory;
    std::string m_blankDirectory;
    int m_driverLog = -1;
    int m_savedStderr = -1;
    double m_maxDelayMicros = 0;
    std::int64_t m_lastLoaded = 0;
    std::vector<std::string> m_log;

    int m_failures = 0;
    long m_savesFinished = 0;
    int m_killedDuringStartUp = 0;
    int m_killedBeforeFirstSave = 0;
    int m_loadedLastFinished = 0;
    int m_loadedInFlight = 0;
    int m_finishedByLoad = 0;
    int m_loadsRemovingLeftovers = 0;
    int m_undone = 0;
};
