#pragma once
#include <array>
#include <cstdint>
#include <vector>

// What a player can read off the screens between runs, and what they remember of their own play. The bot
// players decide from this alone, never from the tables or the saved state behind the screens.
struct PlayerSnapshot {
    // One owned weapon or armor as the equipment screen shows it.
    struct Gear {
        std::int32_t no = 0;
        std::int32_t attr = 0;
        std::int32_t plus = 0;
        // Attack of a weapon or defence of an armor as the battle counts it: the table value + plus / 9.
        std::int32_t power = 0;
    };
    // What the player has seen of one dungeon in one mode.
    struct DungeonRecord {
        std::int32_t no = 0;
        bool hard = false;
        std::int32_t entries = 0;
        std::int32_t clears = 0;
        // Runs lost or fled.
        std::int32_t defeats = 0;
        // Runs anywhere since the last defeat here; large when there was none.
        std::int32_t runsSinceDefeat = 1 << 20;
        // Gold earned here per second of play, as far as the player has noticed (0 until a run ended).
        double goldPerSecond = 0.0;
    };

    std::uint64_t money = 0;
    // What the debt screen shows as still owed: the normal debt, after it the hard debt.
    std::uint64_t debtLeft = 0;
    bool normalDebtCleared = false;
    bool hardDebtCleared = false;
    std::int32_t level = 1;
    std::int32_t maxHp = 0;
    // Pieces held of item ids 0 to 6 (three herbs, two boosts, two stones) and the shop's prices.
    std::array<std::int32_t, 7> items{};
    std::array<std::int64_t, 7> prices{};
    Gear weapon;
    Gear armor;
    std::vector<Gear> ownedWeapons;
    std::vector<Gear> ownedArmors;
    // Dungeons the selection lists in each mode (cleared + 1, at most all of them).
    std::int32_t listedNormal = 1;
    std::int32_t listedHard = 1;
    std::int32_t dungeonCount = 0;
    std::vector<DungeonRecord> dungeons;
    // The selection's mode toggle (offered once the normal debt is repaid).
    bool hardMode = false;
    bool expBoostRunning = false;
    bool moneyBoostRunning = false;
    // The boost video can be watched (its cool-down is over).
    bool expVideoReady = false;
    bool moneyVideoReady = false;
    // Runs since the player last went to town.
    std::int32_t runsSinceTown = 0;
    bool lostLastRun = false;

    // What a player remembers of a run that ended: every dungeon is a run further from its last defeat, and
    // the one played adds its entry, its outcome and what it paid, mostly the latest runs (a dungeon pays
    // more as the hero grows).
    static void noteRun(std::vector<DungeonRecord>& records, std::int32_t no, bool hard, bool won,
                        std::uint64_t gold, double seconds) {
        for (DungeonRecord& entry : records)
            if (entry.runsSinceDefeat < (1 << 20)) ++entry.runsSinceDefeat;
        DungeonRecord* played = nullptr;
        for (DungeonRecord& entry : records)
            if (entry.no == no && entry.hard == hard) played = &entry;
        if (played == nullptr) {
            records.push_back(DungeonRecord{});
            played = &records.back();
            played->no = no;
            played->hard = hard;
        }
        ++played->entries;
        if (won) {
            ++played->clears;
        } else {
            ++played->defeats;
            played->runsSinceDefeat = 0;
        }
        const double rate = seconds > 0 ? static_cast<double>(gold) / seconds : 0.0;
        played->goldPerSecond =
            played->goldPerSecond == 0.0 ? rate : 0.7 * played->goldPerSecond + 0.3 * rate;
    }

    // The record of a dungeon, or an empty one for a dungeon not met yet.
    DungeonRecord record(std::int32_t no, bool hardRecord) const {
        for (const DungeonRecord& entry : dungeons)
            if (entry.no == no && entry.hard == hardRecord) return entry;
        DungeonRecord fresh;
        fresh.no = no;
        fresh.hard = hardRecord;
        return fresh;
    }
};
