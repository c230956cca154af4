#include "kit/SaveFailureNotice.h"

#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/TransitionScene.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Sprite.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"

namespace {

constexpr float kWidthShare = 0.9f;
constexpr float kTextSize = 28.0f;
constexpr float kTextInset = 45.0f;
constexpr float kPadding = 40.0f;
constexpr float kTextToButton = 30.0f;

// What the open notice says, and the hook that carries it onto every new scene until it is closed.
struct OpenNotice {
    std::string text;
    int hookId = 0;
};

std::optional<OpenNotice>& openNotice() {
    static std::optional<OpenNotice> notice;
    return notice;
}

float pictureHeight(const char* picture) {
    const engine::Sprite* sprite = engine::Sprite::create(picture);
    return sprite != nullptr ? sprite->getContentSize().height : 0.0f;
}

// The back key (and the desktop's Escape) answers the notice as its OK button does, and goes no
// further: the exit confirmation would open beneath the notice.
void closeOnBackKey(engine::Node* notice) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [](engine::KeyCode code, engine::Event* event) {
        if (code != engine::KeyCode::Back && code != engine::KeyCode::Escape) return;
        event->stopPropagation();
        SaveFailureNotice::close();
    };
    notice->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, notice);
}

// The window is sized to its text, so a long directory name wraps inside the frame.
engine::Node* buildNotice(const std::string& text) {
    engine::Node* notice = engine::Node::create();
    notice->setName(SaveFailureNotice::kName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = visible.width * kWidthShare;

    engine::Label* label =
        GameLabel::create(text, kTextSize, 0, width - 2 * kTextInset, engine::TextHAlignment::Center);
    label->setName(SaveFailureNotice::kTextName);
    const float textHeight = label->getContentSize().height;
    const float height =
        kPadding + textHeight + kTextToButton + pictureHeight(SaveFailureNotice::kOkPicture) + kPadding;
    const GameWindow window =
        GameWindow::open(notice, engine::Size(width, height),
                         engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));

    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    label->setPosition(window.centreX(), window.top() - kPadding);
    window.content->addChild(label, 1);
    engine::MenuItemSprite* ok = window.addButton(SaveFailureNotice::kOkPicture, SaveFailureNotice::kOkName,
                                                  [] { SaveFailureNotice::close(); });
    ok->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    ok->setPosition(window.centreX(), window.bottom() + kPadding);
    closeOnBackKey(notice);
    return notice;
}

// The scene the player is shown or being brought to gets the notice if it has none yet. The scene being
// left keeps its own copy, which fades out with it.
void followCurrentScene() {
    if (!openNotice()) return;
    engine::Scene* scene = engine::Director::getInstance()->getCurrentScene();
    if (scene == nullptr || scene->getChildByTag(SaveFailureNotice::kTag) != nullptr) return;
    scene->addChild(buildNotice(openNotice()->text), SaveFailureNotice::kTag, SaveFailureNotice::kTag);
}

void removeFrom(engine::Scene* scene) {
    if (scene == nullptr) return;
    scene->removeChildByTag(SaveFailureNotice::kTag);
    if (engine::TransitionScene* transition = scene->asTransition()) {
        removeFrom(transition->getOutScene());
        removeFrom(transition->getInScene());
    }
}

}  // namespace

std::string SaveFailureNotice::unwritableDirectoryText(const std::string& directory) {
    // Without its closing slash, which would otherwise wrap onto a line of its own.
    std::string shown = directory;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return Language::sentence(
        "データの保存先に書き込めません。\n{0}\nこのまま遊べますが、\n進行状況は保存されません。", {shown});
}

void SaveFailureNotice::showSaveFailure() {
    show(kSaveFailedText);
}

std::string SaveFailureNotice::recoveryText(DataManager::Recovery recovery) {
    switch (recovery) {
        case DataManager::Recovery::PreviousSave:
            return kPreviousSaveText;
        case DataManager::Recovery::FileByFile:
            return kFileByFileText;
        case DataManager::Recovery::ValuesHeld:
            return kValuesHeldText;
        case DataManager::Recovery::None:
            break;
    }
    return {};
}

void SaveFailureNotice::showRecovery(DataManager::Recovery recovery) {
    if (const std::string text = recoveryText(recovery); !text.empty()) show(text);
}

void SaveFailureNotice::showUnwritableDirectory(const std::string& directory) {
    show(unwritableDirectoryText(directory));
}

void SaveFailureNotice::show(const std::string& text) {
    if (isOpen()) return;
    openNotice() = OpenNotice{text, 0};
    // Before the first scene there is nothing to show it on; the hook puts it on the first one.
    openNotice()->hookId = engine::Director::getInstance()->addPreFrameHook(followCurrentScene);
    followCurrentScene();
}

bool SaveFailureNotice::isOpen() {
    return openNotice().has_value();
}

void SaveFailureNotice::close() {
    if (!openNotice()) return;
    engine::Director* director = engine::Director::getInstance();
    director->removePreFrameHook(openNotice()->hookId);
    openNotice().reset();
    removeFrom(director->getRunningScene());
    removeFrom(director->getCurrentScene());
}
