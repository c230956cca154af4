/*
 * Tests the driver that operates the game as a player would: finding nodes by name, path, tag or
 * picture, reading their facts, and sending touches and keys through the event dispatcher. Touch
 * tests place a Pad that writes down what it receives, then compare the list with the expected
 * strings. Driver calls step the director themselves, so frame counts are checked along with
 * results. While a scene fade runs, input waits for it to finish and gives up with an exception
 * after 5 s of game time. Unless a test says otherwise, a frame is 1/30 s and the screen 768 x
 * 1024.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TransitionFade.h"
#include "engine/media/Driver.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Driver;
using engine::Node;
using engine::Vec2;

namespace {

// Stands in for a game screen: the driver reports the className of the main layer as the screen's
// name, so the string matters here and not the C++ type.
class TitleLayer : public engine::Layer {
  public:
    static TitleLayer* create() { return engine::createAndInit<TitleLayer>(); }
    const char* className() const override { return "TitleScene"; }
};

class BattleLayer : public engine::Layer {
  public:
    static BattleLayer* create() { return engine::createAndInit<BattleLayer>(); }
    const char* className() const override { return "BattleScene"; }
};

// A touch-recording node covering a rectangle.
class Pad : public Node {
  public:
    static Pad* create(const std::string& name, engine::Rect area) {
        Pad* pad = engine::createAndInit<Pad>();
        pad->setName(name);
        pad->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        // With the anchor at the bottom left, position and size equal the given rectangle, so
        // expected touch points can be worked out from it directly.
        pad->setPosition(area.origin);
        pad->setContentSize(area.size);
        return pad;
    }
    void onEnter() override {
        Node::onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // A touch this pad claims is not passed on to listeners behind it.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            // Returning false leaves the touch unclaimed, so no move or end is recorded for a
            // touch that began outside the pad.
            if (!getWorldBoundingBox().containsPoint(t->getLocation())) return false;
            events.push_back("began " + point(t));
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            events.push_back("moved " + point(t));
        };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            events.push_back("ended " + point(t));
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    // Cuts the coordinates to whole numbers so that events compare as short text such as
    // "130,220".
    static std::string point(const engine::Touch* t) {
        return std::to_string(static_cast<int>(t->getLocation().x)) + "," +
               std::to_string(static_cast<int>(t->getLocation().y));
    }
    std::vector<std::string> events;
};

// A screen that puts its button up only once it has faded in, as game screens do.
class LateButtonLayer : public engine::Layer {
  public:
    static LateButtonLayer* create() { return engine::createAndInit<LateButtonLayer>(); }
    const char* className() const override { return "BattleScene"; }
    // Called when the fade is over, so the button does not exist while a test is still waiting for
    // it. The check on pad keeps a second call from adding another one.
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        if (pad != nullptr) return;
        pad = Pad::create("AttackBtn", engine::Rect(0, 0, 768, 1024));
        addChild(pad);
    }
    Pad* pad = nullptr;
};

class DriverTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Added first, which makes it the scene's main layer; the screen name tests depend on
        // that.
        m_layer = TitleLayer::create();
        m_scene->addChild(m_layer);
    }

    Driver m_driver;
    TitleLayer* m_layer = nullptr;
};

TEST_F(DriverTest, TapHitsTheCentreOfTheNamedNodeThroughTheDispatcher) {
    Pad* pad = Pad::create("Pad", engine::Rect(100, 200, 60, 40));
    m_layer->addChild(pad);
    const auto framesBefore = director()->getTotalFrames();
    // The centre is 100 + 60/2 = 130 and 200 + 40/2 = 220. The frame count is read beforehand
    // because the tap itself steps a frame.
    ASSERT_TRUE(m_driver.tap("Pad"));
    EXPECT_EQ(pad->events, (std::vector<std::string>{"began 130,220", "ended 130,220"}));
    // One frame passes between down and up, as with a real finger.
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 1);
    EXPECT_FALSE(m_driver.tap("Nowhere"));
}

TEST_F(DriverTest, FindsTheFirstVisibleNodeAndPaths) {
    Node* hiddenWindow = Node::create();
    hiddenWindow->setName("Window");
    hiddenWindow->setVisible(false);
    Node* hiddenOk = Node::create();
    hiddenOk->setName("OkBtn");
    hiddenWindow->addChild(hiddenOk);
    // The hidden window has the lower z order and so comes first in the tree; a search that
    // ignored visibility would return its button instead.
    m_layer->addChild(hiddenWindow, 1);

    Node* window = Node::create();
    window->setName("Window");
    window->setTag(205);
    Node* ok = Node::create();
    ok->setName("OkBtn");
    window->addChild(ok);
    m_layer->addChild(window, 2);

    EXPECT_EQ(m_driver.find("OkBtn"), ok);
    EXPECT_EQ(m_driver.find("Window/OkBtn"), ok);
    EXPECT_EQ(m_driver.findByTag(205), window);
    // findAll also counts the button in the hidden window, unlike find.
    EXPECT_EQ(m_driver.findAll("OkBtn").size(), 2u);
    // Only the window is hidden. Its button keeps its own visible flag, but counts as hidden
    // because visibility depends on the parents too.
    window->setVisible(false);
    EXPECT_EQ(m_driver.find("OkBtn"), nullptr);
    EXPECT_EQ(m_driver.findByTag(205), nullptr);
    // Readers fall back to a hidden node.
    EXPECT_EQ(m_driver.findAny("OkBtn"), hiddenOk);
    EXPECT_FALSE(Driver::isVisible(ok));
}

TEST_F(DriverTest, PictureSearchTakesTheFrontMostVisibleNode) {
    engine::Texture* texture = engine::Texture::createWithImage(solidImage(20, 20, engine::Color4B::WHITE));
    // Registering the texture under this name lets Sprite::create use it without a file on disk.
    engine::TextureCache::getInstance().addTexture("Battle/attack_btn.png", texture);
    engine::Sprite* back = engine::Sprite::create("Battle/attack_btn.png");
    engine::Sprite* front = engine::Sprite::create("Battle/attack_btn.png");
    engine::Sprite* hiddenTop = engine::Sprite::create("Battle/attack_btn.png");
    hiddenTop->setVisible(false);
    m_layer->addChild(front, 5);
    // Added after front but with a lower z order, so the result has to come from drawing order and
    // not from the order of adding. hiddenTop would win at z 9 if it were visible.
    m_layer->addChild(back, 1);
    m_layer->addChild(hiddenTop, 9);
    EXPECT_EQ(m_driver.findByPicture("Battle/attack_btn.png"), front);
    EXPECT_EQ(m_driver.findByPicture("Battle/other.png"), nullptr);
}

TEST_F(DriverTest, ReadsLabelTextAndCharacterColours) {
    engine::Label* label = engine::Label::createWithTTF("所持数:3", kFont, 24);
    label->setName("NumLabel");
    // The range counts characters from 0 and includes both ends, so 4 to 4 colours just the final
    // "3". Each Japanese character counts as one, not as its several UTF-8 bytes.
    label->setCharColorRange(4, 4, engine::Color3B::RED);
    m_layer->addChild(label);
    Node* found = m_driver.find("NumLabel");
    EXPECT_EQ(Driver::text(found), "所持数:3");
    const auto colours = Driver::characterColors(found);
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], engine::Color3B::WHITE);
    EXPECT_EQ(colours[4], engine::Color3B::RED);
    // A node without text gives an empty list rather than an error.
    EXPECT_TRUE(Driver::characterColors(m_layer).empty());
}

TEST_F(DriverTest, ReadsTintThroughCascadingParents) {
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 0));
    Node* child = Node::create();
    child->setColor(engine::Color3B(128, 128, 128));
    parent->addChild(child);
    m_layer->addChild(parent);
    // Each channel is the product of parent and child over 255: red 255 x 128 / 255 = 128, green
    // and blue 0 x 128 / 255 = 0.
    EXPECT_EQ(Driver::tint(child), engine::Color3B(128, 0, 0));
}

TEST_F(DriverTest, DragMovesOncePerFrameAlongTheLine) {
    Pad* pad = Pad::create("Pad", engine::Rect(0, 0, 768, 1024));
    m_layer->addChild(pad);
    // 0.1 s is 3 frames, so the 60 units are covered in steps of 20. The finger lifts where the
    // last move ended, with no extra move in between.
    m_driver.drag(Vec2(100, 100), Vec2(100, 160), 0.1);
    EXPECT_EQ(pad->events, (std::vector<std::string>{"began 100,100", "moved 100,120", "moved 100,140",
                                                     "moved 100,160", "ended 100,160"}));
}

TEST_F(DriverTest, PressHoldsUntilRelease) {
    Pad* pad = Pad::create("Pad", engine::Rect(0, 0, 200, 200));
    m_layer->addChild(pad);
    ASSERT_TRUE(m_driver.press(pad));
    // A held finger that does not move sends nothing for the whole second, yet the dispatcher must
    // still regard the touch as active.
    m_driver.advance(1.0);
    EXPECT_TRUE(m_driver.isPressed());
    EXPECT_TRUE(director()->getEventDispatcher()->isTouchActive(Driver::kFingerId));
    m_driver.release();
    EXPECT_EQ(pad->events, (std::vector<std::string>{"began 100,100", "ended 100,100"}));
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(Driver::kFingerId));
}

TEST_F(DriverTest, BackKeyIsReleasedToKeyListeners) {
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode code, engine::Event*) {
        keys.push_back("down " + std::to_string(static_cast<int>(code)));
    };
    listener->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        keys.push_back("up " + std::to_string(static_cast<int>(code)));
    };
    // Bound to the layer, so the listener takes part only while that layer is in the running
    // scene.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_layer);
    m_driver.back();
    // The key is printed as its enum number, so renumbering KeyCode changes this text.
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST_F(DriverTest, AdvanceRunsWholeFramesOfTheInterval) {
    struct Case {
        double seconds;
        int frames;
    };
    // 0.01 s is less than a frame but still runs one, while 0 runs none. 2/30 s has to give
    // exactly 2, without floating-point error adding a third.
    for (const Case& c : {Case{1.0, 30}, Case{0.5, 15}, Case{0.01, 1}, Case{0.0, 0}, Case{2.0 / 30.0, 2}}) {
        EXPECT_EQ(Driver::framesFor(c.seconds, 1.0 / 30.0), c.frames) << c.seconds;
    }
    const auto before = director()->getTotalFrames();
    m_driver.advance(2.0);
    EXPECT_EQ(director()->getTotalFrames(), before + 60);
}

TEST_F(DriverTest, ScreenNameIsTheMainLayerAndTheIncomingOneDuringAFade) {
    EXPECT_EQ(m_driver.screenName(), "TitleScene");
    // Windows added later (layers on top) do not change the screen's name.
    m_scene->addChild(engine::Layer::create(), 205);
    EXPECT_EQ(m_driver.screenName(), "TitleScene");

    engine::Scene* next = engine::Scene::create();
    next->addChild(BattleLayer::create());
    director()->replaceScene(engine::TransitionFade::create(1.0f, next));
    // The scene change takes effect on a frame, so one step is needed before the director reports
    // a transition. Other tests here step once for the same reason.
    m_driver.step();
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
    // 1.5 s is 45 frames, comfortably past the 30 of the fade.
    m_driver.advance(1.5);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
}

TEST_F(DriverTest, TapRightAfterATapThatStartsAFadeWaitsForTheNewScreen) {
    // Held here: the scene waits for the tap, past the end of the frame that releases unowned objects.
    engine::RefPtr<engine::Scene> next(engine::Scene::create());
    LateButtonLayer* battle = LateButtonLayer::create();
    next->addChild(battle);
    Pad* start = Pad::create("StartBtn", engine::Rect(0, 0, 768, 1024));
    m_layer->addChild(start);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener has to claim the touch, or its onTouchEnded would not be called.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Capturing the RefPtr by value gives the listener its own reference to the scene, which lasts
    // until the tap comes.
    listener->onTouchEnded = [next](engine::Touch*, engine::Event*) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, next.get()));
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    ASSERT_TRUE(m_driver.tap("StartBtn"));
    ASSERT_TRUE(director()->isInTransition());
    const auto framesBefore = director()->getTotalFrames();
    // No node of this name exists yet; the button appears only when the fade ends. The tap must
    // therefore wait first and search afterwards, or it would report a missing node.
    ASSERT_TRUE(m_driver.tap("AttackBtn"));
    ASSERT_NE(battle->pad, nullptr);
    EXPECT_EQ(battle->pad->events, (std::vector<std::string>{"began 384,512", "ended 384,512"}));
    // About the second of the fade, then the tap's own frame; never the whole patience.
    EXPECT_GE(director()->getTotalFrames(), framesBefore + 30);
    // The 3 frames above the fade's 30 leave room for the switch and the tap. Waiting out the full
    // 5 s would take 150.
    EXPECT_LE(director()->getTotalFrames(), framesBefore + 33);
}

// Runs each kind of input straight after a fade has begun. The pad and key listener belong to the
// incoming screen, so matching events show that the input was delayed and delivered, not dropped.
TEST_F(DriverTest, EveryTouchAndKeyWaitsForAFade) {
    struct Case {
        const char* name;
        std::function<void(Driver&)> act;
        std::vector<std::string> touches;
        int backs;
    };
    const Case cases[] = {
        {"tap-at", [](Driver& d) { d.tapAt(Vec2(10, 20)); }, {"began 10,20", "ended 10,20"}, 0},
        {"press",
         [](Driver& d) {
             d.pressAt(Vec2(10, 20));
             d.release();
         },
         {"began 10,20", "ended 10,20"},
         0},
        {"drag",
         [](Driver& d) { d.drag(Vec2(10, 20), Vec2(10, 40), 1.0 / 30.0); },
         {"began 10,20", "moved 10,40", "ended 10,40"},
         0},
        {"back", [](Driver& d) { d.back(); }, {}, 1},
    };
    for (const Case& c : cases) {
        engine::Scene* next = engine::Scene::create();
        BattleLayer* layer = BattleLayer::create();
        next->addChild(layer);
        // Built anew for each case, so events from an earlier input cannot be mistaken for this
        // one's.
        Pad* pad = Pad::create("Pad", engine::Rect(0, 0, 768, 1024));
        layer->addChild(pad);
        int backs = 0;
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [&backs](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::Back) ++backs;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        // 0.5 s is 15 frames, well inside the driver's 5 s limit, so waiting succeeds.
        director()->replaceScene(engine::TransitionFade::create(0.5f, next));
        m_driver.step();
        ASSERT_TRUE(director()->isInTransition()) << c.name;
        c.act(m_driver);
        EXPECT_EQ(pad->events, c.touches) << c.name;
        EXPECT_EQ(backs, c.backs) << c.name;
    }
}

TEST_F(DriverTest, AFadeThatNeverEndsFailsTheTouchWithAClearMessage) {
    Pad* pad = Pad::create("Pad", engine::Rect(0, 0, 768, 1024));
    engine::Scene* next = engine::Scene::create();
    next->addChild(BattleLayer::create());
    next->addChild(pad);
    // The fade lasts 60 s against a patience of 5 s, so the driver gives up long before it ends.
    director()->replaceScene(engine::TransitionFade::create(60.0f, next));
    m_driver.step();
    const auto framesBefore = director()->getTotalFrames();
    try {
        m_driver.tapAt(Vec2(100, 100));
        // FAIL records the failure and leaves the test; it is reached only if tapAt returns
        // normally. An exception of another type passes the catch and fails the test as well.
        FAIL() << "the tap went through a running fade";
    } catch (const Driver::InputBlocked& blocked) {
        EXPECT_STREQ(
            blocked.what(),
            "the screen is still fading to BattleScene after 5 s of game time; input stays off until "
            "the fade ends");
    }
    // 5 s at 30 frames a second is 150 frames, all spent before the touch goes down. That is why
    // nothing is pressed and the pad has recorded nothing.
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 150);
    EXPECT_FALSE(m_driver.isPressed());
    EXPECT_TRUE(pad->events.empty());
}

TEST_F(DriverTest, DumpListsTheTreeWithItsFacts) {
    // The line break in the text must appear as a backslash and n in the dump, so that each node
    // stays on one line.
    engine::Label* label = engine::Label::createWithTTF("二行\n目", kFont, 20);
    label->setName("Msg");
    label->setTag(7);
    label->setLocalZOrder(7);
    m_layer->addChild(label, 7);
    engine::Texture* texture = engine::Texture::createWithImage(solidImage(10, 10, engine::Color4B::WHITE));
    engine::TextureCache::getInstance().addTexture("yes_btn.png", texture);
    engine::Sprite* sprite = engine::Sprite::create("yes_btn.png");
    sprite->setPosition(50, 60);
    sprite->setVisible(false);
    m_layer->addChild(sprite);
    const std::string dump = m_driver.dump();
    // rfind with position 0 can match only at the start, so this checks that the dump begins with
    // the scene's line.
    EXPECT_EQ(dump.rfind("Scene name=\"\" tag=-1 z=0 visible=1 enabled=1 bounds=(0,0 768x1024)\n", 0), 0u)
        << dump;
    // Each level of the tree is indented by two more spaces: two for the layer, four for its
    // children.
    EXPECT_NE(dump.find("\n  TitleScene name=\"\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Label name=\"Msg\" tag=7 z=7 visible=1 enabled=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"二行\\n目\""), std::string::npos) << dump;
    // The 10 x 10 sprite is centred on 50,60, so its bounds start at 45,55. Hidden nodes are
    // listed too, marked visible=0.
    EXPECT_NE(dump.find("visible=0 enabled=1 bounds=(45,55 10x10) picture=\"yes_btn.png\""),
              std::string::npos)
        << dump;
}

}  // namespace
