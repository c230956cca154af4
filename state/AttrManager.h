#pragma once
#include <string>

// The four attributes (0 none, 1 fire, 2 water, 3 wood) and how they multiply damage.
class AttrManager {
  public:
    static constexpr int kAttrNum = 4;
    static const char* const ATTR_NAME[kAttrNum];
    static const char* const ATTR_FILENAME[kAttrNum];

    // Fire beats wood, wood beats water, water beats fire (1.5 one way, 0.5 the other). An attribute
    // outside 0 to 3 is logged and neither gains nor loses (1.0).
    static double attrMag(int attacker, int defender);
    // "" (logged) for an id outside 0 to 3.
    static std::string getAttrName(int id);
    static std::string getAttrFileName(int id);
};
