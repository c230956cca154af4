/*
 * Looks up a table's name by number, then translates it under the category "item" or "element".
 */
#include "kit/ShownName.h"

#include "kit/Language.h"
#include "state/AttrManager.h"
#include "state/ItemManager.h"

std::string ShownName::item(int item) {
    return Language::translate("item", ItemManager::getItemName(item));
}

std::string ShownName::element(int attr) {
    return Language::translate("element", AttrManager::getAttrName(attr));
}
