/*
 * Builds the home screen in one pass from init, then reacts to its buttons. The footer is made
 * first because the header lines up with its game button and the tutorial looks up footer buttons
 * by name, to grey them out or point an arrow at one. Tutorial progress and the last notice
 * version are kept in DataManager and saved as soon as they change. The notice is skipped while
 * the tutorial runs, so the two windows do not meet on one visit. After the prologue starts, a
 * short timer waits for its node to vanish before the tutorial window opens.
 */
#include "shell/TitleScene.h"

#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/BackKey.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/OptionsWindow.h"
#include "kit/ScreenRouter.h"
#include "kit/SoundWindow.h"
#include "kit/WindowLayout.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"
#include "phone/PromotionButton.h"
#include "state/DataManager.h"

namespace {

// Measured from the visible area's bottom to the lower edge of the footer's lower row.
constexpr float kFooterBottom = 110.0f;
// Measured from the visible area's top down to the line the header buttons are centred on.
constexpr float kHeaderFromTop = 110.0f;
// Serves twice: as the height between the two footer rows and as the space between neighbouring
// header buttons.
constexpr float kRowGap = 15.0f;
// From the top the sound toggles are placed by down to the middle of their two rows.
constexpr int kPrologue = 1;
constexpr float kTutorialPollSeconds = 0.1f;
// The prologue timer is started and stopped by this name, so both calls must use the same one.
constexpr const char* kTutorialTimer = "tutorialTime";

// The windows place their text by their own anchors rather than by the kit's centred top edge, so that
// every window keeps the layout it was drawn with.
engine::Label* addWindowText(const GameWindow& window, engine::Label* text, const engine::Vec2& anchor,
                             const engine::Vec2& position, const std::string& name = "") {
    // The anchor decides which point of the text lands on position; the text is returned so that
    // the caller can still measure or move it.
    text->setAnchorPoint(anchor);
    text->setPosition(position);
    text->setName(name);
    window.content->addChild(text, 1);
    return text;
}

// The notice window: its text hangs this far below the frame's top, the buttons this far below the text,
// and they keep this much of the frame beneath them.
constexpr float kNoticeTextTop = 30.0f;
// Both notice gaps are also subtracted in the height limit given to fitHeight, so a change here
// moves the buttons and shortens the text together.
constexpr float kNoticeButtonGap = 20.0f;
constexpr float kNoticeBottom = 30.0f;

// Cuts the label's text, whole characters at a time, until it is no taller than maxHeight, and marks the
// cut with "…". The longest text that fits is found by halving, so a long text costs a few layouts.
void fitHeight(engine::Label& label, float maxHeight) {
    if (label.getContentSize().height <= maxHeight) return;
    const std::string text = label.getString();
    // A UTF-8 byte of the form 10xxxxxx continues a character, so the other bytes mark the places
    // where a cut is allowed. The text "aあb" takes 1, 3 and 1 bytes and gives the starts 0, 1 and
    // 4.
    std::vector<std::size_t> starts;  // where each character begins
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Between these two counts lies the answer: fits characters are taken to fit, tooMany are
    // known not to, since the whole text has just proved too tall. With 10 characters of which 6
    // fit, the loop tries 5 (fits), 7 (too tall) and 6 (fits), then stops.
    std::size_t fits = 0;
    std::size_t tooMany = starts.size();
    while (tooMany - fits > 1) {
        const std::size_t count = (fits + tooMany) / 2;
        // The mark is measured along with the text because it can itself wrap onto a new line.
        // starts[count] is where the first dropped character begins, so exactly count characters
        // stay.
        label.setString(text.substr(0, starts[count]) + "…");
        (label.getContentSize().height <= maxHeight ? fits : tooMany) = count;
    }
    // The last trial in the loop may have been one that was too tall, so the best count is set
    // again. When not even one character fits, the mark stands alone; the size check keeps an
    // empty text from indexing starts.
    label.setString(text.substr(0, fits < starts.size() ? starts[fits] : text.size()) + "…");
}

}  // namespace

// The order of the calls matters: showHeaderBtn and showTutorial both read the footer, so
// showFooterBtn has to come before them.
bool TitleScene::init() {
    if (!initScreen("TitleScene")) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_audioManager->playBgm("bgm/title.mp3", true);

    BackKey::listen(this);

    addBackground("Title/title_bg.jpg", kBackgroundTag, kOverlayTag, "TitleBg");

    showFooterBtn();
    showHeaderBtn();
    showOrvoAdBanner();
    NativeLauncher::showAdMobInterstitial();
    showOrvoAdPopUp();
    showTutorial();
    armReminders();
    return true;
}

// The lower row is laid out from right to left, game, dictionary, debt, and the upper row then
// takes its positions from the finished lower one. The anchor is set before a bounding box is
// read, since the box depends on it.
void TitleScene::showFooterBtn() {
    auto* game = clickButton("GameBtn", "Title/start_btn.png", [this] { onGameButton(); });
    auto* dictionary =
        clickButton("DictionaryBtn", "Title/dictionary_btn.png", [] { goTo(ScreenId::Library); });
    auto* debt = clickButton("DebtBtn", "Title/return_btn.png", [] { goTo(ScreenId::Debt); });
    auto* equip = clickButton("EqBtn", "Title/equip_btn.png", [] { goTo(ScreenId::Status); });
    auto* shop = clickButton("ShopBtn", "Title/shop_btn.png", [] { goTo(ScreenId::Shop); });

    const float bottom = m_originY + kFooterBottom;
    // With an origin of 0, a visible width of 640 and widths of 180, 180 and 200, the row counts
    // as 590 wide and ends at 615. The game button then starts at 415, the dictionary button ends
    // at 410 and starts at 230, and the debt button ends at 215.
    const float rowWidth =
        debt->getContentSize().width + dictionary->getContentSize().width + game->getContentSize().width + 30;
    const float gameLeft = m_originX + (m_visibleSize.width + rowWidth) / 2 - game->getContentSize().width;
    game->setAnchorPoint(engine::Vec2(0, 0));
    game->setPosition(gameLeft, bottom);
    dictionary->setAnchorPoint(engine::Vec2(1, 0));
    dictionary->setPosition(gameLeft - 5, bottom);
    debt->setAnchorPoint(engine::Vec2(1, 0));
    debt->setPosition(dictionary->getBoundingBox().getMinX() - 15, bottom);
    // The upper row stands on the buttons beneath it.
    equip->setAnchorPoint(engine::Vec2(0, 0));
    equip->setPosition(dictionary->getBoundingBox().getMinX(), topOf(dictionary) + kRowGap);
    shop->setAnchorPoint(engine::Vec2(0, 0));
    shop->setPosition(debt->getBoundingBox().getMinX(), topOf(debt) + kRowGap);

    // footerButton finds this menu by its tag and the items by the names given above; renaming one
    // also means changing the tutorial's lists and arrow targets.
    addChild(menuAtOrigin({game, dictionary, debt, equip, shop}, "FooterMenu"), kFooterTag, kFooterTag);
}

void TitleScene::showHeaderBtn() {
    // The text is built once and copied into the share handlers, which run long after this method
    // has returned.
    const std::string text = shareText();
    std::vector<engine::MenuItem*> items = {
        button("SettingBtn", "Battle/config_btn.png",
               [this] {
                   // A plain button makes no click sound of its own, so the handler plays it.
                   m_audioManager->clickSe();
                   showSettingWindow();
               }),
        button("ReviewBtn", "Title/review_btn.png",
               [] { NativeLauncher::showReview(build_settings::kPackageId); }),
        button("LineBtn", "sns/l_icon.png", [text] { NativeLauncher::openLineDialog(text); }),
        button("FbBtn", "sns/f_icon.png",
               [text] { NativeLauncher::openFacebookDialog(text, build_settings::kStoreUrl); }),
        button("TwBtn", "sns/t_icon.png",
               [text] { NativeLauncher::openTweetDialog(text, getSnsFileName()); }),
    };
    // The row begins flush with the game button's right edge, or with the edge of the visible area
    // if there is no such button.
    const engine::MenuItem* game = footerButton("GameBtn");
    float right = game ? game->getBoundingBox().getMaxX() : m_originX + m_visibleSize.width;
    const float centreY = m_originY + m_visibleSize.height - kHeaderFromTop;
    // Items run from right to left in list order. From a right edge of 615, an item 80 wide
    // reaches back to 535 and the next one ends at 520.
    for (engine::MenuItem* item : items) {
        item->setAnchorPoint(engine::Vec2(1, 0.5f));
        item->setPosition(right, centreY);
        right = item->getBoundingBox().getMinX() - kRowGap;
    }
    addChild(menuAtOrigin(items, "HeaderMenu"), kHeaderTag, kHeaderTag);
}

void TitleScene::showSettingWindow() {
    AudioManager* audio = m_audioManager;
    // The pair is chosen before the window opens and copied into the layout callback, so the
    // callback works on a fixed choice.
    const std::vector<OrvoAd> pair = promotionPair();
    SoundWindow::open(
        this, {"SettingFrame", "SettingTitle", "CloseMenu"},
        [audio] {
            // Switching the effects off is silent; switching them on stores the setting first and
            // then plays a click as confirmation.
            if (audio->getSe() == 1) {
                audio->setSe(0);
            } else {
                audio->setSe(1);
                audio->clickSe();
            }
        },
        [this, pair](const GameWindow& window, float top) {
            // The value returned is the lower edge of what was added, or top unchanged when there
            // is nothing to add.
            return pair.empty() ? top : addOrvoAdPair(window, window.centreX(), top, pair);
        });
}

std::vector<OrvoAd> TitleScene::promotionPair() {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    if (!ads->checkOrvoAd()) return {};
    std::vector<OrvoAd> pair = ads->getOrvoAd(2);
    // Anything short of a full pair becomes an empty list, which is what lets addOrvoAdPair read
    // entries 0 and 1 without a check.
    if (pair.size() < 2) return {};
    return pair;
}

// Needs at least two entries in pair. The pictures hang from topY on either side of centreX, 7
// away from it each, which leaves 14 between them.
float TitleScene::addOrvoAdPair(const GameWindow& window, float centreX, float topY,
                                const std::vector<OrvoAd>& pair) {
    auto* first = PromotionButton::create(pair[0].imagePath, pair[0].iosUrlSchemes, "BattleScene_", true);
    first->setAnchorPoint(engine::Vec2(1, 1));
    first->setPosition(centreX - 7, topY);
    first->setName("OrvoAdBtn0");
    auto* second = PromotionButton::create(pair[1].imagePath, pair[1].iosUrlSchemes, "BattleScene_", true);
    second->setAnchorPoint(engine::Vec2(0, 1));
    second->setPosition(centreX + 7, topY);
    second->setName("OrvoAdBtn1");
    window.content->addChild(menuAtOrigin({first, second}, "OrvoAdMenu"), 2);
    // Heights grow upwards, so the smaller bottom is the lower one; pictures of different heights
    // are both cleared by whatever is placed beneath.
    return std::min(bottomOf(first), bottomOf(second));
}

void TitleScene::showOrvoAdBanner() {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    if (!ads->checkOrvoAdBanner()) return;
    const OrvoAdBanner banner = ads->getOrvoAdBanner();
    auto* item = PromotionButton::create(banner.imagePath, banner.iosUrlSchemes, "TitleScene_", false);
    // Anchored at its top middle, the banner hangs from the upper edge of the visible area
    // whatever its picture's height.
    item->setAnchorPoint(engine::Vec2(0.5f, 1));
    item->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    item->setName("OrvoAdBannerBtn");
    addChild(menuAtOrigin({item}, "OrvoAdBannerMenu"), kBannerTag, kBannerTag);
}

void TitleScene::showOrvoAdPopUp() {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    // The tutorial is asked about first, and a notice held back by it keeps its version unstored,
    // so it can still appear on a later visit.
    if (m_dataManager->isTutorial() || !ads->checkOrvoAdPopUp()) return;
    const PopUp notice = ads->getPopUp();
    // With version 3 stored, a notice numbered 3 or lower is dropped and one numbered 4 is shown.
    if (notice.version <= m_dataManager->getPopUpVersion()) return;
    // The version is stored before the window shows, so a notice appears once whatever the player does.
    m_dataManager->setPopUpVersion(notice.version);
    m_dataManager->save();
    NativeLauncher::sendScreen("ShowPopUpWindow");

    const engine::Vec2 centre = visibleCentre();
    const engine::Size frameSize(m_visibleSize.width + m_originX - 150, m_winSize.height * 0.43f);
    const GameWindow window = GameWindow::openOnLayer(this, frameSize, centre, "PopUpMenu");
    window.layer->setName("PopUpWindow");
    window.frame->setName("PopUpFrame");

    std::string text = notice.text;
    // The text carries its line breaks as a backslash followed by n. They become real breaks
    // before the label is made, because the height measured below depends on them.
    strReplace(text, "\\n", "\n");
    engine::Label* label =
        GameLabel::create(text, 32, 0, frameSize.width - 100, engine::TextHAlignment::Center);
    // A text of the server's taller than the window would push both buttons off the screen, and nothing
    // else closes the window: it is cut with "…" so that the buttons always stand inside the frame.
    const float buttonHeight = engine::Sprite::create("Title/new_app_btn.png")->getContentSize().height;
    // With a frame 430 high and a button of 80, the text may take 430 - 30 - 20 - 80 - 30 = 270.
    // The cut must come before the buttons are placed, because they hang from the label's bottom.
    fitHeight(*label, frameSize.height - kNoticeTextTop - kNoticeButtonGap - buttonHeight - kNoticeBottom);
    const engine::Label* message =
        addWindowText(window, label, engine::Vec2::ANCHOR_MIDDLE_TOP,
                      engine::Vec2(centre.x, topOf(window.frame) - kNoticeTextTop), "PopUpLabel");

    // The new app's button makes no click sound, so it joins the window's menu as a plain button.
    const std::string package = notice.urlSchemes;
    auto* open = button("NewAppBtn", "Title/new_app_btn.png", [this, package] {
        PromotionButton::open("PopUp_", package);
        GameWindow::close(this);
    });
    // The two buttons meet around the window's centre line with 10 between them, this one on its
    // right and the other on its left.
    open->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    open->setPosition(centre.x + 5, bottomOf(message) - kNoticeButtonGap);
    window.menu->addChild(open);
    auto* later =
        window.addButton("Title/g_new_app_btn.png", "LaterBtn", [this] { GameWindow::close(this); });
    later->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    later->setPosition(centre.x - 5, bottomOf(message) - kNoticeButtonGap);
}

// Steps 0 and 3 are handled here and leave a single footer button enabled, the one the arrow will
// point at: the game button in step 0 and the debt button in step 3. Other steps leave the screen
// as it is.
void TitleScene::showTutorial() {
    if (!m_dataManager->isTutorial()) return;
    switch (m_dataManager->getTutorial()) {
        case 0:
            disableFooterButtons({"ShopBtn", "EqBtn", "DebtBtn", "DictionaryBtn"});
            // Seen once, the prologue waits in the memories: a player who left before the first dungeon
            // is not made to sit through it again on every start.
            if (m_dataManager->isStory(kPrologue - 1)) {
                showTutorialWindow();
                break;
            }
            // If no story player comes back, nothing is added, and the first poll of the timer
            // goes straight on to the tutorial window.
            if (engine::Node* story = ScreenRouter::getInstance().createStoryPlayer(kPrologue))
                addChild(story, kStoryTag, kStoryTag);
            // Stories are stored from index 0, so prologue 1 is entry 0. It is marked when it
            // starts, not when it ends, so leaving halfway still counts as seen.
            m_dataManager->setStory(kPrologue - 1);
            m_dataManager->save();
            waitForPrologue();
            break;
        case 3:
            disableFooterButtons({"ShopBtn", "EqBtn", "DictionaryBtn", "GameBtn"});
            showTutorialWindow();
            break;
        default:
            break;
    }
}

// The story node's absence is taken as the end of the prologue, so the window follows within about
// a tenth of a second.
void TitleScene::waitForPrologue() {
    schedule(
        [this](float) {
            if (getChildByTag(kStoryTag) != nullptr) return;
            // The timer repeats, so it is stopped before the window opens; otherwise the next poll
            // would open another.
            unschedule(kTutorialTimer);
            showTutorialWindow();
        },
        kTutorialPollSeconds, kTutorialTimer);
}

// Expects step 0 or 3: anything other than 0 gets the text, frame height and target of step 3.
void TitleScene::showTutorialWindow() {
    const bool first = m_dataManager->getTutorial() == 0;
    const engine::Vec2 centre = visibleCentre();
    const engine::Size frameSize(m_visibleSize.width + m_originX - 150,
                                 m_winSize.height * (first ? 0.27f : 0.23f));
    const GameWindow window = GameWindow::openOnLayer(this, frameSize, centre, "TutorialMenu");
    window.layer->setName("TutorialWindow");
    window.frame->setName("TutorialFrame");

    engine::Label* text = addWindowText(
        window, GameLabel::create(first ? kTutorialText0 : kTutorialText3, 28, 0, frameSize.width - 100),
        engine::Vec2::ANCHOR_TOP_LEFT, centre, "TutorialLabel");

    // The name is copied into the handler, so the arrow goes to the button that matches the text
    // shown, without reading the step again.
    const std::string target = first ? "GameBtn" : "DebtBtn";
    auto* ok = window.addButton("DungeonSelect/ok_btn.png", "OkBtn", [this, target] {
        pointArrowAt(target);
        GameWindow::close(this);
    });
    ok->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // The text's position above is provisional; text and button are arranged together here, once
    // both exist.
    WindowLayout::centreStack({text, ok}, window.centreX(), window.top(), window.bottom());
}

void TitleScene::pointArrowAt(const std::string& buttonName) {
    const engine::MenuItem* target = footerButton(buttonName);
    if (target == nullptr) return;
    // The boxes of the remaining footer buttons are handed over along with the target's, so the
    // arrow's placing can take them into account.
    std::vector<engine::Rect> others;
    if (engine::Node* footer = getChildByTag(kFooterTag)) {
        for (engine::Node* button : footer->getChildren())
            if (button != target) others.push_back(button->getBoundingBox());
    }
    addBlinkingArrowAt(target->getBoundingBox(), others, kArrowTag, "Arrow");
}

void TitleScene::onGameButton() {
    // Entering the dungeons completes step 0 and is saved before the screen changes. On later
    // visits the step is no longer 0, so the same button just navigates.
    if (m_dataManager->isTutorial() && m_dataManager->getTutorial() == 0) {
        m_dataManager->addTutorial();
        m_dataManager->save();
    }
    goTo(ScreenId::DungeonSelect);
}

engine::MenuItem* TitleScene::footerButton(const std::string& name) const {
    engine::Node* footer = getChildByTag(kFooterTag);
    // Gives null when the footer has not been built, the name is unknown or the child is not a
    // menu item; callers have to check.
    return footer ? dynamic_cast<engine::MenuItem*>(footer->getChildByName(name)) : nullptr;
}

void TitleScene::disableFooterButtons(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (engine::MenuItem* item = footerButton(name)) {
            // The pressed tint makes the button look inactive while setEnabled stops it from
            // reacting. Names that are not found are skipped.
            item->setColor(engine::MenuItemImage::kPressedTint);
            item->setEnabled(false);
        }
    }
}

// Runs on each visit, so the 24 hours (86400 s) and 48 hours (172800 s) count from the last time
// the home screen was opened. The old reminder is cancelled before the new one is set under the
// same id.
void TitleScene::armReminders() {
    NativeLauncher::cancelLocalNotification(2);
    NativeLauncher::setLocalNotification(Language::translate(kReminder24h), 86400, 2);
    NativeLauncher::cancelLocalNotification(3);
    NativeLauncher::setLocalNotification(Language::translate(kReminder48h), 172800, 3);
}

void TitleScene::strReplace(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern is found at any position, so the loop below would never end.
    if (from.empty()) return;
    std::string::size_type position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Skipping what was inserted keeps the loop finite when to contains from: replacing "a" by
        // "aa" in "ba" gives "baa" and stops.
        position += to.size();
    }
}

std::string TitleScene::getSnsFileName() {
    return engine::FileUtils::getInstance().fullPathForFilename("sns/sns.png");
}

std::string TitleScene::shareText() {
    // The address is added after the translation, so the lookup uses exactly kShareText.
    return Language::translate(kShareText) + build_settings::kWebUrl;
}
