#pragma once
#include <string>
#include <variant>

namespace platform {

// An argument or result crossing the activity bridge, as JNI would carry it: nothing (void), a
// boolean (Z), an int (I), a float (F) or a Java string (Ljava/lang/String;).
using JniValue = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace platform
