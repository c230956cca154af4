/*
 * Builds the options window and the key help that takes its place, both on GameWindow in the
 * frame's own space. OptionsWindow::open() collects the rows from settingRows(), sizes the frame
 * by their number, then runs each row at its height, going down from the title. A row reads its
 * setting as it is built, and its control writes a change straight to the audio manager, the
 * comfort settings, the language or the window control, so there is no confirming step. Both
 * windows go through openCentred(), which first closes the one that is open; that is how options
 * and help replace each other.
 */
#include "kit/OptionsWindow.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Slider.h"
#include "engine/media/Sprite.h"
#include "engine/media/WindowControl.h"
#include "kit/AudioManager.h"
#include "kit/BackKey.h"
#include "kit/ComfortSettings.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"

namespace {

constexpr float kWidthShare = 0.9f;
constexpr float kTitleTop = 28.0f;
constexpr float kSeparatorBelowTitle = 8.0f;
constexpr float kRowHeight = 84.0f;
// Both are measured from the frame's left edge, which leaves 192 points for a caption before its
// control begins.
constexpr float kCaptionLeft = 48.0f;
constexpr float kControlLeft = 240.0f;
constexpr float kLevelGap = 16.0f;
constexpr float kButtonsHeight = 120.0f;
constexpr float kBottomPadding = 24.0f;
constexpr float kCaptionSize = 28.0f;
constexpr float kHelpRowHeight = 46.0f;
constexpr float kHelpTextSize = 24.0f;

std::string percent(int level) {
    return std::to_string(level) + "%";
}

engine::Label* addCaption(const GameWindow& window, const std::string& text, float y) {
    engine::Label* caption = GameLabel::create(text, kCaptionSize);
    // Anchored at the middle of its left edge, so y is the centre of the row, as it is for the
    // controls.
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    caption->setPosition(kCaptionLeft, y);
    window.content->addChild(caption, 1);
    return caption;
}

void addLevelRow(const GameWindow& window, float y, const std::string& caption, const std::string& name,
                 int level, const std::function<void(int)>& changed) {
    addCaption(window, caption, y);
    engine::Slider* slider =
        engine::Slider::create("Option/slider_bg.png", "Option/slider_bar.png", "Option/slider_knob.png");
    // Without its slider the row keeps just the caption, and the rows below do not move.
    if (slider == nullptr) return;
    slider->setName(name + "Slider");
    slider->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    slider->setPosition(kControlLeft, y);
    slider->setValue(level);
    window.content->addChild(slider, 1);
    engine::Label* shown = GameLabel::create(percent(level), kCaptionSize);
    shown->setName(name + "Level");
    shown->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    // Reads the slider's box, so the slider must have its anchor and position by now.
    shown->setPosition(slider->getBoundingBox().getMaxX() + kLevelGap, y);
    window.content->addChild(shown, 1);
    // Set last, so giving the slider its starting value cannot run changed(), which for the sound
    // effects would play a click as the window opens. The callback holds a bare pointer to the
    // level label; label and slider are children of the same content node and go with the window.
    slider->setChangedCallback([shown, changed](int value) {
        shown->setString(percent(value));
        changed(value);
    });
}

engine::MenuItemSprite* togglePicture(const char* picture) {
    // The same picture is given twice, as two sprites, because the on and off looks come from the
    // toggle changing items and not from the item itself.
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture));
}

void addSwitchRow(const GameWindow& window, float y, const std::string& caption, const std::string& name,
                  bool on, const std::function<void(bool)>& changed) {
    addCaption(window, caption, y);
    // The order of the two items carries the meaning: index 0 is off and 1 is on. The callback's
    // test and setSelectedIndex() below both rely on it.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [changed](engine::Ref* sender) {
            AudioManager::getInstance()->clickSe();
            changed(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 1);
        },
        {togglePicture("Battle/config_off_btn.png"), togglePicture("Battle/config_on_btn.png")});
    toggle->setName(name);
    toggle->setSelectedIndex(on ? 1 : 0);
    toggle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    toggle->setPosition(kControlLeft, y);
    window.menu->addChild(toggle);
}

// Takes the language at once and remembers it; the window is built again in it, the screen beneath at its
// next change.
void chooseLanguage(engine::Node* screen, bool english) {
    // The language changes before the window is built again, so the new labels are made in it. The
    // reopening is scheduled on the screen and not on the window, since open() removes the window.
    Language::use(english ? Language::kEnglish : Language::kJapanese);
    engine::UserDefault::getInstance().setIntegerForKey(Language::kSettingsKey, english ? 1 : 0);
    // Not from inside the toggle's own callback: the window it sits in is replaced.
    screen->scheduleOnce([screen](float) { OptionsWindow::open(screen); }, 0.0f, "ReopenOptions");
}

// One row of settings: it builds itself centred on y.
using Row = std::function<void(const GameWindow& window, float y)>;

// The order of the list is the order on the screen, top to bottom. A new row needs no change to
// the layout, because open() takes the height from the number of rows. The current values are read
// when a row runs, not when the list is made.
std::vector<Row> settingRows() {
    AudioManager* audio = AudioManager::getInstance();
    std::vector<Row> rows = {
        [audio](const GameWindow& window, float y) {
            addLevelRow(window, y, "BGM", "Bgm", audio->getBgmLevel(),
                        [audio](int level) { audio->setBgmLevel(level); });
        },
        [audio](const GameWindow& window, float y) {
            addLevelRow(window, y, "SE", "Se", audio->getSeLevel(), [audio](int level) {
                audio->setSeLevel(level);
                audio->clickSe();  // heard at the level just chosen
            });
        },
    };
    // The comforts, each off until chosen: a faster battle, several enhancements a press, the debt bar.
    rows.push_back([](const GameWindow& window, float y) {
        // Captions are written in Japanese and translated by the label filter, so the text here is
        // also the catalogue's key: a changed caption needs its entry changed with it.
        addSwitchRow(window, y, "バトル速度×2", "BattleSpeedToggle",
                     ComfortSettings::battleSpeed() == ComfortSettings::kFastSpeed, [](bool on) {
                         ComfortSettings::setBattleSpeed(on ? ComfortSettings::kFastSpeed
                                                            : ComfortSettings::kNormalSpeed);
                     });
    });
    rows.push_back([](const GameWindow& window, float y) {
        addSwitchRow(window, y, "まとめて強化", "EnhanceManyToggle", ComfortSettings::enhanceMany(),
                     [](bool on) { ComfortSettings::setEnhanceMany(on); });
    });
    rows.push_back([](const GameWindow& window, float y) {
        addSwitchRow(window, y, "返済バー", "DebtBarToggle", ComfortSettings::debtBar(),
                     [](bool on) { ComfortSettings::setDebtBar(on); });
    });
    // The caption is the language's own name, so a player who reads neither finds it.
    rows.push_back([](const GameWindow& window, float y) {
        // A row is given just the window, and the modal layer's parent is the screen it was opened
        // on.
        engine::Node* screen = window.layer->getParent();
        addSwitchRow(window, y, "English", "EnglishToggle", Language::current() == Language::kEnglish,
                     [screen](bool on) { chooseLanguage(screen, on); });
    });
    // Where the window cannot be switched the row is left out, and the list has six rows instead
    // of seven. The state comes from WindowControl each time the window opens; nothing is stored
    // here.
    if (engine::WindowControl::available()) {
        rows.push_back([](const GameWindow& window, float y) {
            addSwitchRow(window, y, "全画面", "FullscreenToggle", engine::WindowControl::isFullscreen(),
                         [](bool on) { engine::WindowControl::setFullscreen(on); });
        });
    }
    return rows;
}

// Returns the height of the separator, from which the caller lays out its rows. The line is placed
// by the title's measured bottom edge, so a taller title pushes line and rows down. In a window
// 738 high, a title 32 high reaches from 710 to 678 and the line sits at 670.
float titleAndLine(const GameWindow& window, const char* title) {
    const engine::Label* label = window.addTitle(title, 32, window.height() - kTitleTop);
    const float line = label->getBoundingBox().getMinY() - kSeparatorBelowTitle;
    window.addSeparator(line);
    return line;
}

GameWindow openCentred(engine::Node* screen, float height, const char* name) {
    // Windows of a screen share one tag, so the old one has to go before a new one is added. This
    // also removes a settings window from which the options were opened.
    GameWindow::close(screen);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const GameWindow window =
        GameWindow::open(screen, engine::Size(visible.width * kWidthShare, height),
                         engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    // Options and key help have the same tag; the layer's name tells them apart.
    window.layer->setName(name);
    return window;
}

// The keys as docs/keyboard.md lists them, in the player's words.
const std::vector<std::pair<const char*, const char*>>& keyTable() {
    // Holds the Japanese texts and not translations, so the table is built once and still follows
    // a change of language: its labels translate as they are made.
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"矢印キー・Tab", "ボタンをえらぶ"},    {"Enter・Space", "決定・ページを進める"},
        {"Esc・BackSpace", "もどる・閉じる"},   {"Space（バトル）", "たたかう（長押しでオート）"},
        {"F11・Alt+Enter", "全画面の切り替え"}, {"マウスホイール", "リストのスクロール"},
    };
    return table;
}

}  // namespace

void OptionsWindow::open(engine::Node* screen) {
    const std::vector<Row> rows = settingRows();
    const float top = 90.0f;
    // With six rows this is 90 + 504 + 120 + 24 = 738. The title and its line have to fit in the
    // top 90, otherwise the last row would run into the separator above the buttons.
    const float height = top + kRowHeight * static_cast<float>(rows.size()) + kButtonsHeight + kBottomPadding;
    const GameWindow window = openCentred(screen, height, kName);
    // Rows are placed by their centre, so the first sits half a row, 42 points, below the line.
    float y = titleAndLine(window, "オプション") - kRowHeight / 2;
    for (const Row& row : rows) {
        row(window, y);
        y -= kRowHeight;
    }
    // The centre of the button strip: 24 + 60 = 84 from the bottom, which puts the separator at
    // 144.
    const float buttonsY = kBottomPadding + kButtonsHeight / 2;
    window.addSeparator(buttonsY + kButtonsHeight / 2);
    engine::MenuItemSprite* keys =
        window.addButton("Option/keys_btn.png", "KeyHelpBtn", [screen] { openKeyHelp(screen); });
    // Anchored by its right edge, and the quit button by its left, so the gap between them stays
    // 20 points whatever the widths of the pictures.
    keys->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    keys->setPosition(window.centreX() - 10, buttonsY);
    // Asks first, as the back key does; "Yes" saves and ends the game.
    engine::MenuItemSprite* quit =
        window.addButton("Option/quit_btn.png", "QuitBtn", [screen] { BackKey::onBackReleased(screen); });
    quit->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    quit->setPosition(window.centreX() + 10, buttonsY);
    window.addCloseButton(screen);
}

void OptionsWindow::openKeyHelp(engine::Node* screen) {
    const auto& table = keyTable();
    // Six entries give 90 + 276 + 24 = 390.
    const float height = 90.0f + kHelpRowHeight * static_cast<float>(table.size()) + kBottomPadding;
    const GameWindow window = openCentred(screen, height, kKeyHelpName);
    float y = titleAndLine(window, "キー操作") - kHelpRowHeight / 2 - 4;
    int row = 0;
    for (const auto& [key, action] : table) {
        engine::Label* keyLabel = GameLabel::create(key, kHelpTextSize);
        // Numbered names, "HelpKey0" and "HelpAction0" for the first row, let a single line be
        // found by its place in the table.
        keyLabel->setName("HelpKey" + std::to_string(row));
        keyLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        // Keys end 30 left of the centre and actions begin 10 left of it: a gutter of 20, with
        // more room on the side of the longer texts.
        keyLabel->setPosition(window.centreX() - 30, y);
        window.content->addChild(keyLabel, 1);
        engine::Label* actionLabel = GameLabel::create(action, kHelpTextSize);
        actionLabel->setName("HelpAction" + std::to_string(row));
        actionLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        actionLabel->setPosition(window.centreX() - 10, y);
        window.content->addChild(actionLabel, 1);
        y -= kHelpRowHeight;
        ++row;
    }
    // Closing the help goes back to the options it was opened from.
    engine::MenuItemSprite* close = window.addButton("x_btn.png", "CloseBtn", [screen] { open(screen); });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // The box of this window starts at 0, 0, so its width and height are also its right and top
    // edges.
    close->setPosition(window.width() - GameWindow::kCloseInset, window.height() - GameWindow::kCloseInset);
}

// Adds the button to a settings window that a screen has already built. Pressing it replaces that
// window with the options, so closing the options leads back to the screen and not to the
// settings.
engine::MenuItem* OptionsWindow::addOpener(const GameWindow& settings, engine::Node* screen) {
    engine::MenuItemSprite* opener =
        settings.addButton("Option/option_btn.png", "OptionBtn", [screen] { open(screen); });
    opener->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Placed from the box's edges and not from 0, so it fits windows in their own space and in
    // screen space; it ends up 20 points in from the left and the top.
    opener->setPosition(settings.box.getMinX() + GameWindow::kCloseInset + 6,
                        settings.top() - GameWindow::kCloseInset - 6);
    return opener;
}
