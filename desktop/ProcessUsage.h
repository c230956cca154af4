#pragma once
#include <cstdint>
#include <optional>

namespace desktop {

// What the kernel counts for this process: resident memory, and the write calls it has made (files, the
// log, pipes alike). Read from /proc; a system without it answers nothing.
class ProcessUsage {
  public:
    struct Sample {
        std::uint64_t residentKb = 0;
        std::optional<std::uint64_t> writeCalls;
    };

    static std::optional<Sample> now();
};

}  // namespace desktop
