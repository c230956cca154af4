/*
 * Builds the pop-up that presents one box's reward, working from the top down and measuring each
 * placed node to hang the next one below it. show picks a builder by the reward's kind. The
 * builder calls open first, because open sets the frame and title-line measures that the other
 * helpers read. It then adds the icon, a LineStack of text beside it and the buttons, and ends
 * with fit, which moves the frame's bottom edge to suit the content. The reward is already granted
 * by then, so the builders just read it and leave changes to the button callbacks.
 */
#include "rewards/ResultRewardWindow.h"

#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/EquipCompare.h"
#include "kit/GameLabel.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/RewardIcon.h"
#include "kit/ShownName.h"
#include "rewards/ResultScene.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/Gear.h"
#include "state/ItemManager.h"

namespace {

constexpr float kLineSize = 24.0f;
// The window's nodes stand above its frame, below its menu.
constexpr int kNodeZ = 1;
// Room between the text and the frame's right rim, and under the lowest node.
constexpr float kTextInset = 24.0f;
constexpr float kBottomPadding = 30.0f;
constexpr float kBelowPrompt = 10.0f;
// How far the frame's edge keeps from what it does not cover.
constexpr float kEdgeGap = 8.0f;

// The texts that tell a weapon's window from an armor's.
struct GearTexts {
    // Goes through format, so it holds one %d. The caption below has none, because a compare label
    // is set beside it.
    const char* powerLine;
    const char* powerCaption;
    const char* swapCaption;
    const char* question;
};

const GearTexts kWeaponTexts{"攻撃力：%d", "攻撃力：", "現在の武器と入れ替えた場合",
                             "新しい武器と現在所持している武器の能力を入れ替えますか？\n"
                             "入れ替えない場合は、プラス値が加算されます。"};
const GearTexts kArmorTexts{"防御力：%d", "防御力：", "現在の防具と入れ替えた場合",
                            "新しい防具と現在所持している防具の能力を入れ替えますか？\n"
                            "入れ替えない場合は、プラス値が加算されます。"};

// A two-way choice: whatever is not a weapon gets the armor texts, so a further kind would need
// its own branch here.
const GearTexts& textsOf(GearKind kind) {
    return kind == GearKind::Weapon ? kWeaponTexts : kArmorTexts;
}

// The pattern must hold exactly one int conversion. snprintf cuts a text at 127 bytes instead of
// running over the buffer. A doubled percent sign prints one: "命中率：%d%%" with 85 gives "命中率：85%".
std::string format(const char* pattern, int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The kind picks the table and no picks the row, so two pieces that differ in plus or attr alone
// read the same value.
int field(const Gear& piece, const char* key) {
    return DataTable::field(Gear::tableOf(piece.kind), piece.no, key).asInt();
}

std::string textField(const Gear& piece, const char* key) {
    return DataTable::field(Gear::tableOf(piece.kind), piece.no, key).asString();
}

// The FileName column holds the name without folder or extension: "x" becomes "EquipIcon/x.png".
std::string gearPicture(const Gear& piece) {
    return "EquipIcon/" + textField(piece, "FileName") + ".png";
}

// Y grows upwards, so the lower edge is the smallest y. Callers subtract a gap from it to get the
// top of the next node.
float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

// Text lines stacked downwards, left-aligned at one x, from the bottom of the first.
class LineStack {
  public:
    LineStack(engine::Node* layer, float left, float firstBottom, float right)
        : m_layer(layer), m_left(left), m_bottom(firstBottom), m_right(right) {}

    // Puts the line on the current row and remembers it, but leaves m_bottom alone: without a
    // next() in between, a second line would land on top of the first.
    engine::Label* add(engine::Label* line, const std::string& name) {
        line->setName(name);
        line->setAnchorPoint(engine::Vec2(0, 0));
        line->setPosition(m_left, m_bottom);
        m_layer->addChild(line, kNodeZ);
        m_last = line;
        return line;
    }
    engine::Label* add(const std::string& text, const std::string& name) {
        return add(GameLabel::create(text, kLineSize), name);
    }
    // The next line's bottom: directly below the last one.
    void next() { m_bottom -= m_last ? m_last->getContentSize().height : lineHeight(); }
    engine::Label* addNext(const std::string& text, const std::string& name) {
        if (m_last) next();
        return add(text, name);
    }
    engine::Label* addNext(engine::Label* line, const std::string& name) {
        if (m_last) next();
        return add(line, name);
    }
    // On the last line after it when the two fit the width together ("入手後所持金：356,789G"), else on
    // a line of its own.
    engine::Label* addBeside(engine::Label* value, const std::string& name) {
        // The width is tested before the value is added. If the last line ends at 300 and the
        // value is 120 wide, a right limit of 420 keeps it on the row, while 410 sends it to the
        // next one.
        const float start = m_last ? m_last->getBoundingBox().getMaxX() : m_left;
        if (m_last == nullptr || start + value->getContentSize().width > m_right) return addNext(value, name);
        // add places it at the left edge, so the x is corrected afterwards. The row stays the
        // same, and the value becomes the last line, from which the next one takes its step and
        // its middle.
        add(value, name);
        value->setPosition(start, m_bottom);
        return value;
    }
    engine::Label* addBeside(const std::string& text, const std::string& name) {
        return addBeside(GameLabel::create(text, kLineSize), name);
    }
    // Centred under the previous line.
    engine::Label* addCentredNext(const std::string& text, const std::string& name) {
        // Needs a line in the stack already. The middle is read before addNext, which makes the
        // new line the last one.
        const float middle = m_last->getBoundingBox().getMidX();
        engine::Label* line = addNext(text, name);
        line->setAnchorPoint(engine::Vec2(0.5f, 0));
        line->setPosition(middle, line->getPositionY());
        return line;
    }

    // The height of one 24 pt line of the game font.
    static float lineHeight() {
        // Measured on a label, because a line's height need not equal its font size. The font size
        // serves as the fallback when no label could be made.
        engine::Label* probe = GameLabel::create("0", kLineSize);
        return probe ? probe->getContentSize().height : kLineSize;
    }

  private:
    engine::Node* m_layer;
    float m_left;
    // Bottom of the current row, shared by a caption and the value beside it.
    float m_bottom;
    float m_right;
    // Null until the first add, which is how addNext and addBeside tell an empty stack.
    engine::Label* m_last = nullptr;
};

// Lines right of an icon, the first one's bottom linesAboveMiddle lines over the icon's middle (so a
// stack of n lines is centred on it with n / 2 - 1).
LineStack linesBeside(engine::Node* layer, const engine::Rect& icon, float right, float linesAboveMiddle) {
    return LineStack(layer, icon.getMaxX() + 15, icon.getMidY() + linesAboveMiddle * LineStack::lineHeight(),
                     right);
}

}  // namespace

ResultRewardWindow::ResultRewardWindow(ResultScene* scene, engine::Node* layer)
    : m_scene(scene), m_layer(layer) {}

void ResultRewardWindow::show(const BoxReward& reward) {
    switch (reward.kind) {
        case BoxReward::Kind::Money:
            money(reward);
            break;
        case BoxReward::Kind::Item:
            item(reward);
            break;
        case BoxReward::Kind::NewGear:
            newGear(reward);
            break;
        case BoxReward::Kind::OwnedGear:
            ownedGear(reward);
            break;
    }
}

void ResultRewardWindow::open(float heightShare, float aboveCentre, const std::string& title) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The width is a share of the visible area, the height a share of the whole window's height.
    const engine::Size size(visible.width * GameWindow::kWidthShare,
                            director->getWinSize().height * heightShare);
    m_centreX = origin.x + visible.width / 2;
    engine::Vec2 centre(m_centreX, origin.y + visible.height / 2 + aboveCentre);
    // Under the screen's prompt, which stays whole in sight, wherever the window fits there.
    if (const engine::Node* prompt = m_scene->getChildByName("PromptLabel")) {
        // With the prompt's bottom at 900 and a window 400 high, the top becomes 890 and the
        // centre 690. If the window would then reach below the visible origin, the centre computed
        // above stays.
        const float top = prompt->getWorldBoundingBox().getMinY() - kBelowPrompt;
        if (top - size.height >= origin.y) centre.y = top - size.height / 2;
    }
    m_window = GameWindow::openOnScreenLayer(m_layer, size, centre);
    m_window.layer->setName("GetItemWindow");
    // The builders place buttons and text limits by this rectangle, so it must be set before any
    // of them run.
    m_frame = m_window.frame->getBoundingBox();

    const engine::Label* heading = m_window.addTitle(title, 32, m_frame.getMaxY() - 30);
    engine::Sprite* line = addSeparator(bottomOf(heading) - 5, "WindowLine");
    // The title's line doubles as the layout's margin: icons start 10 in from its left end, and
    // wrapped texts start at that end and may run 10 wider than the line.
    m_lineLeft = line->getBoundingBox().getMinX();
    m_lineWidth = line->getContentSize().width;
    m_lineBottom = bottomOf(line);

    AudioManager* audio = AudioManager::getInstance();
    // The window grows from nothing to full size. The sequence runs its steps in order, so the
    // sound comes when the growing is done.
    m_window.content->setScale(0.0f);
    m_window.content->runAction(
        engine::Sequence::create({engine::ScaleTo::create(GameWindow::kGrowSeconds, 1.0f),
                                  engine::CallFunc::create([audio] { audio->playSe("se/item_get.mp3"); })}));
}

engine::Sprite* ResultRewardWindow::addSeparator(float top, const std::string& name) {
    engine::Sprite* line = m_window.addSeparator(top);
    // With the anchor on the upper edge, the given top holds whatever the picture's thickness, and
    // bottomOf gives where the next node may start.
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    line->setName(name);
    return line;
}

engine::Node* ResultRewardWindow::addRewardIcon(const std::string& picture, int attr) {
    return addIcon(engine::Vec2(m_lineLeft + 10, m_lineBottom - 10), picture, attr, "RewardImage");
}

engine::Node* ResultRewardWindow::addIcon(const engine::Vec2& topLeft, const std::string& picture, int attr,
                                          const std::string& name) {
    return RewardIcon::addTopLeft(m_window.content, topLeft, picture, attr, name, kNodeZ);
}

// Leaves anchor and position to the caller, who has to set both.
engine::Label* ResultRewardWindow::addText(const std::string& text, float size, const std::string& name) {
    engine::Label* label = GameLabel::create(text, size);
    label->setName(name);
    m_window.content->addChild(label, kNodeZ);
    return label;
}

engine::Label* ResultRewardWindow::addWrapped(const std::string& text, float size, float top,
                                              const std::string& name) {
    // The width limit breaks the text into lines. Hung by its top left corner, it grows downwards,
    // so what follows has to be placed from its measured bottom.
    engine::Label* label = GameLabel::create(text, size, 0, m_lineWidth + 10);
    label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    label->setPosition(m_lineLeft, top);
    label->setName(name);
    m_window.content->addChild(label, kNodeZ);
    return label;
}

void ResultRewardWindow::addCloseButton() {
    // A local copy of the pointer: naming m_scene in the callback would capture this, and the
    // builder is gone by the time the button is pressed.
    ResultScene* scene = m_scene;
    auto* close = m_window.addButton("x_btn.png", "CloseBtn", [scene] { scene->closeRewardWindow(); });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // Hung from the top right corner, so it can be placed before fit moves the bottom edge.
    close->setPosition(m_frame.getMaxX() - 15, m_frame.getMaxY() - 10);
}

void ResultRewardWindow::money(const BoxReward& reward) {
    open(kMoneyHeight, GameWindow::kAboveCentre, "お金入手");
    const engine::Rect box = addRewardIcon("ItemIcon/gold.png", 0)->getBoundingBox();
    // Four rows are planned: the amount, the balance before, the arrow and the balance after,
    // hence 4 / 2 - 1 = 1. A value too wide for its caption's row adds another.
    LineStack lines = linesBeside(m_window.content, box, textRight(), 1.0f);
    lines.add("入手金額：", "MoneyCaption");
    lines.addBeside(ResultScene::numberFormat(reward.amount()) + "G", "MoneyLabel");
    lines.addNext("入手後所持金：", "BalanceCaption");
    lines.addBeside(ResultScene::numberFormat(reward.moneyBefore) + "G", "BalanceBeforeLabel");
    // The arrow is centred under the old balance, not its caption, because the value was added
    // last. The new balance is centred under the arrow in turn, so the three share one middle.
    lines.addCentredNext("↓", "BalanceArrow");
    engine::Label* after =
        lines.addCentredNext(ResultScene::numberFormat(reward.moneyAfter) + "G", "BalanceAfterLabel");
    after->setTextColor(engine::Color4B(0, 255, 0, 255));
    addCloseButton();
    fit();
}

void ResultRewardWindow::item(const BoxReward& reward) {
    const DropList& entry = reward.entry;
    open(kItemHeight, GameWindow::kAboveCentre, ItemManager::getItemName(entry.no));
    const engine::Rect box = addRewardIcon(ItemManager::getItemFileName(entry.no), 0)->getBoundingBox();
    // Two rows, hence 2 / 2 - 1 = 0: the first one stands right on the icon's middle.
    LineStack lines = linesBeside(m_window.content, box, textRight(), 0.0f);
    // For items, entry.plus carries the number received; for gear the same field is the plus
    // value.
    lines.add(format("入手数：%d", entry.plus), "ItemNumLabel");
    lines.addNext("入手後所持数：", "ItemCaption");
    lines.addBeside(EquipCompare::createLabel(reward.itemsBefore, reward.itemsAfter, false),
                    "ItemCompareLabel");
    addWrapped(ItemManager::getDescript(entry.no), 24, box.getMinY() - 20, "DescriptLabel");
    addCloseButton();
    fit();
}

void ResultRewardWindow::newGear(const BoxReward& reward) {
    const Gear drop = reward.entry.gear();
    const GearTexts& texts = textsOf(drop.kind);
    open(kNewEquipHeight, GameWindow::kAboveCentre, textField(drop, "Name"));
    const engine::Rect box = addRewardIcon(gearPicture(drop), drop.attr)->getBoundingBox();
    const int power = drop.power();
    // Power of the piece worn now, of the same kind as the drop: the "before" side of the
    // comparison, read while nothing has been equipped yet.
    const int equippedPower = Gear::worn(drop.kind).power();

    // A weapon has the extra hit-rate row: five rows give 5 / 2 - 1 = 1.5, an armor's four give 1.
    LineStack lines = linesBeside(m_window.content, box, textRight(), drop.isWeapon() ? 1.5f : 1.0f);
    lines.add(format("プラス値：+%d", drop.plus), "PlusLabel");
    lines.addNext(format(texts.powerLine, power), "PowerLabel");
    if (drop.isWeapon()) lines.addNext(format("命中率：%d%%", field(drop, "Hit")), "HitLabel");
    lines.addNext(Language::sentence("属性：{0}", {ShownName::element(drop.attr)}), "AttrLabel");
    lines.addNext("装備後：", "EquipCaption");
    lines.addBeside(EquipCompare::createLabel(equippedPower, power, false), "EquipCompareLabel");
    const engine::Label* descript =
        addWrapped(textField(drop, "Descript"), 28, box.getMinY() - 20, "DescriptLabel");

    // The callback keeps the scene pointer and its own copy of drop, because it runs after this
    // method has returned.
    ResultScene* scene = m_scene;
    // Equipping is a choice, not a click: it sounds the selection instead.
    auto* equip =
        engine::MenuItemImage::createWithPressedLook("Equip/equipment_btn.png", [scene, drop](engine::Ref*) {
            AudioManager::getInstance()->playSe("se/select.mp3");
            DataManager* saved = DataManager::getInstance();
            // A piece with this number already worn needs no write. Otherwise the change has to be
            // set before save, or it would not be stored.
            if (saved->getWorn(drop.kind) != drop.no) {
                saved->setWorn(drop.kind, drop.no);
                saved->save();
            }
            scene->closeRewardWindow();
        });
    equip->setName("EquipBtn");
    equip->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Hung from the description's measured bottom, since the number of its lines depends on the
    // text.
    equip->setPosition(m_centreX, bottomOf(descript) - 20);
    m_window.menu->addChild(equip);
    addCloseButton();
    fit();
}

void ResultRewardWindow::ownedGear(const BoxReward& reward) {
    const Gear drop = reward.entry.gear();
    const Gear& owned = reward.owned;
    const GearTexts& texts = textsOf(drop.kind);
    const std::string picture = gearPicture(drop);
    const int dropPower = drop.power();
    // The owned piece rebuilt with the drop's kind and number, so the two pieces compared differ
    // in attribute and plus value alone.
    const int ownedPower = Gear{drop.kind, drop.no, owned.attr, owned.plus}.power();

    open(kOwnedEquipHeight, kOwnedAboveCentre, textField(drop, "Name"));
    const engine::Rect box = addRewardIcon(picture, drop.attr)->getBoundingBox();
    // Starts higher than a centred stack would: a weapon's four rows would need 1, an armor's
    // three 0.5.
    LineStack dropLines = linesBeside(m_window.content, box, textRight(), 2.0f);
    dropLines.add(format("プラス値：+%d", drop.plus), "PlusLabel");
    dropLines.addNext(format(texts.powerLine, dropPower), "PowerLabel");
    if (drop.isWeapon()) dropLines.addNext(format("命中率：%d%%", field(drop, "Hit")), "HitLabel");
    dropLines.addNext(Language::sentence("属性：{0}", {ShownName::element(drop.attr)}), "AttrLabel");

    // The lower half is a chain: line, caption, second icon, question and buttons each take their
    // top from the node before, so a change of height moves all that follows.
    const engine::Sprite* line = addSeparator(box.getMinY() - 5, "WindowLine2");
    engine::Label* caption = addText(texts.swapCaption, 26, "SwapCaption");
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    caption->setPosition(m_centreX, bottomOf(line) - 5);
    const engine::Rect box2 =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(caption) - 10), picture, drop.attr, "SwapImage")
            ->getBoundingBox();
    // Three rows, hence 3 / 2 - 1 = 0.5. In each of them the owned piece's value comes first and
    // the drop's second.
    LineStack swap = linesBeside(m_window.content, box2, textRight(), 0.5f);
    swap.add("プラス値：", "SwapPlusCaption");
    swap.addBeside(EquipCompare::createLabel(owned.plus, drop.plus, true), "SwapPlusLabel");
    swap.addNext(texts.powerCaption, "SwapPowerCaption");
    swap.addBeside(EquipCompare::createLabel(ownedPower, dropPower, false), "SwapPowerLabel");
    swap.addNext(Language::sentence("属性：{0} → {1}",
                                    {ShownName::element(owned.attr), ShownName::element(drop.attr)}),
                 "SwapAttrLabel");
    const engine::Label* question = addWrapped(texts.question, 24, box2.getMinY() - 20, "QuestionLabel");
    const float buttonsTop = bottomOf(question) - 20;

    ResultScene* scene = m_scene;
    // Capturing reward by value copies the whole object, although it is a reference here, so the
    // swap does not depend on the caller's one. The swap comes before save so that the saved data
    // includes it.
    auto* change = m_window.addButton("Result/change_btn.png", "ChangeBtn", [scene, reward] {
        reward.swapForDrop();
        DataManager::getInstance()->save();
        scene->closeRewardWindow();
    });
    change->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // The two buttons hang from one top and keep 5 each from the frame's middle, which leaves 10
    // between them.
    change->setPosition(m_frame.getMidX() - 5, buttonsTop);
    // Kept is what the box stored when it was chosen: nothing is left to change.
    auto* keep = m_window.addButton("Result/n_change_btn.png", "NotChangeBtn",
                                    [scene] { scene->closeRewardWindow(); });
    keep->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    keep->setPosition(m_frame.getMidX() + 5, buttonsTop);
    fit();
}

float ResultRewardWindow::textRight() const {
    return m_frame.getMaxX() - kTextInset;
}

// As tall as what the window holds. Its bottom edge never runs across the video offer or the footer's
// buttons: it stays clear of each or covers it whole.
void ResultRewardWindow::fit() {
    float bottom = m_window.contentBottom() - kBottomPadding;
    // For a rectangle from 200 to 300, a bottom edge at 250 or 305 moves to 192, while 310 stays.
    // The result carries over to the next rectangle, so an edge pushed down by one is still tested
    // against those after it.
    for (const engine::Rect& whole : m_scene->wholeBoxes())
        if (bottom > whole.getMinY() - kEdgeGap && bottom < whole.getMaxY() + kEdgeGap)
            bottom = whole.getMinY() - kEdgeGap;
    m_window.setFrameBottom(bottom);
    // Read again so that m_frame matches the moved edge.
    m_frame = m_window.frame->getBoundingBox();
}
