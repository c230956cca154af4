#pragma once

// The tags (and z-orders) that mean the same on every screen, so that any screen, window or native entry
// point can find these nodes again.
struct SharedTags {
    // The story player, added over a screen; the episode is over once no child carries this tag.
    static constexpr int kStoryPlayer = 193;
    // The open window's ModalLayer.
    static constexpr int kWindow = 205;
    // The exit confirmation's CloseLayer.
    static constexpr int kCloseLayer = 206;
    // Action tags: the hero's attack animation; a monster's fade-in in battle and a treasure box's opening.
    static constexpr int kHeroAttackAction = 10000;
    static constexpr int kAppearAction = 10001;
    // The message that progress cannot be saved, on the running scene above every screen and its windows.
    static constexpr int kSaveFailureNotice = 207;
};
