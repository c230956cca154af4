/*
 * Shows one sub-item at a time as the toggle's only attached one. The vector's references keep the
 * detached sub-items alive, and addSubItem(), activate() and outside callers change the shown one
 * through setSelectedIndex(). Pressed state is passed on to the shown sub-item, enabled state to
 * all of them.
 */
#include "engine/media/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const std::vector<MenuItem*>& items) {
    return createAndInit<MenuItemToggle>(callback, items);
}

bool MenuItemToggle::init(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init(callback)) return false;
    for (MenuItem* item : items) addSubItem(item);
    if (!m_items.empty()) setSelectedIndex(0);
    return true;
}

Node::Description MenuItemToggle::describe() const {
    MenuItem* shown = getSelectedItem();
    return shown ? shown->describe() : Description{};
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item == nullptr) return;
    m_items.emplace_back(item);
    if (m_items.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_selectedIndex < m_items.size() ? m_items[m_selectedIndex].get() : nullptr;
}

// Detaches the old sub-item without cleanup, so it can be shown again later. The toggle then takes
// the new one's size and centres it: a 100 x 40 sub-item is placed at (50, 20).
void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_items.size()) {
        logf("MenuItemToggle: index %u out of range (%zu items)", index, m_items.size());
        return;
    }
    if (MenuItem* old = getSelectedItem(); old != nullptr && old->getParent() == this)
        removeChild(old, false);
    m_selectedIndex = index;
    MenuItem* item = m_items[index].get();
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
    item->setEnabled(isEnabled());
}

void MenuItemToggle::activate() {
    // Tested here as well as in the base, whose own test would come after the index had already
    // moved. With three items, index 2 wraps to (2 + 1) % 3 = 0 before the callback runs.
    if (!isEnabled()) return;
    if (!m_items.empty()) setSelectedIndex((m_selectedIndex + 1) % static_cast<unsigned int>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const auto& item : m_items) item->setEnabled(enabled);
}

}  // namespace engine
