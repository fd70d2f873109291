#include "screens/guide/GuideScreensPort.h"

#include <type_traits>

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
#include "screens/guide/GuideUI.h"
#include "shell/BuildUI.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIImgBMFont.h"

namespace guide_screens {

namespace {

using fort::guide_steps::Target;
using main_ui::ContextButton;

template <class Buttons>
UIButton* at(const Buttons& buttons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        return nullptr;
    }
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
    return dynamic_cast<Form*>(host.form(id));
}
template <class List>
List* listOf(const GameWorld& host, ListId id) {
    return dynamic_cast<List*>(host.list(id));
}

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
            return chooser ? at(chooser->categoryButtons, index - 1) : nullptr;
        }
        case Target::ShopCell: {
            const ViewShop* const catalogue = listOf<ViewShop>(host, ListId::ViewShop);
            return catalogue ? at(catalogue->bgButtons, index) : nullptr;
        }
        case Target::ShopClose: {
            const Shop* const shop = formOf<Shop>(host, FormId::Shop);
            return shop ? shop->closeButton : nullptr;
        }
        case Target::BuildOk: return host.buildUI ? host.buildUI->okButton : nullptr;
        case Target::FirstSoldierRow: {
            const ViewBarrack* const soldiers = listOf<ViewBarrack>(host, ListId::ViewBarrack);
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

class Port : public fort::GuideScreens {
public:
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
        return battleButton(*host, target, index);
    }

    void openSpeechBox() override {
        GameWorld* const host = GameWorld::current();
        if (!host) {
            return;
        }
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

    bool deployCard(int index, engine::Vec2& at) const override {
        const GameWorld* const host = GameWorld::current();
        const FightUI* const hud = host ? formOf<FightUI>(*host, FormId::FightUI) : nullptr;
        const ViewFight* const bar = host ? listOf<ViewFight>(*host, ListId::ViewFight) : nullptr;
        if (!hud || !bar || index < 0 || static_cast<std::size_t>(index) >= bar->countLabels.size()) {
            return false;
        }
        const UIImgBMFont* const count = bar->countLabels[static_cast<std::size_t>(index)].get();
        const engine::Node* const card = count ? count->parent() : nullptr;
        if (!card) {
            return false;
        }
        at = hud->convertToNodeSpace(card->convertToWorldSpace(engine::Vec2()));
        return true;
    }

    engine::Node* skillUpPicture() const override { return nullptr; }
};

}  // namespace

void install() {
    static Port port;
    fort::GuideMgr::getSingleton().setScreens(&port);
}

}  // namespace guide_screens
