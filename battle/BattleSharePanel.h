#pragma once
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Menu;
}

// The share buttons every screen with sharing uses: Twitter ("TwBtn"), Facebook ("FbBtn", in the middle)
// and LINE ("LineBtn") in a row, 15 points apart. They play no click, and the window they sit in stays open.
class BattleSharePanel {
  public:
    static constexpr float kGap = 15.0f;
    static constexpr const char* kShareText =
        "借金総額1億G!?超ダメ勇者を完済に導け!!【無料アプリ】クイルモア#DQN #RPG ";

    // Adds the row to menu, the Facebook button centred on centre (menu coordinates).
    static void addTo(engine::Menu* menu, const engine::Vec2& centre);
    // Moves the row added by addTo.
    static void moveTo(engine::Menu* menu, const engine::Vec2& centre);

    // The share text followed by the game's web page.
    static std::string shareText();
    // The full path of the shipped share picture "sns/sns.png".
    static std::string getSnsFileName();
    static void shareOnTwitter();
    static void shareOnFacebook();
    static void shareOnLine();
};
