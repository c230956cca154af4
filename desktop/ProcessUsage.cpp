/*
 * Takes a fresh sample of the process's own counters by parsing two /proc files, keeping nothing
 * between calls. Without a resident size there is no sample at all, while a missing write count
 * only leaves that field empty.
 */
#include "desktop/ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace desktop {
namespace {

// statm's second field is the resident set in pages.
std::optional<std::uint64_t> residentKb() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t sizePages = 0;
    std::uint64_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return std::nullopt;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return std::nullopt;
    // Pages times page size gives bytes: 2560 pages of 4096 bytes come to 10240 KB.
    return residentPages * static_cast<std::uint64_t>(pageSize) / 1024;
}

// Kernels without I/O accounting have no /proc/self/io.
std::optional<std::uint64_t> writeCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "syscw:") return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProcessUsage::Sample> ProcessUsage::now() {
    const std::optional<std::uint64_t> resident = residentKb();
    if (!resident) return std::nullopt;
    return Sample{*resident, writeCalls()};
}

}  // namespace desktop
