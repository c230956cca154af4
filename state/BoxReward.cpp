/*
 * Applies one treasure box entry to DataManager and records the figures around the change for
 * display. grant picks the handler by the entry's kind, and swapForDrop can later replace a kept
 * piece's values.
 */
#include "state/BoxReward.h"

#include <algorithm>
#include <limits>

#include "state/DataManager.h"

namespace {

// What keeping adds to the owned copy's plus value: the drop's own and one more.
std::int32_t keptGrowth(std::int32_t dropPlus) {
    // A drop with plus 3 adds 4; at the int32 maximum the extra point is left out to avoid
    // overflow.
    return dropPlus < std::numeric_limits<std::int32_t>::max() ? dropPlus + 1 : dropPlus;
}

}  // namespace

BoxReward BoxReward::grant(const DropList& entry) {
    BoxReward reward;
    reward.entry = entry;
    switch (entry.kind) {
        case DropKind::Money:
            reward.grantMoney();
            break;
        case DropKind::Item:
            reward.grantItem();
            break;
        case DropKind::Weapon:
        case DropKind::Armor:
            reward.grantGear();
            break;
    }
    return reward;
}

std::uint64_t BoxReward::amount() const {
    // A negative number cast straight to unsigned would become a huge sum.
    return static_cast<std::uint64_t>(std::max(entry.no, 0));
}

void BoxReward::grantMoney() {
    kind = Kind::Money;
    DataManager* data = DataManager::getInstance();
    moneyBefore = data->getMoney();
    data->addMoney(amount());
    // Read back rather than computed, because addMoney stops at the money cap and the gain can be
    // smaller than amount().
    moneyAfter = data->getMoney();
}

void BoxReward::grantItem() {
    kind = Kind::Item;
    DataManager* data = DataManager::getInstance();
    itemsBefore = data->getItemNum(entry.no);
    data->addItem(entry.no, entry.plus);
    itemsAfter = data->getItemNum(entry.no);
}

void BoxReward::grantGear() {
    DataManager* data = DataManager::getInstance();
    const GearKind gear = entry.gearKind();
    if (data->gear().isNew(gear, entry.no)) {
        kind = Kind::NewGear;
        data->addNewGear(entry.gear());
        return;
    }
    kind = Kind::OwnedGear;
    // The copy has to be taken before enhanceGear, or the record would show the plus value already
    // raised.
    owned = data->gear().piece(gear, entry.no);
    data->enhanceGear(gear, entry.no, keptGrowth(entry.plus));
}

void BoxReward::swapForDrop() const {
    if (kind == Kind::OwnedGear) DataManager::getInstance()->changeGear(entry.gear());
}
