/*
 * Builds a row of three share buttons and sends each press to the phone's matching share dialog.
 * Creating and placing are separate: addTo makes and names the buttons, and moveTo finds them
 * again by those names, so one layout serves the first placing and later moves. The names must
 * therefore stay alike in both.
 */
#include "battle/BattleSharePanel.h"

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "kit/Language.h"
#include "phone/NativeLauncher.h"

void BattleSharePanel::addTo(engine::Menu* menu, const engine::Vec2& centre) {
    engine::MenuItemSprite* twitter = engine::MenuItemImage::createWithPressedLook(
        "sns/t_icon.png", [](engine::Ref*) { shareOnTwitter(); });
    twitter->setName("TwBtn");
    menu->addChild(twitter);
    engine::MenuItemSprite* facebook = engine::MenuItemImage::createWithPressedLook(
        "sns/f_icon.png", [](engine::Ref*) { shareOnFacebook(); });
    facebook->setName("FbBtn");
    menu->addChild(facebook);
    engine::MenuItemSprite* line =
        engine::MenuItemImage::createWithPressedLook("sns/l_icon.png", [](engine::Ref*) { shareOnLine(); });
    line->setName("LineBtn");
    menu->addChild(line);
    moveTo(menu, centre);
}

void BattleSharePanel::moveTo(engine::Menu* menu, const engine::Vec2& centre) {
    engine::Node* facebook = menu->getChildByName("FbBtn");
    // The middle button is the measure for the whole row, so without it nothing moves.
    if (facebook == nullptr) return;
    facebook->setPosition(centre);
    // Distance between centres: a button 100 wide gives 115, which leaves the gap of 15 when the
    // pictures are equally wide.
    const float step = facebook->getContentSize().width + kGap;
    if (engine::Node* twitter = menu->getChildByName("TwBtn"))
        twitter->setPosition(centre.x - step, centre.y);
    if (engine::Node* line = menu->getChildByName("LineBtn")) line->setPosition(centre.x + step, centre.y);
}

std::string BattleSharePanel::shareText() {
    return Language::translate(kShareText) + build_settings::kWebUrl;
}

std::string BattleSharePanel::getSnsFileName() {
    return engine::FileUtils::getInstance().fullPathForFilename("sns/sns.png");
}

void BattleSharePanel::shareOnTwitter() {
    NativeLauncher::openTweetDialog(shareText(), getSnsFileName());
}

void BattleSharePanel::shareOnFacebook() {
    NativeLauncher::openFacebookDialog(build_settings::kWebUrl, getSnsFileName());
}

void BattleSharePanel::shareOnLine() {
    NativeLauncher::openLineDialog(shareText());
}
