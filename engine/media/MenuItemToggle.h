#pragma once
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/media/MenuItem.h"

namespace engine {

// A switch made of sub-items shown one at a time; each activation shows the next one (wrapping) and
// then runs the callback, which reads getSelectedIndex(). Holds a reference on every sub-item.
class MenuItemToggle : public MenuItem {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    MenuItemToggle() = default;

    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    using MenuItem::init;
    bool init(const Callback& callback, const std::vector<MenuItem*>& items);
    const char* className() const override { return "MenuItemToggle"; }
    Description describe() const override;

    void addSubItem(MenuItem* item);
    // Out of range is ignored (with a log line).
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    std::vector<RefPtr<MenuItem>> m_items;
    unsigned int m_selectedIndex = 0;
};

}  // namespace engine
