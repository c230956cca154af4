/*
 * Drives keyboard focus, shortcuts, mouse wheel and hover lookup through a simulated player and
 * checks what each input reached. One fixture lays out a scene of menu buttons, the other a
 * scrolling list of widget buttons. Input goes in through m_driver, and results come back by three
 * routes: the name of the node that shows the focus, the callbacks that record presses or touch
 * events, and a plain keyboard listener that records the keys the focus let through. Focus carries
 * over from one key to the next within a test, so the order of key presses is part of each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Button.h"
#include "engine/media/Driver.h"
#include "engine/media/FocusMarker.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Slider.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Button;
using engine::KeyCode;
using engine::KeyFocus;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::ScrollView;
using engine::Vec2;

namespace {

// A screen of buttons: A B C along the top row, D beneath A, and some that are no buttons to the
// player (hidden, disabled, and guard bands with nothing to see: empty, a transparent picture, a
// transparent colour).
class KeyFocusTest : public RenderTest {
  protected:
    // The pictures are registered before any item is made, because the items name them by path.
    // Buttons that must never be reached still record a press where they can ("Hidden",
    // "Disabled", "Guard", "Clear"), so a wrong press shows up in m_pressed instead of passing
    // unnoticed.
    void SetUp() override {
        RenderTest::SetUp();
        addPicture("test/btn.png", engine::Color4B(60, 120, 200, 255));
        addPicture("test/clear.png", engine::Color4B(255, 255, 255, 0));
        engine::Director::getInstance()->setDesignResolutionSize(kWidth, kHeight,
                                                                 engine::ResolutionPolicy::NoBorder);
        std::vector<MenuItem*> items = {item("A", 150, 800), item("B", 384, 800), item("C", 600, 800),
                                        item("D", 150, 600)};
        MenuItem* hidden = item("Hidden", 384, 600);
        hidden->setVisible(false);
        MenuItem* disabled = item("Disabled", 600, 600);
        disabled->setEnabled(false);
        // This item has a size but no picture at all. It spans the full width above the top row,
        // so if it counted as a button it would come first in reading order, before A.
        MenuItem* guard = MenuItem::create([this](engine::Ref*) { m_pressed.push_back("Guard"); });
        guard->setContentSize(engine::Size(768, 100));
        guard->setPosition(384, 980);
        auto* clearPicture = MenuItemImage::create("test/clear.png", "",
                                                   [this](engine::Ref*) { m_pressed.push_back("Clear"); });
        clearPicture->setPosition(384, 400);
        auto* clearColour = engine::MenuItemSprite::create(
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 300, 60),
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 300, 60), [](engine::Ref*) {});
        clearColour->setPosition(384, 300);
        // The casts give the braced list a single element type. Without them the loop could not
        // deduce one from the mix of MenuItem and its derived classes.
        for (MenuItem* extra : {hidden, disabled, guard, static_cast<MenuItem*>(clearPicture),
                                static_cast<MenuItem*>(clearColour)})
            items.push_back(extra);
        m_menu = Menu::createWithArray(items);
        m_menu->setPosition(Vec2::ZERO);
        m_scene->addChild(m_menu, 1);

        // Records the keys that were not consumed on the way. An empty m_passedOn therefore means
        // that the focus or a button's shortcut used every key sent so far.
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, engine::Event*) { m_passedOn.push_back(code); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }

    static void addPicture(const std::string& name, engine::Color4B color) {
        engine::Texture* texture = engine::Texture::createWithImage(solidImage(100, 40, color));
        texture->setPath(name);
        engine::TextureCache::getInstance().addTexture(name, texture);
    }

    // Each button pushes its own name into m_pressed, so a test can read both which buttons fired
    // and in what order. The picture is 100 x 40, so a button at (150, 800) covers x 100..200 and
    // y 780..820.
    MenuItemImage* item(const std::string& name, float x, float y) {
        auto* made = MenuItemImage::createWithPressedLook(
            "test/btn.png", [this, name](engine::Ref*) { m_pressed.push_back(name); });
        made->setName(name);
        made->setPosition(x, y);
        return made;
    }

    // A darkened full-screen layer that takes every touch, with one button of its own.
    engine::LayerColor* openModal() {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 90));
        auto* swallow = engine::EventListenerTouchOneByOne::create();
        swallow->setSwallowTouches(true);
        swallow->setModal(true);
        swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, layer);
        Menu* menu = Menu::create(item("WindowBtn", 384, 500));
        menu->setPosition(Vec2::ZERO);
        layer->addChild(menu);
        m_scene->addChild(layer, 10);
        return layer;
    }

    // Gives "" when no focus is shown. The guard, the clear picture and the clear colour have no
    // name set, so a focus that landed on one of them would not match any expected button name
    // either.
    static std::string focusName() {
        const engine::Node* focused = KeyFocus::shownFocus();
        return focused != nullptr ? focused->getName() : "";
    }

    // Sends the key and then reads the focus, so the result holds where each press arrived and
    // leaves out the starting point. The walk continues from wherever the previous call ended.
    std::vector<std::string> walk(KeyCode code, int times) {
        std::vector<std::string> seen;
        for (int i = 0; i < times; ++i) {
            m_driver.key(code);
            seen.push_back(focusName());
        }
        return seen;
    }

    engine::Driver m_driver;
    Menu* m_menu = nullptr;
    std::vector<std::string> m_pressed;
    std::vector<KeyCode> m_passedOn;
};

}  // namespace

// Reading order is top row first, left to right, then the next row down. The fifth Tab wraps from
// D to A, and BackTab from A wraps the other way to D and then C.
TEST_F(KeyFocusTest, TabWalksTheButtonsInReadingOrderAndSkipsWhatCannotBePressed) {
    EXPECT_EQ(walk(KeyCode::Tab, 5), (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    EXPECT_EQ(walk(KeyCode::BackTab, 2), (std::vector<std::string>{"D", "C"}));
    EXPECT_TRUE(m_passedOn.empty()) << "navigation keys are the focus's own";
}

// The first arrow only makes the focus appear on A, though D lies below it. Down from C at (600,
// 800) then lands on D at (150, 600), because the nearer Hidden and Disabled items do not count.
// At the edge the focus stays put instead of wrapping as Tab does.
TEST_F(KeyFocusTest, ArrowsMoveToTheNearestButtonThatWayAndStopAtTheEdge) {
    m_driver.key(KeyCode::DownArrow);
    ASSERT_EQ(focusName(), "A") << "the first key shows the focus on the first button";
    EXPECT_EQ(walk(KeyCode::RightArrow, 3), (std::vector<std::string>{"B", "C", "C"}));
    EXPECT_EQ(walk(KeyCode::DownArrow, 1), (std::vector<std::string>{"D"}));
    EXPECT_EQ(walk(KeyCode::UpArrow, 1), (std::vector<std::string>{"A"}));
    EXPECT_EQ(walk(KeyCode::LeftArrow, 1), (std::vector<std::string>{"A"}));
}

// The press is split into key down and key up to show that the callback runs on release only. Two
// Tabs put the focus on B, and Space then presses the same button, so B is recorded twice.
TEST_F(KeyFocusTest, EnterPressesTheFocusedButtonWhenItIsReleased) {
    walk(KeyCode::Tab, 2);
    m_driver.keyDown(KeyCode::Enter);
    EXPECT_TRUE(m_pressed.empty());
    EXPECT_TRUE(dynamic_cast<MenuItem*>(m_driver.find("B"))->isSelected()) << "shown pressed while held";
    m_driver.keyUp(KeyCode::Enter);
    EXPECT_EQ(m_pressed, std::vector<std::string>{"B"});
    m_driver.key(KeyCode::Space);
    EXPECT_EQ(m_pressed, (std::vector<std::string>{"B", "B"}));
    EXPECT_TRUE(m_passedOn.empty());
}

// Both ways of having no focus are covered: before any navigation key, and after a tap hid it
// again. The Tab in between is consumed, so just the two Enter keys reach the listener. The tap at
// (20, 20) lies clear of every button, which keeps m_pressed empty.
TEST_F(KeyFocusTest, WithNoFocusShownEnterGoesOnToTheListeners) {
    m_driver.key(KeyCode::Enter);
    walk(KeyCode::Tab, 1);
    m_driver.tapAt(Vec2(20, 20));  // the mouse is back: the focus hides
    m_driver.key(KeyCode::Enter);
    EXPECT_TRUE(m_pressed.empty());
    EXPECT_EQ(m_passedOn, (std::vector<KeyCode>{KeyCode::Enter, KeyCode::Enter}));
}

// The focus stands on B when the window opens. With one reachable button, Tab wraps onto it each
// time and the arrow finds nowhere else to go. Once the window is gone, Tab starts again at A and
// does not resume from B.
TEST_F(KeyFocusTest, TheFocusNeverReachesAButtonBehindAModalLayer) {
    walk(KeyCode::Tab, 2);
    engine::LayerColor* modal = openModal();
    EXPECT_EQ(focusName(), "") << "the focused button is covered";
    EXPECT_EQ(walk(KeyCode::Tab, 3), (std::vector<std::string>{"WindowBtn", "WindowBtn", "WindowBtn"}));
    EXPECT_EQ(walk(KeyCode::UpArrow, 1), (std::vector<std::string>{"WindowBtn"}));
    m_driver.key(KeyCode::Enter);
    EXPECT_EQ(m_pressed, std::vector<std::string>{"WindowBtn"});

    modal->removeFromParent();
    EXPECT_EQ(walk(KeyCode::Tab, 1), (std::vector<std::string>{"A"}));
}

// The shortcut works without any focus: C looks pressed from key down to key up and fires on
// release. With the window open the same key must not reach C. No focus is shown there either, so
// Space goes to the window's single button.
TEST_F(KeyFocusTest, AShortcutHoldsItsButtonWhileItsKeyIsDownUnlessAWindowCoversIt) {
    auto* attack = dynamic_cast<MenuItem*>(m_driver.find("C"));
    attack->setKeyShortcut(KeyCode::Space);
    m_driver.keyDown(KeyCode::Space);
    m_driver.step(10);
    EXPECT_TRUE(attack->isSelected()) << "held, as a finger holding it";
    m_driver.keyUp(KeyCode::Space);
    EXPECT_FALSE(attack->isSelected());
    EXPECT_EQ(m_pressed, std::vector<std::string>{"C"});
    EXPECT_EQ(focusName(), "") << "a shortcut shows no focus";

    // The window's only button answers the key, never the shortcut behind it.
    openModal();
    m_driver.key(KeyCode::Space);
    EXPECT_FALSE(attack->isSelected());
    EXPECT_EQ(m_pressed, (std::vector<std::string>{"C", "WindowBtn"}));
    EXPECT_TRUE(m_passedOn.empty());
}

// Covering the button between key down and key up cancels the press. Two things must hold
// afterwards: the callback did not run, and A no longer looks selected. A is looked up while the
// window still covers it.
TEST_F(KeyFocusTest, AButtonCoveredWhileHeldIsNotPressedOnRelease) {
    walk(KeyCode::Tab, 1);
    m_driver.keyDown(KeyCode::Enter);
    openModal();
    m_driver.keyUp(KeyCode::Enter);
    EXPECT_TRUE(m_pressed.empty());
    EXPECT_FALSE(dynamic_cast<MenuItem*>(m_driver.findAny("A"))->isSelected());
}

TEST_F(KeyFocusTest, TheHighlightIsDrawnOnlyOnceAKeyMovedTheFocus) {
    // Just outside button A's left edge (A spans 100..200 x 780..820).
    const int x = 100 - static_cast<int>(engine::FocusMarker::kMargin) - 2;
    const engine::RgbaImage before = shoot();
    // The sample point sits two points beyond the marker's margin, level with A's centre, so
    // neither the button's picture nor the empty scene gives it any red.
    EXPECT_EQ(at(before, x, 800).r, 0);
    // The marker node joins the scene only when a key first needs it.
    EXPECT_EQ(m_scene->getChildByName(engine::FocusMarker::kName), nullptr)
        << "nothing added for a mouse player";

    m_driver.key(KeyCode::Tab);
    const engine::RgbaImage shown = shoot();
    keep(shown, "key-focus");
    EXPECT_EQ(at(shown, x, 800).r, engine::FocusMarker::kColor.r);
    EXPECT_EQ(at(shown, x, 800).g, engine::FocusMarker::kColor.g);

    m_driver.tapAt(Vec2(20, 20));
    EXPECT_EQ(at(shoot(), x, 800).r, 0) << "a touch hides it again";
}

namespace {

// A list of ten 90-point rows in a 300-point window, each row a widget button.
class KeyFocusListTest : public RenderTest {
  protected:
    // The inner container is 1000 tall in a 300 window, so its offset runs from 300 - 1000 = -700
    // at the top to 0 at the bottom. Row i is centred at 1000 - 100 * i - 50: Row0 covers y
    // 905..995 and Row9 covers 5..95, with 10 points between rows.
    void SetUp() override {
        RenderTest::SetUp();
        engine::Director::getInstance()->setDesignResolutionSize(kWidth, kHeight,
                                                                 engine::ResolutionPolicy::NoBorder);
        engine::TextureCache::getInstance().addTexture(
            "test/row.png",
            engine::Texture::createWithImage(solidImage(360, 90, engine::Color4B(200, 60, 60, 255))));
        m_list = ScrollView::create();
        m_list->setDirection(ScrollView::Direction::VERTICAL);
        m_list->setBounceEnabled(false);
        m_list->setContentSize(engine::Size(400, 300));
        m_list->setPosition(100, 100);
        m_list->setInnerContainerSize(engine::Size(400, 1000));
        for (int i = 0; i < 10; ++i) {
            Button* row = Button::create("test/row.png");
            row->setName("Row" + std::to_string(i));
            row->setSwallowTouches(false);
            row->setPosition(200, 1000 - 100 * i - 50);
            // Records both the start and the end of a touch with the row's number, so a test can
            // tell a full tap from a touch that only began.
            row->addTouchEventListener([this, i](engine::Ref*, Button::TouchEventType type) {
                if (type == Button::TouchEventType::BEGAN) m_events.push_back("began " + std::to_string(i));
                if (type == Button::TouchEventType::ENDED) m_events.push_back("ended " + std::to_string(i));
            });
            m_list->addChild(row);
        }
        m_scene->addChild(m_list);
    }

    // Grows as the list scrolls down, since the inner container moves up to bring later rows into
    // the window.
    float offset() const { return m_list->getInnerContainerPosition().y; }

    engine::Driver m_driver;
    ScrollView* m_list = nullptr;
    std::vector<std::string> m_events;
};

}  // namespace

// The list covers x 100..500 and y 100..400, so (300, 250) is its centre and (600, 700) is well
// outside. Turns of -2 and then +1 leave one step of travel. The turns of 100 overshoot on
// purpose: the offset must stop at -700 and at 0, which needs a wheel step of at least 7 for the
// last one to cover the whole 700.
TEST_F(KeyFocusListTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    const Vec2 inside(300, 250);
    ASSERT_FLOAT_EQ(offset(), -700) << "at the top";
    m_driver.wheel(inside, -2);
    EXPECT_FLOAT_EQ(offset(), -700 + 2 * KeyFocus::kWheelStep) << "towards the player: further down the list";
    m_driver.wheel(inside, 1);
    EXPECT_FLOAT_EQ(offset(), -700 + KeyFocus::kWheelStep);
    m_driver.wheel(inside, 100);
    EXPECT_FLOAT_EQ(offset(), -700) << "never past the top";
    m_driver.wheel(inside, -100);
    EXPECT_FLOAT_EQ(offset(), 0) << "nor past the bottom";
    m_driver.wheel(Vec2(600, 700), 3);
    EXPECT_FLOAT_EQ(offset(), 0) << "a pointer elsewhere scrolls nothing";
}

TEST_F(KeyFocusListTest, TheWheelLeavesAListBehindAModalLayerAlone) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 90));
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    // Only the modal flag is set here, unlike in openModal, which also swallows touches. The flag
    // alone has to keep the wheel from the list.
    swallow->setModal(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, layer);
    m_scene->addChild(layer, 10);
    m_driver.wheel(Vec2(300, 250), -2);
    EXPECT_FLOAT_EQ(offset(), -700);
}

// The first Down shows the focus on Row0 and the other five move it to Row5, which covers y
// 405..495 in the container. That row is whole in the window only for offsets from -405 to -195,
// so the list must have scrolled from -700. The small tolerance allows for float rounding.
TEST_F(KeyFocusListTest, TheFocusScrollsARowIntoViewAndEnterTapsIt) {
    for (int i = 0; i < 6; ++i) m_driver.key(KeyCode::DownArrow);
    const engine::Node* row = KeyFocus::shownFocus();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getName(), "Row5");
    const engine::Rect box = row->getWorldBoundingBox();
    EXPECT_GE(box.getMinY(), 100.0f - 0.01f);
    EXPECT_LE(box.getMaxY(), 400.0f + 0.01f) << "the whole row is inside the list's window";
    m_driver.key(KeyCode::Enter);
    EXPECT_EQ(m_events, (std::vector<std::string>{"began 5", "ended 5"}));
    for (int i = 0; i < 5; ++i) m_driver.key(KeyCode::UpArrow);
    EXPECT_EQ(KeyFocus::shownFocus()->getName(), "Row0");
    // Row0's upper edge is at 995, so it meets the window's upper edge at 300 - 995 = -695.
    // Scrolling stops there, five points short of the top end at -700.
    EXPECT_FLOAT_EQ(offset(), -695) << "back up just far enough to show the first row whole";
}

// Position (384, 150) is below every other item, so the box would be last in reading order.
// Unmarked, five Tabs give A, B, C, D, A; were it focusable, the fifth would stop on it. The role
// is changed while the item is already in the menu and takes effect on the next key.
TEST_F(KeyFocusTest, AMarkedTransparentChoiceTakesTheFocusLikeAVisibleButton) {
    auto* box =
        engine::MenuItemSprite::create(engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 100, 100),
                                       engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 100, 100),
                                       [this](engine::Ref*) { m_pressed.push_back("Box"); });
    box->setName("Box");
    box->setPosition(384, 150);
    m_menu->addChild(box);
    EXPECT_EQ(walk(KeyCode::Tab, 5).back(), "A") << "unmarked it is a guard band";

    box->setFocusRole(MenuItem::FocusRole::Choice);
    EXPECT_EQ(walk(KeyCode::BackTab, 1), std::vector<std::string>{"Box"}) << "the last in reading order";
    m_driver.key(KeyCode::Enter);
    EXPECT_EQ(m_pressed, std::vector<std::string>{"Box"});
}

// A window of two buttons: which one keys reach first, and which one Enter presses unfocused.
TEST_F(KeyFocusTest, AWindowsDefaultAnswersEnterAndTakesTheFirstKeyADeliberateButtonNever) {
    struct Case {
        MenuItem::FocusRole role;
        std::string firstFocus;
        std::vector<std::string> pressedByEnter;
    };
    // WindowBtn at y 500 comes before Answer at y 300 in reading order. Two usual buttons leave
    // Enter without a clear choice, so nothing is pressed. A default takes both Enter and the
    // first focus. A deliberate button is left out of the choice, so WindowBtn counts as the only
    // one and answers Enter.
    const Case cases[] = {
        {MenuItem::FocusRole::Usual, "WindowBtn", {}},
        {MenuItem::FocusRole::Default, "Answer", {"Answer"}},
        {MenuItem::FocusRole::Deliberate, "WindowBtn", {"WindowBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        m_pressed.clear();
        engine::LayerColor* modal = openModal();
        MenuItem* answer = item("Answer", 384, 300);
        answer->setFocusRole(c.role);
        // The window's menu is the only child openModal gives the layer, so front() is that menu.
        modal->getChildren().front()->addChild(answer);

        // Enter has to come before Tab. Once Tab shows a focus, Enter would press the focused
        // button and no longer test the unfocused choice.
        m_driver.key(KeyCode::Enter);
        EXPECT_EQ(m_pressed, c.pressedByEnter) << "no focus shown yet";
        m_driver.key(KeyCode::Tab);
        EXPECT_EQ(focusName(), c.firstFocus);
        modal->removeFromParent();
        // Hides the marker and lets go of its node, so the next case starts with no focus shown,
        // as its Enter check requires.
        engine::FocusMarker::of(true)->setShown(false);
        engine::FocusMarker::of(true)->setFocused(nullptr);
    }
}

// At y 700 the slider sits between the top row and D, so it is the fourth stop after A, B and C.
// It hangs on the scene and not in the menu, which shows that focus reaches across both.
TEST_F(KeyFocusTest, LeftAndRightMoveAFocusedSliderAndUpAndDownLeaveIt) {
    addPicture("test/track.png", engine::Color4B(20, 20, 20, 255));
    addPicture("test/knob.png", engine::Color4B(250, 250, 250, 255));
    engine::Slider* slider = engine::Slider::create("test/track.png", "test/btn.png", "test/knob.png");
    ASSERT_NE(slider, nullptr);
    slider->setName("Level");
    slider->setPosition(150, 700);
    // Set before the callback is attached, so this first value stays out of the reported list.
    // Starting off the grid at 35 makes the first step a short one: 35 to 40, then 50, then back
    // to 40.
    slider->setValue(35);
    std::vector<int> reported;
    slider->setChangedCallback([&reported](int value) { reported.push_back(value); });
    m_scene->addChild(slider, 2);

    EXPECT_EQ(walk(KeyCode::Tab, 4).back(), "Level") << "a slider is in the reading order";
    for (KeyCode code : {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Enter})
        m_driver.key(code);
    EXPECT_EQ(reported, (std::vector<int>{40, 50, 40}))
        << "steps land on the grid of ten; Enter changes nothing";
    EXPECT_EQ(focusName(), "Level");
    EXPECT_EQ(walk(KeyCode::DownArrow, 1), std::vector<std::string>{"D"});
    EXPECT_EQ(walk(KeyCode::UpArrow, 2), (std::vector<std::string>{"Level", "A"}));
    EXPECT_TRUE(m_pressed.empty());
}

// The points are the centres of A, the disabled button, the guard band and the window's button.
// A's own point is asked twice, because the answer must change to null once the window covers it.
TEST_F(KeyFocusTest, TheButtonUnderThePointerIsOneAFingerCouldPressThere) {
    EXPECT_EQ(KeyFocus::buttonAt(Vec2(150, 800)), m_driver.find("A"));
    EXPECT_EQ(KeyFocus::buttonAt(Vec2(600, 600)), nullptr) << "a disabled button is no hover";
    EXPECT_EQ(KeyFocus::buttonAt(Vec2(384, 980)), nullptr) << "nor a guard band";
    openModal();
    EXPECT_EQ(KeyFocus::buttonAt(Vec2(150, 800)), nullptr) << "covered by the window";
    EXPECT_EQ(KeyFocus::buttonAt(Vec2(384, 500)), m_driver.find("WindowBtn"));
}
