/*
 * Builds the promotion menu button and carries out its press. create() only wires the callback;
 * open() does the work, reporting the screen first and then opening the store link.
 */
#include "phone/PromotionButton.h"

#include "engine/base/Log.h"
#include "engine/media/MenuItemImage.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"
#include "platform/PackageId.h"

engine::MenuItemImage* PromotionButton::create(const std::string& imagePath, const std::string& packageId,
                                               const std::string& screenPrefix, bool pressedLook) {
    // Both strings are captured by value because the press comes after create() has returned, when
    // its reference parameters may be gone.
    auto press = [screenPrefix, packageId](engine::Ref*) { open(screenPrefix, packageId); };
    return pressedLook ? engine::MenuItemImage::createWithPressedLook(imagePath, press)
                       : engine::MenuItemImage::create(imagePath, imagePath, press);
}

void PromotionButton::open(const std::string& screenPrefix, const std::string& packageId) {
    // Reported ahead of the id check, so a press on a malformed record is still counted.
    NativeLauncher::sendScreen(screenPrefix + packageId);
    // A record with a malformed package id still shows; only the store link, which would carry it, is left
    // out.
    if (!platform::PackageId::isValid(packageId)) {
        engine::logf("promotion: no store link for the malformed package id \"%s\"", packageId.c_str());
        return;
    }
    NativeLauncher::openUrl(OrvoAdManager::kStorePrefix + packageId);
}
