#pragma once
#include <string>

#include "engine/base/Log.h"

// What reading one copy of a save file found: damage (a value of the wrong kind, a number that does not
// parse, an element that is no record), which makes the whole copy untrustworthy, and values that were
// well formed but outside their range, held to it.
struct LoadFindings {
    std::string file;  // "data.plist", "equip.plist.bak"
    bool damaged = false;
    int held = 0;

    void damage(const std::string& what) {
        engine::logf("%s: %s", file.c_str(), what.c_str());
        damaged = true;
    }
};
