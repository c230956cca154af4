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

    // One dungeon run, in the columns of the simulator's "runs.csv" so the two can be read side by side.
    struct Run {
        double hours = 0.0;
        int dungeon = 0;
        bool hard = false;
        bool cleared = false;
        bool fled = false;
        int levelBefore = 1;
        int kills = 0;
        std::uint64_t gold = 0;
        double seconds = 0.0;
    };
    void addRun(const Run& run) { m_runs.push_back(run); }
    const std::vector<Run>& runs() const { return m_runs; }
    // "hours,dungeon,hard,cleared,fled,level,kills,gold,seconds", one line a run; false when not written.
    bool writeRuns(const std::string& path) const;
    // "player,milestone,hours,level" as the simulator writes it (this bot is player 0).
    bool writeMilestones(const std::string& path) const;

    void addMilestone(Milestone milestone) { m_milestones.push_back(std::move(milestone)); }
    const std::vector<Milestone>& milestones() const { return m_milestones; }

    int battles = 0;
    int cleared = 0;
    int defeats = 0;
    int escapes = 0;
    int boxesOpened = 0;
    int episodesWatched = 0;
    int lessonsRead = 0;
    std::uint64_t goldFromMonsters = 0;
    std::uint64_t goldFromBoxes = 0;
    std::uint64_t spentOnItems = 0;
    std::uint64_t spentOnEnhancement = 0;
    std::uint64_t repaid = 0;
    int itemsDrunk = 0;
    // Seconds of play spent on the stated pauses for choices (included in the game time).
    double thinkSeconds = 0.0;
    int enhancements = 0;
    int videosWatched = 0;
    int boostsUsed = 0;

    // Prints the report, each milestone beside its band when there is one; answers how many milestones
    // fell outside their band.
    int print(std::ostream& out, double gameHours, double machineSeconds,
              const std::vector<Band>& bands) const;

  private:
    std::vector<Milestone> m_milestones;
    std::vector<Run> m_runs;
};
