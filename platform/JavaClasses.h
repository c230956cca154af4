#pragma once
#include "BuildSettings.h"

namespace platform {

// Class paths of the Java side that the bridge's static methods belong to.
struct JavaClasses {
    // The application's activity (a build setting).
    static constexpr const char* kActivity = build_settings::kActivityClass;
    // The i-mobile kit's Java module, asked for the device density.
    static constexpr const char* kImobileModule = "org/quillmoor/game/ImobileModule";
};

}  // namespace platform
