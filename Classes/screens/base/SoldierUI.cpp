/*
 * Shows the shared soldier panel without the next level's figures and adds an OK button. The unit
 * is read from the player state once, in init, so m_infoSoldierId must be set before create is
 * called. The three buttons share one callback, which clears that id and has the host hide the
 * form.
 */
#include "screens/base/SoldierUI.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/state/LogicInfo.h"
#include "screens/base/ScreenKit.h"
#include "shell/GameWorld.h"

SoldierUI* SoldierUI::create() {
    return engine::createInitialized<SoldierUI>();
}

bool SoldierUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    const UIButton::Callback close = UIButton::bind(this, &SoldierUI::menuCloseCallback);
    panel.build(*this, fort::LogicInfo::getSingleton().m_infoSoldierId, false, close);
    base_screens::at(addButton(base_screens::frameOf("soldier_ok"), close, 0), 390, 20);
    // Comes after build, which sets panelHeight.
    setPosition(base_screens::centredOrigin(SoldierPanel::kPanelWidth, panel.panelHeight));
    setMe_ModalForm();
    return true;
}

void SoldierUI::menuCloseCallback(engine::Ref*) {
    const engine::RefPtr<SoldierUI> keep(this);  // the host removes this form
    fort::LogicInfo::getSingleton().m_infoSoldierId = 0;
    if (GameWorld* const world = base_screens::host()) {
        world->hideSoldierUI();
    }
}
