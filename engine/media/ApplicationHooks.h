#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Game-specific script commands; the game fills in what it supports. An unset hook makes its command fail.
struct ApplicationHooks {
    // `activity ENTRY`: call the native entry point ENTRY; false when there is no such entry.
    std::function<bool(const std::string& entry)> activity;
    // `calls`: the activity calls made since the last query, one line each (method, signature, arguments).
    std::function<std::vector<std::string>()> calls;
    // `settle`: true while an HTTP transfer is under way or its callback has not yet run.
    std::function<bool()> pending;
};

}  // namespace engine
