/*
 * Shows a list of the story episodes seen so far, plus the ending once it has been seen, and
 * replays the one that is tapped. init builds the header first, then the scroll view, whose
 * content showScenarioBtn sizes and fills through addBar, and last an invisible cover over the
 * header. Each bar carries a callback that opens a story or ending layer on top of the scene. The
 * scroll position at touch-down is shared by all bars and separates a tap from a drag.
 */
#include "town/CollectionScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItem.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "state/DataManager.h"
#include "town/EndingLayer.h"
#include "town/ScenarioLayer.h"

using engine::Vec2;

namespace {

constexpr const char* kBarPicture = "Debt/return_header.png";
constexpr const char* kBarButtonPicture = "Debt/return_header_a.png";
// Space between the top of the list and its first bar; it is also part of the content height.
constexpr float kListTopGap = 20.0f;
// A bar's title keeps clear of its rounded ends; a longer one shrinks a step, then wraps.
constexpr float kBarTextInset = 30.0f;
// Room the list leaves for the header and the foot of the screen.
constexpr float kFreeHeightMargin = 190.0f;
constexpr float kListBottomMargin = 110.0f;

}  // namespace

bool CollectionScene::init() {
    if (!initScreen(kScreenName)) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_audioManager->playBgm("bgm/debt.mp3", true);

    listenForKeys();

    // The header must come first: the next two calls look it up by tag and use its height without
    // a null check.
    showHeader();
    showScrollView();
    showDummyBtn();
    return true;
}

void CollectionScene::showHeader() {
    addBackground("Debt/return_bg.jpg", kBackgroundTag, kOverlayTag, "CollectionBg");
    addHeaderWithBack(kTitle, ScreenId::Debt, {kHeaderTag, kTitleTag, kBackMenuTag});
}

void CollectionScene::showScrollView() {
    auto* content = engine::Layer::create();
    // The position set further down is meant for the middle of the top edge, so the anchor has to
    // count.
    content->setIgnoreAnchorPointForPosition(false);
    content->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    content->setName("EpisodeList");
    // Must run before the scroll view is set up, since it decides both the content size and the
    // scroll direction that are read below.
    showScenarioBtn(content);

    const float headerHeight = getChildByTag(kHeaderTag)->getContentSize().height;
    m_scrollView = engine::ScrollView::create();
    m_scrollView->setName("EpisodeScroll");
    m_scrollView->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    m_scrollView->setPosition(
        Vec2(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height - headerHeight));
    // What remains of the screen below the header, less the margin at the foot.
    m_scrollView->setContentSize(
        engine::Size(m_winSize.width, m_visibleSize.height + m_originY - headerHeight - kListBottomMargin));
    m_scrollView->setBounceEnabled(false);
    m_scrollView->setDirection(getScrollDirection());
    m_scrollView->setInnerContainerSize(content->getContentSize());
    m_scrollView->setScrollBarWidth(8);
    m_scrollView->setScrollBarPositionFromCornerForVertical(Vec2(8 + m_originX, 2));
    m_scrollView->setScrollBarColor(engine::Color3B::WHITE);
    m_scrollView->setScrollBarOpacity(200);
    const engine::Size inner = m_scrollView->getInnerContainerSize();
    // Hangs the list from the top edge of the inner container, using the size the scroll view
    // reports rather than the one requested.
    content->setPosition(inner.width / 2, inner.height);
    m_scrollView->addChild(content, kContentTag, kContentTag);
    m_scrollView->jumpToTop();
    addChild(m_scrollView, kScrollViewTag, kScrollViewTag);
}

// Sizes the layer before placing the bars, because they are positioned downwards from its top. The
// scroll direction goes through a setter because the scroll view does not exist yet.
void CollectionScene::showScenarioBtn(engine::Node* layer) {
    setScrollDirection(engine::ScrollView::Direction::VERTICAL);
    // The cap keeps the index into the episode names below kEpisodeCount, even if the stored count
    // is higher.
    const int seen = std::min(m_dataManager->getStoryNum(), kEpisodeCount);
    const bool ending = hasSeenEnding();
    const int rows = seen + (ending ? 1 : 0);
    // Created only to learn the height of a bar; it is not added to the scene.
    auto* probe = engine::Sprite::create(kBarPicture);
    const float barHeight = probe ? probe->getContentSize().height : 0.0f;
    float contentHeight = barHeight * static_cast<float>(rows) + kListTopGap;
    const float freeHeight = m_visibleSize.height + m_originY - kFreeHeightMargin;
    // A list that fits is stretched to the free height and does not scroll. With bars 100 high and
    // 946 free, 3 rows need 320, so the height becomes 946; 10 rows need 1020 and scroll.
    if (contentHeight <= freeHeight) {
        setScrollDirection(engine::ScrollView::Direction::NONE);
        contentHeight = freeHeight;
    }
    layer->setContentSize(engine::Size(m_winSize.width, contentHeight));

    // Top edge of a row, with y growing upwards: at height 946 and bars of 100, row 0 starts at
    // 926 and row 1 at 826, with no gap between them.
    auto topOf = [&](int row) { return contentHeight - kListTopGap - static_cast<float>(row) * barHeight; };
    for (int i = 0; i < seen; ++i) {
        // Episodes are numbered from 1 for replay and in node names, while the title array is
        // indexed from 0.
        const int episode = i + 1;
        addBar(layer, topOf(i), SCENARIO_NAME[static_cast<std::size_t>(i)], "Episode",
               std::to_string(episode), [this, episode] { replay(episode); });
    }
    // The ending takes the row after the last episode. Its number is empty, so its nodes are
    // called "EndingBar", "EndingLabel" and "EndingBtn".
    if (ending) addBar(layer, topOf(seen), kEndingTitle, "Ending", "", [this] { replayEnding(); });
}

// Adds a picture, a title and a button as separate children of the list, all centred on the same
// point. The names join kind, part and number, as in "EpisodeBtn3".
void CollectionScene::addBar(engine::Node* layer, float top, const char* title, const std::string& kind,
                             const std::string& number, std::function<void()> onTap) {
    auto* bar = engine::Sprite::create(kBarPicture);
    const float barHeight = bar ? bar->getContentSize().height : 0.0f;
    bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    bar->setPosition(m_winSize.width / 2, top);
    bar->setName(kind + "Bar" + number);
    layer->addChild(bar, kBarTag, kBarTag);
    const Vec2 middle(m_winSize.width / 2, top - barHeight / 2);

    auto* label = GameLabel::create(title, 40);
    // The inset is taken off both sides, so the title stays centred within the bar.
    label->setMaxWidth(bar->getContentSize().width - 2 * kBarTextInset);
    label->setPosition(middle);
    label->setName(kind + "Label" + number);
    layer->addChild(label, kBarLabelTag, kBarLabelTag);

    auto* press = engine::Button::create(kBarButtonPicture, kBarButtonPicture);
    press->setPosition(middle);
    press->setName(kind + "Btn" + number);
    press->setTouchEnabled(true);
    // The list must still follow a finger that starts on a bar.
    press->setSwallowTouches(false);
    // onTap is captured by value, because the listener is called long after addBar has returned.
    press->addTouchEventListener([this, onTap](engine::Ref*, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::BEGAN) {
            m_touchStartY = m_scrollView->getInnerContainerPosition().y;
        } else if (type == engine::Button::TouchEventType::ENDED) {
            // Measures how far the list has moved, not the finger, so a touch that scrolled the
            // list does not open an episode. Both limits are exclusive: movement of exactly
            // kTapSlack is no longer a tap.
            const float moved = m_touchStartY - m_scrollView->getInnerContainerPosition().y;
            if (moved > -kTapSlack && moved < kTapSlack) onTap();
        }
    });
    layer->addChild(press, kBarButtonTag, kBarButtonTag);
}

bool CollectionScene::hasSeenEnding() const {
    // The credits follow the last episode, so whoever has seen that one has seen them.
    return m_dataManager->isStory(kEpisodeCount - 1);
}

void CollectionScene::replay(int episode) {
    m_audioManager->clickSe();
    ScenarioLayer* story = ScenarioLayer::create();
    if (story == nullptr) return;
    // The episode has to be chosen before showScenario is called. If the layer could not be
    // created, the click is heard and the list stays as it is.
    story->setScenario(episode);
    story->showScenario();
    addChild(story, kStoryTag, kStoryTag);
}

void CollectionScene::replayEnding() {
    m_audioManager->clickSe();
    // Uses the same tag as a story layer, so a lookup by kStoryTag finds either kind.
    if (EndingLayer* ending = EndingLayer::create()) addChild(ending, kStoryTag, kStoryTag);
}

void CollectionScene::showDummyBtn() {
    const float headerHeight = getChildByTag(kHeaderTag)->getContentSize().height;
    // An item with an empty callback, so a tap that lands on it does nothing. It is fully
    // transparent, as wide as the window and as tall as the header, with its top edge at the top
    // of the visible area.
    auto* cover = engine::MenuItem::create([](engine::Ref*) {});
    cover->setContentSize(engine::Size(m_winSize.width, headerHeight));
    cover->setOpacity(0);
    cover->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    cover->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    cover->setName("HeaderCover");
    addChild(menuAtOrigin({cover}, "HeaderCoverMenu"), kDummyMenuTag, kDummyMenuTag);
}
