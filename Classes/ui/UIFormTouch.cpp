// The touch routing of UIForm: modal gating, embedded layers, the drag flag,
// the delegate layer and drag and drop between buttons.
#include <cstdlib>

#include "engine/base/RefPtr.h"
#include "engine/gui/ScrollView.h"
#include "engine/touch/Touch.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kDragPixels = 20;
constexpr std::int64_t kRepeatFirst = 700;
constexpr float kGhostScale = 1.4f;
constexpr int kGhostOpacity = 200;

// The layer to forward to, kept alive for the call.
engine::RefPtr<engine::TouchLayer> live(const engine::WeakPtr<engine::TouchLayer>& layer) {
    return engine::RefPtr<engine::TouchLayer>(layer.get());
}

}  // namespace

engine::MenuItem* UIForm::itemForTouchEx(const engine::Touch& touch) const {
    const engine::Vec2 point = touch.location();
    const std::vector<engine::Node*>& all = children();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!*it) {
            break;
        }
        if (isHittable(*it, point)) {
            return static_cast<engine::MenuItem*>(*it);
        }
    }
    return nullptr;
}

bool UIForm::offerToLayers(const engine::Touch& touch) {
    bool any = false;
    // A copy: a layer's handler may change the list.
    const std::vector<engine::WeakPtr<engine::TouchLayer>> layers = embeddedLayers;
    for (const engine::WeakPtr<engine::TouchLayer>& layer : layers) {
        const engine::RefPtr<engine::TouchLayer> target = live(layer);
        const bool took = target && target->isVisibleInTree() && target->touchBegan(touch);
        tookTouch.push_back(took);
        any = any || took;
    }
    return any;
}

bool UIForm::touchBegan(const engine::Touch& touch) {
    tookTouch.clear();
    if (!isMe_ModalForm() || state() != State::Waiting || !isEnabled() || !isVisibleInTree()) {
        return false;
    }
    const engine::RefPtr<UIForm> hold(this);
    bool& dragFlag = UIMgr::getSingleton().dragFlag;
    const bool layerTook = offerToLayers(touch);
    if (!passThrough && layerTook) {
        dragFlag = false;
        return true;
    }
    engine::MenuItem* const item = itemForTouchEx(touch);
    setSelectedItem(item);
    trackedTouch = touch.id();
    if (item) {
        repeatCountdown = kRepeatFirst;
        repeatStep = 0;
        setState(State::Tracking);
        item->selected();
        if (passThrough) {
            dragFlag = false;
        }
        return true;
    }
    if (isModal) {
        // A modal dialog swallows touches on its background.
        setState(State::Tracking);
        if (!passThrough) {
            dragFlag = false;
        }
        return true;
    }
    return false;
}

void UIForm::detectDrag(const engine::Touch& touch) {
    bool& dragFlag = UIMgr::getSingleton().dragFlag;
    if (!passThrough || dragFlag) {
        return;
    }
    const engine::Vec2 start = touch.startLocationInView();
    const engine::Vec2 now = touch.locationInView();
    const int dx = static_cast<int>(start.x - now.x);
    const int dy = static_cast<int>(start.y - now.y);
    if (std::abs(dx) > kDragPixels || std::abs(dy) > kDragPixels) {
        dragFlag = true;
    }
}

void UIForm::touchMoved(const engine::Touch& touch) {
    const engine::RefPtr<UIForm> hold(this);
    detectDrag(touch);
    const std::vector<engine::WeakPtr<engine::TouchLayer>> layers = embeddedLayers;
    const std::vector<bool> marks = tookTouch;
    for (std::size_t i = 0; i < layers.size() && i < marks.size(); ++i) {
        if (marks[i]) {
            if (const engine::RefPtr<engine::TouchLayer> target = live(layers[i])) {
                target->touchMoved(touch);
            }
        }
    }
    if (const engine::RefPtr<engine::TouchLayer> delegate = live(delegateLayer); delegate && delegate.get() != this) {
        delegate->touchMoved(touch);
    }

    engine::MenuItem* const item = itemForTouch(touch);
    const engine::RefPtr<engine::MenuItem> old(selectedItem());
    if (item != old.get()) {
        if (old) {
            old->unselected();
        }
        setSelectedItem(item);
        if (item) {
            item->selected();
        }
        return;
    }
    UIButton* const button = dynamic_cast<UIButton*>(old.get());
    if (!dragGhost && button && button->dragSource) {
        startDrag(*button, touch);
    }
    if (!ownerForm && dragGhost) {
        placeGhost(*this, touch);
    }
}

void UIForm::startDrag(UIButton& button, const engine::Touch& touch) {
    UIForm* const owner = ownerForm.get();
    UIForm& holder = owner ? *owner : *this;
    if (owner && owner->dragGhost) {
        return;
    }
    UIImage* const ghost = UIImage::create(button.getFrame());
    if (!ghost) {
        return;
    }
    ghost->setScale(kGhostScale);
    ghost->setOpacity(kGhostOpacity);
    holder.addChild(ghost);
    holder.dragGhost = ghost;
    holder.dragTag = button.getData();
    placeGhost(holder, touch);
}

void UIForm::placeGhost(UIForm& form, const engine::Touch& touch) {
    UIImage* const ghost = form.dragGhost.get();
    if (!ghost) {
        return;
    }
    const engine::Vec2 point = touch.location();
    const engine::Vec2 at = form.position();
    const int halfWidth = ghost->getWidth() / 2;
    const int halfHeight = ghost->getHeight() / 2;
    ghost->setPosition(point.x - at.x - static_cast<float>(halfWidth), point.y - at.y - static_cast<float>(halfHeight));
}

void UIForm::removeGhost() {
    if (UIImage* const ghost = dragGhost.get(); ghost && ghost->parent()) {
        ghost->removeFromParent();
    }
    dragGhost = nullptr;
}

void UIForm::touchEnded(const engine::Touch& touch) {
    const engine::RefPtr<UIForm> hold(this);
    bool scrolled = false;
    const std::vector<engine::WeakPtr<engine::TouchLayer>> layers = embeddedLayers;
    const std::vector<bool> marks = tookTouch;
    for (std::size_t i = 0; i < layers.size() && i < marks.size(); ++i) {
        const engine::RefPtr<engine::TouchLayer> target = live(layers[i]);
        if (!marks[i] || !target) {
            continue;
        }
        if (const auto* const view = dynamic_cast<const engine::ScrollView*>(target.get())) {
            scrolled = scrolled || view->isTouchMoved();
        }
        target->touchEnded(touch);
    }
    if (const engine::RefPtr<engine::TouchLayer> delegate = live(delegateLayer); delegate && delegate.get() != this) {
        delegate->touchEnded(touch);
    }
    const engine::RefPtr<engine::MenuItem> item(selectedItem());
    if (item) {
        item->unselected();
        if (!scrolled) {
            item->activate();
        }
        auto* const button = dynamic_cast<UIButton*>(item.get());
        if (dragGhost && button && button->dropTarget) {
            button->setData(dragTag);
            button->callDropHandler();
        }
        setSelectedItem(nullptr);
    }
    setState(State::Waiting);
    removeGhost();
}

void UIForm::touchCancelled(const engine::Touch& touch) {
    const engine::RefPtr<UIForm> hold(this);
    const std::vector<engine::WeakPtr<engine::TouchLayer>> layers = embeddedLayers;
    const std::vector<bool> marks = tookTouch;
    for (std::size_t i = 0; i < layers.size() && i < marks.size(); ++i) {
        if (marks[i]) {
            if (const engine::RefPtr<engine::TouchLayer> target = live(layers[i])) {
                target->touchCancelled(touch);
            }
        }
    }
    if (const engine::RefPtr<engine::TouchLayer> delegate = live(delegateLayer); delegate && delegate.get() != this) {
        delegate->touchCancelled(touch);
    }
    if (const engine::RefPtr<engine::MenuItem> item(selectedItem()); item) {
        item->unselected();
    }
    setSelectedItem(nullptr);
    setState(State::Waiting);
    removeGhost();
}
