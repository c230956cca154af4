/*
 * Builds the detail window for one piece of gear in a single pass from top to bottom. The name is
 * placed first, the separator hangs from the name, the icon from the separator, and the text
 * lines, description and equip button follow from those, so the steps can't be reordered freely:
 * they read boxes that earlier steps have settled. Texts come from the table of the piece's kind,
 * while the worn piece is looked up for the power comparison and the equip button's state. Nothing
 * here changes the equipment; taps are handed to the caller's actions.
 */
#include "rewards/EquipDetailWindow.h"

#include <cstdio>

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
#include "state/AttrManager.h"
#include "state/DataTable.h"
#include "state/Gear.h"

namespace {

// The window's nodes stand above its frame, below its menu.
constexpr int kNodeZ = 1;

// The pattern must take exactly one int. Text past 127 bytes is cut, and a kana or kanji takes
// three bytes in UTF-8.
std::string format(const char* pattern, int a) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

engine::Label* addLabel(const GameWindow& window, engine::Label* label, const std::string& name) {
    label->setName(name);
    window.content->addChild(label, kNodeZ);
    return label;
}

engine::Label* addLabel(const GameWindow& window, const std::string& text, float size,
                        const std::string& name) {
    return addLabel(window, GameLabel::create(text, size), name);
}

}  // namespace

GameWindow EquipDetailWindow::open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre,
                                   const Gear& piece, const Actions& actions) {
    const char* table = Gear::tableOf(piece.kind);
    const GameWindow window = GameWindow::openOnLayer(screen, size, centre, "EqWindowMenu");
    window.layer->setName("EqWindow");
    window.frame->setName("EqWindowFrame");
    const engine::Rect box = window.frame->getBoundingBox();

    const engine::Label* name = window.addLabel(DataTable::field(table, piece.no, "Name").asString(), 32,
                                                box.getMaxY() - 30, "EquipName");
    engine::Sprite* line = window.addSeparator(name->getBoundingBox().getMinY() - 5);
    // Anchored by its top edge, so the 5 units stay a clear gap under the name. The box is read
    // after this because the anchor shifts it.
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const engine::Rect lineBox = line->getBoundingBox();

    engine::Sprite* iconFrame = RewardIcon::addTopLeft(
        window.content, engine::Vec2(lineBox.getMinX() + 10, lineBox.getMinY() - 10),
        "EquipIcon/" + DataTable::field(table, piece.no, "FileName").asString() + ".png", piece.attr,
        "EquipIcon", kNodeZ);
    iconFrame->setName("IconBg");
    const engine::Rect iconBox = iconFrame->getBoundingBox();
    const engine::Vec2 iconCentre(iconBox.getMidX(), iconBox.getMidY());

    // The lines begin two line heights above the icon's centre and follow one another down.
    const float textLeft = iconBox.getMaxX() + 15;
    float bottom = 0;
    bool first = true;
    // Steps down by the height of the label being placed: with the icon's centre at y 500 and
    // labels 30 high, the bottoms fall at 560, 530, 500 and so on. Call order is therefore screen
    // order, and armor, which skips the hit line, leaves no gap.
    auto place = [&](engine::Label* label) {
        const float height = label->getContentSize().height;
        bottom = first ? iconCentre.y + 2 * height : bottom - height;
        first = false;
        label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(textLeft, bottom);
    };
    // An attribute out of range is named as element 0 in the text; the icon above was given the
    // raw value.
    const int attr = piece.attr >= 0 && piece.attr < AttrManager::kAttrNum ? piece.attr : 0;
    place(addLabel(window, format("プラス値：+%d", piece.plus), 24, "PlusLine"));
    place(addLabel(window, format(piece.isWeapon() ? "攻撃力：%d" : "防御力：%d", piece.power()), 24,
                   "PowerLine"));
    if (piece.isWeapon())
        place(addLabel(window, format("命中率：%d%%", DataTable::field(table, piece.no, "Hit").asInt()), 24,
                       "HitLine"));
    place(addLabel(window, Language::sentence("属性：{0}", {ShownName::element(attr)}), 24, "AttrLine"));
    place(addLabel(window, "装備後：", 24, "AfterLine"));
    place(addLabel(window, EquipCompare::createLabel(Gear::worn(piece.kind).power(), piece.power(), false),
                   "CompareValue"));

    engine::Label* descript =
        addLabel(window,
                 GameLabel::create(DataTable::field(table, piece.no, "Descript").asString(), 28, 0,
                                   lineBox.size.width + 10),
                 "Descript");
    descript->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    descript->setPosition(lineBox.getMinX(), iconBox.getMinY() - 20);

    // Copied because actions is a reference that may be gone when the button is tapped. With an
    // empty function the tap still plays its sound.
    const std::function<void()> equip = actions.equip;
    // Equipping sounds the selection instead of the click.
    auto* equipButton =
        engine::MenuItemImage::createWithPressedLook("Equip/equipment_btn.png", [equip](engine::Ref*) {
            AudioManager::getInstance()->playSe("se/select.mp3");
            if (equip) equip();
        });
    equipButton->setName("EquipBtn");
    // Compares within the piece's own kind, so a weapon and an armor with the same number are not
    // confused.
    if (Gear::worn(piece.kind).no == piece.no) {
        // Already worn: nothing to do, and the grey says so before the tap.
        equipButton->setEnabled(false);
        equipButton->setColor(engine::MenuItemImage::kPressedTint);
    }
    equipButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // The description's height depends on how its text wraps, so the button follows its measured
    // bottom.
    equipButton->setPosition(centre.x, descript->getBoundingBox().getMinY() - 20);
    window.menu->addChild(equipButton);
    const std::function<void()> close = actions.close;
    auto* closeButton = window.addButton("x_btn.png", "CloseBtn", [close] {
        if (close) close();
    });
    closeButton->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    closeButton->setPosition(box.getMaxX() - 15, box.getMaxY() - 10);
    return window;
}
