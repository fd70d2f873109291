/*
 * Presents a finished battle once, from the results that LogicInfo holds. init adds the panel
 * first, because it sets the m_width by which the other parts centre themselves, then the result
 * picture, the loot, the soldiers used and the stars. What appears depends on the kind of battle:
 * a campaign stage pays a reward worked out from its stars, other battles show the score's own
 * figures, and a raid adds a bonus plate. Leaving through menuCloseCallback moves the tutorial on
 * and takes the player home.
 */
#include "screens/battle/ScoreUI.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/battle/MapMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/TaskMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleHudRules.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/ScoreRules.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kRight = lumen::MapFont2::kAlignRight;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr float kIconScale = 0.85f;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

bool isRaid() {
    // A raid is whatever is neither a campaign stage nor a defence stage; there is no flag of its
    // own for it.
    return !player().isAttackStage() && !player().isAttackStageDef();
}

UIImage* centredStar(UIForm& form, const char* frame, float x, float y) {
    UIImage* const star = at(form.addImage(frameOf(frame), 0), x, y);
    if (star) {
        if (star->getSprite()) {
            star->getSprite()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        // Stars begin hidden, and showStars reveals the earned ones through pop. The centred
        // anchor lets them grow about their middle.
        star->setVisible(false);
    }
    return star;
}

void pop(UIImage* star) {
    if (star && star->getSprite()) {
        star->setVisible(true);
        star->getSprite()->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f), engine::ScaleTo::create(0.3f, 1.0f)));
    }
}

void showNumber(UIImgBMFont* label, int value, bool roll) {
    if (!label) {
        return;
    }
    // With roll the number goes through the label's setNums, without it the text is set directly.
    // Callers pass false where there is nothing earned to present.
    if (roll) {
        label->setNums(value);
    } else {
        label->setString(lumen::formatText("%d", value));
    }
}

}  // namespace

ScoreUI* ScoreUI::create() {
    return engine::createInitialized<ScoreUI>();
}

bool ScoreUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    addPanel();
    fort::SoundMgr::getSingleton().closeMusic();
    // The outcome is kept because the task count below depends on it as well as on the kind of
    // battle.
    const bool won = showResult();
    // Battle tasks count wins of raids and defence stages.
    if (won && !player().isAttackStage()) {
        fort::TaskMgr::getSingleton().onBattleWon();
    }
    showNumbers();
    showSoldiers();
    showStars();
    // A defence stage has no destruction percentage on its result, so percentLabel stays null
    // there.
    if (!player().isAttackStageDef()) {
        percentLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 180, kCentre, 1, UIImgFont::kNoCentring), 390, 522);
        if (percentLabel) {
            percentLabel->setString(battle_hud::percentText(player().m_fightScore.ratio));
        }
    }
    if (isRaid()) {
        showBonus();
    }
    if (GameWorld* const world = battle_screens::host()) {
        world->hideMsgUI_break();
    }
    setMe_ModalForm();
    return true;
}

void ScoreUI::addPanel() {
    UIImage* const panel = addImage(frameOf("score_back"), 0);
    // Without the panel picture both sizes are 0, and the parts centred by m_width are then placed
    // around x 0.
    const float h = panel ? static_cast<float>(panel->getHeight()) : 0;
    m_width = panel ? static_cast<float>(panel->getWidth()) : 0;
    at(panel, 0, 0);
    setPosition(base_screens::centredOrigin(m_width, h));
    UIButton* const back = addButton(frameOf("score_return"), this, &ScoreUI::menuCloseCallback, 0);
    if (back) {
        at(back, (m_width - back->contentSize().width) / 2, 0);
    }
}

// The win or loss picture and sound; whether the battle was won.
bool ScoreUI::showResult() {
    // One star is enough for a win, whatever the destruction.
    const bool won = player().m_fightStars > 0;
    fort::SoundMgr::getSingleton().playEffect(won ? "win.mp3" : "lose.mp3");
    engine::AudioEngine::instance().setEffectsVolume(1.0f);
    resultImage = addImage(frameOf(won ? "score_win" : "score_lose"), 0);
    if (resultImage) {
        // The halving is done in whole numbers so that the picture stands on a whole pixel: a
        // panel 961 wide and a picture 400 wide give 280, not 280.5.
        at(resultImage, static_cast<float>((static_cast<int>(m_width) - resultImage->getWidth()) / 2), 430);
    }
    return won;
}

void ScoreUI::showNumbers() {
    const fort::FightScoreInfo& score = player().m_fightScore;
    goldLabel = at(addImgBMFont("", 28, 200, kRight, 1), 320, 353);
    oilLabel = at(addImgBMFont("", 28, 200, kRight, 1), 320, 295);
    cupLabel = at(addImgBMFont("", 28, 200, kRight, 1), 320, 236);
    // Raids and defence stages have their loot and cups in m_fightScore already, so the campaign
    // table is not consulted for them.
    if (!player().isAttackStage()) {
        showNumber(goldLabel, score.gold, true);
        showNumber(oilLabel, score.oil, true);
        showNumber(cupLabel, score.cup, true);
        return;
    }
    // A campaign stage brings no cups.
    showNumber(cupLabel, 0, false);
    const int stars = player().m_fightStars;
    const fort::MapUIInfo* const stage = fort::MapMgr::getSingleton().getNode(player().m_stageId);
    // A stage missing from the table is logged and pays 0, and the screen still opens.
    if (!stage) {
        engine::logWarning("result screen: the campaign table has no stage %d; no reward shown", player().m_stageId);
    }
    const int gold = stage ? score_rules::stageReward(stage->gold, stars) : 0;
    const int oil = stage ? score_rules::stageReward(stage->oil, stars) : 0;
    // A stage worth 1000 gold won with 2 stars presents 750 through setNums; with no stars a plain
    // 0 is set.
    showNumber(goldLabel, gold, stars > 0 && stage);
    showNumber(oilLabel, oil, stars > 0 && stage);
}

void ScoreUI::showSoldiers() {
    const std::vector<fort::FightSoldierInfo> kinds = score_rules::usedSoldierKinds(player().m_usedFightSoldiers);
    // With a panel 960 wide and 2 kinds x0 is 395, so the icons stand at 395 and 485.
    const int x0 = score_rules::firstIconX(static_cast<int>(m_width), static_cast<int>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size() && i < score_rules::kMaxIcons; ++i) {
        const float x = static_cast<float>(x0 + score_rules::kIconStep * static_cast<int>(i));
        UIImage* const icon =
            at(addImage(frameOf(lumen::formatText("player2_%d", battle_screens::kindOf(kinds[i].id))), 0), x, 105);
        if (icon) {
            icon->setScale(kIconScale);
            // An icon that could not be made is left out, so an index in soldierIcons need not
            // match one in kinds.
            soldierIcons.push_back(icon);
        }
        if (UIImgBMFont* const count = at(addImgBMFont("", 22, 100, kRight, 1), x - 25, 109)) {
            count->setString(lumen::formatText("x%d", kinds[i].count));
        }
    }
}

void ScoreUI::showStars() {
    leftStar = centredStar(*this, "score_star", 368, 546);
    rightStar = centredStar(*this, "score_star", 597, 546);
    middleStar = centredStar(*this, "score_star_big", 482, 556);
    const int stars = player().m_fightStars;
    // The tests add up: 2 stars pop the left and the right one, and the large middle star is left
    // for the third.
    if (stars >= 1) {
        pop(leftStar);
    }
    if (stars >= 2) {
        pop(rightStar);
    }
    if (stars >= 3) {
        pop(middleStar);
    }
}

void ScoreUI::showBonus() {
    const int cups = player().m_fightScore.cup;
    bonusPlate = at(addImage(frameOf("score_back1"), 0), 50, 180);
    bonusLabel1 = at(addImgBMFont("", 28, 200, kRight, 1), 85, 326);
    bonusLabel2 = at(addImgBMFont("", 28, 200, kRight, 1), 85, 279);
    // Both bonuses are multiples of the cups won: 25 cups give 250 and 50. No cups, or a loss of
    // cups, gives a plain 0 on both lines instead of a negative figure.
    showNumber(bonusLabel1, cups < 1 ? 0 : cups * 10, cups >= 1);
    showNumber(bonusLabel2, cups < 1 ? 0 : cups * 2, cups >= 1);
}

void ScoreUI::menuBackCallback(engine::Ref*) {
    // This handler just hides the screen; the tutorial step and the journey home belong to
    // menuCloseCallback.
    if (GameWorld* const world = battle_screens::host()) {
        world->hideScoreUI();
    }
}

void ScoreUI::menuCloseCallback(engine::Ref*) {
    // The tutorial's battle ends whatever its sub-step; the way home shows the next pair.
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    for (const fort::guide_steps::BattleHome& way : fort::guide_steps::kBattleHomes) {
        if (guide.step == way.battle.text.step) {
            guide.moveUnshown(way.home);
            // One move is enough: once the guide has moved, its new step could match a later entry
            // and be moved again.
            break;
        }
    }
    GameWorld* const world = battle_screens::host();
    if (world) {
        world->hideScoreUI();
        world->showChgScene(1);
    }
    // Runs with or without a host. The score screen is already hidden by now, so from here on only
    // the player's state and the local world pointer are used.
    player().goHome(false, true);
    if (world) {
        world->hideMsgUI_break();
    }
}
