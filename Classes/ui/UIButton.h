#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/gui/MenuItemSprite.h"
#include "engine/gui/ScrollView.h"
#include "engine/textures/SpriteFrame.h"

namespace ui_detail {
// Keeps a template argument from being deduced from a parameter, so that a
// null member operation can be passed.
template <class T>
struct Same {
    using type = T;
};
}  // namespace ui_detail

// The one button of the game: a sprite menu item made from one sprite frame,
// with a grey pressed image that shrinks and grows back, the click sound,
// the tutorial's lock (while the tutorial points at one button no other
// reacts), an integer tag and the flags with which a dialog repeats a held
// button and drags a button's tag onto another one. The button's position is
// its lower left corner and its size is the frame's.
//
// Targets of callbacks are held weakly: a callback whose target has died is
// not called.
class UIButton : public engine::MenuItemSprite {
public:
    using Callback = std::function<void(engine::Ref* sender)>;
    using DropHandler = std::function<void()>;

    // Null (logged) without a frame.
    static UIButton* create(engine::SpriteFrame* frame, Callback callback);
    template <class T>
    static UIButton* create(engine::SpriteFrame* frame, T* target,
                            void (ui_detail::Same<T>::type::*callback)(engine::Ref*)) {
        return create(frame, bind(target, callback));
    }
    using engine::MenuItemSprite::init;
    bool init(engine::SpriteFrame* frame, Callback callback);

    // A callback that calls the target's member operation while the target lives.
    template <class T>
    static Callback bind(T* target, void (ui_detail::Same<T>::type::*callback)(engine::Ref*)) {
        if (!target || !callback) {
            return nullptr;
        }
        return [weak = weakHandle(target), callback](engine::Ref* sender) {
            if (T* const live = weak.get()) {
                (live->*callback)(sender);
            }
        };
    }

    // The press feedback, the click, and the enabled look.
    void selected() override;
    void activate() override;
    void setEnabled(bool enabled) override;
    // Tints the normal image.
    void setColor(engine::Color3B color) override;
    // Shows another frame: new normal and pressed images (the pressed one not grey).
    virtual void reload(engine::SpriteFrame* frame);

    void setData(std::int32_t value) { data = value; }
    std::int32_t getData() const { return data; }
    template <class T>
    void setDataFunc(T* target, void (ui_detail::Same<T>::type::*handler)()) {
        if (!target || !handler) {
            dropHandler = nullptr;
            return;
        }
        dropHandler = [weak = weakHandle(target), handler] {
            if (T* const live = weak.get()) {
                (live->*handler)();
            }
        };
    }
    void setDataFunc(DropHandler handler) { dropHandler = std::move(handler); }
    // Called by a dialog after a drop on this button.
    void callDropHandler();

    engine::SpriteFrame* getFrame() const { return frame.get(); }
    // Whether a press bounce is running.
    bool isBouncing() const;

    // The running press bounce's move sequence; empty when none runs.
    engine::RefPtr<engine::Action> pressAction;
    // Written by UIForm::clearBtn; nothing reads it.
    bool clearMark = false;
    // While this view is dragging the button does not activate; no part of
    // the kit sets it.
    engine::WeakPtr<engine::ScrollView> scrollView;
    bool autoRepeat = false;
    bool dragSource = false;
    bool dropTarget = false;
    engine::RefPtr<engine::SpriteFrame> frame;
    std::int32_t data = 0;
    DropHandler dropHandler;

private:
    template <class T>
    static auto weakHandle(T* target) {
        if constexpr (std::is_base_of_v<engine::Ref, T>) {
            return engine::WeakPtr<T>(target);
        } else {
            return Plain<T>{target};
        }
    }
    template <class T>
    struct Plain {
        T* object;
        T* get() const { return object; }
    };

    void makeImages(engine::SpriteFrame* shown, bool greyPressed);
    void startBounce();
};
