/*
 * Exercises a Menu and its items: which touches activate an item, which picture it shows, how
 * tints and layout reach it, and what happens when a callback removes the menu. The fixture
 * registers plain pictures in the texture cache, builds an item whose callback counts into
 * m_activations, and puts its menu into the scene. Gestures go through the Driver, and results are
 * read from the counter, the item's nodes or a screenshot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Driver.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Color3B;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemToggle;
using engine::Vec2;

namespace {

class WidgetMenuTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        addPicture("test/ok.png", engine::Color4B(250, 250, 250, 255));
        addPicture("test/ok_on.png", engine::Color4B(0, 0, 250, 255));
        addPicture("test/ok_off.png", engine::Color4B(90, 90, 90, 255));
        // Only one picture is given; the pressed look is made from that same picture.
        m_item =
            MenuItemImage::createWithPressedLook("test/ok.png", [this](engine::Ref*) { ++m_activations; });
        m_item->setName("OkBtn");
        m_item->setPosition(200, 300);
        m_menu = Menu::create(m_item);
        m_menu->setName("Menu");
        // With the menu at the origin, the item's position is also its place in the scene, so
        // tests can touch (200, 300) directly.
        m_menu->setPosition(Vec2::ZERO);
        m_scene->addChild(m_menu, 5);
    }

    // Puts a plain 100 x 40 picture into the cache under the name that items are later created
    // with. It must run before the item that uses the name is made.
    static void addPicture(const std::string& name, engine::Color4B color) {
        engine::Texture* texture = engine::Texture::createWithImage(solidImage(100, 40, color));
        texture->setPath(name);
        engine::TextureCache::getInstance().addTexture(name, texture);
    }

    engine::Driver m_driver;
    Menu* m_menu = nullptr;
    MenuItemImage* m_item = nullptr;
    int m_activations = 0;
};

TEST_F(WidgetMenuTest, ActivatesOnTouchUpInsideOnly) {
    struct Case {
        Vec2 down;
        Vec2 up;
        int activations;
    };
    // The item covers x 150 to 250 and y 280 to 320. Thus (160, 285) and (240, 315) are near
    // opposite corners but still inside, while (200, 400) is 80 points above it.
    const Case cases[] = {
        {{200, 300}, {200, 300}, 1},  // a tap
        {{160, 285}, {240, 315}, 1},  // moved but still on the item
        {{200, 300}, {200, 400}, 0},  // slid off before lifting
        {{200, 400}, {200, 300}, 0},  // began elsewhere
    };
    for (const Case& c : cases) {
        // All cases share one item, so each counts from zero.
        m_activations = 0;
        m_driver.pressAt(c.down);
        m_driver.moveTo(c.up);
        m_driver.release();
        EXPECT_EQ(m_activations, c.activations)
            << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(WidgetMenuTest, PressedLookIsTheSamePictureGrayAndSmaller) {
    engine::Node* normal = m_item->getNormalImage();
    engine::Node* pressed = m_item->getSelectedImage();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->describe().picture, "test/ok.png");
    EXPECT_EQ(pressed->getColor(), Color3B::GRAY);
    EXPECT_FLOAT_EQ(pressed->getScale(), 0.95f);
    // Shrunk about its centre: the same centre as the normal picture.
    EXPECT_TRUE(engine::Driver::centreOf(pressed).fuzzyEquals(engine::Driver::centreOf(normal), 0.01f));

    // Exactly one of the two pictures is visible at a time, and they swap on press and again on
    // release.
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    m_driver.press(m_item);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    auto shot = m_renderer->screenshot(*m_scene);
    // The tint multiplies the picture's 250 by the gray's 166 out of 255, which is 162 in whole
    // numbers.
    EXPECT_EQ(pixel(shot, 200, 1024 - 300).r, 166 * 250 / 255);
    // 0.95 of 100 x 40 leaves a 2.5-point rim uncovered at each side.
    EXPECT_EQ(pixel(shot, 151, 1024 - 300).a, 255);
    // The pressed picture is 95 points wide and starts at x 152.5, so x 151 shows the black
    // background. The normal picture begins at 150 and would give 250 here if it were still drawn.
    EXPECT_EQ(pixel(shot, 151, 1024 - 300).r, 0);
    m_driver.release();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(m_activations, 1);
}

TEST_F(WidgetMenuTest, DisabledItemOrMenuTakesNoTouch) {
    m_item->setEnabled(false);
    EXPECT_FALSE(engine::Driver::isEnabled(m_item));
    m_driver.tap(m_item);
    EXPECT_EQ(m_activations, 0);
    m_item->setEnabled(true);
    // The item is enabled again first, so that only the menu's own state can stop this tap.
    m_menu->setEnabled(false);
    m_driver.tap(m_item);
    EXPECT_EQ(m_activations, 0);
    m_menu->setEnabled(true);
    m_driver.tap(m_item);
    EXPECT_EQ(m_activations, 1);
}

TEST_F(WidgetMenuTest, DisabledPictureShowsWhileDisabled) {
    // The null callback is never called, as this item is only switched on and off and not tapped.
    auto* item = MenuItemImage::create("test/ok.png", "test/ok_on.png", "test/ok_off.png", nullptr);
    m_menu->addChild(item);
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
}

TEST_F(WidgetMenuTest, HiddenMenuOrParentTakesNoTouch) {
    m_menu->setVisible(false);
    m_driver.tapAt(Vec2(200, 300));
    EXPECT_EQ(m_activations, 0);
    // The menu is shown again before the item is hidden, so each half tests one hidden node by
    // itself.
    m_menu->setVisible(true);
    m_item->setVisible(false);
    m_driver.tapAt(Vec2(200, 300));
    EXPECT_EQ(m_activations, 0);
}

TEST_F(WidgetMenuTest, TintingTheMenuOrOneItemReachesThePictures) {
    m_menu->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(engine::Driver::tint(m_item->getNormalImage()), Color3B(255, 0, 0));
    // Back to white, so that the item's tint below is not combined with the red.
    m_menu->setColor(Color3B::WHITE);
    m_item->setColor(Color3B(0, 128, 255));
    EXPECT_EQ(engine::Driver::tint(m_item->getNormalImage()), Color3B(0, 128, 255));
    auto shot = m_renderer->screenshot(*m_scene);
    const engine::Color4B drawn = pixel(shot, 200, 1024 - 300);
    // Against the picture's 250 in each channel, a tint of 0 gives 0 and a tint of 255 leaves 250,
    // both without rounding.
    EXPECT_EQ(drawn.r, 0);
    EXPECT_EQ(drawn.b, 250);
}

TEST_F(WidgetMenuTest, MenuSwallowsTheTouchesItTakes) {
    // The listener below keeps a reference to this local, so no touch may be sent once the test
    // body has ended.
    int behind = 0;
    auto* back = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    // Order 1 is below the menu's 5, so the menu is asked first.
    m_scene->addChild(back, 1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
    m_driver.tap(m_item);
    EXPECT_EQ(behind, 0);
    // Far from the item: the menu does not take this touch, and the layer gets it.
    m_driver.tapAt(Vec2(600, 600));
    EXPECT_EQ(behind, 1);
}

TEST_F(WidgetMenuTest, ACallbackMayRemoveItsOwnMenu) {
    m_item->setCallback([this](engine::Ref*) {
        ++m_activations;
        // Takes the menu out of the scene along with the item whose callback is running. Two more
        // frames then run to show that nothing still depends on it.
        m_menu->removeFromParent();
    });
    m_driver.tap(m_item);
    runFrames(2);
    EXPECT_EQ(m_activations, 1);
    EXPECT_EQ(m_scene->getChildByName("Menu"), nullptr);
}

TEST_F(WidgetMenuTest, ToggleShowsTheNextSubItemBeforeItsCallback) {
    std::vector<unsigned int> seen;
    auto* on = MenuItemImage::create("test/ok_on.png", "", nullptr);
    auto* off = MenuItemImage::create("test/ok_off.png", "", nullptr);
    // Declared before it is created because the callback captures it by reference. The callback
    // reads it only on a tap, by which time it has been assigned.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](engine::Ref*) { seen.push_back(toggle->getSelectedIndex()); }, {on, off});
    toggle->setPosition(500, 500);
    m_menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->describe().picture, "test/ok_on.png");
    m_driver.tap(toggle);
    m_driver.tap(toggle);
    m_driver.tap(toggle);
    // Starting from 0, the three taps lead to 1, 0 and 1. Seeing the old index first would have
    // recorded 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    // There are only two sub-items, so the index stays as it was.
    toggle->setSelectedIndex(7);  // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(WidgetMenuTest, AlignsItemsInAColumnAroundItsOrigin) {
    auto* a = MenuItemImage::create("test/ok.png", "", nullptr);
    auto* b = MenuItemImage::create("test/ok.png", "", nullptr);
    Menu* column = Menu::create(a, b);
    // Two heights of 40 and a gap of 10 make 90, centred on the origin. The top edge is at 45, so
    // the first centre is 45 - 20 = 25 and the second lies 50 lower at -25. In a row the total is
    // 210, from -105, which puts the centres at -55 and 55.
    column->alignItemsVertically(10);
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    column->alignItemsHorizontally(10);
    EXPECT_EQ(a->getPosition(), Vec2(-55, 0));
    EXPECT_EQ(b->getPosition(), Vec2(55, 0));
}

}  // namespace
