/*
 * Runs the crash trials: each forks a saver, kills it after a delay, then loads what it left on
 * disk in this process and judges it. The saver reports through a pipe which save it found and
 * which ones it finished, and those numbers bound what the load may return. The last loaded number
 * carries over from trial to trial, so the runs form one chain over a single save directory. A
 * long first kill sets the range of the random delays.
 */
#include "CrashDriver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "Generation.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "state/DataManager.h"
#include "state/SaveTransaction.h"

namespace {

using Clock = std::chrono::steady_clock;

void capture(std::string_view line, void* log) {
    static_cast<std::vector<std::string>*>(log)->emplace_back(line);
}

bool contains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

std::string makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-crash-XXXXXX").string();
    // mkdtemp fills in the pattern in place. On failure the result is empty, which run() tests
    // before any trial.
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

// Every "saved N" line the saver wrote before it died, and its "ready N" line.
void readReport(int fd, std::int64_t& started, std::int64_t& finished, long& saves) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            // A read interrupted by a signal is repeated; any other error ends the report with
            // what has arrived.
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream lines(text);
    std::string word;
    std::int64_t value = 0;
    // For example "ready 5", "saved 6", "saved 7" give started 5, finished 7 and two more saves.
    // Without such lines both numbers stay at -1.
    while (lines >> word >> value) {
        if (word == "ready") started = value;
        if (word == "saved") {
            finished = value;
            ++saves;
        }
    }
}

}  // namespace

CrashDriver::CrashDriver(std::string program, std::uint32_t seed)
    : m_program(std::move(program)), m_seed(seed), m_random(seed), m_root(makeRoot()) {
    m_saveDirectory = m_root + "save/";
    m_blankDirectory = m_root + "blank/";
    std::filesystem::create_directories(m_saveDirectory);
    std::filesystem::create_directories(m_blankDirectory);
    // The state library logs every load and save to standard error: thousands of lines kept in a file.
    m_driverLog = ::open((m_root + "driver.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A copy of the original standard error, which the destructor puts back.
    m_savedStderr = ::dup(2);
    ::dup2(m_driverLog, 2);
    engine::setLogSink(&capture, &m_log);
    engine::FileUtils::getInstance().setWritablePath(m_saveDirectory);
}

CrashDriver::~CrashDriver() {
    // The sink points at m_log, so it is detached before the members are destroyed.
    engine::setLogSink(nullptr, nullptr);
    ::dup2(m_savedStderr, 2);
    ::close(m_savedStderr);
    ::close(m_driverLog);
    // After a failure the directory stays, so the files that failed can be examined.
    if (m_failures == 0) std::filesystem::remove_all(m_root);
}

CrashDriver::Run CrashDriver::spawnAndKill(double delayMicros) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    // In the child, standard output becomes the pipe and standard error is discarded. It then
    // executes this same binary through /proc/self/exe, so m_program serves only as argv[0]. If
    // that fails, _exit leaves without running the parent's exit handlers or flushing its copied
    // buffers.
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        ::close(pipeFds[0]);
        const char* argv[] = {m_program.c_str(), "--saver", m_saveDirectory.c_str(), m_blankDirectory.c_str(),
                              nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The delay counts from the fork, so it covers the saver's start-up too. The parent's write
    // end is already closed; otherwise reading the report would never reach end of file.
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delayMicros));
    ::kill(pid, SIGKILL);
    // Waiting before reading cannot deadlock: the child has been killed, even if it was blocked on
    // a full pipe, and what it wrote stays readable.
    int status = 0;
    ::waitpid(pid, &status, 0);
    Run run;
    readReport(pipeFds[0], run.started, run.finished, m_savesFinished);
    ::close(pipeFds[0]);
    // Exiting without a signal means the saver stopped before the kill, for instance with 127 when
    // exec failed. The trial number is not known here, so -1 is reported.
    if (!WIFSIGNALED(status)) fail(-1, "the saver ended by itself (status " + std::to_string(status) + ")");
    return run;
}

// Kills land anywhere from the saver's start-up to a few saves in: its own start-up and load (which may
// be finishing the previous run's save) as often as the saves themselves. The first kill, late, measures
// how long a save takes; it is checked like every other.
void CrashDriver::calibrate() {
    const auto start = Clock::now();
    const Run run = spawnAndKill(300000);
    const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    // At least 1, so a run that finished no save does not divide by zero.
    const double saves = static_cast<double>(std::max<std::int64_t>(run.finished - run.started, 1));
    // The range is about twenty saves long, between 2 and 100 ms. For example, 100 saves in 300 ms
    // make 3 ms each and a range of 60 ms.
    m_maxDelayMicros = std::clamp(elapsed / saves * 20, 2000.0, 100000.0);
    check(0, run);
}

void CrashDriver::fail(int trial, const std::string& problem) {
    ++m_failures;
    std::printf("trial %d: %s\n", trial, problem.c_str());
}

bool CrashDriver::check(int trial, const Run& run) {
    // The log is searched below, so it may hold only the lines of this load.
    m_log.clear();
    DataManager::resetInstance();
    // Loading comes before the files are read, because it may complete or undo an interrupted save
    // and so change them.
    DataManager::getInstance()->load();
    const int failuresBefore = m_failures;

    std::string problem;
    const auto loaded = Generation::read(m_saveDirectory, "", problem);
    if (!problem.empty()) fail(trial, problem);
    // No files at all and no problem count as save 0, the state before the first save.
    const std::int64_t generation = loaded.value_or(0);
    // A saver killed before finishing anything reports -1, and then the previous trial's result is
    // the lower bound. With 40 loaded before and 43 finished, only 43 and 44 pass: 44 may have
    // been in flight at the kill.
    const std::int64_t lastFinished = std::max(m_lastLoaded, run.finished);
    if (generation < lastFinished)
        fail(trial, "loaded save " + std::to_string(generation) + ", older than the finished save " +
                        std::to_string(lastFinished));
    if (generation > lastFinished + 1)
        fail(trial, "loaded save " + std::to_string(generation) + ", never started after " +
                        std::to_string(lastFinished));
    if (DataManager::getInstance()->getMoney() != static_cast<std::uint64_t>(generation))
        fail(trial, "the loaded state is not the save on disk");
    // Save 1 has no earlier save to back up. From save 2 on the backups must hold exactly the one
    // before, and an empty result also compares unequal.
    if (generation >= 2) {
        const auto backup = Generation::read(m_saveDirectory, ".bak", problem);
        if (backup != generation - 1)
            fail(trial, "backups: " +
                            (problem.empty() ? "of save " + std::to_string(backup.value_or(-1)) : problem) +
                            ", not of save " + std::to_string(generation - 1));
    }
    for (const std::string& name : engine::FileUtils::getInstance().listDirectory(m_saveDirectory))
        if (name.find(".tmp") != std::string::npos || name == SaveTransaction::kRecordName)
            fail(trial, name + " left after the start-up");
    // Counts as a failure even when the state is consistent, since a kill must never damage a
    // file.
    if (contains(m_log, "unreadable") || contains(m_log, "from its backup"))
        fail(trial, "a file was damaged: the load fell back to a backup");

    // From here on only statistics are kept; they do not affect the verdict.
    if (run.started < 0) ++m_killedDuringStartUp;
    if (run.finished < 0 && run.started >= 0) ++m_killedBeforeFirstSave;
    if (generation == lastFinished) ++m_loadedLastFinished;
    if (generation == lastFinished + 1) ++m_loadedInFlight;
    if (contains(m_log, "finished a save that was interrupted")) ++m_finishedByLoad;
    if (contains(m_log, "temporary files of interrupted saves")) ++m_loadsRemovingLeftovers;
    if (contains(m_log, "the previous save is kept")) ++m_undone;
    // Updated after a failure too, so the next trial is measured from what is really on disk.
    m_lastLoaded = generation;
    return m_failures == failuresBefore;
}

int CrashDriver::run(int trials) {
    if (m_root.empty()) {
        std::printf("cannot create a temporary directory\n");
        return 1;
    }
    const auto start = Clock::now();
    calibrate();
    // Needs calibrate() to have run, as that sets the upper limit.
    std::uniform_real_distribution<double> delay(0, m_maxDelayMicros);
    // Starts at 1 because the calibration was trial 0 and counts towards the total.
    for (int trial = 1; trial < trials; ++trial) {
        const Run run = spawnAndKill(delay(m_random));
        // Gives up once a failing trial brings the total to ten or more.
        if (!check(trial, run) && m_failures >= 10) break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "crash harness: %d trials (seed %u, kills within %.1f ms of the start) in %.1f s; %ld saves "
        "finished, "
        "last save %lld\n"
        "  loaded the last finished save: %d; loaded the save in flight at the kill: %d (finished by the "
        "load: "
        "%d)\n"
        "  killed during its start-up: %d; before its first save finished: %d; start-ups that removed "
        "temporary files: %d; saves undone: %d\n"
        "  failures: %d%s%s\n",
        trials, m_seed, m_maxDelayMicros / 1000, seconds, m_savesFinished,
        static_cast<long long>(m_lastLoaded), m_loadedLastFinished, m_loadedInFlight, m_finishedByLoad,
        m_killedDuringStartUp, m_killedBeforeFirstSave, m_loadsRemovingLeftovers, m_undone, m_failures,
        m_failures ? "; files kept in " : "", m_failures ? m_root.c_str() : "");
    return m_failures == 0 ? 0 : 1;
}
