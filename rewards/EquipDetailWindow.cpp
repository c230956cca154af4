#include "rewards/EquipDetailWindow.h"

#include <cstdio>

#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/EquipCompare.h"
#include "kit/RewardIcon.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"
#include "state/AttrManager.h"
#include "state/DataManager.h"
#include "state/DataTable.h"

namespace {

constexpr const char* kFont = "fonts/dshirkg6.ttf";

const char* tableOf(bool weapon) {
    return weapon ? "data/Weapon.plist" : "data/Armor.plist";
}

std::string format(const char* pattern, int a) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setName(name);
    parent->addChild(label, 1);
    return label;
}

engine::Label* addComparison(engine::Node* parent, int oldValue, int newValue) {
    engine::Label* label = EquipCompare::createLabel(oldValue, newValue, false);
    label->setName("CompareValue");
    parent->addChild(label, 1);
    return label;
}

engine::MenuItemImage* button(const std::string& name, const std::string& picture,
                              std::function<void()> press) {
    auto* item = engine::MenuItemImage::createWithPressedLook(picture, [press](engine::Ref*) { press(); });
    item->setName(name);
    return item;
}

}  // namespace

int EquipDetailWindow::power(const Piece& piece) {
    return DataTable::field(tableOf(piece.weapon), piece.no, piece.weapon ? "Atk" : "Def").asInt() +
           piece.plus;
}

EquipDetailWindow::Piece EquipDetailWindow::equipped(bool weapon) {
    const DataManager* data = DataManager::getInstance();
    if (weapon) {
        const GotWeapon owned = data->getWeapon(data->getWeapon());
        return {true, data->getWeapon(), owned.attr, owned.plus};
    }
    const GotArmor owned = data->getArmor(data->getArmor());
    return {false, data->getArmor(), owned.attr, owned.plus};
}

engine::Node* EquipDetailWindow::build(engine::Node* parent, const engine::Size& size,
                                       const engine::Vec2& centre, const Piece& piece,
                                       const Actions& actions) {
    const char* table = tableOf(piece.weapon);
    engine::Scale9Sprite* frame = ModalLayer::createWindowFrame(size);
    frame->setName("EqWindowFrame");
    frame->setPosition(centre);
    parent->addChild(frame, 0);
    const engine::Rect box = frame->getBoundingBox();

    engine::Label* name =
        addLabel(parent, DataTable::field(table, piece.no, "Name").asString(), 32, "EquipName");
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    name->setPosition(centre.x, box.getMaxY() - 30);
    engine::Sprite* line = engine::Sprite::create("Battle/w_line.png");
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    line->setPosition(centre.x, name->getBoundingBox().getMinY() - 5);
    parent->addChild(line, 1);
    const engine::Rect lineBox = line->getBoundingBox();

    engine::Sprite* iconFrame = RewardIcon::addTopLeft(
        parent, engine::Vec2(lineBox.getMinX() + 10, lineBox.getMinY() - 10),
        "EquipIcon/" + DataTable::field(table, piece.no, "FileName").asString() + ".png", piece.attr, "EquipIcon",
        1);
    iconFrame->setName("IconBg");
    const engine::Rect iconBox = iconFrame->getBoundingBox();
    const engine::Vec2 iconCentre(iconBox.getMidX(), iconBox.getMidY());

    // The lines begin two line heights above the icon's centre and follow one another down.
    const float textLeft = iconBox.getMaxX() + 15;
    float bottom = 0;
    bool first = true;
    auto place = [&](engine::Label* label) {
        const float height = label->getContentSize().height;
        bottom = first ? iconCentre.y + 2 * height : bottom - height;
        first = false;
        label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(textLeft, bottom);
    };
    const int attr = piece.attr >= 0 && piece.attr < AttrManager::kAttrNum ? piece.attr : 0;
    place(addLabel(parent, format("プラス値：+%d", piece.plus), 24, "PlusLine"));
    place(
        addLabel(parent, format(piece.weapon ? "攻撃力：%d" : "防御力：%d", power(piece)), 24, "PowerLine"));
    if (piece.weapon)
        place(addLabel(parent, format("命中率：%d%%", DataTable::field(table, piece.no, "Hit").asInt()), 24,
                       "HitLine"));
    place(addLabel(parent, std::string("属性：") + AttrManager::ATTR_NAME[attr], 24, "AttrLine"));
    place(addLabel(parent, "装備後：", 24, "AfterLine"));
    place(addComparison(parent, power(equipped(piece.weapon)), power(piece)));

    engine::Label* descript =
        engine::Label::createWithTTF(DataTable::field(table, piece.no, "Descript").asString(), kFont, 28,
                                     engine::Size(lineBox.size.width + 10, 0));
    descript->setName("Descript");
    descript->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    descript->setPosition(lineBox.getMinX(), iconBox.getMinY() - 20);
    parent->addChild(descript, 1);

    const std::function<void()> equip = actions.equip;
    auto* equipButton = button("EquipBtn", "Equip/equipment_btn.png", [equip] {
        AudioManager::getInstance()->playSe("se/select.mp3");
        if (equip) equip();
    });
    equipButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    equipButton->setPosition(centre.x, descript->getBoundingBox().getMinY() - 20);
    const std::function<void()> close = actions.close;
    auto* closeButton = button("CloseBtn", "x_btn.png", [close] {
        AudioManager::getInstance()->clickSe();
        if (close) close();
    });
    closeButton->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    closeButton->setPosition(box.getMaxX() - 15, box.getMaxY() - 10);
    engine::Menu* menu = engine::Menu::createWithArray({equipButton, closeButton});
    menu->setName("EqWindowMenu");
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu, 2);
    return frame;
}
