#include "battle/BattleTutorialWindow.h"

#include "battle/BattleUi.h"
#include "battle/BattleWindow.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"

namespace {
constexpr float kNarrowerThanScreen = 150.0f;
constexpr float kTextNarrowerThanFrame = 100.0f;
constexpr float kTextLeft = 50.0f;
constexpr float kTextTop = 30.0f;
constexpr float kButtonGap = 15.0f;
// A long text must not push the button out of its frame.
constexpr float kButtonMinBottom = 24.0f;
}  // namespace

BattleWindow BattleTutorialWindow::show(engine::Node* screen, const std::string& text, float heightShare,
                                        const std::function<void()>& ok) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(visible.width - kNarrowerThanScreen, visible.height * heightShare);
    BattleWindow window = BattleWindow::open(
        screen, size, engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    window.layer->setName("TutorialWindow");

    engine::Label* label = BattleUi::label(text, 28);
    label->setName("TutorialText");
    label->setDimensions(size.width - kTextNarrowerThanFrame, 0.0f);
    label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    label->setPosition(kTextLeft, size.height - kTextTop);
    window.content->addChild(label, 1);

    engine::MenuItemSprite* button = BattleUi::button("DungeonSelect/ok_btn.png", [ok](engine::Ref*) {
        AudioManager::getInstance()->clickSe();
        ok();
    });
    button->setName("TutorialOkBtn");
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const float below = label->getBoundingBox().getMinY() - kButtonGap;
    const float lowest = kButtonMinBottom + button->getContentSize().height;
    button->setPosition(size.width / 2, below < lowest ? lowest : below);
    window.menu->addChild(button);
    return window;
}
