#pragma once

// How long the screens take, in seconds of play: the battle's own animation times, and a stated time
// for every choice a player makes on a menu.
struct PlayPacing {
    // A turn waits for the hero's three-frame attack and the log's scroll, whichever is longer.
    double turn = 0.0;
    // The monster killed fades out, the next one fades in.
    double monsterSwap = 0.0;
    // The player's tap on the attack button in a dungeon not cleared yet (auto mode holds it elsewhere).
    double tap = 0.25;
    // One choice on a menu or window: a dungeon, a herb, a box, an OK.
    double think = 1.5;
    // A change of screen (the router's fade and the new screen's set-up).
    double screenChange = 1.0;
    // A boost video, watched to the end.
    double video = 30.0;
    // One line of a story episode read before the touch that turns it.
    double readLine = 2.0;

    // The screens' own timings with the stated think times.
    static PlayPacing ofTheScreens();
};
