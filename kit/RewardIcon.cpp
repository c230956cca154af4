/*
 * Stacks a frame, a picture and an optional attribute overlay on one centre, either as sprites
 * under a parent or flattened into a texture. addTopLeft only converts its corner to a centre and
 * hands over to addTo. render repeats the stacking by hand, so a change to the composition has to
 * be made in both addTo and render.
 */
#include "kit/RewardIcon.h"

#include <cmath>

#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "state/AttrManager.h"

std::string RewardIcon::overlayFile(int attr) {
    return "EquipIcon/" + AttrManager::getAttrFileName(attr) + "_icon.png";
}

engine::Sprite* RewardIcon::addTo(engine::Node* parent, const engine::Vec2& centre,
                                  const std::string& picture, int attr, const std::string& name, int z) {
    engine::Sprite* frame = engine::Sprite::create(kFrame);
    frame->setPosition(centre);
    // All three share z, so the order of these addChild calls is what puts the picture over the
    // frame and the overlay over both.
    parent->addChild(frame, z);
    engine::Sprite* image = engine::Sprite::create(picture);
    image->setPosition(centre);
    if (!name.empty()) image->setName(name);
    parent->addChild(image, z);
    if (attr != 0) {
        engine::Sprite* overlay = engine::Sprite::create(overlayFile(attr));
        overlay->setPosition(centre);
        overlay->setName("AttrIcon");
        parent->addChild(overlay, z);
    }
    return frame;
}

engine::Sprite* RewardIcon::addTopLeft(engine::Node* parent, const engine::Vec2& topLeft,
                                       const std::string& picture, int attr, const std::string& name, int z) {
    // This extra frame is created only to be measured. With y pointing up, a 100 x 80 frame at
    // topLeft (20, 300) gets the centre (70, 260).
    const engine::Size size = engine::Sprite::create(kFrame)->getContentSize();
    return addTo(parent, engine::Vec2(topLeft.x + size.width / 2, topLeft.y - size.height / 2), picture, attr,
                 name, z);
}

engine::Texture* RewardIcon::render(const std::string& picture, int attr) {
    engine::Sprite* frame = engine::Sprite::create(kFrame);
    const engine::Size size = frame->getContentSize();
    // Rounded to whole pixels: a width of 99.6 makes a canvas 100 wide.
    engine::RenderTexture* canvas = engine::RenderTexture::create(static_cast<int>(std::lround(size.width)),
                                                                  static_cast<int>(std::lround(size.height)));
    if (canvas == nullptr) return nullptr;
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    canvas->begin();
    frame->setPosition(centre);
    canvas->render(frame);
    engine::Sprite* image = engine::Sprite::create(picture);
    image->setPosition(centre);
    canvas->render(image);
    if (attr != 0) {
        engine::Sprite* overlay = engine::Sprite::create(overlayFile(attr));
        overlay->setPosition(centre);
        canvas->render(overlay);
    }
    canvas->end();
    return canvas->getTexture();
}
