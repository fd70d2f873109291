// The hero window's selected card on its hero and skill tabs, the pool and
// the notifications.

#include <algorithm>

#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "fort/card/HeroPool.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "fort/skill/SkillMgr.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroRules.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

namespace steps = fort::guide_steps::heroes;

using hero_screens::cards;
using hero_screens::frameOf;
using hero_screens::setFrame;
using hero_screens::setText;

// A bar whose picture is missing is null and is passed over. A max of 0 reaches barFraction when
// the card has no soldier row.
void setBar(UIThreeImage2* bar, int value, int max) {
    if (bar) {
        bar->chgProgress(base_screens::barFraction(value, max));
    }
}

// Id 0 means the card has no such skill and gives null without a lookup. The text helpers below
// turn null into an empty string.
const fort::SkillInfo* skillRow(int skillId) {
    return skillId == 0 ? nullptr : fort::SkillMgr::getSingleton().getNode(skillId);
}

// Catalogue text is escaped because the text widgets read marks such as #00c8ff as colours; a #
// inside a name would otherwise be taken for one.
std::string skillNameOf(const fort::SkillInfo* row) {
    return row ? lumen::MapFont2::escapeMarkup(row->name) : std::string();
}

std::string skillInfoOf(const fort::SkillInfo* row) {
    return row ? lumen::MapFont2::escapeMarkup(row->info) : std::string();
}

// Both tabs' pictures are filled through here, so they show the same card. The frame goes by the
// card id, the name and portrait by the catalogue row.
void showPicture(const HeroUI2::CardPicture& picture, const fort::BagItemInfo& card, const fort::CardInfo* row) {
    setText(picture.name, hero_look::nameOf(row));
    setFrame(picture.halo, hero_look::qualityFrame(card.cardid));
    setFrame(picture.portrait, hero_look::largePortrait(row));
}

}  // namespace

// Every selection ends here: the strip's tap, the bag's arrival and the redraws by bag id.
void HeroUI2::selectCard(int index) {
    std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    // An empty list refuses index 0 as well. The earlier selection and its texts then stay as they
    // were.
    if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) {
        engine::logInfo("hero window: no card at index %d of %zu", index, heroes.size());
        return;
    }
    const fort::BagItemInfo& card = heroes[static_cast<std::size_t>(index)];
    // The two are set together: the index holds only for the list's present order, while the bag
    // id finds the card again after a re-sort.
    selectedIndex = index;
    selectedBagId = card.bagid;
    showCard(card);
    showSkills(card);
    // On the other tabs the upgrade and promotion buttons are left as they are.
    if (tab == Tab::Hero) {
        showLevelButtons(card, false);
    }
    // A card that already has a level satisfies the tutorial's upgrade step without a press; one
    // at level 0 does not.
    if (card.curlevel >= 1) {
        hero_screens::advanceTutorial({{steps::kLevelUpgrade, steps::kLevelClose}});
    }
}

// Takes the first entry of that bag id, where refreshSkillLevel takes the last; the two agree as
// long as an id occurs once.
void HeroUI2::selectBagId(int bagId) {
    const std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    const auto found = std::find_if(heroes.begin(), heroes.end(),
                                    [bagId](const fort::BagItemInfo& card) { return card.bagid == bagId; });
    if (found == heroes.end()) {
        engine::logInfo("hero window: card %d has left the bag", bagId);
        return;
    }
    selectCard(static_cast<int>(found - heroes.begin()));
}

// Goes through selectCard, so the index, both pictures, the skills and the buttons are all brought
// up to date. When the bag id is gone, nothing changes and nothing is logged.
void HeroUI2::refreshSkillLevel() {
    const std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    // The last entry of the bag id, as the skill upgrade finds its card.
    for (std::size_t i = heroes.size(); i-- > 0;) {
        // The index is lowered in the loop's test: three cards are visited as 2, 1, 0, and an
        // empty list never gets here.
        if (heroes[i].bagid == selectedBagId) {
            selectCard(static_cast<int>(i));
            return;
        }
    }
}

void HeroUI2::showCard(const fort::BagItemInfo& card) {
    const fort::CardInfo* const row = cards().getNode(card.cardid);
    showPicture(heroPicture, card, row);
    showPicture(skillPicture, card, row);
    const fort::SoldierInfo* const unit =
        fort::PersonMgr::getSingleton().getSoldierInfo(cards().getSoldierIdByBagId(card.bagid));
    // The experience the next level needs, read the same way as in pressUpgrade. Without a soldier
    // row it is 0, as are the hit points and attack.
    const int need = unit ? unit->needexp : 0;
    setText(hpText, lumen::formatText("生命:%d", unit ? unit->Hitpoints : 0));
    setText(attackText, lumen::formatText("攻击:%d", unit ? unit->Damage : 0));
    setBar(expBar, card.exp, need);
    setText(expText, lumen::formatText("%d/%d", card.exp, need));
    // The first mark colours only the current level; the second turns the slash and the cap white
    // again. The level passes through shownLevel, the cap is printed as stored.
    setText(levelText, lumen::formatText("等级:#00c8ff%d#ffffff/%d", fort::shownLevel(card.curlevel),
                                             card.maxlevel));
}

void HeroUI2::showSkills(const fort::BagItemInfo& card) {
    const fort::CardInfo* const row = cards().getNode(card.cardid);
    const fort::SkillInfo* const baseSkill = skillRow(row ? row->skill0 : 0);
    // The name comes from the catalogue row's base skill, while the description and icon below use
    // the skill id found for the bag id. Without a base skill the name is empty and the level
    // still shows.
    setText(skillName, lumen::formatText("%s 等级%d", skillNameOf(baseSkill), fort::shownLevel(card.skilllevel)));
    const int skillId = cards().getSkillIdByBagId(card.bagid);
    setText(skillInfo, skillInfoOf(skillRow(skillId)));
    const fort::SkillInfo* const talent = skillRow(card.skill2);
    setText(talentName, skillNameOf(talent));
    setText(talentInfo, skillInfoOf(talent));
    const int need = cards().getSkillLevelUpNeedExp(card.cardid, card.skilllevel);
    setText(skillExpText, lumen::formatText("%d/%d", card.skillexp, need));
    setBar(skillExpBar, card.skillexp, need);
    setFrame(skillIcon, hero_look::skillIcon(skillId));
    // setVisible is called on the icon itself, hence the check. A card without a second skill
    // hides the icon, and its talent texts are empty.
    if (talentIcon) {
        talentIcon->setVisible(card.skill2 != 0);
        setFrame(talentIcon, hero_look::skillIcon(card.skill2));
    }
}

// Reads the pool from the card manager, so a caller that spends experience must lower m_totalexp
// first, as pressUpgrade does.
void HeroUI2::setExpPool() {
    const int level = fort::PlayerScene::getSingleton().findBuildingLevel(fort::hero_pool::kHallKind);
    const int capacity = fort::hero_pool::capacity(level);
    const int pool = cards().m_totalexp;
    setText(poolText, lumen::formatText("当前储存经验值:#00c8ff%d#ffffff/%d", pool, capacity));
    if (jarFill) {
        jarFill->setProgress(hero_rules::jarFill(pool, capacity), 1);
    }
}

bool HeroUI2::onNotify(int id) {
    switch (id) {
        case fort::NotifyId::CardBagArrived: {
            GameWorld* const world = hero_screens::host();
            if (world && world->viewCard) {
                world->viewCard->refresh();
            }
            // The earlier selection is not looked for: the first card is taken. With no cards the
            // old index and bag id stay.
            if (!cards().m_heroCards.empty()) {
                selectCard(0);
            }
            break;
        }
        case fort::NotifyId::CardSkillChanged:
            refreshSkillLevel();
            break;
        case fort::NotifyId::MoneyChanged:
            setText(soulText, lumen::formatText("%d", cards().m_hun));
            break;
        default:
            break;
    }
    return true;
}
