/*
 * Shows one of up to three child images according to whether the item is enabled and selected. The
 * overrides let the base class change its flag first, because showImages reads the flags back to
 * choose the image.
 */
#include "engine/gui/MenuItemSprite.h"

#include "engine/base/Create.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createInitialized<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) {
        return;
    }
    if (image) {
        // The image leaves its present parent before it is added, even if that parent is this item
        // because it already fills another slot.
        if (image->parent()) {
            image->removeFromParent();
        }
        addChild(image);
    }
    // The old image may have been moved to another parent meanwhile; then only the reference is
    // dropped.
    if (slot && slot->parent() == this) {
        removeChild(slot.get(), true);
    }
    slot.reset(image);
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    if (m_normal) {
        // Only the normal image sets the hit area; clearing it keeps the former size.
        setContentSize(m_normal->contentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
}

void MenuItemSprite::showImages() {
    Node* shown = m_normal.get();
    // A disabled item without a disabled image falls back to the normal one, even while selected.
    if (!isEnabled() && m_disabled) {
        shown = m_disabled.get();
    } else if (isEnabled() && isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

}  // namespace engine
