/*
 * Builds the window from the top down: title, line, switches and extras are each placed from the
 * bottom edge of the piece above. The first frame has only a provisional height, and its bottom is
 * moved to fit once everything has been added. The music switch works on AudioManager directly,
 * while the effects switch runs what the caller passes in.
 */
#include "kit/SoundWindow.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"
#include "kit/OptionsWindow.h"

namespace {

constexpr float kTitleBelowTop = 25.0f;
constexpr float kLineBelowTitle = 12.0f;
constexpr float kRowHeight = 70.0f;
constexpr float kFirstRowBelowLine = 55.0f;
constexpr float kColumnGap = 5.0f;
constexpr float kExtrasBelowLine = 15.0f;
constexpr float kFirstHeightShare = 0.4f;

// The pictures are listed off, then on, so the index equals the setting: 1 shows on, and any other
// value shows off.
engine::MenuItemToggle* soundSwitch(const std::string& name, int setting, const std::function<void()>& flip) {
    auto* off = engine::MenuItemImage::createWithPressedLook("Battle/config_off_btn.png", nullptr);
    auto* on = engine::MenuItemImage::createWithPressedLook("Battle/config_on_btn.png", nullptr);
    auto* item = engine::MenuItemToggle::createWithCallback([flip](engine::Ref*) { flip(); }, {off, on});
    item->setSelectedIndex(setting == 1 ? 1 : 0);
    item->setName(name);
    return item;
}

// A separator hanging from top.
engine::Sprite* lineBelow(const GameWindow& window, float top) {
    // With the anchor at the middle of the top edge, top is the line's upper edge and its
    // thickness extends downwards, so bottomOf gives its true lower edge.
    engine::Sprite* line = window.addSeparator(top);
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    line->setPosition(window.centreX(), top);
    return line;
}

float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

}  // namespace

// Half the provisional height is added to the raised centre. With a window 1000 points high, all
// visible from origin 0, and 130 for kAboveCentre, the top is 500 + 130 + 200 = 830.
float SoundWindow::frameTop() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return origin.y + visible.height / 2 + GameWindow::kAboveCentre +
           director->getWinSize().height * kFirstHeightShare / 2;
}

// The rectangle starts at its lower left corner, so height is taken off the top: a top of 830 and
// a height of 400 give y = 430.
engine::Rect SoundWindow::firstBox(float height) {
    engine::Director* director = engine::Director::getInstance();
    const float width = director->getVisibleSize().width * GameWindow::kWidthShare;
    const float centreX = director->getVisibleOrigin().x + director->getVisibleSize().width / 2;
    return engine::Rect(centreX - width / 2, frameTop() - height, width, height);
}

GameWindow SoundWindow::open(engine::Node* screen, const Names& names, const std::function<void()>& flipSe,
                             const Extras& extras) {
    const float firstHeight = engine::Director::getInstance()->getWinSize().height * kFirstHeightShare;
    const engine::Rect first = firstBox(firstHeight);
    GameWindow window = GameWindow::openOnLayer(screen, first.size, first.center(), names.menu);
    window.layer->setName("SettingWindow");
    window.frame->setName(names.frame);

    engine::Label* title = window.addLabel("サウンド設定", 32, window.top() - kTitleBelowTop, names.title);
    const engine::Sprite* line = lineBelow(window, bottomOf(title) - kLineBelowTitle);

    AudioManager* audio = AudioManager::getInstance();
    const std::vector<std::pair<const char*, engine::MenuItem*>> rows = {
        {"BGM：", soundSwitch("BgmToggle", audio->getBgm(), [audio] { audio->toggleBgm(); })},
        {"SE：", soundSwitch("SeToggle", audio->getSe(), flipSe)}};
    // The rows are placed by their centres, 70 points apart: a first centre at 600 puts the second
    // at 530.
    float rowCentre = bottomOf(line) - kFirstRowBelowLine;
    float rowsBottom = rowCentre;
    for (const auto& [caption, toggle] : rows) {
        engine::Label* label = GameLabel::create(caption, 28);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        label->setPosition(window.centreX() - kColumnGap, rowCentre);
        window.content->addChild(label, 1);
        toggle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        toggle->setPosition(window.centreX() + kColumnGap, rowCentre);
        window.menu->addChild(toggle);
        // The lower of caption and switch counts, so what follows clears both. Each row overwrites
        // the value, so the rows must run from top to bottom for the last one to set it.
        rowsBottom = std::min(bottomOf(label), bottomOf(toggle));
        rowCentre -= kRowHeight;
    }

    // With rowsBottom at 500 the second line would stand at 485 and the extras start at 470; an
    // answer of 470 means nothing was added. An empty function skips this step.
    if (extras) {
        const float secondLineTop = rowsBottom - kExtrasBelowLine;
        const float top = secondLineTop - kExtrasBelowLine;
        // The line is drawn only over something.
        if (extras(window, top) < top) lineBelow(window, secondLineTop);
    }

    window.addCloseButton(screen);
    OptionsWindow::addOpener(window, screen);
    // Done last, so that the content's bottom is measured after the extras and buttons have been
    // added.
    window.setFrameBottom(window.contentBottom() - kPadding);
    return window;
}
