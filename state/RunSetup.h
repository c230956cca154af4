#pragma once
#include <cstdint>

// How a dungeon run starts: the rule every way into a battle shares (the dungeon selection's icons, the
// tutorial's battle, a developer's start at the battle). The run takes the boosts running at that moment.
class RunSetup {
  public:
    // A run of dungeon in the run's current mode. The dungeon becomes the saved previous one, and the save is
    // written before the battle starts, so the dungeon selection offers it again after any ending.
    static void enterDungeon(std::int32_t dungeon);
    // A run of the saved previous dungeon in the mode it was played in; nothing new to save.
    static void enterPreviousDungeon();

  private:
    static void takeBoosts();
};
