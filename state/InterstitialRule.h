#pragma once

// When the full-screen advertisement is due. Never during the tutorial; otherwise on the 3rd, 11th, 19th ...
// visit of the title, and on the 3rd, 13th, 23rd ... return to the title after a lost battle. The counters
// are saved with the rest of the state.
class InterstitialRule {
  public:
    // Counts one title visit; true when this visit shows the advertisement.
    static bool countTitleVisit();
    // Counts the return after a lost run and forgets the loss; false (and nothing counted) after a run that
    // was not lost.
    static bool countLoss();

    static constexpr int kVisitPeriod = 8;
    static constexpr int kLossPeriod = 10;
    static constexpr int kDueAt = 3;
};
