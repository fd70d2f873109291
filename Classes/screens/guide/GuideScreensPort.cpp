/*
 * Finds the live buttons and nodes the tutorial points at by asking the current GameWorld for its
 * open dialogs and lists on every call, so no widget is kept here and a closed screen simply
 * yields null. button() asks four lookups in turn, for the HUD, the base, the battle and the hero
 * screens, and each answers null for a target that is not its own. The other overrides open
 * dialogs, clear the selection or find battle and skill nodes. install() hands the one Port to the
 * tutorial manager.
 */
#include "screens/guide/GuideScreensPort.h"

#include <string>
#include <type_traits>

#include "engine/gui/TableView.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/guide/GuideMgr.h"
#include "fort/guide/GuideScreens.h"
#include "screens/base/BarrackUI.h"
#include "screens/base/Shop.h"
#include "screens/base/TypeShop.h"
#include "screens/base/UpLevelUI.h"
#include "screens/base/ViewBarrack.h"
#include "screens/base/ViewShop.h"
#include "screens/battle/AttackUI.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/ViewFight.h"
#include "screens/battle/ViewMap.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewSkillUp.h"
#include "screens/guide/GuideUI.h"
#include "shell/BuildUI.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace guide_screens {

namespace {

using fort::guide_steps::Target;
using main_ui::ContextButton;

// Serves containers of raw pointers as well as containers of smart pointers, and turns an index
// outside the container into null, so callers can pass the tutorial's index on unchecked.
template <class Buttons>
UIButton* at(const Buttons& buttons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        return nullptr;
    }
    // The branch not taken is discarded at compile time, so get() is never compiled for a raw
    // pointer.
    if constexpr (std::is_pointer_v<typename Buttons::value_type>) {
        return buttons[static_cast<std::size_t>(index)];
    } else {
        return buttons[static_cast<std::size_t>(index)].get();
    }
}

// The open dialog or list of that id, when it is of that class (a test's
// stand-in in its place is not).
template <class Form>
Form* formOf(const GameWorld& host, FormId id) {
    // dynamic_cast gives null for a null form too, so one test by the caller covers both a closed
    // dialog and one of another class.
    return dynamic_cast<Form*>(host.form(id));
}
template <class List>
List* listOf(const GameWorld& host, ListId id) {
    return dynamic_cast<List*>(host.list(id));
}

// Null means either that the HUD is not there or that the target is not a HUD one; button() goes
// on to the next lookup in both cases.
UIButton* hudButton(const GameWorld& host, Target target) {
    const MainUI* const hud = formOf<MainUI>(host, FormId::MainUI);
    if (!hud) {
        return nullptr;
    }
    switch (target) {
        case Target::HudShop: return hud->shopButton;
        case Target::HudAttack: return hud->attackButton;
        case Target::HudCardDraw: return hud->lotteryButton;
        case Target::HudGems: return hud->gemGetButton;
        case Target::HudSpeedUp: return hud->contextButton(ContextButton::Fast);
        case Target::HudTrain: return hud->contextButton(ContextButton::Barrack);
        case Target::HudAppointment: return hud->contextButton(ContextButton::Appointment);
        case Target::HudHero: return hud->contextButton(ContextButton::Hero);
        case Target::HudUpgrade: return hud->contextButton(ContextButton::UpLevel);
        default: return nullptr;
    }
}

UIButton* baseButton(const GameWorld& host, Target target, int index) {
    switch (target) {
        case Target::ChooserCategory: {
            const TypeShop* const chooser = formOf<TypeShop>(host, FormId::TypeShop);
            // Categories count from 1 here: index 1 takes categoryButtons[0], and index 0 becomes
            // -1, which at() turns into null.
            return chooser ? at(chooser->categoryButtons, index - 1) : nullptr;
        }
        case Target::ShopCell: {
            const ViewShop* const catalogue = listOf<ViewShop>(host, ListId::ViewShop);
            // Shop cells count from 0, unlike the categories above, so the index goes through
            // unchanged.
            return catalogue ? at(catalogue->bgButtons, index) : nullptr;
        }
        case Target::ShopClose: {
            const Shop* const shop = formOf<Shop>(host, FormId::Shop);
            return shop ? shop->closeButton : nullptr;
        }
        case Target::BuildOk: return host.buildUI ? host.buildUI->okButton : nullptr;
        case Target::FirstSoldierRow: {
            const ViewBarrack* const soldiers = listOf<ViewBarrack>(host, ListId::ViewBarrack);
            // An open list without rows gives null through the range test in at().
            return soldiers ? at(soldiers->soldierButtons, 0) : nullptr;
        }
        case Target::BarracksFinish: {
            const BarrackUI* const barracks = formOf<BarrackUI>(host, FormId::BarrackUI);
            return barracks ? barracks->quickButton : nullptr;
        }
        case Target::UpgradeOk: {
            const UpLevelUI* const upgrade = formOf<UpLevelUI>(host, FormId::UpLevelUI);
            return upgrade ? upgrade->upButton : nullptr;
        }
        default: return nullptr;
    }
}

// Both screens are looked up before the switch, and each case tests only the one it needs, so the
// attack dialog's buttons are found while the campaign list is closed and the other way round.
UIButton* battleButton(const GameWorld& host, Target target, int index) {
    const AttackUI* const attack = formOf<AttackUI>(host, FormId::AttackUI);
    const ViewMap* const campaign = listOf<ViewMap>(host, ListId::ViewMap);
    switch (target) {
        case Target::AttackCampaign: return attack ? attack->campaignButton : nullptr;
        case Target::AttackFind: return attack ? attack->findButton : nullptr;
        case Target::Stage: return campaign ? at(campaign->stageButtons, index) : nullptr;
        case Target::StageFight: return campaign ? campaign->fightButton.get() : nullptr;
        default: return nullptr;
    }
}

// A dialog's button that carries that picture (its close button, which the
// dialog does not keep).
UIButton* buttonWithFrame(const UIForm* form, const std::string& frame) {
    if (!form) {
        return nullptr;
    }
    // The form holds its buttons weakly, so an entry may already be empty and is skipped. The
    // first match in list order wins.
    for (const engine::WeakPtr<UIButton>& button : form->buttons) {
        const engine::SpriteFrame* const picture = button ? button->getFrame() : nullptr;
        // A frame's name may carry the file ending or not: "ui_btn_close" matches both
        // "ui_btn_close" and "ui_btn_close.png".
        if (picture && (picture->name() == frame || picture->name() == frame + ".png")) {
            return button.get();
        }
    }
    return nullptr;
}

// Searches depth first: the node itself, then each child's whole subtree in child order, so a
// button nested in the first child is found before one that is the second child.
UIButton* firstButtonIn(engine::Node& node) {
    if (auto* const button = dynamic_cast<UIButton*>(&node)) {
        return button;
    }
    for (engine::Node* const child : node.children()) {
        if (UIButton* const inner = child ? firstButtonIn(*child) : nullptr) {
            return inner;
        }
    }
    return nullptr;
}

// The button of the skill upgrade's first material, once its cell is built.
UIButton* firstMaterial(const GameWorld& host) {
    const ViewSkillUp* const strip = listOf<ViewSkillUp>(host, ListId::ViewSkillUp);
    engine::TableView* const table = strip ? strip->tableView.get() : nullptr;
    // Cell 0 is asked for only when the strip has a row. The cell can still be null, which the
    // return below covers.
    engine::TableViewCell* const cell = table && !strip->rowBagIds.empty() ? table->cellAtIndex(0) : nullptr;
    return cell ? firstButtonIn(*cell) : nullptr;
}

// The last lookup button() asks, so a null from here is its final answer. The close buttons are
// searched by picture, and buttonWithFrame() takes a null dialog, so those cases need no test of
// their own.
UIButton* heroButton(const GameWorld& host, Target target) {
    const HeroListUI* const appointment = formOf<HeroListUI>(host, FormId::HeroListUI);
    const HeroUI2* const heroes = formOf<HeroUI2>(host, FormId::HeroUI2);
    const LotteryUI* const draw = formOf<LotteryUI>(host, FormId::LotteryUI);
    const SkillUpUI* const skillUp = formOf<SkillUpUI>(host, FormId::SkillUpUI);
    switch (target) {
        case Target::AppointmentAuto: return appointment ? appointment->autoButton : nullptr;
        case Target::AppointmentClose: return buttonWithFrame(appointment, "ui_btn_close");
        case Target::HeroUpgrade: return heroes ? heroes->upgradeButton : nullptr;
        case Target::HeroSkillTab: return heroes ? heroes->skillTab : nullptr;
        case Target::HeroSkillUpgrade: return heroes ? heroes->skillUpButton : nullptr;
        case Target::HeroClose: return buttonWithFrame(heroes, "ui_btn_close");
        case Target::DrawFirst: return draw ? draw->drawButtons[0] : nullptr;
        case Target::DrawClose: return buttonWithFrame(draw, "ui_btn_close");
        case Target::SkillMaterial: return firstMaterial(host);
        case Target::SkillUp: return skillUp ? skillUp->upgradeButton : nullptr;
        case Target::SkillClose: return buttonWithFrame(skillUp, "ui_btn_close");
        default: return nullptr;
    }
}

class Port : public fort::GuideScreens {
public:
    // A null from one lookup does not tell a foreign target from a closed screen, so the later
    // ones are asked either way. That works because each target has its case in one lookup only; a
    // new target should be added to just one of them.
    UIButton* button(Target target, int index) const override {
        const GameWorld* const host = GameWorld::current();
        if (!host) {
            return nullptr;
        }
        if (UIButton* const hud = hudButton(*host, target)) {
            return hud;
        }
        if (UIButton* const base = baseButton(*host, target, index)) {
            return base;
        }
        if (UIButton* const battle = battleButton(*host, target, index)) {
            return battle;
        }
        return heroButton(*host, target);
    }

    void openSpeechBox() override {
        GameWorld* const host = GameWorld::current();
        if (!host) {
            return;
        }
        // Read before showGuideUI(), which may fill the slot. A newly made box has already loaded
        // its text in init(), while one that was already open needs guide() to take up the current
        // pair.
        const bool open = host->guideUI != nullptr;
        host->showGuideUI();
        if (auto* const box = dynamic_cast<GuideUI*>(host->form(FormId::GuideUI)); open && box) {
            box->guide();
        }
    }

    void openCheckIn() override { GameWorld::onCurrent(&GameWorld::showCheckUI); }

    void clearSelection() override {
        const GameWorld* const host = GameWorld::current();
        if (MainUI* const hud = host ? formOf<MainUI>(*host, FormId::MainUI) : nullptr) {
            hud->onSelect(false, nullptr);
        }
    }

    engine::Node* battleHud() const override {
        const GameWorld* const host = GameWorld::current();
        return host ? formOf<FightUI>(*host, FormId::FightUI) : nullptr;
    }

    // On false the position is left untouched: no battle screen or card bar, an index outside the
    // bar, or a count label that is gone or has no parent.
    bool deployCard(int index, engine::Vec2& at) const override {
        const GameWorld* const host = GameWorld::current();
        const FightUI* const hud = host ? formOf<FightUI>(*host, FormId::FightUI) : nullptr;
        const ViewFight* const bar = host ? listOf<ViewFight>(*host, ListId::ViewFight) : nullptr;
        if (!hud || !bar || index < 0 || static_cast<std::size_t>(index) >= bar->countLabels.size()) {
            return false;
        }
        const UIImgBMFont* const count = bar->countLabels[static_cast<std::size_t>(index)].get();
        // The bar is reached through its count labels, so the card's node is taken as the label's
        // parent.
        const engine::Node* const card = count ? count->parent() : nullptr;
        if (!card) {
            return false;
        }
        // The card's origin goes through world space into the battle screen's own space, so the
        // result suits a child of the node battleHud() returns, wherever the bar has been moved or
        // scrolled.
        at = hud->convertToNodeSpace(card->convertToWorldSpace(engine::Vec2()));
        return true;
    }

    engine::Node* skillUpPicture() const override {
        const GameWorld* const host = GameWorld::current();
        const SkillUpUI* const dialog = host ? formOf<SkillUpUI>(*host, FormId::SkillUpUI) : nullptr;
        return dialog ? dialog->portrait : nullptr;
    }
};

}  // namespace

void install() {
    // Built on the first call and kept until the program ends, so the pointer the manager holds
    // outlives every dialog host. A later call passes the same address again.
    static Port port;
    fort::GuideMgr::getSingleton().setScreens(&port);
}

}  // namespace guide_screens
