/*
 * Provides the dark layer under a window, which keeps touches from what lies behind it, and the
 * stretchable frame drawn on top.
 */
#include "kit/ModalLayer.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/media/Scale9Sprite.h"

ModalLayer* ModalLayer::create() {
    return engine::createAndInit<ModalLayer>();
}

bool ModalLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, kOpacity))) return false;
    swallowTouches(this);
    return true;
}

// The 180 x 180 picture is cut at 60 and 120 both ways: the corners keep their 60 x 60 size and
// the parts between them stretch. Below 120 points a side has no room for both corners.
engine::Scale9Sprite* ModalLayer::createWindowFrame(const engine::Size& size) {
    auto* frame = engine::Scale9Sprite::create("window_waku.png", engine::Rect(0, 0, 180, 180),
                                               engine::Rect(60, 60, 60, 60));
    if (frame != nullptr) frame->setContentSize(size);
    return frame;
}

// Takes any node, so CloseLayer, which is not a ModalLayer, blocks touches the same way.
// Swallowing applies only to a touch that onTouchBegan claims by returning true.
void ModalLayer::swallowTouches(engine::Node* layer) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // The layer covers the whole screen, so every touch begins on it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}
