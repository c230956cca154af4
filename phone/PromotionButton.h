#pragma once
#include <string>

namespace engine {
class MenuItemImage;
}

// A button showing a cross-promotion picture (the cached image file of an ad, banner or notice). A press
// reports the screen prefix followed by the advertised package id ("TitleScene_com.example.app") and opens
// the app's store page ("market://details?id=" + package id).
class PromotionButton {
  public:
    // pressedLook: the usual gray, 0.95 pressed picture; otherwise the same picture for both states.
    static engine::MenuItemImage* create(const std::string& imagePath, const std::string& packageId,
                                         const std::string& screenPrefix, bool pressedLook);
    static void open(const std::string& screenPrefix, const std::string& packageId);
};
