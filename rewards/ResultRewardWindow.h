#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "state/DropList.h"

namespace engine {
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace engine

class ResultScene;

// The contents of one reward window of the result screen, built on the window's content layer (screen
// coordinates) in the nine-slice frame. Gold, items and equipment not yet owned are stored while the
// window is built; an owned weapon or armor only by the choice of its swap or keep button. Every closing
// button hands back to ResultScene::closeRewardWindow. The builder lives only while it builds.
class ResultRewardWindow {
  public:
    static constexpr float kWidthShare = 0.8f;
    static constexpr float kMoneyHeight = 0.29f;
    static constexpr float kItemHeight = 0.34f;
    static constexpr float kNewEquipHeight = 0.49f;
    static constexpr float kOwnedEquipHeight = 0.75f;
    static constexpr float kAboveCentre = 130.0f;
    static constexpr float kOwnedAboveCentre = 70.0f;

    ResultRewardWindow(ResultScene* scene, engine::Node* layer);

    void money(const DropList& entry);
    void item(const DropList& entry);
    void newEquip(const DropList& entry, bool weapon);
    void ownedEquip(const DropList& entry, bool weapon);

  private:
    void addFrame(float heightShare, float aboveCentre);
    engine::Label* addTitle(const std::string& text);
    engine::Sprite* addSeparator(float top, const std::string& name);
    engine::Node* addIcon(const engine::Vec2& topLeft, const std::string& picture, int attr,
                          const std::string& name);
    engine::Label* addText(const std::string& text, float size, const std::string& name);
    engine::Label* addWrapped(const std::string& text, float size, float top, const std::string& name);
    engine::Menu* addMenu(const std::string& name);
    void addCloseButton(engine::Menu* menu, bool tutorialMayFollow);

    ResultScene* m_scene;
    engine::Node* m_layer;
    engine::Rect m_frame;
    float m_centreX = 0.0f;
    float m_lineLeft = 0.0f;
    float m_lineWidth = 0.0f;
};
