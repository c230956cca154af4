#include "rewards/ResultRewardWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/EquipCompare.h"
#include "rewards/ResultScene.h"
#include "kit/RewardIcon.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"
#include "state/AttrManager.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"

namespace {

constexpr const char* kFont = "fonts/dshirkg6.ttf";
constexpr float kLineSize = 24.0f;

// The owned copy of an equipment row, whichever kind it is.
struct Owned {
    int attr = 0;
    int plus = 0;
};

struct EquipKind {
    const char* table;
    const char* power;
    const char* powerLine;
    const char* powerCaption;
    const char* swapCaption;
    const char* question;
};

const EquipKind kWeaponKind{"data/Weapon.plist",
                            "Atk",
                            "攻撃力：%d",
                            "攻撃力：",
                            "現在の武器と入替えた場合",
                            "新しい武器と現在所持している武器の能力を入替えますか？\n"
                            "入替えない場合は、プラス値が加算されます。"};
const EquipKind kArmorKind{"data/Armor.plist",
                           "Def",
                           "防御力：%d",
                           "防御力：",
                           "現在の防具と入替えた場合",
                           "新しい防具と現在所持している防具の能力を入替えますか？\n"
                           "入替えない場合は、プラス値が加算されます。"};

const EquipKind& kindOf(bool weapon) {
    return weapon ? kWeaponKind : kArmorKind;
}

std::string format(const char* pattern, int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The name in the fixed table; an attribute a table should never hold reads as "" (and is logged).
std::string attrName(int attr) {
    if (attr >= 0 && attr < AttrManager::kAttrNum) return AttrManager::ATTR_NAME[attr];
    return AttrManager::getAttrName(attr);
}

int field(const EquipKind& kind, int no, const char* key) {
    return DataTable::field(kind.table, no, key).asInt();
}

std::string textField(const EquipKind& kind, int no, const char* key) {
    return DataTable::field(kind.table, no, key).asString();
}

std::string equipPicture(const EquipKind& kind, int no) {
    return "EquipIcon/" + textField(kind, no, "FileName") + ".png";
}

engine::MenuItemImage* button(const std::string& name, const std::string& picture,
                              const std::function<void()>& press) {
    auto* item = engine::MenuItemImage::createWithPressedLook(picture, [press](engine::Ref*) { press(); });
    item->setName(name);
    return item;
}

float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

// Text lines stacked downwards, left-aligned at one x, from the bottom of the first.
class LineStack {
  public:
    LineStack(engine::Node* layer, float left, float firstBottom)
        : m_layer(layer), m_left(left), m_bottom(firstBottom) {}

    engine::Label* add(engine::Label* line, const std::string& name) {
        line->setName(name);
        line->setAnchorPoint(engine::Vec2(0, 0));
        line->setPosition(m_left, m_bottom);
        m_layer->addChild(line);
        m_last = line;
        return line;
    }
    engine::Label* add(const std::string& text, const std::string& name) {
        return add(engine::Label::createWithTTF(text, kFont, kLineSize), name);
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
    // Centred under the previous line.
    engine::Label* addCentredNext(const std::string& text, const std::string& name) {
        const float middle = m_last->getBoundingBox().getMidX();
        engine::Label* line = addNext(text, name);
        line->setAnchorPoint(engine::Vec2(0.5f, 0));
        line->setPosition(middle, line->getPositionY());
        return line;
    }

    // The height of one 24 pt line of the game font.
    static float lineHeight() {
        engine::Label* probe = engine::Label::createWithTTF("0", kFont, kLineSize);
        return probe ? probe->getContentSize().height : kLineSize;
    }

  private:
    engine::Node* m_layer;
    float m_left;
    float m_bottom;
    engine::Label* m_last = nullptr;
};

}  // namespace

ResultRewardWindow::ResultRewardWindow(ResultScene* scene, engine::Node* layer)
    : m_scene(scene), m_layer(layer) {}

void ResultRewardWindow::addFrame(float heightShare, float aboveCentre) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(visible.width * kWidthShare, director->getWinSize().height * heightShare);
    m_centreX = origin.x + visible.width / 2;
    engine::Scale9Sprite* frame = ModalLayer::createWindowFrame(size);
    frame->setPosition(m_centreX, origin.y + visible.height / 2 + aboveCentre);
    frame->setName("WindowFrame");
    m_layer->addChild(frame);
    m_frame = frame->getBoundingBox();
}

engine::Label* ResultRewardWindow::addTitle(const std::string& text) {
    engine::Label* title = engine::Label::createWithTTF(text, kFont, 32);
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(m_centreX, m_frame.getMaxY() - 30);
    title->setName("WindowTitle");
    m_layer->addChild(title);
    engine::Sprite* line = addSeparator(bottomOf(title) - 5, "WindowLine");
    m_lineLeft = line->getBoundingBox().getMinX();
    m_lineWidth = line->getContentSize().width;
    return title;
}

engine::Sprite* ResultRewardWindow::addSeparator(float top, const std::string& name) {
    engine::Sprite* line = engine::Sprite::create("Battle/w_line.png");
    line->setAnchorPoint(engine::Vec2(0.5f, 1));
    line->setPosition(m_centreX, top);
    line->setName(name);
    m_layer->addChild(line);
    return line;
}

engine::Node* ResultRewardWindow::addIcon(const engine::Vec2& topLeft, const std::string& picture, int attr,
                                          const std::string& name) {
    return RewardIcon::addTopLeft(m_layer, topLeft, picture, attr, name);
}

engine::Label* ResultRewardWindow::addText(const std::string& text, float size, const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setName(name);
    m_layer->addChild(label);
    return label;
}

engine::Label* ResultRewardWindow::addWrapped(const std::string& text, float size, float top,
                                              const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size, engine::Size(m_lineWidth + 10, 0),
                                                        engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(m_lineLeft, top);
    label->setName(name);
    m_layer->addChild(label);
    return label;
}

engine::Menu* ResultRewardWindow::addMenu(const std::string& name) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName(name);
    m_layer->addChild(menu, 2);
    return menu;
}

void ResultRewardWindow::addCloseButton(engine::Menu* menu, bool tutorialMayFollow) {
    ResultScene* scene = m_scene;
    auto* close = button("CloseBtn", "x_btn.png", [scene, tutorialMayFollow] {
        AudioManager::getInstance()->clickSe();
        scene->closeRewardWindow(tutorialMayFollow);
    });
    close->setAnchorPoint(engine::Vec2(1, 1));
    close->setPosition(m_frame.getMaxX() - 15, m_frame.getMaxY() - 10);
    menu->addChild(close);
}

void ResultRewardWindow::money(const DropList& entry) {
    DataManager* data = DataManager::getInstance();
    const auto amount = static_cast<std::uint64_t>(std::max(entry.no, 0));
    const std::uint64_t before = data->getMoney();
    data->addMoney(amount);
    data->save();

    addFrame(kMoneyHeight, kAboveCentre);
    addTitle("お金入手");
    const engine::Node* icon =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(m_layer->getChildByName("WindowLine")) - 10),
                "ItemIcon/gold.png", 0, "RewardImage");
    const engine::Rect box = icon->getBoundingBox();
    LineStack lines(m_layer, box.getMaxX() + 15, box.getMidY() + 2 * LineStack::lineHeight());
    lines.add("入手金額：", "MoneyCaption");
    lines.addNext(ResultScene::numberFormat(amount) + "G", "MoneyLabel");
    lines.addNext("入手後所持金：", "BalanceCaption");
    lines.addNext(ResultScene::numberFormat(before) + "G", "BalanceBeforeLabel");
    lines.addCentredNext("↓", "BalanceArrow");
    engine::Label* after =
        lines.addNext(ResultScene::numberFormat(data->getMoney()) + "G", "BalanceAfterLabel");
    after->setTextColor(engine::Color4B(0, 255, 0, 255));
    addCloseButton(addMenu("WindowMenu"), true);
}

void ResultRewardWindow::item(const DropList& entry) {
    DataManager* data = DataManager::getInstance();
    const int held = data->getItemNum(entry.no);
    const int after = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(held) + entry.plus, ItemManager::stockLimit(entry.no)));

    addFrame(kItemHeight, kAboveCentre);
    addTitle(ItemManager::getItemName(entry.no));
    const engine::Node* icon =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(m_layer->getChildByName("WindowLine")) - 10),
                ItemManager::getItemFileName(entry.no), 0, "RewardImage");
    const engine::Rect box = icon->getBoundingBox();
    LineStack lines(m_layer, box.getMaxX() + 15, box.getMidY() + LineStack::lineHeight() / 2);
    lines.add(format("入手数：%d", entry.plus), "ItemNumLabel");
    lines.addNext("入手後所持数：", "ItemCaption");
    lines.addNext(EquipCompare::createLabel(held, after, false), "ItemCompareLabel");
    addWrapped(ItemManager::getDescript(entry.no), 24, box.getMinY() - 20, "DescriptLabel");
    addCloseButton(addMenu("WindowMenu"), true);

    data->addItem(entry.no, entry.plus);
    data->save();
}

void ResultRewardWindow::newEquip(const DropList& entry, bool weapon) {
    DataManager* data = DataManager::getInstance();
    const EquipKind& kind = kindOf(weapon);
    if (weapon)
        data->addNewWeapon(entry.no, entry.attr, entry.plus);
    else
        data->addNewArmor(entry.no, entry.attr, entry.plus);
    data->save();

    addFrame(kNewEquipHeight, kAboveCentre);
    addTitle(textField(kind, entry.no, "Name"));
    const engine::Node* icon =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(m_layer->getChildByName("WindowLine")) - 10),
                equipPicture(kind, entry.no), entry.attr, "RewardImage");
    const engine::Rect box = icon->getBoundingBox();
    const int power = field(kind, entry.no, kind.power) + entry.plus;
    const int equipped = weapon ? data->getWeapon() : data->getArmor();
    const int equippedPlus = weapon ? data->getWeapon(equipped).plus : data->getArmor(equipped).plus;
    const int equippedPower = field(kind, equipped, kind.power) + equippedPlus;

    LineStack lines(m_layer, box.getMaxX() + 15, box.getMidY() + 2 * LineStack::lineHeight());
    lines.add(format("プラス値：+%d", entry.plus), "PlusLabel");
    lines.addNext(format(kind.powerLine, power), "PowerLabel");
    if (weapon) lines.addNext(format("命中率：%d%%", field(kind, entry.no, "Hit")), "HitLabel");
    lines.addNext("属性：" + attrName(entry.attr), "AttrLabel");
    lines.addNext("装備後：", "EquipCaption");
    lines.addNext(EquipCompare::createLabel(equippedPower, power, false), "EquipCompareLabel");
    engine::Label* descript = addText(textField(kind, entry.no, "Descript"), 28, "DescriptLabel");
    descript->setDimensions(m_lineWidth + 10, 0);
    descript->setAnchorPoint(engine::Vec2(0, 1));
    descript->setPosition(m_lineLeft, box.getMinY() - 20);

    engine::Menu* menu = addMenu("WindowMenu");
    ResultScene* scene = m_scene;
    const int no = entry.no;
    auto* equip = button("EquipBtn", "Equip/equipment_btn.png", [scene, no, weapon] {
        AudioManager::getInstance()->playSe("se/select.mp3");
        DataManager* saved = DataManager::getInstance();
        if (weapon && saved->getWeapon() != no) {
            saved->setWeapon(no);
            saved->save();
        } else if (!weapon && saved->getArmor() != no) {
            saved->setArmor(no);
            saved->save();
        }
        scene->closeRewardWindow(false);
    });
    equip->setAnchorPoint(engine::Vec2(0.5f, 1));
    equip->setPosition(m_centreX, bottomOf(descript) - 20);
    menu->addChild(equip);
    addCloseButton(menu, false);
}

void ResultRewardWindow::ownedEquip(const DropList& entry, bool weapon) {
    DataManager* data = DataManager::getInstance();
    const EquipKind& kind = kindOf(weapon);
    Owned owned;
    if (weapon) {
        const GotWeapon got = data->getWeapon(entry.no);
        owned = {got.attr, got.plus};
    } else {
        const GotArmor got = data->getArmor(entry.no);
        owned = {got.attr, got.plus};
    }
    const std::string picture = equipPicture(kind, entry.no);
    const int base = field(kind, entry.no, kind.power);

    addFrame(kOwnedEquipHeight, kOwnedAboveCentre);
    addTitle(textField(kind, entry.no, "Name"));
    const engine::Node* icon =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(m_layer->getChildByName("WindowLine")) - 10), picture,
                entry.attr, "RewardImage");
    const engine::Rect box = icon->getBoundingBox();
    LineStack drop(m_layer, box.getMaxX() + 15, box.getMidY() + 2 * LineStack::lineHeight());
    drop.add(format("プラス値：+%d", entry.plus), "PlusLabel");
    drop.addNext(format(kind.powerLine, base + entry.plus), "PowerLabel");
    if (weapon) drop.addNext(format("命中率：%d%%", field(kind, entry.no, "Hit")), "HitLabel");
    drop.addNext("属性：" + attrName(entry.attr), "AttrLabel");

    engine::Sprite* line = addSeparator(box.getMinY() - 5, "WindowLine2");
    engine::Label* caption = addText(kind.swapCaption, 26, "SwapCaption");
    caption->setAnchorPoint(engine::Vec2(0.5f, 1));
    caption->setPosition(m_centreX, bottomOf(line) - 5);
    const engine::Node* icon2 =
        addIcon(engine::Vec2(m_lineLeft + 10, bottomOf(caption) - 10), picture, entry.attr, "SwapImage");
    const engine::Rect box2 = icon2->getBoundingBox();
    LineStack swap(m_layer, box2.getMaxX() + 15, box2.getMidY() + 1.5f * LineStack::lineHeight());
    swap.add("プラス値：", "SwapPlusCaption");
    swap.addNext(EquipCompare::createLabel(owned.plus, entry.plus, true), "SwapPlusLabel");
    swap.addNext(kind.powerCaption, "SwapPowerCaption");
    swap.addNext(EquipCompare::createLabel(base + owned.plus, base + entry.plus, false), "SwapPowerLabel");
    swap.addNext(
        "属性：" + AttrManager::getAttrName(owned.attr) + " → " + AttrManager::getAttrName(entry.attr),
        "SwapAttrLabel");
    engine::Label* question = addWrapped(kind.question, 24, box2.getMinY() - 20, "QuestionLabel");

    engine::Menu* menu = addMenu("WindowMenu");
    ResultScene* scene = m_scene;
    const DropList chosen = entry;
    auto* change = button("ChangeBtn", "Result/change_btn.png", [scene, chosen, weapon] {
        AudioManager::getInstance()->clickSe();
        DataManager* saved = DataManager::getInstance();
        if (weapon)
            saved->changeWeapon(chosen.no, chosen.attr, chosen.plus);
        else
            saved->changeArmor(chosen.no, chosen.attr, chosen.plus);
        saved->save();
        scene->closeRewardWindow(false);
    });
    change->setAnchorPoint(engine::Vec2(1, 1));
    change->setPosition(m_frame.getMidX() - 5, bottomOf(question) - 20);
    auto* keep = button("NotChangeBtn", "Result/n_change_btn.png", [scene, chosen, weapon] {
        AudioManager::getInstance()->clickSe();
        DataManager* saved = DataManager::getInstance();
        if (weapon)
            saved->enhanceWeapon(chosen.no, chosen.plus + 1);
        else
            saved->enhanceArmor(chosen.no, chosen.plus + 1);
        saved->save();
        scene->closeRewardWindow(false);
    });
    keep->setAnchorPoint(engine::Vec2(0, 1));
    keep->setPosition(m_frame.getMidX() + 5, bottomOf(question) - 20);
    menu->addChild(change);
    menu->addChild(keep);
}
