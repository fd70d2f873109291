// The skill re-roll dialog. Positions are relative to the dialog's origin,
// where a 666 x 328 panel is centred.

#include "screens/hero/SkillCZUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/skill/SkillMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/SkillCZRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using lumen::MapFont2;

}  // namespace

SkillCZUI* SkillCZUI::create() {
    return engine::createInitialized<SkillCZUI>();
}

// Undoes the registration made in init, so the notification manager keeps no pointer to a
// destroyed dialog.
SkillCZUI::~SkillCZUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool SkillCZUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    at(addThreeImage2(frameOf("ui_hero_cz_back"), kPanelWidth, engine::Rect(45, 0, 13, 328), 0), 0, 0);
    at(addButton(frameOf("ui_btn_close"), this, &SkillCZUI::menuCloseCallback, 4), 596, 262);
    skillIcon = at(addImage(frameOf("ui_skill_icon1"), 1), 60, 170);
    // The name and info texts are placeholders; refresh replaces them, but they stay if no card is
    // selected, its second skill is 0 or the skill has no row.
    skillName = addText(*this, nullptr, "技能名字", 24, 200, MapFont2::kAlignLeft, 160, 225);
    skillInfo = addText(*this, nullptr, "技能介绍技能介绍技能介绍技能介绍技能介绍技能介", 20, 280, MapFont2::kAlignLeft,
                        160, 190);
    addText(*this, nullptr, hero_screens::viewText("skill_cz_tips1"), 18, 500, MapFont2::kAlignLeft, 60, 120);
    addText(*this, nullptr, hero_screens::viewText("skill_cz_tips2"), 18, 500, MapFont2::kAlignLeft, 60, 95);
    at(addThreeImage2(frameOf("ui_hero_numback"), 150, engine::Rect(13, 0, 4, 25), 1), 130, 40);
    at(addImage(frameOf("ui_icon_gem"), 2), 110, 28);
    addText(*this, nullptr, "200", 20, 80, MapFont2::kAlignCenter, 165, 43);
    rerollButton = at(addButton(frameOf("ui_hero_cz_btn_cz"), this, &SkillCZUI::pressSkillCZ, 3), 400, 25);
    // The contents are filled in before the slide starts, so the panel enters with the current
    // skill and button state.
    refresh();
    showFX(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    setMe_ModalForm();
    return true;
}

void SkillCZUI::refresh() {
    // Done ahead of the card checks, so the button follows the count of awaited re-rolls even when
    // there is no skill to show.
    if (rerollButton) {
        rerollButton->setEnabled(skill_cz_rules::offered(cards().m_rerollsAwaited));
    }
    const fort::BagItemInfo* const card = hero_screens::selectedCard("skill re-roll");
    if (!card || card->skill2 == 0) {
        return;
    }
    const fort::SkillInfo* const skill = fort::SkillMgr::getSingleton().getNode(card->skill2);
    if (!skill) {
        engine::logInfo("skill re-roll: skill %d has no row", card->skill2);
        return;
    }
    hero_screens::setText(skillName, MapFont2::escapeMarkup(skill->name));
    hero_screens::setText(skillInfo, MapFont2::escapeMarkup(skill->info));
    hero_screens::setFrame(skillIcon, hero_look::skillIcon(card->skill2));
}

void SkillCZUI::pressSkillCZ(engine::Ref*) {
    const fort::BagItemInfo* const card = hero_screens::selectedCard("skill re-roll");
    // The rules repeat the waiting test here, so a press that arrives while a re-roll waits sends
    // nothing, whatever the button's state. Past the switch the card is not null, because a
    // missing one gives NoCard.
    switch (skill_cz_rules::press(hero_screens::gems(), cards().m_rerollsAwaited, card != nullptr)) {
        case skill_cz_rules::Press::Waiting:
        case skill_cz_rules::Press::NoCard:
            return;
        case skill_cz_rules::Press::TooFewGems:
            MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
            return;
        case skill_cz_rules::Press::Reroll:
            break;
    }
    fort::HttpClient::getSingleton().skillCZ(card->bagid);
    // The count lives outside the dialog, so closing and reopening it while an answer is due still
    // finds the button off. The price leaves the local gems at once: with 350 gems, 150 remain,
    // too few for another re-roll.
    ++cards().m_rerollsAwaited;
    hero_screens::player().chgMoney(0, -skill_cz_rules::kPrice);
    if (rerollButton) {
        rerollButton->setEnabled(false);
    }
}

bool SkillCZUI::onNotify(int id) {
    if (id == fort::NotifyId::CardSkillChanged) {
        // The button comes back here only if the awaited count has already dropped to 0; with one
        // more answer still due it stays off.
        refresh();
    }
    return true;
}

void SkillCZUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

void SkillCZUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

void SkillCZUI::closeFX() {
    // Leaves downwards, from its place to one window height below zero; close is handed over as
    // the callback instead of being called here.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -hero_screens::windowSize().height), [this] { close(); });
}

void SkillCZUI::close() {
    GameWorld::onCurrent(&GameWorld::hideSkillCZUI);
}
