/*
 * Gives the core tests a common fixture and two helpers that make node lifetime and drawing
 * visible. CoreTest resets the director singleton around each test and steps it by hand, so time
 * passes only through stepFrame(). ProbeNode reports its destruction through a caller's flag and,
 * when a scene is visited with a RecordingContext, leaves its name and draw state there.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

// Every core test starts from a fresh director ticking at 30 frames per second.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30.0);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A scene that is already running, so nodes added to it run their timers and actions.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    static void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) director()->stepFrame();
    }
};

// Counts its own destruction and draws its name into a RecordingContext.
class ProbeNode : public engine::Node {
  public:
    // The flag must outlive the node, which writes to it on destruction. The node comes back
    // autoreleased, so a caller that wants to keep it must add it to a parent or hold a RefPtr.
    static ProbeNode* create(const std::string& name, bool* destroyed = nullptr) {
        auto* node = new ProbeNode();
        node->setName(name);
        node->m_destroyed = destroyed;
        node->autorelease();
        return node;
    }
    const char* className() const override { return "ProbeNode"; }
    void draw(engine::DrawContext& context, const engine::AffineTransform& world,
              const engine::DrawState& state) override;

    ProbeNode() = default;

  protected:
    // Protected, so outside code cannot delete a probe directly or put one on the stack.
    ~ProbeNode() override {
        if (m_destroyed != nullptr) *m_destroyed = true;
    }

  private:
    bool* m_destroyed = nullptr;
};

class RecordingContext : public engine::DrawContext {
  public:
    std::vector<std::string> drawn;
    // Filled together with drawn, so both have the same index for a node.
    std::vector<engine::DrawState> states;
    int colorRects = 0;

    void drawColorRect(const engine::AffineTransform&, const engine::Size&, const engine::Color4B&) override {
        ++colorRects;
    }
};

inline void ProbeNode::draw(engine::DrawContext& context, const engine::AffineTransform&,
                            const engine::DrawState& state) {
    // The cast is unchecked: a tree with probes may only be visited with a RecordingContext.
    auto& recording = static_cast<RecordingContext&>(context);
    recording.drawn.push_back(getName());
    recording.states.push_back(state);
}
