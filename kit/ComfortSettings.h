#pragma once

// The player's comfort choices, kept in the settings store beside the sound switches. Each one is off
// until the player turns it on, so a new game looks and plays as it always did:
// - the battle speed ("battleSpeedKey"): 1 or 2; the battle's animations and timers run that much faster,
//   its rules and random draws are the same;
// - several enhancements in one press ("enhanceManyKey", 1 for on);
// - the bar of the debt repaid towards the next episode on the debt screen ("debtBarKey", 1 for on).
class ComfortSettings {
  public:
    static constexpr const char* kBattleSpeedKey = "battleSpeedKey";
    static constexpr const char* kEnhanceManyKey = "enhanceManyKey";
    static constexpr const char* kDebtBarKey = "debtBarKey";
    static constexpr int kNormalSpeed = 1;
    static constexpr int kFastSpeed = 2;

    // 1 or 2; any other stored value reads as 1.
    static int battleSpeed();
    // Stores and flushes 1 or 2; any other value is refused with a log line.
    static void setBattleSpeed(int speed);
    static bool enhanceMany();
    static void setEnhanceMany(bool on);
    static bool debtBar();
    static void setDebtBar(bool on);
};
