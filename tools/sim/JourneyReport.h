#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/DungeonClimax.h"
#include "tools/sim/JourneyRecord.h"

// What many journeys add up to: the milestone table, the curves' bands, each dungeon's first-entry
// defeat rate and gold per hour, and their checks against the design's bands.
class JourneyReport {
  public:
    // The 10th, 50th and 90th percentiles of one quantity over the players who reached it.
    struct Band {
        double low = 0.0;
        double median = 0.0;
        double high = 0.0;
        int reached = 0;
    };
    struct Milestone {
        std::string name;
        Band hours;
    };
    // A curve over play hours, one band per grid point.
    struct Curve {
        std::vector<double> hours;
        std::vector<Band> values;
    };
    struct DungeonFigures {
        std::int32_t dungeon = 0;
        bool hard = false;
        int firstEntries = 0;
        int firstEntryDefeats = 0;
        double goldPerHour = 0.0;
        double expPerHour = 0.0;
        int runs = 0;
        int runsLost = 0;
        // The runs of it 99 players in 100 needed for their first clear (a player who never cleared it
        // counts one more than they played).
        double triesForMostPlayers = 0.0;
        double runsLostShare() const { return runs > 0 ? static_cast<double>(runsLost) / runs : 0.0; }
        double firstEntryDefeatRate() const {
            return firstEntries > 0 ? static_cast<double>(firstEntryDefeats) / firstEntries : 0.0;
        }
    };

    explicit JourneyReport(std::vector<JourneyRecord> journeys);

    const std::vector<JourneyRecord>& journeys() const { return m_journeys; }
    std::vector<Milestone> milestones() const;
    // Repaid debt (normal and hard together) and level, sampled every quarter hour.
    Curve repaidCurve() const;
    Curve levelCurve() const;
    std::vector<DungeonFigures> dungeons() const;
    // The hours from the normal debt cleared to the hard debt cleared.
    Band hardJourneyHours() const;

    // A band missed: the target it belongs to ("debt-hours", "boss-toughness", ...) and what happened.
    struct Miss {
        std::string target;
        std::string text;
    };
    // Every target a band belongs to, in the order they are checked.
    static const std::vector<std::string>& designTargets();
    // One line per band the journeys (and, for the bosses, the tables) miss; empty when the tuning holds.
    std::vector<Miss> designMisses(const std::vector<DungeonClimax::Figures>& climax) const;
    // For the median player, the longest stretch of play without anything new.
    Band longestStretchWithoutNews() const;

    std::string milestoneMarkdown() const;
    std::string dungeonMarkdown() const;
    // Every run of every player, one row each.
    std::string runsCsv() const;
    // Every sample of every player.
    std::string samplesCsv() const;
    // "player,milestone,hours,level": each player's episodes and debts as they came, in the names and
    // columns the journey bot writes too, so one check reads both.
    std::string milestonesCsv() const;

    static Band bandOf(std::vector<double> values, int players);

  private:
    Curve curveOf(double (*value)(const JourneyRecord::Sample&)) const;

    std::vector<JourneyRecord> m_journeys;
};
