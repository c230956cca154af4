#pragma once
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds MenuItems and presses them: a touch that begins on an enabled, visible item is swallowed, the
// item under the finger is shown selected, and lifting the finger on that item activates it. The menu
// covers the design area, with its origin at the screen centre unless moved (setPosition(Vec2::ZERO)
// makes item positions screen positions). Its colour and opacity pass down to every item.
class Menu : public Layer {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    Menu() = default;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    using Layer::init;
    bool init(const std::vector<MenuItem*>& items);
    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }

    // Lays the items out in a centred column (top to bottom) or row (left to right) around the origin.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    void onEnter() override;
    void onExit() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(const Touch* touch) const;
    void registerListener();

    bool m_enabled = true;
    RefPtr<MenuItem> m_selectedItem;
    int m_trackedTouch = -1;
    RefPtr<EventListenerTouchOneByOne> m_listener;
};

}  // namespace engine
