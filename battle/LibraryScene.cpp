/*
 * Builds a scrolling grid of monsters and, on a tap, a page about the tapped one with its picture,
 * texts, kill count and share buttons. The screen is laid out from the top down, later steps
 * measuring nodes that earlier ones placed. One index, the monster's row in the table, selects the
 * texts, the icon, the saved record and the page. A tap travels from the icon's button through
 * onIconReleased, which drops scrolls, to showMonsterWindow. The page is stacked downwards, then
 * moved as a block by centreBody.
 */
#include "battle/LibraryScene.h"

#include <cstdio>
#include <functional>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/NumberFormat.h"
#include "kit/ShownName.h"
#include "phone/NativeLauncher.h"
#include "state/AttrManager.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/MonsterHabitat.h"

namespace {

constexpr const char* kMonsterTable = "data/Monster.plist";
constexpr float kShareGap = 15.0f;
constexpr float kPageUnderHeader = 6.0f;
constexpr float kPageAboveFoot = 14.0f;
// The page has room for the monster drawn larger than its picture.
constexpr float kPictureScale = 1.15f;

// The same index is also passed to DataManager::getMonsterData, so the order of the table's rows
// must agree with the order of the saved records; moving a row would pair its monster with another
// one's state and kills.
std::string monsterText(int index, const char* key) {
    return DataTable::field(kMonsterTable, index, key).asString();
}
int monsterAttribute(int index) {
    return DataTable::field(kMonsterTable, index, "Attribute").asInt();
}

// Returns null for 0 and for every value outside 1 to 3; the caller must test for that before
// creating a sprite from the path.
const char* attributeBadge(int attribute) {
    switch (attribute) {
        case 1:
            return "EquipIcon/f_icon.png";
        case 2:
            return "EquipIcon/w_icon.png";
        case 3:
            return "EquipIcon/t_icon.png";
        default:
            return nullptr;
    }
}

}  // namespace

// Gives up before anything is built when initScreen fails. Both managers are fetched before the
// layout, because the grid reads monster records while it is being built.
bool LibraryScene::init() {
    if (!initScreen("LibraryScene")) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_audioManager->playBgm("bgm/title.mp3", true);

    listenForKeys();

    addBackground("Dic/zukan_bg.jpg", kBackgroundTag, kOverlayTag);

    // The order matters: showScrollView reads the header and the hint by tag without a null check,
    // and showDummyBtn takes its lower edge from the finished list.
    showHeader();
    showScrollView();
    showDummyBtn();
    NativeLauncher::showGoodAd();
    return true;
}

// The bar's box is the reference for the title and the back button, and the hint hangs 10 below
// it. The header and hint tags set here are how the later layout steps find these nodes.
void LibraryScene::showHeader() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* header = addHeaderBar("Equip/s_header_bg.png", kHeaderTag, "Header");
    const engine::Rect headerBox = header->getBoundingBox();

    auto* title = GameLabel::create("モンスター図鑑", 30);
    title->setPosition(headerBox.getMidX(), headerBox.getMidY());
    title->setName("TitleLabel");
    addChild(title, kTitleTag, kTitleTag);

    auto* back = button("ReturnBtn", "Equip/return_btn.png", [this] {
        m_audioManager->clickSe();
        goTo(ScreenId::Title);
    });
    back->setFocusRole(engine::MenuItem::FocusRole::Back);
    back->setAnchorPoint(engine::Vec2(0, 0.5f));
    back->setPosition(headerBox.getMinX(), headerBox.getMidY());
    addChild(menuAtOrigin({back}, "ReturnMenu"), kBackMenuTag, kBackMenuTag);

    auto* hint = GameLabel::create("モンスターをタッチして詳細確認", 30, 2);
    hint->setAnchorPoint(engine::Vec2(0.5f, 1));
    hint->setPosition(centreX, bottomOf(header) - 10);
    hint->setName("HintLabel");
    addChild(hint, kHintTag, kHintTag);
}

// Sizes the view to the room under the header and the hint, then fills one content layer with the
// icons.
void LibraryScene::showScrollView() {
    const int count = DataTable::rowCount(kMonsterTable);
    // Rounds up so that a partly filled last row still gets its height: with three columns, 7
    // monsters give (7 + 2) / 3 = 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const float contentHeight = rows * kRowPitch + 20;
    // The header and the hint are measured down from the top of the screen.
    const float fromTop =
        getChildByTag(kHeaderTag)->getContentSize().height + getChildByTag(kHintTag)->getContentSize().height;
    // The view is anchored at its top edge. Since top subtracts 20 and height subtracts 110 from
    // the same amount, the view's foot always lands at y = 90, whatever the header measures.
    const float top = m_visibleSize.height + m_originY - fromTop - 20;
    const float height = m_visibleSize.height + m_originY - fromTop - 110;

    m_scrollView = engine::ScrollView::create();
    m_scrollView->setName("LibraryList");
    m_scrollView->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_scrollView->setPosition(engine::Vec2(m_originX + m_visibleSize.width / 2, top));
    m_scrollView->setContentSize(engine::Size(m_visibleSize.width, height));
    m_scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_scrollView->setBounceEnabled(false);
    m_scrollView->setInnerContainerSize(engine::Size(m_visibleSize.width, contentHeight));
    m_scrollView->setScrollBarWidth(8);
    m_scrollView->setScrollBarPositionFromCornerForVertical(engine::Vec2(8, 2));
    m_scrollView->setScrollBarColor(engine::Color3B::WHITE);
    m_scrollView->setScrollBarOpacity(200);

    auto* layer = engine::Layer::create();
    // showIcon places rows down from this layer's height, so the layer must have its size before
    // the icons are added.
    layer->setContentSize(m_scrollView->getInnerContainerSize());
    layer->setName("LibraryContent");
    showIcon(layer);
    m_scrollView->addChild(layer);
    // Row 0 has the highest y in the content, so the view has to be sent to its top to open on the
    // first monsters.
    m_scrollView->jumpToTop();
    addChild(m_scrollView, kScrollTag, kScrollTag);
}

// Fills the grid from left to right and from the top row down, one cell per table row. An empty
// table leaves the layer empty.
void LibraryScene::showIcon(engine::Node* layer) {
    const int count = DataTable::rowCount(kMonsterTable);
    const float centreX = layer->getContentSize().width / 2;
    const float top = layer->getContentSize().height - kIconGap;
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        // Column 1 sits on the centre line and its neighbours one pitch to either side, which is
        // symmetrical for three columns only. With three, index 5 is row 1, column 2: one pitch
        // right of the centre and one pitch below the first row.
        const engine::Vec2 centre(centreX + (column - 1) * kRowPitch,
                                  top - row * kRowPitch - (kRowPitch - kIconGap) / 2);
        showGridIcon(layer, i, centre);
    }
}

// The frame is drawn for every monster, and what goes on it depends on the saved state. Nodes
// added later lie over earlier ones, so the picture covers the frame and the badge covers the
// picture.
void LibraryScene::showGridIcon(engine::Node* layer, int index, const engine::Vec2& centre) {
    auto* frame = engine::Sprite::create("EquipIcon/weapon_icon.png");
    frame->setPosition(centre);
    frame->setName("IconFrame" + std::to_string(index));
    layer->addChild(frame);

    // State 0 means not met yet. Such a cell gets the unknown picture and returns before
    // addIconButton, so no page can be opened for it.
    const bool met = m_dataManager->getMonsterData(index).state != 0;
    if (!met) {
        auto* unknown = engine::Sprite::create("Dic/hatena_icon.png");
        unknown->setPosition(centre);
        unknown->setName("UnknownIcon" + std::to_string(index));
        layer->addChild(unknown);
        return;
    }
    auto* icon = engine::Sprite::create("MonsterIcon/" + monsterText(index, "FileName"));
    icon->setPosition(centre);
    icon->setName("MonsterIcon" + std::to_string(index));
    layer->addChild(icon);
    if (const char* badge = attributeBadge(monsterAttribute(index))) {
        auto* mark = engine::Sprite::create(badge);
        mark->setPosition(centre);
        mark->setName("AttrBadge" + std::to_string(index));
        layer->addChild(mark);
    }
    addIconButton(layer, index, centre);
}

// The button remembers where the list stood when the touch began and leaves the decision to
// onIconReleased. The start position is one field shared by all the icons, overwritten at each new
// touch.
void LibraryScene::addIconButton(engine::Node* layer, int index, const engine::Vec2& centre) {
    // The button lets its touches through, so a drag that starts on an icon still scrolls the grid; only
    // a touch that left the grid where it was counts as a tap.
    auto* button = engine::Button::create("EquipIcon/a_btn.png");
    button->setPosition(centre);
    button->setSwallowTouches(false);
    button->setName("MonsterBtn" + std::to_string(index));
    button->addTouchEventListener([this, index](engine::Ref*, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::BEGAN)
            m_touchStartY = m_scrollView->getInnerContainerPosition().y;
        else if (type == engine::Button::TouchEventType::ENDED)
            onIconReleased(index);
    });
    layer->addChild(button);
}

// Compares the list's position now with the one at touch start. A move of exactly kTapSlop in
// either direction already counts as a scroll.
void LibraryScene::onIconReleased(int index) {
    const float moved = m_scrollView->getInnerContainerPosition().y - m_touchStartY;
    if (moved <= -kTapSlop || moved >= kTapSlop) return;
    // With the grid's buttons not swallowing touches, this check keeps a second page from being
    // opened over one that is still there.
    if (getChildByTag(kWindowTag) != nullptr) return;
    m_audioManager->clickSe();
    showMonsterWindow(index, m_dataManager->getMonsterData(index).kill);
}

// Lays one wide menu item over the band from the list's top edge to the top of the screen; its
// callback does nothing but log. Without a list, the band would end at the hint's lower edge
// instead.
void LibraryScene::showDummyBtn() {
    const float top = m_originY + m_visibleSize.height;
    const float listTop = m_scrollView ? topOf(m_scrollView) : bottomOf(getChildByTag(kHintTag));
    auto* item =
        engine::MenuItem::create([](engine::Ref*) { engine::log("LibraryScene: header band touched"); });
    item->setContentSize(engine::Size(m_winSize.width, top - listTop));
    item->setAnchorPoint(engine::Vec2(0.5f, 1));
    item->setPosition(m_originX + m_visibleSize.width / 2, top);
    item->setName("DummyBtn");
    addChild(menuAtOrigin({item}, "DummyMenu"), kDummyMenuTag, kDummyMenuTag);
}

// --- the monster page ---

void LibraryScene::showMonsterWindow(int index, int kills) {
    const float centreX = m_originX + m_visibleSize.width / 2;
    // The page hangs just under the header, whose back button and title stay whole, and reaches down to
    // the screen's foot.
    const engine::Node* header = getChildByTag(kHeaderTag);
    const float pageTop =
        (header != nullptr ? header->getBoundingBox().getMinY() : m_originY + m_visibleSize.height) -
        kPageUnderHeader;
    const float pageBottom = m_originY + kPageAboveFoot;
    // The height is whatever remains between the two edges, so the frame follows the screen's
    // height, while its width stays at 85 percent of the visible width.
    const engine::Size frameSize(m_visibleSize.width * 0.85f, pageTop - pageBottom);
    // In screen space: the page is laid out from the screen's centre line.
    const GameWindow page = GameWindow::openOnLayer(
        this, frameSize, engine::Vec2(centreX, (pageTop + pageBottom) / 2), "CloseMenu");
    page.layer->setName("MonsterWindow");
    page.frame->setName("MonsterFrame");
    engine::Node* window = page.layer;
    const engine::Rect box = page.frame->getBoundingBox();

    const std::string name = monsterText(index, "Name");
    const std::string fileName = monsterText(index, "FileName");
    // Centred alone at first, which is the final place for a monster without an attribute;
    // otherwise the block below anchors it again at its left edge.
    auto* nameLabel = GameLabel::create(name, 32);
    nameLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    nameLabel->setPosition(centreX, box.getMaxY() - 35);
    nameLabel->setName("MonsterName");
    window->addChild(nameLabel);
    const int attribute = monsterAttribute(index);
    if (attribute != 0) {
        auto* attr = GameLabel::create(Language::sentence("({0}属性)", {ShownName::element(attribute)}), 22);
        attr->setAnchorPoint(engine::Vec2(0, 0));
        attr->setName("MonsterAttr");
        // The name and its attribute are centred together as one line.
        const float width = nameLabel->getContentSize().width + 8 + attr->getContentSize().width;
        nameLabel->setAnchorPoint(engine::Vec2(0, 1));
        nameLabel->setPosition(centreX - width / 2, box.getMaxY() - 35);
        // Needs the name already moved, since it reads the name's new box. With a name 100 wide
        // and an attribute 40 wide, the line is 148: the name starts 74 left of the centre, the
        // attribute starts 34 right of it and ends at 74.
        attr->setPosition(nameLabel->getBoundingBox().getMaxX() + 8, bottomOf(nameLabel) + 4);
        window->addChild(attr);
    }
    // The 0 is a placeholder height; the separator is anchored again by its top edge and hung 8
    // below the name.
    engine::Sprite* line = page.addSeparator(0);
    line->setAnchorPoint(engine::Vec2(0.5f, 1));
    line->setPosition(centreX, bottomOf(nameLabel) - 8);

    auto* picture = engine::Sprite::create("Dic/" + fileName);
    picture->setScale(kPictureScale);
    picture->setAnchorPoint(engine::Vec2(0.5f, 1));
    picture->setPosition(centreX, bottomOf(line) - 15);
    picture->setName("MonsterPicture");
    window->addChild(picture);
    auto* descript = GameLabel::create(monsterText(index, "Descript"), 24, 0, frameSize.width - 100,
                                       engine::TextHAlignment::Center);
    descript->setAnchorPoint(engine::Vec2(0.5f, 1));
    descript->setPosition(centreX, bottomOf(picture) - 15);
    descript->setName("MonsterDescript");
    window->addChild(descript);

    // Where it lives, so a player hunting it knows where to go.
    std::string where;
    // Puts the separator before every dungeon but the first. A monster without dungeons leaves the
    // text empty, and the habitat label is then not created at all.
    for (const std::string& dungeon : MonsterHabitat::dungeonsOf(index))
        where += (where.empty() ? "" : Language::translate("、")) + Language::translate("dungeon", dungeon);
    // Holds the lower edge of the last text placed, so the kill line hangs 25 below the habitat
    // when there is one and 25 below the description when there is not.
    float above = bottomOf(descript);
    if (!where.empty()) {
        auto* habitat = GameLabel::create(Language::sentence("すみか：{0}", {where}), 22, 0,
                                          frameSize.width - 100, engine::TextHAlignment::Center);
        habitat->setAnchorPoint(engine::Vec2(0.5f, 1));
        habitat->setPosition(centreX, above - 12);
        habitat->setTextColor(engine::Color4B(255, 224, 140, 255));
        habitat->setName("MonsterHabitat");
        window->addChild(habitat);
        above = bottomOf(habitat);
    }
    auto* killLine = GameLabel::create(Language::sentence("総討伐数：{0}体", {numberFormat(kills)}), 28);
    killLine->setAnchorPoint(engine::Vec2(0.5f, 1));
    killLine->setPosition(centreX, above - 25);
    killLine->setName("KillLabel");
    window->addChild(killLine);

    addShareRow(window, name, fileName, kills, bottomOf(killLine) - 15);
    // Must follow addShareRow, because centreBody takes the share caption as the lower end of the
    // block and returns without moving anything if it is missing.
    centreBody(window, bottomOf(line), box.getMinY());

    auto* close = page.addButton("x_btn.png", "CloseBtn", [this] { GameWindow::close(this); });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    close->setPosition(box.getMaxX() - GameWindow::kCloseInset, box.getMaxY() - GameWindow::kCloseInset);
}

// The page is tall for the largest monsters; a smaller one's picture, words and share row move down
// together to the middle of the room under the title instead of leaving the lower half empty.
void LibraryScene::centreBody(engine::Node* window, float freeTop, float freeBottom) {
    engine::Node* picture = window->getChildByName("MonsterPicture");
    engine::Node* caption = window->getChildByName("ShareLabel");
    if (picture == nullptr || caption == nullptr) return;
    // Half way between the free edges minus half way between the block's edges. Free room from 900
    // to 100 has its middle at 500; a block from 880 to 400 has its middle at 640, so the shift is
    // -140 and 160 stays free on both sides.
    const float shift = (freeTop + freeBottom) / 2 - (topOf(picture) + bottomOf(caption)) / 2;
    // A block whose middle is already at or below that of the room stays put; shifting it up would
    // push the picture towards the separator.
    if (shift >= 0) return;
    for (const char* name :
         {"MonsterPicture", "MonsterDescript", "MonsterHabitat", "KillLabel", "ShareMenu", "ShareLabel"}) {
        // The habitat may be absent, so each name is looked up and skipped if not found. Moving
        // the share menu carries its three buttons along, as they are its children.
        if (engine::Node* node = window->getChildByName(name))
            node->setPositionY(node->getPositionY() + shift);
    }
}

// Places three share buttons in a row with their top edges at top, and the caption under them. The
// callbacks run long after this call has returned, so they capture the text and the picture path
// by value.
void LibraryScene::addShareRow(engine::Node* window, const std::string& name, const std::string& fileName,
                               int kills, float top) {
    const std::string text = shareText(name, kills);
    const std::string picture = getSnsFileName(fileName);
    auto* twitter = button("TwBtn", "sns/t_icon.png",
                           [text, picture] { NativeLauncher::openTweetDialog(text, picture); });
    auto* facebook = button("FbBtn", "sns/f_icon.png", [picture] {
        NativeLauncher::openFacebookDialog(build_settings::kWebUrl, picture);
    });
    auto* line = button("LineBtn", "sns/l_icon.png", [text] { NativeLauncher::openLineDialog(text); });
    const float centreX = m_originX + m_visibleSize.width / 2;
    // The middle button goes first, because the other two are placed kShareGap away from the edges
    // of its box.
    facebook->setAnchorPoint(engine::Vec2(0.5f, 1));
    facebook->setPosition(centreX, top);
    twitter->setAnchorPoint(engine::Vec2(1, 1));
    twitter->setPosition(facebook->getBoundingBox().getMinX() - kShareGap, top);
    line->setAnchorPoint(engine::Vec2(0, 1));
    line->setPosition(facebook->getBoundingBox().getMaxX() + kShareGap, top);
    window->addChild(menuAtOrigin({twitter, facebook, line}, "ShareMenu"));

    auto* caption = GameLabel::create("討伐数をSNSでシェア!!", 26);
    caption->setAnchorPoint(engine::Vec2(0.5f, 1));
    caption->setPosition(centreX, bottomOf(facebook) - 10);
    caption->setName("ShareLabel");
    window->addChild(caption);
}

// Zero and negative counts both become 0. Without the test, casting -1 to the unsigned type would
// show 18446744073709551615.
std::string LibraryScene::numberFormat(int n) {
    return NumberFormat::grouped(n > 0 ? static_cast<std::uint64_t>(n) : 0U);
}

// Resolves the name to a full path, because the picture is handed to the native share dialogs
// rather than loaded by the engine.
std::string LibraryScene::getSnsFileName(const std::string& fileName) {
    return engine::FileUtils::getInstance().fullPathForFilename("Dic/" + fileName);
}

// Fills the sentence with the translated monster name first and the formatted count second. The
// web address is appended directly, so any space before it has to come from the sentence itself.
std::string LibraryScene::shareText(const std::string& name, int kills) {
    return Language::sentence(kShareSentence, {Language::translate("monster", name), numberFormat(kills)}) +
           build_settings::kWebUrl;
}
