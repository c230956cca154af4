/*
 * Builds the whole demonstration screen once, in init(), from fixed coordinates on a 768 by 1024
 * canvas whose origin is the bottom-left corner. The window, the buttons and the list are separate
 * branches of the layer, tied together by the status label and list pointers that the callbacks
 * use. A press or tap ends in showStatus(), which puts the result both on screen and in the log.
 * Pictures have to be registered before the nodes that name them are made.
 */
#include "desktop/ShowcaseScene.h"

#include <string>

#include "desktop/ShowcaseArt.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/ScrollView.h"

namespace desktop {
namespace {
constexpr float kWidth = 768.0f;
constexpr float kHeight = 1024.0f;

engine::Label* makeLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, ShowcaseArt::fontFile(), size);
    label->enableOutline(engine::Color4B(40, 20, 10, 255), 2);
    return label;
}

}  // namespace

// When the layer fails to initialise, the caller still gets a scene, only an empty one.
engine::Scene* ShowcaseScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (ShowcaseScene* layer = create()) scene->addChild(layer);
    return scene;
}

ShowcaseScene* ShowcaseScene::create() {
    return engine::createAndInit<ShowcaseScene>();
}

bool ShowcaseScene::init() {
    if (!Layer::init()) return false;
    // Must come before the build calls below, which look the pictures up by name.
    ShowcaseArt::registerPictures();
    // The negative order keeps the backdrop behind everything else in the layer.
    addChild(engine::LayerColor::create(engine::Color4B(24, 30, 48, 255)), -10);

    engine::Label* title = makeLabel("Quillmoor", 64);
    title->setName("TitleLabel");
    title->setTextColor(engine::Color4B(255, 230, 160, 255));
    title->setPosition(kWidth / 2, kHeight - 90);
    addChild(title, 1);

    engine::Label* subtitle = makeLabel("エンジンの見本", 30);
    subtitle->setName("SubtitleLabel");
    subtitle->setCharColorRange(0, 3, engine::Color3B(120, 220, 255));
    subtitle->setPosition(kWidth / 2, kHeight - 160);
    addChild(subtitle, 1);

    // The window comes first because it creates m_status. The buttons may precede the list
    // although their callback uses m_list, since it runs only on a press, after init() has set the
    // pointer.
    buildWindow();
    buildButtons();
    buildList();
    return true;
}

void ShowcaseScene::buildWindow() {
    const engine::Size size(680, 250);
    engine::Node* window = nullptr;
    // The game's own window frame when the asset tree has it, else the showcase's drawn one.
    const char* picture = engine::FileUtils::getInstance().isFileExist("window_waku.png")
                              ? "window_waku.png"
                              : ShowcaseArt::kFrame;
    // The insets cut the 180 by 180 picture into nine cells of 60. The drawn frame has a corner
    // radius of 60, so its curves lie wholly in the corner cells and keep their shape when the
    // middle is stretched to 680 by 250.
    window =
        engine::Scale9Sprite::create(picture, engine::Rect(0, 0, 180, 180), engine::Rect(60, 60, 60, 60));
    // With no usable picture, a plain panel of the same size and colour as the drawn frame's fill
    // takes its place, so the children below still have a parent.
    if (window == nullptr)
        window = engine::LayerColor::create(engine::Color4B(30, 26, 44, 235), size.width, size.height);
    window->setName("Window");
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    window->setContentSize(size);
    // With the anchor at the top middle, this is the top edge: y = 824, which puts the bottom edge
    // at 574.
    window->setPosition(kWidth / 2, kHeight - 200);
    addChild(window, 2);

    engine::Label* text = makeLabel(
        "ボタンを押すか、下の一覧をなぞってください。\n一覧が5点以上動いたタップは何も開きません。", 26);
    text->setName("WindowText");
    // Wraps at 680 - 80 = 600 points, leaving 40 on either side.
    text->setDimensions(size.width - 80, 0);
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    text->setPosition(size.width / 2, size.height - 40);
    window->addChild(text);

    m_status = makeLabel("待機中", 28);
    m_status->setName("StatusLabel");
    m_status->setTextColor(engine::Color4B(255, 255, 200, 255));
    m_status->setPosition(size.width / 2, 50);
    window->addChild(m_status);
}

void ShowcaseScene::buildButtons() {
    auto* toggleList =
        engine::MenuItemImage::createWithPressedLook(ShowcaseArt::kButton, [this](engine::Ref*) {
            m_list->setVisible(!m_list->isVisible());
            showStatus(m_list->isVisible() ? "一覧を表示" : "一覧を隠した");
        });
    toggleList->setName("ListButton");
    // The two 240-wide buttons have their centres at x = 244 and x = 524, which leaves a gap of 40
    // between them.
    toggleList->setPosition(kWidth / 2 - 140, kHeight - 520);
    engine::Label* listText = makeLabel("一覧", 30);
    // The middle of the 240 by 80 button picture, in the button's own coordinates.
    listText->setPosition(120, 40);
    toggleList->addChild(listText, 5);

    auto* tint =
        engine::MenuItemImage::createWithPressedLook(ShowcaseArt::kButton, [this](engine::Ref* sender) {
            static const engine::Color3B tints[] = {engine::Color3B::WHITE, engine::Color3B(120, 200, 255),
                                                    engine::Color3B(255, 140, 140)};
            // Goes 1, 2, 0, 1 and so on; the first press already changes the colour because index
            // 0 is the untinted white. The 3 must match the length of tints.
            m_tints = (m_tints + 1) % 3;
            static_cast<engine::Node*>(sender)->setColor(tints[m_tints]);
            showStatus("色 " + std::to_string(m_tints));
        });
    tint->setName("TintButton");
    tint->setPosition(kWidth / 2 + 140, kHeight - 520);
    engine::Label* tintText = makeLabel("色", 30);
    tintText->setPosition(120, 40);
    tint->addChild(tintText, 5);

    engine::Menu* menu = engine::Menu::create(toggleList, tint);
    menu->setName("Menu");
    // At the origin the items' positions are the same as positions in the layer.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 3);
}

void ShowcaseScene::buildList() {
    m_list = engine::ScrollView::create();
    m_list->setName("List");
    m_list->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_list->setBounceEnabled(false);
    m_list->setContentSize(engine::Size(560, 370));
    m_list->setPosition(kWidth / 2 - 280, 50);
    m_list->setScrollBarWidth(6);
    m_list->setScrollBarColor(engine::Color3B(230, 210, 150));
    m_list->setScrollBarOpacity(200);
    m_list->setScrollBarPositionFromCornerForVertical(engine::Vec2(8, 10));
    const float rowHeight = 80.0f;
    // 20 rows of 80 make 1600 points of content behind a view 370 high, so the list can travel
    // 1230.
    m_list->setInnerContainerSize(engine::Size(560, rowHeight * kRowCount));
    for (int i = 0; i < kRowCount; ++i) {
        engine::Button* row = engine::Button::create(ShowcaseArt::kRow);
        row->setName("Row" + std::to_string(i + 1));
        // Y grows upwards, so the first row gets the highest place: 1600 - 40 = 1560 for row 1,
        // down to 40 for row 20.
        row->setPosition(270, rowHeight * (kRowCount - i) - rowHeight / 2);
        // The row does not keep the touch to itself, so a finger that lands on a row can still
        // drag the list.
        row->setSwallowTouches(false);
        engine::Label* text = makeLabel("行 " + std::to_string(i + 1), 28);
        text->setPosition(260, 35);
        row->addChild(text);
        // The game's list rule: a row opens only when the list stood still under the finger.
        auto startedAt = std::make_shared<engine::Vec2>();
        // The start position is held through a shared pointer, so copies of this callback still
        // see the value stored at touch-down. Each row has its own.
        row->addTouchEventListener([this, i, startedAt](engine::Ref*, engine::Button::TouchEventType type) {
            if (type == engine::Button::TouchEventType::BEGAN)
                *startedAt = m_list->getInnerContainerPosition();
            if (type != engine::Button::TouchEventType::ENDED) return;
            // Only the two end positions are compared: a list that moved 4 points still opens the
            // row, one that moved exactly 5 does not, and one dragged away and back counts as
            // still.
            if (m_list->getInnerContainerPosition().distance(*startedAt) >= kTapSlop) return;
            showStatus("行 " + std::to_string(i + 1) + " を選んだ");
        });
        m_list->addChild(row);
    }
    addChild(m_list, 2);
}

// Needs m_status, so it may be called only after buildWindow().
void ShowcaseScene::showStatus(const std::string& text) {
    m_status->setString(text);
    engine::logf("showcase: %s", text.c_str());
}

}  // namespace desktop
