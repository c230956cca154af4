#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// What every fuzz entry point shares. Each entry point is run by libFuzzer (scripts/fuzz) and, with the
// normal compiler, by the corpus replay of the test run, so a failed check must stop the process in both:
// it aborts, which libFuzzer records as a crash with its input. (scripts/fuzz closes the programs' own
// output, the readers' log lines included; run a finding through fuzz_replay_<name> to read the failed
// check.)
namespace fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::span<const std::uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The pieces of input between separators; one piece when there is none.
inline std::vector<std::string> split(std::string_view input, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = input.find(separator); at != std::string_view::npos;
         at = input.find(separator, from)) {
        pieces.emplace_back(input.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.emplace_back(input.substr(from));
    return pieces;
}

// A private directory for the process, in memory when the machine offers /dev/shm (every save is flushed,
// and flushing to a disk would be most of a run's time). Removed at exit.
inline const std::string& scratchDirectory() {
    // Never destroyed: the exit handler that removes the directory runs after static destructors would have.
    static const std::string* const directory = [] {
        std::error_code ignored;
        std::string parent =
            std::filesystem::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK) == 0
                ? "/dev/shm"
                : std::filesystem::temp_directory_path().string();
        std::string pattern = parent + "/quillmoor-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) fail("no scratch directory");
        std::atexit([] {
            std::error_code leftOver;
            std::filesystem::remove_all(scratchDirectory(), leftOver);
        });
        return new std::string(pattern + "/");
    }();
    return *directory;
}

// Empties the scratch directory, so each input starts from nothing.
inline void clearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDirectory(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
