#include "ui/UIForm.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/touch/Touch.h"
#include "ui/UIMgr.h"

namespace {

const char* const kIdleTimer = "UIForm::onIdle";
constexpr std::int64_t kRepeatStart = 150;
constexpr std::int64_t kRepeatFloor = 10;

}  // namespace

UIForm* UIForm::create() {
    return engine::createInitialized<UIForm>();
}

bool UIForm::init() {
    if (!engine::Menu::init()) {
        return false;
    }
    scheduleIdle();
    return true;
}

UIForm::~UIForm() {
    // A dead form must never stay on the stack: it would hold every touch.
    std::vector<UIForm*>& stack = _getModalForm();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void UIForm::scheduleIdle() {
    if (!isScheduled(kIdleTimer)) {
        schedule(kIdleTimer, [this](float dt) { onIdle(dt); });
    }
}

void UIForm::onEnter() {
    // A form taken off the stage with clean-up and shown again gets its tick back.
    scheduleIdle();
    engine::Menu::onEnter();
}

void UIForm::onExit() {
    // A list cell reused while the finger that landed on it still moves: the
    // list and the dialog it handed the touch to hear that it is over, or the
    // list would take the finger's next touch for this one.
    if (state() == State::Tracking) {
        touchCancelled(engine::Touch(trackedTouch, engine::Vec2()));
    }
    removeGhost();
    engine::Menu::onExit();
}

std::vector<UIForm*>& UIForm::_getModalForm() {
    static std::vector<UIForm*>* const stack = new std::vector<UIForm*>();
    return *stack;
}

void UIForm::setMe_ModalForm() {
    isModal = true;
    _getModalForm().push_back(this);
}

void UIForm::clearModalForm() {
    std::vector<UIForm*>& stack = _getModalForm();
    const auto found = std::find(stack.begin(), stack.end(), this);
    if (found != stack.end()) {
        stack.erase(found);
    }
}

void UIForm::clearAllModalForm() {
    _getModalForm().clear();
}

bool UIForm::isMe_ModalForm() const {
    const std::vector<UIForm*>& stack = _getModalForm();
    if (isModal) {
        return !stack.empty() && stack.back() == this;
    }
    if (stack.empty()) {
        return true;
    }
    const UIForm* const owner = ownerForm.get();
    return owner && stack.back() == owner;
}

void UIForm::clearBtn(bool value) {
    for (const engine::WeakPtr<UIButton>& button : buttons) {
        if (UIButton* const live = button.get()) {
            live->clearMark = value;
        }
    }
}

void UIForm::onIdle(float dt) {
    if (UIMgr::getSingleton().dragFlag) {
        return;
    }
    UIButton* const button = dynamic_cast<UIButton*>(selectedItem());
    if (!button || !button->autoRepeat) {
        return;
    }
    repeatCountdown = static_cast<std::int64_t>(static_cast<float>(repeatCountdown) - dt * 1000.0f);
    if (repeatCountdown > 0) {
        return;
    }
    repeatCountdown = std::max(kRepeatStart - repeatStep, kRepeatFloor);
    repeatStep += 10;
    const engine::RefPtr<UIButton> hold(button);
    button->activate();
}
