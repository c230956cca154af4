#include "state/BoxReward.h"

#include <algorithm>
#include <limits>

#include "state/DataManager.h"

namespace {

// What keeping adds to the owned copy's plus value: the drop's own and one more.
std::int32_t keptGrowth(std::int32_t dropPlus) {
    return dropPlus < std::numeric_limits<std::int32_t>::max() ? dropPlus + 1 : dropPlus;
}

}  // namespace

BoxReward BoxReward::grant(const DropList& entry) {
    BoxReward reward;
    reward.entry = entry;
    reward.kind = kindOf(entry);
    switch (reward.kind) {
        case Kind::Money:
            reward.grantMoney();
            break;
        case Kind::Item:
            reward.grantItem();
            break;
        default:
            reward.grantEquipment();
            break;
    }
    return reward;
}

BoxReward::Kind BoxReward::kindOf(const DropList& entry) {
    const DataManager* data = DataManager::getInstance();
    if (entry.kind == "Money") return Kind::Money;
    if (entry.kind == "Item.plist") return Kind::Item;
    if (entry.kind == "Weapon.plist")
        return data->isNewWeapon(entry.no) ? Kind::NewWeapon : Kind::OwnedWeapon;
    return data->isNewArmor(entry.no) ? Kind::NewArmor : Kind::OwnedArmor;
}

std::uint64_t BoxReward::amount() const {
    return static_cast<std::uint64_t>(std::max(entry.no, 0));
}

void BoxReward::grantMoney() {
    DataManager* data = DataManager::getInstance();
    moneyBefore = data->getMoney();
    data->addMoney(amount());
    moneyAfter = data->getMoney();
}

void BoxReward::grantItem() {
    DataManager* data = DataManager::getInstance();
    itemsBefore = data->getItemNum(entry.no);
    data->addItem(entry.no, entry.plus);
    itemsAfter = data->getItemNum(entry.no);
}

void BoxReward::grantEquipment() {
    DataManager* data = DataManager::getInstance();
    switch (kind) {
        case Kind::NewWeapon:
            data->addNewWeapon(entry.no, entry.attr, entry.plus);
            break;
        case Kind::NewArmor:
            data->addNewArmor(entry.no, entry.attr, entry.plus);
            break;
        case Kind::OwnedWeapon:
            noteOwned(data->getWeapon(entry.no));
            data->enhanceWeapon(entry.no, keptGrowth(entry.plus));
            break;
        case Kind::OwnedArmor:
            noteOwned(data->getArmor(entry.no));
            data->enhanceArmor(entry.no, keptGrowth(entry.plus));
            break;
        default:
            break;
    }
}

void BoxReward::swapForDrop() const {
    DataManager* data = DataManager::getInstance();
    if (kind == Kind::OwnedWeapon)
        data->changeWeapon(entry.no, entry.attr, entry.plus);
    else if (kind == Kind::OwnedArmor)
        data->changeArmor(entry.no, entry.attr, entry.plus);
}
