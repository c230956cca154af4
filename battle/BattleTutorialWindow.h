#pragma once
#include <functional>
#include <string>

#include "kit/GameWindow.h"

// The battle lesson's windows: a window with the guide's text and an OK button that plays the click sound
// and then calls ok (which decides what closes and what opens next).
class BattleTutorialWindow {
  public:
    static constexpr const char* kIntroText =
        "げげげ…さっそくモンスター登場だよ！\n覚悟を決めるしかないか…\n「たたかう」を選択して攻撃しよう！";
    static constexpr const char* kAfterBossText =
        "…ら、ら楽勝だったぜ！！\nやばいと思ったら「にげる」や「アイテム」からHPを回復したりするのも手だから"
        "な。";
    static constexpr const char* kAttributeText =
        "それと俺の装備とモンスターには属性があるんだ。\n火は木に強く、水は火に強い。\n木は水に強いだったっけ"
        "？\n"
        "ダメージが増加したり、減少したりするから図鑑で調べたりすると楽に進めるかもね！";
    static constexpr float kShortShare = 0.28f;
    static constexpr float kTallShare = 0.35f;

    // The window is centred across the screen at centreY (screen space): the battle puts it over its log,
    // so the fighters and the chart the lesson talks about stay in sight.
    static GameWindow show(engine::Node* screen, const std::string& text, float heightShare, float centreY,
                           const std::function<void()>& ok);
};
