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

    // Under the address sanitizer freed memory is held back in quarantine, so resident memory grows for
    // reasons of its own; LeakSanitizer checks for leaks there instead.
    static constexpr bool kResidentMemoryIsTheProgramsOwn =
#if defined(__SANITIZE_ADDRESS__)
        false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        false;
#else
        true;
#endif
#else
        true;
#endif
};

}  // namespace desktop
