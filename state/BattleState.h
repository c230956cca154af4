#pragma once

// The battle's turn state; BattleScene names it BattleScene::BattleState. Clear and Lose are final.
enum class BattleState { Wait = 0, Busy = 1, Clear = 2, Lose = 3 };

// Whether the current monster is the boss; BattleScene names it BattleScene::BossBattle.
enum class BossBattle { Normal = 0, Boss = 1 };
