// The battle HUD's numbers: who is attacked and what there is to win, the own
// storage with the loot, destruction and stars; the frame update with the
// countdowns; the star and icon animations.

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/battle/BattleRules.h"
#include "fort/battle/MapMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/Utils.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/MapFont.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/FightUI.h"
#include "ui/RollingNumber.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::frameOf;
using battle_screens::setShown;

// Keeps the HUD's numbers, countdown and stars in step with the player state and the simulation's
// clocks. initInfo writes the numbers once without animation; refreshInfo writes them again at
// most once a second and swells a storage icon whose amount changes. MutUpdate catches up on a
// refresh that was put off, steps the current phase and releases finished icon animations so that
// new ones can start. The fields refreshTime, refreshPending, phase and shownSeconds link these
// calls with the notification handler and chgMode. showStars and setChgAni start engine actions,
// which then run on their own.
constexpr int kBattleWithoutTimeLimitStep = 15;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Both overloads pass over a null label, so the callers can write without asking which widgets the
// mode has.
void setText(UIImgFont* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void setText(UIImgBMFont* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void rollTo(UIImgFont* label, int value) {
    if (label) {
        label->setNums(value);
    }
}

void setBar(UIThreeImage2* bar, int value, int capacity) {
    if (bar) {
        bar->chgProgress(base_screens::barFraction(value, capacity));
    }
}

// The campaign stage being played, or null (logged once per HUD) without its row.
const fort::MapUIInfo* campaignStage(bool& logged) {
    const fort::MapUIInfo* const stage = fort::MapMgr::getSingleton().getNode(player().m_stageId);
    // refreshInfo looks the stage up again on each run; without the caller's flag the warning
    // would repeat for the whole battle.
    if (!stage && !logged) {
        engine::logWarning("battle HUD: the campaign table has no stage %d", player().m_stageId);
        logged = true;
    }
    return stage;
}

}  // namespace

// ----- the numbers ----------------------------------------------------------------------

void FightUI::initInfo() {
    fort::LogicInfo& state = player();
    const fort::UserInfo& other = state.m_otherInfo;
    // The label reads markup in its text, so a name is escaped first and its characters appear as
    // they are.
    setText(nameLabel, lumen::MapFont2::escapeMarkup(other.uname));
    setText(levelLabel, lumen::formatText("%d", other.curlevel));
    if (state.isAttackStageDef()) {
        return;
    }
    if (state.isAttackStage()) {
        // Without a row the opponent's name written above stays, and the offer labels keep the
        // text they have.
        if (const fort::MapUIInfo* const stage = campaignStage(m_stageLogged)) {
            setText(nameLabel, lumen::MapFont2::escapeMarkup(stage->name));
            setText(offerGoldLabel, lumen::formatText("%d", stage->gold));
            setText(offerOilLabel, lumen::formatText("%d", stage->oil));
        }
        setText(levelLabel, "99");
    } else {
        setText(offerGoldLabel, lumen::formatText("%d", other.gold));
        setText(offerOilLabel, lumen::formatText("%d", other.oil));
    }
    // Positive when the opponent's town hall is the higher one: level 5 against level 3 gives 2.
    // The cup difference also takes the opponent first.
    const int townhallDiff = state.m_otherTownhallLevel - state.m_myTownhallLevel;
    const int cupDiff = fort::battle_rules::cupDifference(other.cup, state.m_myInfo.cup);
    // One calculation yields both figures: the first argument is 3 for the win and 0 for the
    // defeat.
    setText(winCupLabel, lumen::formatText("%d", fort::LogicInfo::countWarCup(3, townhallDiff, cupDiff)));
    setText(loseCupLabel, lumen::formatText("%d", fort::LogicInfo::countWarCup(0, townhallDiff, cupDiff)));
    const fort::UserInfo& me = state.m_myInfo;
    // The loot goes only into the number shown; the player's own record is not changed here.
    const int gold = battle_hud::withLoot(me.gold, state.m_fightScore.gold, me.maxGold);
    const int oil = battle_hud::withLoot(me.oil, state.m_fightScore.oil, me.maxOil);
    setText(myGoldLabel, lumen::formatText("%d", gold));
    setText(myOilLabel, lumen::formatText("%d", oil));
    showStorage(gold, oil);
    setText(percentLabel, battle_hud::percentText(state.m_fightScore.ratio));
}

// Leaves the labels of the current amounts to the callers, because initInfo sets them as plain
// text and refreshInfo through setNums.
void FightUI::showStorage(int gold, int oil) {
    const fort::UserInfo& me = player().m_myInfo;
    setText(myGoldMaxLabel, lumen::formatText("%d", me.maxGold));
    setText(myOilMaxLabel, lumen::formatText("%d", me.maxOil));
    setBar(myGoldBar, gold, me.maxGold);
    setBar(myOilBar, oil, me.maxOil);
}

void FightUI::refreshInfo() {
    const std::int64_t now = fort::getCurTime();
    // A refreshTime of 0 means no refresh has run yet, so the first call passes. After one at 5000
    // ms a call at 5600 returns with refreshPending untouched, and one at 6000 goes through.
    if (refreshTime != 0 && now - refreshTime < kRefreshEveryMs) {
        return;
    }
    refreshTime = now;
    refreshPending = false;
    fort::LogicInfo& state = player();
    const fort::UserInfo& other = state.m_otherInfo;
    // Written again because m_otherInfo may differ from what initInfo saw, for instance when
    // OpponentReady brings the call.
    setText(nameLabel, lumen::MapFont2::escapeMarkup(other.uname));
    setText(levelLabel, lumen::formatText("%d", other.curlevel));
    if (state.isAttackStageDef()) {
        return;
    }
    const bool campaign = state.isAttackStage();
    if (campaign) {
        if (const fort::MapUIInfo* const stage = campaignStage(m_stageLogged)) {
            setText(nameLabel, lumen::MapFont2::escapeMarkup(stage->name));
        }
        setText(levelLabel, "99");
    }
    const int townhallDiff = state.m_otherTownhallLevel - state.m_myTownhallLevel;
    const int cupDiff = fort::battle_rules::cupDifference(other.cup, state.m_myInfo.cup);
    setText(winCupLabel, lumen::formatText("%d", fort::LogicInfo::countWarCup(3, townhallDiff, cupDiff)));
    setText(loseCupLabel, lumen::formatText("%d", fort::LogicInfo::countWarCup(0, townhallDiff, cupDiff)));
    const fort::UserInfo& me = state.m_myInfo;
    const int gold = battle_hud::withLoot(me.gold, state.m_fightScore.gold, me.maxGold);
    const int oil = battle_hud::withLoot(me.oil, state.m_fightScore.oil, me.maxOil);
    // A storage whose shown number is about to change swells, once at a time.
    if (myGoldLabel && myGoldIcon && !goldPulse && gold >= 0 &&
        rolling::leadingNumber(myGoldLabel->getLabel()->getString()) != gold) {
        // The comparison has to come before setNums below, while the label still holds the old
        // number. A goldPulse that is set blocks a second swelling until dropFinishedPulses
        // releases it.
        goldPulse = setChgAni(myGoldIcon->getSprite());
    }
    if (myOilLabel && myOilIcon && !oilPulse && oil >= 0 &&
        rolling::leadingNumber(myOilLabel->getLabel()->getString()) != oil) {
        oilPulse = setChgAni(myOilIcon->getSprite());
    }
    if (myGoldLabel) {
        myGoldLabel->setNums(gold);
    }
    if (myOilLabel) {
        myOilLabel->setNums(oil);
    }
    showStorage(gold, oil);
    // A campaign's offer comes from the stage's row and stays as initInfo wrote it; a raid's
    // follows the opponent's current amounts.
    if (!campaign) {
        rollTo(offerGoldLabel, other.gold);
        rollTo(offerOilLabel, other.oil);
    }
    setText(percentLabel, battle_hud::percentText(state.m_fightScore.ratio));
    // showStars restarts the whole star animation, so it runs only when onDestruction returns true
    // and not on each refresh.
    if (stars.onDestruction(state.m_fightScore.ratio)) {
        showStars();
    }
}

// ----- the frame -------------------------------------------------------------------------

void FightUI::MutUpdate(float) {
    // A defence stage has neither countdown nor storage panel, so its frames have nothing to
    // update.
    if (player().isAttackStageDef()) {
        return;
    }
    // The same limit as in refreshInfo is tested first, so the call made here is not turned away.
    if (refreshPending && fort::getCurTime() - refreshTime >= kRefreshEveryMs) {
        refreshInfo();
    }
    if (phase == kScouting) {
        stepScouting();
    } else {
        stepBattle();
    }
    dropFinishedPulses();
}

void FightUI::stepScouting() {
    const fort::LogicInfo& state = player();
    // The scene begins the fight when the scouting time is over.
    if (state.m_fightBegun || state.m_fightStopped) {
        // begun has to be true: for a fight that stopped without having begun, false would make
        // chgMode start it. stepBattle follows at once, so the buttons and the countdown change in
        // the same frame.
        chgMode(kBattle, true);
        stepBattle();
        return;
    }
    const int scouted = fort::PlayerScene::getSingleton().battleState().scoutingMs;
    // The time left is the limit less the time scouted: after 12 of the 30 seconds, 18000 ms
    // remain.
    showCountdown(fort::SceneBattle::kScoutingMs - scouted, true);
    const bool offered = !state.isAttackStage();
    setShown(nextButton, offered);
    setShown(findCostLabel, offered);
}

void FightUI::stepBattle() {
    setShown(nextButton, false);
    setShown(findCostLabel, false);
    const fort::LogicInfo& state = player();
    // Tested before the tutorial's early return below, so a battle without a time limit also gets
    // its end announced.
    if (state.m_fightStopped) {
        noticeStop();
    }
    // At this step the timer and its picture are hidden and no countdown is written.
    if (fort::GuideMgr::getSingleton().step == kBattleWithoutTimeLimitStep) {
        setShown(timerLabel, false);
        setShown(phaseImage, false);
        return;
    }
    // The fight's own clock is subtracted from its limit: 60 of the 180 seconds fought leave
    // 120000 ms.
    showCountdown(fort::SceneBattle::kFightMs - state.fightClock(), false);
}

void FightUI::showCountdown(int msLeft, bool pulse) {
    const int seconds = battle_hud::wholeSeconds(msLeft);
    // Called on each frame, but label and beat change only with the second; otherwise the beat
    // would start anew on each frame and never finish.
    if (seconds == shownSeconds) {
        return;
    }
    shownSeconds = seconds;
    // Only stepScouting passes pulse as true, so the battle's countdown ends without beats.
    if (pulse && seconds <= 4) {
        pulseTimer();
    }
    setText(timerLabel, battle_hud::secondsText(msLeft));
}

// The last five seconds of scouting beat.
void FightUI::pulseTimer() {
    if (!timerLabel || !timerLabel->getLabel()) {
        return;
    }
    lumen::MapFont* const picture = timerLabel->getLabel();
    // Scaling then works from the middle of the lower edge, so the digits grow upwards and to both
    // sides.
    timerLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Ends an earlier beat that may still run, since two scale actions on one picture would work
    // against each other.
    picture->stopAllActions();
    // A beat takes 0.3 + 0.1 + 0.1 = 0.5 seconds, so it is over before the next second changes. It
    // returns to the scale of 0.8 it swelled from.
    picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.8f),
                                                engine::ScaleTo::create(0.1f, 0.93333f),
                                                engine::ScaleTo::create(0.1f, 0.8f)));
}

void FightUI::dropFinishedPulses() {
    // The RefPtr keeps the action alive after the sprite has dropped it, so isDone can still be
    // asked. Resetting it lets refreshInfo start the next swelling.
    if (goldPulse && goldPulse->isDone()) {
        goldPulse.reset();
    }
    if (oilPulse && oilPulse->isDone()) {
        oilPulse.reset();
    }
}

// ----- stars and pulses ----------------------------------------------------------------

void FightUI::showStars() {
    // Two stars can come close together. The old flight is stopped on the image, which moves, and
    // on its sprite, which fades and scales, before a new one starts.
    if (bigStar) {
        bigStar->setVisible(false);
        bigStar->stopAllActions();
        if (bigStar->getSprite()) {
            bigStar->getSprite()->stopAllActions();
        }
    }
    // The limit keeps the index shown - 1 below inside starImages. With two stars, places 0 and 1
    // are shown and place 2 is hidden.
    const int shown = std::min(stars.stars, battle_hud::kMaxStars);
    for (int i = 0; i < 3; ++i) {
        setShown(starImages[i], i < shown);
    }
    // The call from init ends here: it only hides the stars.
    if (shown == 0) {
        return;
    }
    if (UIImage* const earned = starImages[shown - 1]; earned && earned->getSprite()) {
        // The newest star stays invisible for 1.3 seconds and fades in by 1.4, just as the big
        // star arrives and has faded out. Then it swells to double size and back.
        earned->getSprite()->runAction(engine::Sequence::create(
            engine::FadeOut::create(0), engine::DelayTime::create(1.3f), engine::FadeIn::create(0.1f),
            engine::ScaleTo::create(0.3f, 2.0f), engine::ScaleTo::create(0.3f, 1.0f)));
    }
    if (!bigStar || !bigStar->getSprite()) {
        return;
    }
    // The picture is chosen by the count: two stars load ui_replay_star2. The size is read only
    // after this, because the new picture may have another one.
    bigStar->reload(frameOf(lumen::formatText("ui_replay_star%d", shown)));
    const int W = static_cast<int>(battle_screens::windowWidth());
    const int H = static_cast<int>(battle_screens::windowHeight());
    const int w = bigStar->getWidth();
    const int h = bigStar->getHeight();
    engine::Sprite* const picture = bigStar->getSprite();
    bigStar->setPosition(static_cast<float>(W / 2 - w), static_cast<float>((H - h) / 2));
    bigStar->setVisible(true);
    // With the anchor in the middle the sprite has to be moved by half its size to fill the
    // image's box: 200 by 180 gives (100, 90).
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // The first two steps take no time and undo the last flight, which left the sprite faded out
    // and at scale 0.1. The rest takes 0.3 + 0.3 + 0.8 = 1.4 seconds.
    picture->runAction(engine::Sequence::create(engine::FadeIn::create(0), engine::ScaleTo::create(0, 1.0f),
                                                engine::ScaleTo::create(0.3f, 1.2f),
                                                engine::ScaleTo::create(0.3f, 1.0f), engine::FadeOut::create(0.8f)));
    // The image carries the movement and its sprite the scaling and fading. The flight lasts from
    // 0.7 to 1.4 seconds and ends near the star row.
    bigStar->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7f),
        engine::MoveTo::create(0.7f, engine::Vec2(static_cast<float>(W - 220), static_cast<float>(H - 250)))));
    // Runs beside the sequence above. That one has finished scaling after 0.6 seconds, so the
    // shrinking from 0.7 on does not meet another scale action.
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::ScaleTo::create(0.7f, 0.1f)));
}

engine::Action* FightUI::setChgAni(engine::Node* sprite) {
    if (!sprite) {
        return nullptr;
    }
    // The current position is taken as the place to return to. Starting this during an earlier
    // swelling could take a shifted place for home and make the icon drift, which is why
    // refreshInfo allows one at a time.
    const engine::Vec2 home = sprite->position();
    const engine::Size size = sprite->contentSize();
    // Half of the ten percent growth: a sprite 60 wide grows by 6 and moves 3 to the left. For a
    // sprite scaled from its lower left corner this keeps the middle in place.
    const engine::Vec2 shifted(home.x - size.width * 0.1f / 2, home.y - size.height * 0.1f / 2);
    engine::Action* const swell = engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.1f), engine::ScaleTo::create(0.08f, 1.0f)), 3);
    sprite->runAction(swell);
    // Same step length and number of repeats as the scaling, 3 times 0.16 = 0.48 seconds, so both
    // end together at home and at full size. The returned scale action can therefore stand for
    // both when isDone is asked.
    sprite->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(0.08f, shifted), engine::MoveTo::create(0.08f, home)), 3));
    return swell;
}
