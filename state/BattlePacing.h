#pragma once

// How long the battle's animations take, in seconds. The battle panels play them and the balance
// simulator counts them as time spent, so both read them here.
struct BattlePacing {
    // The hero's attack: three frames, each held this long.
    static constexpr float kHeroFrameSeconds = 0.2f;
    static constexpr int kHeroAttackFrames = 3;
    // The log's lines scroll up (and the previous turn's fade) over this time.
    static constexpr float kLogScrollSeconds = 0.3f;
    // The monster fades in on arrival and out when killed.
    static constexpr float kMonsterFadeSeconds = 0.5f;

    // A turn waits for the hero's attack and the log's scroll, whichever is longer.
    static constexpr double turnSeconds() {
        const double attack = static_cast<double>(kHeroFrameSeconds) * kHeroAttackFrames;
        const double scroll = kLogScrollSeconds;
        return attack > scroll ? attack : scroll;
    }
    // The monster killed fades out, the next one fades in.
    static constexpr double monsterSwapSeconds() { return 2.0 * kMonsterFadeSeconds; }
};
