// One frame of a busy scene: 2,000 nodes with a per-frame update, a running action and a timer each.
#include <benchmark/benchmark.h>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The product with the next constant is also the item count reported by the frame benchmarks.
constexpr int kLayers = 40;
constexpr int kNodesPerLayer = 50;  // 2,000 in all

// A node whose update does next to nothing, so the measured time is mainly the engine's dispatch.
class Ticker : public Node {
  public:
    static Ticker* create() { return createAndInit<Ticker>(); }
    void update(float dt) override { m_elapsed += dt; }

  private:
    float m_elapsed = 0;
};

// Adds no drawing of its own; visits only need some DrawContext to pass down the tree.
class NullContext : public DrawContext {};

// Starts from a reset director, so nothing from the previous benchmark is still running. The
// listeners are optional because only the tap benchmark needs them.
Scene* buildScene(bool withListeners) {
    Director* director = Director::getInstance();
    director->reset();
    director->setAnimationInterval(1.0 / 30.0);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // Static so that the timer lambdas can use it without a capture and still find it after this
    // function has returned.
    static int ticks = 0;
    for (int layerIndex = 0; layerIndex < kLayers; ++layerIndex) {
        Layer* layer = Layer::create();
        // The z orders cycle, 0 to 2 for layers and 0 to 4 for nodes, so insertion order differs
        // from drawing order.
        scene->addChild(layer, layerIndex % 3);
        for (int index = 0; index < kNodesPerLayer; ++index) {
            Ticker* node = Ticker::create();
            node->setContentSize(Size(32, 32));
            node->setPosition(static_cast<float>(index * 15 % 768), static_cast<float>(layerIndex * 25));
            layer->addChild(node, index % 5);
            node->scheduleUpdate();
            node->schedule([](float) { ++ticks; }, 0.1f, "tick");
            // The moves and fades undo each other within a 1.5 second cycle, so the nodes do not
            // drift away over a long run.
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), FadeTo::create(0.25f, 128),
                                 MoveBy::create(0.5f, Vec2(-10, 0)), FadeTo::create(0.25f, 255))));
            if (withListeners) {
                auto* listener = EventListenerTouchOneByOne::create();
                // Returning false declines the touch, which lets it go on to the next listener.
                listener->onTouchBegan = [](Touch*, Event*) { return false; };
                director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
            }
        }
    }
    director->stepFrame();  // settle: the pool drains, everything is owned by the tree
    return scene;
}

void BM_FrameUpdate(benchmark::State& state) {
    buildScene(false);
    Director* director = Director::getInstance();
    for (auto _ : state) director->stepFrame();
    state.SetItemsProcessed(state.iterations() * kLayers * kNodesPerLayer);
    // Takes the scene down so that the next benchmark does not pay for it.
    director->reset();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndVisit(benchmark::State& state) {
    buildScene(false);
    Director* director = Director::getInstance();
    NullContext context;
    // The callback refers to the local context, so no frame may be stepped with it once this
    // function has returned.
    director->setRenderCallback(
        [&context](Scene& scene) { scene.visit(context, AffineTransform::IDENTITY, DrawState()); });
    for (auto _ : state) director->stepFrame();
    state.SetItemsProcessed(state.iterations() * kLayers * kNodesPerLayer);
    director->reset();
}
BENCHMARK(BM_FrameUpdateAndVisit)->Unit(benchmark::kMicrosecond);

// A tap reaching 2,000 scene-graph listeners that all decline it: the ordering walk dominates.
void BM_TapThroughListeners(benchmark::State& state) {
    buildScene(true);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        // Each touch is ended before the next begins, so id 0 can be used again.
        dispatcher->touchesBegan(0, 100, 100);
        dispatcher->touchesEnded(0, 100, 100);
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_TapThroughListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
