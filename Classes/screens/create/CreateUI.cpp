/*
 * Builds the name form and leads a typed or drawn name to registration. init places the parts
 * relative to the panel; menuRandomCallback only fills the box, so a drawn name meets the same
 * tests as a typed one when OK is pressed. menuOKCallback has create_rules::judge decide, then
 * either shows the refusal or registers the name and puts the main UI in this form's place.
 */
#include "screens/create/CreateUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Clock.h"
#include "engine/gui/EditBox.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/KeyWordMgr.h"
#include "screens/base/ScreenKit.h"
#include "screens/create/CreateRules.h"
#include "screens/create/NameGenerator.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr int kPanelWidth = 690;
constexpr int kPanelHeight = 378;
const engine::Rect kPanelCentre(50, 0, 42, kPanelHeight);
const engine::Size kBoxSize(260, 40);

}  // namespace

CreateUI* CreateUI::create() {
    return engine::createInitialized<CreateUI>();
}

CreateUI::~CreateUI() = default;

bool CreateUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    const engine::Size window = base_screens::windowSize();
    // Whole numbers make the halves below whole too: a width of 961 puts the panel at (961 - 690)
    // / 2 = 135.
    const int W = static_cast<int>(window.width);
    const int H = static_cast<int>(window.height);
    if (UIImage* const cover = at(addImage(frameOf("black"), 0), -32, -32)) {
        // The division drops its remainder: a width of 1000 gives 15 + 5 = 20.
        cover->setScaleX(static_cast<float>(W / 64 + 5));
        cover->setScaleY(static_cast<float>(H / 64 + 5));
    }
    panel = at(addThreeImage2(frameOf("ui_create_back"), kPanelWidth, kPanelCentre, 0),
               static_cast<float>((W - kPanelWidth) / 2), static_cast<float>((H - kPanelHeight) / 2 - 50));
    // If the panel's picture is missing, the same sum stands in for its position, so the other
    // parts keep their places. A 1000 by 640 window gives 155 and 81.
    const engine::Vec2 p = panel ? panel->position()
                                 : engine::Vec2(static_cast<float>((W - kPanelWidth) / 2),
                                                static_cast<float>((H - kPanelHeight) / 2 - 50));
    at(addImage(frameOf("ui_create_back_input"), 0), p.x + 230, p.y + 180);
    if (UIImage* const figure = at(addImage(frameOf("ui_guide_npc"), 0), p.x + 200, p.y + 10)) {
        figure->setScaleX(-1);
    }
    okButton = at(addButton(frameOf("msg_ok"), this, &CreateUI::menuOKCallback, 0), p.x + 330, p.y + 40);
    nameBox = at(addInput(kBoxSize, frameOf("ui_create_input")), p.x + 250, p.y + 188);
    if (nameBox) {
        nameBox->editBox->setPlaceholder(base_screens::viewText("create_info"));
        // Looser than the name rule: the box takes 16 characters, and a text of more than 12 bytes
        // is refused only on OK.
        nameBox->editBox->setMaxLength(create_rules::kBoxCharacters);
    }
    at(addImage(frameOf("ui_create_title"), 0), p.x + 290, p.y + 280);
    randomButton =
        at(addButton(frameOf("ui_create_btn_random"), this, &CreateUI::menuRandomCallback, 0), p.x + 610, p.y + 180);
    return true;
}

void CreateUI::menuOKCallback(engine::Ref*) {
    const engine::RefPtr<CreateUI> keep(this);  // the host removes the form below
    // Without a box the name is empty, which judge refuses as too short.
    const std::string name = nameBox ? nameBox->editBox->text() : std::string();
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const lumen::KeyWordMgr& words = lumen::KeyWordMgr::getSingleton();
    const create_rules::Verdict verdict = create_rules::judge(
        name, state.m_myInfo.uid, [&words](const std::string& text) { return words.hasKeyWord(text); });
    if (verdict != create_rules::Verdict::Accepted) {
        MsgUI_break::show(MsgUI_break::kNameRefused, create_rules::refusalText(verdict), nullptr,
                          MsgUI_break::kRetryNone);
        return;
    }
    // Looked up before regPlayer, so that a name is not registered when there is nobody to open
    // the main UI and close this form.
    GameWorld* const host = GameWorld::current();
    if (!host) {
        engine::logWarning("CreateUI: no dialog host; the name is not registered");
        return;
    }
    // Registered first, so the main UI opens for a player who already has the new name.
    state.regPlayer(0, name);
    host->showMainUI();
    host->hideCreateUI();
}

void CreateUI::menuRandomCallback(engine::Ref*) {
    const std::string name = getRandName();
    if (nameBox) {
        nameBox->editBox->setText(name);
        // If the player empties the box again, the drawn name stays as the hint in place of the
        // create_info text.
        nameBox->editBox->setPlaceholder(name);
    }
}

std::string CreateUI::getRandName() {
    return name_generator::nameAt(engine::wallTime().seconds);
}
