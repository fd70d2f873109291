#pragma once

#include "engine/base/RefPtr.h"
#include "engine/gui/MenuItem.h"

namespace engine {

// A menu item showing one of up to three images (usually sprites): the
// normal one, the selected one while pressed, the disabled one while
// disabled (the normal one when there is none). The images are children at
// the item's origin; the item takes the normal image's content size.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() = default;
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* normalImage() const { return m_normal.get(); }
    Node* selectedImage() const { return m_selectedImage.get(); }
    Node* disabledImage() const { return m_disabled.get(); }
    // Replacing an image removes the old one from the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showImages();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

}  // namespace engine
