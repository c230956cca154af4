#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "kit/GameWindow.h"
#include "state/BoxReward.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class ResultScene;

// One reward window of the result screen, opened on the screen's layer in screen coordinates (named
// "GetItemWindow") and growing in about the screen's centre. The reward is stored already (BoxReward):
// the window shows it, and only the swap button of an owned weapon or armor changes it again. Attack and
// defence read as the battle counts them. Every closing button hands back to
// ResultScene::closeRewardWindow. The builder lives only while it builds.
class ResultRewardWindow {
  public:
    static constexpr float kMoneyHeight = 0.29f;
    static constexpr float kItemHeight = 0.34f;
    static constexpr float kNewEquipHeight = 0.49f;
    static constexpr float kOwnedEquipHeight = 0.75f;
    static constexpr float kOwnedAboveCentre = 70.0f;

    // The window opens on layer; its buttons report to scene.
    ResultRewardWindow(ResultScene* scene, engine::Node* layer);

    // The window of reward's kind: gold, items, a new piece of gear or one already owned.
    void show(const BoxReward& reward);

  private:
    void money(const BoxReward& reward);
    void item(const BoxReward& reward);
    void newGear(const BoxReward& reward);
    void ownedGear(const BoxReward& reward);
    // Opens the window heightShare of the window high, aboveCentre over the visible centre, with its title.
    void open(float heightShare, float aboveCentre, const std::string& title);
    engine::Sprite* addSeparator(float top, const std::string& name);
    // The reward's icon under the title's line.
    engine::Node* addRewardIcon(const std::string& picture, int attr);
    engine::Node* addIcon(const engine::Vec2& topLeft, const std::string& picture, int attr,
                          const std::string& name);
    engine::Label* addText(const std::string& text, float size, const std::string& name);
    engine::Label* addWrapped(const std::string& text, float size, float top, const std::string& name);
    void addCloseButton();
    // Where the lines right of an icon end.
    float textRight() const;
    void fit();

    ResultScene* m_scene;
    engine::Node* m_layer;
    GameWindow m_window;
    engine::Rect m_frame;
    float m_centreX = 0.0f;
    float m_lineLeft = 0.0f;
    float m_lineWidth = 0.0f;
    float m_lineBottom = 0.0f;
};
