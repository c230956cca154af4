/*
 * Maps the class text of a drop to its kind by exact comparison; any unmatched text, even an empty
 * one, becomes armor.
 */
#include "state/DropList.h"

#include "engine/base/Log.h"

DropKind DropList::kindOf(const std::string& className) {
    if (className == "Money") return DropKind::Money;
    if (className == "Item.plist") return DropKind::Item;
    if (className == "Weapon.plist") return DropKind::Weapon;
    if (className != "Armor.plist")
        engine::logf("stage: drop class \"%s\" is not known; read as armor", className.c_str());
    return DropKind::Armor;
}
