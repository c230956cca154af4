#pragma once
#include <string>

#include "tools/sim/JourneyReport.h"

// The report's pictures: debt repaid and level over play hours (median and 10 to 90 % band), episode
// unlock times, first-entry defeat rate and gold per hour of every dungeon.
class JourneyPlots {
  public:
    explicit JourneyPlots(const JourneyReport& report) : m_report(report) {}
    // Writes repaid.png, level.png, episodes.png, first-entry-defeats.png and gold-per-hour.png.
    bool writeAll(const std::string& directory) const;

  private:
    bool repaid(const std::string& path) const;
    bool level(const std::string& path) const;
    bool episodes(const std::string& path) const;
    bool defeats(const std::string& path) const;
    bool gold(const std::string& path) const;
    double longestHours() const;

    const JourneyReport& m_report;
};
