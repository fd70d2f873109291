// The hero window's upgrade button: a card levelled from the stored
// experience pool, and the effects that show it.

#include "engine/actions/Animate.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "screens/hero/HeroRules.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"

namespace {

namespace steps = fort::guide_steps::heroes;

using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;

// Falls inside the flight: it takes 0.5 s on the curve, waits 0.5 s, moves for 0.2 s and fades for
// 0.3 s, so the texts change halfway through the move.
constexpr float kExperienceArrives = 1.1f;
const engine::Vec2 kLevelUpAt(107, 210);
constexpr float kLevelUpScale = 1.25f;
constexpr int kLevelUpFrames = 10;

}  // namespace

// Levels the selected card by one press. levelPress decides from the pool, the card and the
// player's level; the result is then applied here at once, without waiting for the server's
// answer.
void HeroUI2::pressUpgrade(engine::Ref*) {
    fort::BagItemInfo* const card = hero_screens::selectedCard("upgrade");
    if (!card) {
        return;
    }
    const fort::SoldierInfo* const unit =
        fort::PersonMgr::getSingleton().getSoldierInfo(cards().getSoldierIdByBagId(card->bagid));
    // No soldier row means no known need. The 0 is passed on to levelPress and explains the log
    // line below.
    const int need = unit ? unit->needexp : 0;
    const hero_rules::LevelPress press = hero_rules::levelPress(cards().m_totalexp, card->exp, need, card->curlevel,
                                                                hero_screens::player().m_myInfo.curlevel);
    using Outcome = hero_rules::LevelPress::Outcome;
    if (press.outcome == Outcome::Refused) {
        MsgUI_break::show(MsgUI_break::kPlain, "英雄等级不能超过玩家等级！", nullptr, MsgUI_break::kRetryNone);
        return;
    }
    if (press.outcome == Outcome::Nothing) {
        // Only a missing need is logged; any other press without effect passes silently.
        if (need <= 0) {
            engine::logInfo("hero window: card %d has no level to grow towards", card->cardid);
        }
        return;
    }
    // Started before the card changes, yet its text refresh runs 1.1 s later and so reads the
    // values set below.
    showUpFx();
    fort::HttpClient::getSingleton().addHeroExp(card->bagid, press.amount);
    card->exp += press.amount;
    // A press gives at most one level, and experience beyond the need is kept. With 80 of 100 and
    // 20 added, the card reaches 100, then stands at 0 on the next level.
    if (press.levelsUp) {
        card->exp -= need;
        card->curlevel += 1;
        // Must follow the raised level: the hit points are refilled to the new level's full
        // amount.
        card->curhp = cards().getFullHP(card->cardid, card->curlevel);
    }
    // The bag's entry follows its copy: the two must not drift apart.
    cards().updataToItem(card->bagid);
    // Comes after the card and the bag's entry hold the new level, since it redraws the strip.
    if (press.levelsUp) {
        showLevelUp();
    }
    // The pool loses the same amount that was sent and added to the card. setExpPool reads the
    // pool, so it comes after.
    cards().m_totalexp -= press.amount;
    setExpPool();
    if (press.levelsUp) {
        // As selecting the levelled card would (its texts follow the flight).
        hero_screens::advanceTutorial({{steps::kLevelUpgrade, steps::kLevelClose}});
    }
}

void HeroUI2::showLevelUp() {
    GameWorld* const world = hero_screens::host();
    if (world && world->viewCard) {
        world->viewCard->refresh();
    }
    showLevelUpAnimation();
    hero_screens::playSound("upgrade.mp3");
}

void HeroUI2::showLevelUpAnimation() {
    if (!heroSheet) {
        return;
    }
    // Depth 5 keeps the picture under the experience flight, which is added at 6.
    UIImage* const image = at(addImage(heroSheet, frameOf("ui_hero_fx_1_1"), 5), kLevelUpAt.x, kLevelUpAt.y);
    if (!image || !image->getSprite()) {
        return;
    }
    image->setScale(kLevelUpScale);
    // Transparent at first, so nothing shows during the 0.45 s wait below.
    image->setOpacity(0);
    // Quick presses can leave several pictures running. All sequences have the same length, so the
    // first one added is the first to end, and hideFx can take the front.
    levelUpImages.emplace_back(image);
    engine::Animation* const animation =
        engine::Animation::create(hero_screens::framesOf("ui_hero_fx_1_", 1, kLevelUpFrames), 0.1f);
    animation->setRestoreOriginalFrame(true);
    // 0.45 s wait, 0.05 s fade and ten frames of 0.1 s make 1.5 s, the same length as the
    // experience flight.
    image->getSprite()->runAction(engine::Sequence::create(engine::DelayTime::create(0.45f),
                                                           engine::FadeIn::create(0.05f),
                                                           engine::Animate::create(animation),
                                                           engine::CallFunc::create([this] { hideFx(); })));
}

// The entry is erased even when its picture is already gone; otherwise the next callback would
// meet the dead entry instead of its own picture.
void HeroUI2::hideFx() {
    if (levelUpImages.empty()) {
        return;
    }
    if (UIImage* const oldest = levelUpImages.front().get()) {
        oldest->removeFromParent();
    }
    levelUpImages.erase(levelUpImages.begin());
}

// The experience flies from the pool onto the card, then the card's texts follow.
void HeroUI2::showUpFx() {
    // Without the sheet or the effect there is no flight, but the sound and the text refresh still
    // follow.
    engine::ParticleEmitter* const flight =
        heroSheet ? engine::ParticleEmitter::create("fx_hero_upgrader.plist") : nullptr;
    if (flight) {
        flight->setPositionType(engine::ParticleEmitter::PositionType::Relative);
        // The emitter takes itself off the sheet once it has finished, so closeFx only has to stop
        // it.
        flight->setAutoRemoveOnFinish(true);
        flight->setPosition(720, 320);
        heroSheet->addChild(flight, 6);
        upEffects.emplace_back(flight);
        const engine::BezierPath path{engine::Vec2(650, 500), engine::Vec2(500, 450), engine::Vec2(350, 340)};
        flight->runAction(engine::Sequence::create(
            engine::BezierTo::create(0.5f, path), engine::DelayTime::create(0.5f),
            engine::MoveTo::create(0.2f, engine::Vec2(500, 340)), engine::FadeOut::create(0.3f),
            engine::CallFunc::create([this] { closeFx(); })));
    }
    // Runs on the window, not on the flight, so it does not depend on the flight existing.
    runAction(engine::Sequence::create(engine::DelayTime::create(kExperienceArrives),
                                       engine::CallFunc::create([this] { showAddExp(); })));
}

// Stops the oldest flight; particles already out live to their end. The entry goes even when the
// emitter is gone, which keeps later callbacks in step.
void HeroUI2::closeFx() {
    if (upEffects.empty()) {
        return;
    }
    if (engine::ParticleEmitter* const oldest = upEffects.front().get()) {
        oldest->stopSystem();
    }
    upEffects.erase(upEffects.begin());
}

// Redraws whatever card is selected now, which need not be the one levelled if the player tapped
// another during the flight.
void HeroUI2::showAddExp() {
    hero_screens::playSound("upgrade_pro.mp3");
    refreshSkillLevel();
}
