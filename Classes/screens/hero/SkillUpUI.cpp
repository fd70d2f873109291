// The skill upgrade dialog. Positions are relative to the dialog's origin,
// where an 860 x 467 panel is centred; its material strip lies over its
// lower part.

#include "screens/hero/SkillUpUI.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/skill/SkillMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewSkillUp.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

namespace steps = fort::guide_steps::heroes;

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using lumen::MapFont2;

// The card art in addLayout is placed by offsets from this point: the bottom frame at 30, 150 and
// the portrait at 50, 180.
const engine::Vec2 kCardCentre(150, 300);
constexpr float kSlotStep = 105;  // the strip's cell width
constexpr const char* kEmptySlot = "ui_hero_up_btn_add";

}  // namespace

SkillUpUI* SkillUpUI::create() {
    return engine::createInitialized<SkillUpUI>();
}

bool SkillUpUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    addLayout();
    // The dialog is set straight to its place, without the slide of showFX. refresh fills the
    // nodes made by addLayout, so the layout comes first.
    setPosition(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    materials.clear();
    refresh();
    setMe_ModalForm();
    return true;
}

void SkillUpUI::addLayout() {
    at(addThreeImage2(frameOf("ui_hero_jj_back1"), kPanelWidth, engine::Rect(45, 0, 13, 467), 0), 0, 0);
    at(addButton(frameOf("ui_btn_close"), this, &SkillUpUI::menuCloseCallback, 4), 795, 402);
    qualityGlow = hero_screens::addSpinningHalo(*this, *this, kCardCentre, "ui_hero_fx2", 1);
    at(addImage(frameOf("ui_hero_bottom_1"), 2), kCardCentre.x - 120, kCardCentre.y - 150);
    portrait = at(addImage(frameOf("ui_hero_person_6"), 2), kCardCentre.x - 100, kCardCentre.y - 120);
    // The burst hangs on the portrait and moves with it. It is stopped as soon as it is made;
    // pressSkillUp restarts it after an upgrade.
    if (portrait) {
        if (engine::ParticleEmitter* const effect = engine::ParticleEmitter::create("fx_card_up.plist")) {
            effect->setPositionType(engine::ParticleEmitter::PositionType::Relative);
            effect->setPosition(100, 130);
            portrait->addChild(effect, 1);
            effect->stopSystem();
            burst = effect;
        }
    }
    at(addImage(frameOf("ui_hero_name_back"), 3), kCardCentre.x - 80, kCardCentre.y - 185);
    heroName = addText(*this, nullptr, "英雄名字", 24, 120, MapFont2::kAlignCenter, kCardCentre.x - 60,
                       kCardCentre.y - 177);
    skillIcon = at(addImage(frameOf("ui_skill_icon1"), 1), 300, 380);
    skillName = addText(*this, nullptr, "技能名字", 24, 200, MapFont2::kAlignLeft, 395, 432);
    levelText = addText(*this, nullptr, "等级: 10/10", 20, 400, MapFont2::kAlignLeft, 395, 400);
    at(addThreeImage2(frameOf("ui_hero_numback"), 266, engine::Rect(13, 0, 4, 25), 1), 580, 410);
    expBar = at(addThreeImage2(frameOf("ui_hero_up_img_pro"), 264, engine::Rect(12, 0, 4, 24), 2), 581, 410);
    if (expBar) {
        expBar->chgProgress(0.5f);
    }
    expText = addText(*this, nullptr, "200", 20, 260, MapFont2::kAlignCenter, 583, 413);
    for (std::size_t k = 0; k < kSlots; ++k) {
        // Slots stand at x 300, 405, 510, 615 and 720. Each has an image and a button in the same
        // spot, and showSlots sets both from the same card.
        const float x = 300 + kSlotStep * static_cast<float>(k);
        slotImages[k] = at(addImage(frameOf(kEmptySlot), 1), x, 300);
        slotButtons[k] = at(addButton(frameOf(kEmptySlot), this, &SkillUpUI::pressSkillAdd, 2), x, 300);
    }
    upgradeButton = at(addButton(frameOf("ui_hero_up_btn_up"), this, &SkillUpUI::pressSkillUp, 3), 660, 205);
    addText(*this, nullptr, "吸收下列将领来获取经验", 22, 400, MapFont2::kAlignLeft, 300, 160);
}

// ----- showing ---------------------------------------------------------------------

void SkillUpUI::refresh() {
    fort::BagItemInfo* const card = hero_screens::selectedCard("skill upgrade");
    if (!card) {
        return;
    }
    // Runs before anything is drawn, because the selected card may now be one of the picks, or a
    // pick may have left the bag.
    keepLiveMaterials(card->bagid);
    const fort::CardInfo* const row = cards().getNode(card->cardid);
    hero_screens::setText(heroName, hero_look::nameOf(row));
    hero_screens::setFrame(qualityGlow, hero_look::qualityFrame(card->cardid));
    hero_screens::setFrame(portrait, hero_look::largePortrait(row));
    const int skillId = cards().getSkillIdByBagId(card->bagid);
    hero_screens::setFrame(skillIcon, hero_look::skillIcon(skillId));
    const fort::SkillInfo* const skill = fort::SkillMgr::getSingleton().getNode(skillId);
    hero_screens::setText(skillName, skill ? MapFont2::escapeMarkup(skill->name) : "");
    showSlots();
    showPreview(*card);
}

void SkillUpUI::showSlots() {
    const std::vector<int>& chosen = materials.bagIds();
    for (std::size_t k = 0; k < kSlots; ++k) {
        // Picks fill the slots from the left without gaps, so an index past their end is an empty
        // slot. Card id 0, from there or from the lookup, shows the add picture.
        const int cardId = k < chosen.size() ? cards().getHeroIdByBagId(chosen[k]) : 0;
        hero_screens::setFrame(slotImages[k], cardId ? hero_look::iconFrame(cardId) : kEmptySlot);
        if (slotButtons[k]) {
            engine::SpriteFrame* const picture = cardId ? hero_screens::cardIcon(cardId) : frameOf(kEmptySlot);
            if (picture) {
                slotButtons[k]->reload(picture);
            }
        }
    }
}

// Shows what the current picks would bring, using the same countUpSkillInfo call as pressSkillUp,
// so the preview and the stored result agree for the same card and picks.
void SkillUpUI::showPreview(const fort::BagItemInfo& card) {
    int level = 0;
    int exp = 0;
    int gained = 0;
    cards().countUpSkillInfo(level, exp, gained, card.bagid, materials.slots());
    // The reached level is shown one higher than it is stored, so a level of 4 reads as 5.
    hero_screens::setText(levelText,
                          lumen::formatText("等级: %d #00ffff→ %d", fort::shownLevel(card.skilllevel), level + 1));
    // The need is that of the reached level. A card at 80 exp that rises a level and ends at 15 of
    // 200 reads 80→15 / 200.
    const int need = cards().getSkillLevelUpNeedExp(card.cardid, level);
    hero_screens::setText(expText, lumen::formatText("%d#00ffff→%d#ffffff / %d", card.skillexp, exp, need));
    if (expBar) {
        expBar->chgProgress(base_screens::barFraction(exp, need));
    }
}

void SkillUpUI::keepLiveMaterials(int cardBagId) {
    // The bag changes under the dialog (the server's card messages).
    materials.keepOnly([cardBagId](int bagId) {
        // A card must not feed itself, and an id the bag no longer knows would otherwise go to the
        // server as a material.
        return bagId != cardBagId && hero_screens::cards().getBagItem(bagId) != nullptr;
    });
}

// ----- choosing ---------------------------------------------------------------------

skill_up_rules::Picks::Toggle SkillUpUI::choose(int bagId) {
    const skill_up_rules::Picks::Toggle done = materials.toggle(bagId);
    // A full list changed nothing, so there is nothing to redraw. The strip is not refreshed here;
    // the caller gets the outcome instead.
    if (done != skill_up_rules::Picks::Toggle::Full) {
        refresh();
    }
    return done;
}

void SkillUpUI::pressSkillAdd(engine::Ref* sender) {
    // The slot is found by comparing the sender with the buttons. An unknown sender gives kSlots
    // and an empty slot fails removeAt; both return without a change.
    const auto found = std::find(slotButtons.begin(), slotButtons.end(), sender);
    const std::size_t slot = static_cast<std::size_t>(found - slotButtons.begin());
    if (slot >= kSlots || !materials.removeAt(slot)) {
        return;
    }
    refresh();
    refreshStrips();
}

void SkillUpUI::refreshStrips() const {
    if (GameWorld* const world = hero_screens::host()) {
        if (world->viewSkillUp) {
            world->viewSkillUp->refresh();
        }
    }
}

// Sends the upgrade and applies its result locally at once, without waiting for an answer: new
// level and exp, materials gone, lists sorted, then the open views redrawn.
void SkillUpUI::pressSkillUp(engine::Ref*) {
    fort::BagItemInfo* const card = hero_screens::selectedCard("skill upgrade");
    if (!card) {
        return;
    }
    keepLiveMaterials(card->bagid);
    const std::array<int, kSlots> fed = materials.slots();
    // Slots are filled from the front, so a zero in the first means no material at all.
    if (fed[0] == 0) {
        return;
    }
    // Copied because removing and sorting cards below may move the entry that card points to; card
    // is not used after that, and refresh looks the selection up again.
    const int bagId = card->bagid;
    fort::HttpClient::getSingleton().skillUp(bagId, fed[0], fed[1], fed[2], fed[3], fed[4]);
    int level = 0;
    int exp = 0;
    int gained = 0;
    // Done while the materials are still in the bag, as the calculation is given only their bag
    // ids.
    cards().countUpSkillInfo(level, exp, gained, bagId, fed);
    card->skilllevel = level;
    card->skillexp = exp;
    cards().updataToItem(bagId);
    for (const int material : fed) {
        // Unused slots hold 0 and are passed over.
        if (material > 0) {
            cards().removeItem(material);
        }
    }
    materials.clear();
    cards().sortHero();
    cards().sortItem();
    refresh();
    GameWorld* const world = hero_screens::host();
    if (HeroUI2* const window = hero_screens::heroWindow()) {
        window->refreshSkillLevel();
    }
    refreshStrips();
    if (world && world->viewCard) {
        world->viewCard->refresh();
    }
    if (engine::ParticleEmitter* const effect = burst.get()) {
        effect->resetSystem();
    }
    hero_screens::advanceTutorial({{steps::kFeedUpgrade, steps::kFeedDoneText}});
}

// ----- closing ------------------------------------------------------------------------

void SkillUpUI::menuCloseCallback(engine::Ref*) {
    close();
}

void SkillUpUI::close() {
    // The tutorial step follows the hide and uses no member, so it does not depend on the dialog
    // still existing.
    GameWorld::onCurrent(&GameWorld::hideSkillUpUI);
    hero_screens::advanceTutorial({{steps::kFeedSkillClose, steps::kFeedCloseText}});
}

void SkillUpUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

void SkillUpUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -hero_screens::windowSize().height), [this] { close(); });
}
