#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the journey holds the game to: the figures a player sees moving (gold, level, items, gear, the
// debts, the episodes), as the saved files hold them or as the bot expects them after what the screens
// showed. read() parses the files the game wrote; differences() names every figure that disagrees.
struct SavedState {
    static constexpr int kItemKinds = 7;
    static constexpr int kEpisodes = 11;

    struct Piece {
        int attr = 0;
        int plus = 0;
        bool operator==(const Piece&) const = default;
    };
    // (weapon?, table row) -> the owned copy.
    using Gear = std::map<std::pair<bool, int>, Piece>;

    std::uint64_t money = 0;
    int lv = 1;
    std::array<int, kItemKinds> items{};
    int weapon = 0;
    int armor = 0;
    std::uint64_t repayment = 0;
    std::uint64_t repaymentHard = 0;
    std::array<int, kEpisodes> stories{};
    int tutorial = 0;
    Gear gear;
    // Dungeons cleared in normal and in hard mode (rows with the mark set).
    int clearedNormal = 0;
    int clearedHard = 0;

    // The saved files in dataDir (ending in '/'); nullopt and a reason when one is missing or unreadable.
    static std::optional<SavedState> read(const std::string& dataDir, std::string* problem);

    // "money: saved 120 G, shown 100 G" for every figure the two disagree on; empty when they agree.
    // The dungeon marks and the tutorial step are the game's own bookkeeping and are not compared.
    std::vector<std::string> differences(const SavedState& saved) const;

    int episodesSeen() const;
    const Piece* owned(bool isWeapon, int no) const;
};
