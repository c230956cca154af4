#pragma once
#include "engine/media/MenuItem.h"

namespace engine {

// A picture button: shows the normal picture, the selected one while pressed and the disabled one
// while disabled (the normal one when there is none). The item holds its pictures as children and is
// sized to the normal picture.
class MenuItemSprite : public MenuItem {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    MenuItemSprite() = default;

    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, const Callback& callback);
    const char* className() const override { return "MenuItemSprite"; }
    Description describe() const override;

    // Each picture is placed with its bottom-left corner at the item's.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace engine
