#pragma once
#include <string>
#include <vector>

#include "platform/JniValue.h"

namespace platform {

// One static-method call that reached the activity.
struct ActivityCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JniValue> args;

    // "method signature arg arg ..." with strings quoted, as the `calls` script command prints it.
    std::string toLine() const;
};

}  // namespace platform
