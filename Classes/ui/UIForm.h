#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/Menu.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/touch/TouchLayer.h"
#include "ui/UIButton.h"

class UIImage;
class UIImgBMFont;
class UIImgFont;
class UIInput;
class UILabel;
class UIStretchImage;
class UIStretchImage2;
class UIThreeImage;
class UIThreeImage2;

// The base of every dialog, panel and list cell: a menu whose items are the
// kit's widgets, with
//  - the process-wide modal stack that decides which forms take touches;
//  - embedded layers (table views, edit boxes) that get a share of every
//    touch the form receives, so a list scrolls and a text field focuses
//    while the form's buttons keep working;
//  - press-and-hold auto-repeat of buttons;
//  - the drag flag (UIMgr) for touches in list cells that turned into drags;
//  - drag and drop of a button's tag onto another button, with a ghost image.
//
// Pointers to other objects (layers, owner, delegate, buttons) are weak: they
// read null once those objects have gone. A form that dies takes itself off
// the modal stack.
class UIForm : public engine::Menu {
public:
    static UIForm* create();
    bool init() override;
    ~UIForm() override;

    // --- the modal stack -------------------------------------------------
    // Marks the form modal and pushes it (again, when it is there already).
    void setMe_ModalForm();
    // Takes the first occurrence from the bottom off the stack.
    void clearModalForm();
    static void clearAllModalForm();
    // Whether the form may take a touch now.
    bool isMe_ModalForm() const;
    // Bottom first; the last element is the top.
    static std::vector<UIForm*>& _getModalForm();

    // The topmost enabled widget shown under the touch, looking from the last child.
    engine::MenuItem* itemForTouchEx(const engine::Touch& touch) const;
    // The per-frame auto-repeat step.
    void onIdle(float dt);
    void clearBtn(bool value);

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void onEnter() override;
    void onExit() override;

    // --- builders: each adds one widget at (0, 0) and returns it (null when
    // it cannot be made, and then nothing is added) -----------------------
    template <class T>
    UIButton* addButton(engine::SpriteFrame* frame, T* target,
                        void (ui_detail::Same<T>::type::*callback)(engine::Ref*), int z) {
        return addButton(frame, UIButton::bind(target, callback), z);
    }
    template <class T>
    UIButton* addButton(engine::Node* parent, engine::SpriteFrame* frame, T* target,
                        void (ui_detail::Same<T>::type::*callback)(engine::Ref*), int z) {
        return addButton(parent, frame, UIButton::bind(target, callback), z);
    }
    UIButton* addButton(engine::SpriteFrame* frame, UIButton::Callback callback, int z);
    UIButton* addButton(engine::Node* parent, engine::SpriteFrame* frame, UIButton::Callback callback, int z);
    UIImage* addImage(engine::SpriteFrame* frame, int z);
    UIImage* addImage(engine::Node* parent, engine::SpriteFrame* frame, int z);
    UIThreeImage* addThreeImage(engine::SpriteFrame* left, engine::SpriteFrame* middle, engine::SpriteFrame* right,
                                int maxWidth);
    UIThreeImage2* addThreeImage2(engine::SpriteFrame* frame, int maxWidth, const engine::Rect& capRect, int z);
    UIThreeImage2* addThreeImage2(engine::Node* parent, engine::SpriteFrame* frame, int maxWidth,
                                  const engine::Rect& capRect, int z);
    UIStretchImage* addStretchImage(engine::SpriteFrame* frame, int width, int height);
    UIStretchImage2* addStretchImage2(engine::SpriteFrame* frame, int width, int height);
    UIImgFont* addImgFont(const std::string& fontName, int size, int maxWidth, int alignment, int z,
                          int centreHeight);
    UIImgFont* addImgFont(engine::Node* parent, const std::string& fontName, int size, int maxWidth, int alignment,
                          int z);
    UIImgBMFont* addImgBMFont(const std::string& text, int size, int width, int alignment, int z, int unused = 0);
    UIImgBMFont* addImgBMFont(engine::Node* parent, const std::string& text, int size, int width, int alignment, int z,
                              int unused = 0);
    // A z of 0 becomes 1.
    UILabel* addLabel(const std::string& fontName, int size, int alignment, int width, int verticalAlignment, int z);
    UILabel* addLabel(engine::Node* parent, const std::string& fontName, int size, int alignment, int width,
                      int verticalAlignment, int z);
    // The field's edit box becomes this form's next embedded layer.
    UIInput* addInput(engine::Size size, engine::SpriteFrame* frame);
    UIInput* addInput(engine::Node* parent, engine::Size size, engine::SpriteFrame* frame);

    // --- fields ------------------------------------------------------------
    // Milliseconds until the next auto-repeat of the held button.
    std::int64_t repeatCountdown = 0;
    // Layers that share this form's touches; not owned.
    std::vector<engine::WeakPtr<engine::TouchLayer>> embeddedLayers;
    // Per embedded layer, whether it accepted the last touch began.
    std::vector<bool> tookTouch;
    bool isModal = false;
    // Every button added through addButton; not owned.
    std::vector<engine::WeakPtr<UIButton>> buttons;
    // Milliseconds taken off 150 at the next repeat; grows by 10 per repeat.
    std::int32_t repeatStep = 0;
    // For a list cell: the form of the screen that shows the list.
    engine::WeakPtr<UIForm> ownerForm;
    // Also receives this form's touch moves, ends and cancels.
    engine::WeakPtr<engine::TouchLayer> delegateLayer;
    // The ghost of a dragged button; a child of this form while set.
    engine::WeakPtr<UIImage> dragGhost;
    // The data of the button being dragged.
    std::int32_t dragTag = 0;
    // For list cells: a touch that an embedded layer accepted still selects
    // the cell's widgets, and drags are detected.
    bool passThrough = false;
    // The id of the touch the form is tracking.
    int trackedTouch = -1;

private:
    bool offerToLayers(const engine::Touch& touch);
    void detectDrag(const engine::Touch& touch);
    void startDrag(UIButton& button, const engine::Touch& touch);
    static void placeGhost(UIForm& form, const engine::Touch& touch);
    void removeGhost();
    void scheduleIdle();
    template <class Widget>
    Widget* attach(engine::Node* parent, Widget* widget, int z);
};
