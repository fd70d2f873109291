/*
 * Shows one card's details in a sliding modal panel. The card is the manager's m_infoCard, read
 * once while init() builds the widgets, so it must be set before create(). Closing runs from the
 * button through closeFX() to close(), which has the dialog host hide the panel.
 */
#include "screens/hero/HeroInfoUI.h"

#include "engine/base/Create.h"
#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using hero_screens::addText;
using hero_screens::at;
using hero_screens::frameOf;
using lumen::MapFont2;

// The card's pictures are placed by offsets from this point: the bottom frame at (50, 40), the
// portrait at (70, 70).
const engine::Vec2 kCardCentre(170, 190);

}  // namespace

HeroInfoUI* HeroInfoUI::create() {
    return engine::createInitialized<HeroInfoUI>();
}

bool HeroInfoUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    if (UIThreeImage2* const back =
            at(addThreeImage2(frameOf("ui_hero_jj_back"), kPanelWidth, engine::Rect(45, 0, 13, 341), 0), 0, -17)) {
        back->setScaleY(1.1f);
    }
    at(addButton(frameOf("ui_btn_close"), this, &HeroInfoUI::menuCloseCallback, 4), 596, 285);
    showCard();
    showFX(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    setMe_ModalForm();
    return true;
}

void HeroInfoUI::showCard() {
    // May be null; the card id, the unit's numbers and the skill then fall back to 0 or empty
    // text.
    const fort::CardInfo* const row = hero_screens::cards().m_infoCard;
    const int cardId = row ? row->heroid : 0;
    hero_screens::addSpinningHalo(*this, *this, kCardCentre, hero_look::qualityFrame(cardId), 1);
    at(addImage(frameOf("ui_hero_bottom_1"), 2), kCardCentre.x - 120, kCardCentre.y - 150);
    at(addImage(frameOf(hero_look::largePortrait(row)), 2), kCardCentre.x - 100, kCardCentre.y - 120);
    at(addImage(frameOf("ui_hero_name_back"), 3), kCardCentre.x - 80, 15);
    addText(*this, nullptr, hero_look::nameOf(row), 24, 120, MapFont2::kAlignCenter, kCardCentre.x - 60, 23);
    // The card as sold: its first level and its first unit.
    const fort::SoldierInfo* const unit =
        row ? fort::PersonMgr::getSingleton().getSoldierInfo(row->soldierid) : nullptr;
    const std::string plates[] = {"等级1/20", lumen::formatText("生命:%d", unit ? unit->Hitpoints : 0),
                                  lumen::formatText("攻击:%d", unit ? unit->Damage : 0)};
    for (int i = 0; i < 3; ++i) {
        // The three plates stand at y 260, 218 and 176, from the top down.
        const float y = 260.0f - 42.0f * static_cast<float>(i);
        at(addImage(frameOf("ui_hero_img_labelback"), 2), 330, y);
        addText(*this, nullptr, plates[i], 20, i == 0 ? 200 : 260, MapFont2::kAlignLeft, 345, y + 8);
    }
    const int skillId = row ? row->skill0 : 0;
    // Skill id 0 means no skill and is not looked up. An id without a skill entry shows the same
    // default icon and empty texts.
    const fort::SkillInfo* const skill = skillId ? fort::SkillMgr::getSingleton().getNode(skillId) : nullptr;
    at(addImage(frameOf(skill ? hero_look::skillIcon(skillId) : "ui_skill_icon1"), 2), 330, 40);
    // Escaped so that characters in the skill's text are not read as markup by the label.
    addText(*this, nullptr, skill ? MapFont2::escapeMarkup(skill->name) : "", 22, 300, MapFont2::kAlignLeft, 420, 100);
    addText(*this, nullptr, skill ? MapFont2::escapeMarkup(skill->info) : "", 18, 240, MapFont2::kAlignLeft, 420, 70);
}

void HeroInfoUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

void HeroInfoUI::showFX(engine::Vec2 target) {
    // Starts at the window's height with the target's x, so the panel drops straight down.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

void HeroInfoUI::closeFX() {
    // Leaves downwards from its present x; close() is handed over as the slide's callback instead
    // of being called here.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -hero_screens::windowSize().height), [this] { close(); });
}

void HeroInfoUI::close() {
    GameWorld::onCurrent(&GameWorld::hideHeroInfoUI);
}
