/*
 * Asks for a clan name in one dialog with two modes, founding and renaming. init() builds the
 * controls for both, and refresh() shows the set that fits the mode. The confirm buttons check the
 * name through takeName(), then replace this dialog with a newly opened clan window and pass the
 * name to it. Nothing here contacts the server.
 */
#include "screens/clan/AllianceOtherUI.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/gui/EditBox.h"
#include "screens/clan/AllianceRules.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ClanScreens.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIInput.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

// Closes the dialog and opens the clan window anew; the new window, or null.
AllianceUI* backToTheClanWindow() {
    // Without a host nothing is closed or opened, and the null result tells the callers to drop
    // the name.
    GameWorld* const world = clan_screens::host();
    if (!world) {
        return nullptr;
    }
    world->hideAllianceOtherUI();
    world->showAllianceUI();
    return world->allianceUI.get();
}

}  // namespace

AllianceOtherUI* AllianceOtherUI::create() {
    return engine::createInitialized<AllianceOtherUI>();
}

bool AllianceOtherUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    clan_screens::stretched(*this, nullptr, "ui_alliance_back3", static_cast<int>(kPanelWidth), 0, 0);
    nameInput = at(addInput(engine::Size(400, 40), frameOf("ui_alliance_input")), 89, 190);
    if (nameInput && nameInput->editBox) {
        nameInput->editBox->setPlaceholder("请输入帮会名称");
        nameInput->editBox->setMaxLength(kMaxNameLength);
    }
    // Cancel and the close button in the corner share one callback: both return to the clan window
    // without passing on a name.
    cancelButton = at(addButton(frameOf("ui_allliance_btn_cancel"), this, &AllianceOtherUI::menuCloseCallback, 0), 99,
                      50);
    okButton = at(addButton(frameOf("ui_allliance_btn_ok"), this, &AllianceOtherUI::pressok, 0), 319, 50);
    renameButton = at(addButton(frameOf("ui_alliance_btn_gm"), this, &AllianceOtherUI::pressGM, 0), 209, 50);
    // The amount is fixed text, not a value read from anywhere.
    costText = clan_screens::atlasText(*this, nullptr, "300", 18, 300, clan_screens::kLeft, 209, 120);
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &AllianceOtherUI::menuCloseCallback, 0),
                     kPanelWidth - 66, kPanelHeight - 66);
    setPosition(clan_screens::centredOrigin(kPanelWidth, kPanelHeight));
    // Runs after the buttons and the cost text exist, since it sets their visibility. Founding is
    // the starting mode; renaming takes another refresh call.
    refresh(kFounding);
    setMe_ModalForm();
    return true;
}

// An unknown mode is stored, but the controls keep the visibility they had.
void AllianceOtherUI::refresh(int newMode) {
    mode = newMode;
    if (mode != kFounding && mode != kRenaming) {
        return;
    }
    const bool founding = mode == kFounding;
    clan_screens::setShown(okButton, founding);
    clan_screens::setShown(cancelButton, founding);
    clan_screens::setShown(renameButton, !founding);
    clan_screens::setShown(costText, !founding);
}

void AllianceOtherUI::menuCloseCallback(engine::Ref*) {
    backToTheClanWindow();
}

// Copies the typed text into the caller's string. A missing input counts as an empty name. If the
// name is too short, a notice appears and false is returned, leaving the dialog open for another
// try.
bool AllianceOtherUI::takeName(std::string& name) const {
    name = nameInput && nameInput->editBox ? nameInput->editBox->text() : std::string();
    if (!alliance_rules::nameLongEnough(name)) {
        MsgUI_break::show(MsgUI_break::kNotice, alliance_rules::kNameTooShort, nullptr, MsgUI_break::kRetryNone);
        return false;
    }
    return true;
}

void AllianceOtherUI::pressok(engine::Ref*) {
    std::string name;
    if (!takeName(name)) {
        return;
    }
    // The name is already a local copy at this point, so it outlasts the dialog that
    // backToTheClanWindow hides.
    if (AllianceUI* const window = backToTheClanWindow()) {
        window->setName(name);
    }
}

// Works like pressok but also switches the new window to its edit tab. The tab is opened before
// setName, so that the typed name is the last one written.
void AllianceOtherUI::pressGM(engine::Ref*) {
    std::string name;
    if (!takeName(name)) {
        return;
    }
    if (AllianceUI* const window = backToTheClanWindow()) {
        // The edit tab, showing the new name in place of the clan's; it is
        // never sent (the server takes no new names).
        window->pressBianJi(nullptr);
        window->setName(name);
    }
}
