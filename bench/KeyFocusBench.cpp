// What the shown key focus costs a frame: finding the buttons a finger could press on a screen the size
// of the monster encyclopedia (a list of 300 picture buttons, a header menu, a modal window or not).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/Button.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using namespace engine;

namespace {

constexpr int kRows = 100;
constexpr int kColumns = 3;

// Makes a plain 100 x 100 picture and files it in the texture cache under the given name, so
// sprites and buttons can be created by that name with no image file on disk.
void addPicture(const std::string& name, std::uint8_t alpha) {
    RgbaImage image;
    image.width = 100;
    image.height = 100;
    image.pixels.assign(100 * 100 * 4, 200);
    // Pixels are four bytes with alpha last, so the loop starts at 3 and steps by 4. Alpha 0 gives
    // a picture that can't be seen but still has a size to touch.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = alpha;
    Texture* texture = Texture::createWithImage(image);
    texture->setPath(name);
    TextureCache::getInstance().addTexture(name, texture);
}

// The director is reset first, and the pictures are cached before any node that names them is
// created.
void buildScreen(bool withWindow) {
    Director* director = Director::getInstance();
    director->reset();
    director->setAnimationInterval(1.0 / 30.0);
    director->setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
    addPicture("bench/icon.png", 255);
    addPicture("bench/touch.png", 0);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ScrollView* list = ScrollView::create();
    list->setContentSize(Size(768, 800));
    list->setInnerContainerSize(Size(768, kRows * 120.0f));
    for (int i = 0; i < kRows * kColumns; ++i) {
        const float x = 130.0f + static_cast<float>(i % kColumns) * 250.0f;
        // Rows run down from the top of a container 12000 high. Entry 0 sits at (130, 11940) and
        // entry 299 at (630, 60), so most of the 300 buttons lie outside the 800 high view.
        const float y = kRows * 120.0f - 60.0f - static_cast<float>(i / kColumns) * 120.0f;
        Sprite* icon = Sprite::create("bench/icon.png");
        icon->setPosition(x, y);
        list->addChild(icon);
        Button* touch = Button::create("bench/touch.png");
        touch->setPosition(x, y);
        list->addChild(touch, 1);
    }
    scene->addChild(list);
    Menu* header = Menu::create(MenuItemImage::createWithPressedLook("bench/icon.png", nullptr),
                                MenuItemImage::createWithPressedLook("bench/icon.png", nullptr));
    header->alignItemsHorizontally();
    header->setPosition(384, 950);
    scene->addChild(header, 2);
    if (withWindow) {
        LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 90));
        auto* swallow = EventListenerTouchOneByOne::create();
        swallow->setModal(true);
        // Returning true claims any touch that reaches the listener. Together with the modal mark
        // this makes the window block what lies beneath it, as a game window would.
        swallow->onTouchBegan = [](Touch*, Event*) { return true; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, window);
        Menu* menu = Menu::create(MenuItemImage::createWithPressedLook("bench/icon.png", nullptr));
        menu->setPosition(384, 512);
        window->addChild(menu);
        scene->addChild(window, 5);
    }
    // One frame is run here so that the work of the first frame isn't counted in the timing.
    director->stepFrame();
}

void BM_ReachableButtons(benchmark::State& state) {
    buildScreen(state.range(0) != 0);
    std::size_t found = 0;
    // Only the search is timed, as the screen was built before the loop. The number found is
    // reported beside the time, since a time is comparable only for the same number of buttons.
    for (auto _ : state) found = KeyFocus::reachableButtons().size();
    state.counters["buttons"] = static_cast<double>(found);
    // The scene goes before its textures, and both go so that the next case starts from nothing.
    Director::getInstance()->reset();
    TextureCache::getInstance().removeAllTextures();
}
// Runs twice, with 0 for the bare screen and 1 for the screen under a modal window.
BENCHMARK(BM_ReachableButtons)->Arg(0)->Arg(1)->ArgNames({"window"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
