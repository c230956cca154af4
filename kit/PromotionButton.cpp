/*
 * Makes a picture button for an app; a press reports the app's id behind a screen prefix, then
 * opens its store page.
 */
#include "kit/PromotionButton.h"

#include "engine/media/MenuItemImage.h"
#include "kit/NativeLauncher.h"
#include "kit/OrvoAdManager.h"

engine::MenuItemImage* PromotionButton::create(const std::string& imagePath, const std::string& packageId,
                                               const std::string& screenPrefix, bool pressedLook) {
    // Both strings are captured by copy, since the press comes after create() has returned and its
    // reference parameters may be gone.
    auto press = [screenPrefix, packageId](engine::Ref*) { open(screenPrefix, packageId); };
    return pressedLook ? engine::MenuItemImage::createWithPressedLook(imagePath, press)
                       : engine::MenuItemImage::create(imagePath, imagePath, press);
}

void PromotionButton::open(const std::string& screenPrefix, const std::string& packageId) {
    NativeLauncher::sendScreen(screenPrefix + packageId);
    NativeLauncher::openUrl(OrvoAdManager::kStorePrefix + packageId);
}
