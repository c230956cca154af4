#pragma once
#include <string>

namespace engine {
class Node;
}

// The battle's sound settings window (the shared SoundWindow): music and effects switches and, when the
// cross-promotion has two ads ready, those two ads side by side (pressing one reports "BattleScene_" + its
// package and opens its store page).
class BattleSettingWindow {
  public:
    static constexpr const char* kAdScreenPrefix = "BattleScene_";

    static void show(engine::Node* screen);

    // The switches' behaviour, also reached by tests.
    static void toggleBgm();
    static void toggleSe();
    static void openAd(const std::string& package);
};
