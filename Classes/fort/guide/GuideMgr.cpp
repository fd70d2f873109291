#include "fort/guide/GuideMgr.h"

#include "engine/textures/SpriteFrame.h"
#include "ui/UIButton.h"

namespace fort {

GuideMgr& GuideMgr::getSingleton() {
    static GuideMgr* const manager = new GuideMgr();
    return *manager;
}

void GuideMgr::setActiveBtn(UIButton* button) {
    m_placeholder.reset();
    m_activeBtn = button;
    m_locked = button != nullptr;
}

void GuideMgr::lockAllButtons() {
    // A frame without a picture: the placeholder is never shown.
    engine::SpriteFrame* const frame = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 1, 1));
    UIButton* const placeholder = frame ? UIButton::create(frame, nullptr) : nullptr;
    setActiveBtn(placeholder);
    m_placeholder = placeholder;
}

void GuideMgr::refresh(int toStep, int toSubStep) {
    step = toStep;
    subStep = toSubStep;
}

}  // namespace fort
