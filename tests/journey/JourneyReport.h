#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// What the journey did, for the closing report: when each milestone came in game hours, the battles and
// their outcomes, and the gold by where it came from and where it went.
class JourneyReport {
  public:
    struct Milestone {
        std::string name;
        double gameHours = 0.0;
        int level = 0;
        std::string screenshot;
    };
    // The simulator's expectation for a milestone: the game hours a player like the bot reaches it in.
    struct Band {
        std::string milestone;
        double lowHours = 0.0;
        double highHours = 0.0;
    };

    void addMilestone(Milestone milestone) { m_milestones.push_back(std::move(milestone)); }
    const std::vector<Milestone>& milestones() const { return m_milestones; }

    int battles = 0;
    int cleared = 0;
    int defeats = 0;
    int escapes = 0;
    int boxesOpened = 0;
    int episodesWatched = 0;
    std::uint64_t goldFromMonsters = 0;
    std::uint64_t goldFromBoxes = 0;
    std::uint64_t spentOnItems = 0;
    std::uint64_t spentOnEnhancement = 0;
    std::uint64_t repaid = 0;
    int itemsDrunk = 0;
    int enhancements = 0;
    int videosWatched = 0;
    int boostsUsed = 0;

    // Prints the report, each milestone beside its band when there is one; answers how many milestones
    // fell outside their band.
    int print(std::ostream& out, double gameHours, double machineSeconds,
              const std::vector<Band>& bands) const;

  private:
    std::vector<Milestone> m_milestones;
};
