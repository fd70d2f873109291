/*
 * Offers level rewards one at a time in a single popup. refresh takes the next offered level from
 * ActivityMgr's m_levelRewards and shows its gold, grain and gems; getAward pays or withdraws that
 * level, then refreshes for the next offer or closes when there is none. shownLevel links the two,
 * so what is paid is the level on display.
 */
#include "screens/reward/LevelUpUI.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/ActivityMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/reward/ActivityRules.h"
#include "screens/reward/RewardKit.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kRight = lumen::MapFont2::kAlignRight;
// This group and line are used both to read the table and to report the claim, so the two cannot
// drift apart.
constexpr int kLevelGroup = 0;
constexpr int kLevelLine = 1;
constexpr float kSlotY = 80;
constexpr float kSlotStep = 90;

fort::ActivityMgr& activities() {
    return fort::ActivityMgr::getSingleton();
}

// The level-up line's stage of a level; null when the line has none.
const fort::ActivityInfo* stageOfLevel(std::vector<fort::ActivityInfo>& line, int level) {
    // The caller supplies the vector because the returned pointer leads into it; a local one here
    // would leave the pointer dangling. The level serves directly as the stage number, so level 3
    // reads the third stage.
    activities().getActivityInfo(kLevelGroup, kLevelLine, line);
    return activity_board::stageAt(line, level);
}

}  // namespace

LevelUpUI* LevelUpUI::create() {
    return engine::createInitialized<LevelUpUI>();
}

bool LevelUpUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    panel(*this, "ui_main_levelup_back", static_cast<int>(kPanelWidth), engine::Rect(30, 0, 39, 247), 0, 0);
    if (UIButton* const claim = addButton(frameOf("ui_main_levelup_get"), this, &LevelUpUI::getAward, 2)) {
        claim->setPosition((kPanelWidth - claim->contentSize().width) / 2, 15);
    }
    const char* const icons[] = {"ui_main_bigicon_money", "ui_main_bigicon_oil", "ui_main_bigicon_gem"};
    // Holds the addresses of the members, since the loop creates the labels and stores them there.
    UIImgBMFont** const amounts[] = {&goldText, &grainText, &gemText};
    for (int i = 0; i < 3; ++i) {
        // The three blocks start at 20, 110 and 200.
        const float x = 20 + kSlotStep * static_cast<float>(i);
        image(*this, "ui_main_levelup_block", x, kSlotY, 1);
        image(*this, icons[i], x + 8, kSlotY + 8, 2);
        *amounts[i] = text(*this, "10", 18, 100, kRight, x - 22, kSlotY + 4, 3);
    }
    text(*this, "等级奖励", 22, 300, kLeft, 20, 185);
    setPosition(centredOrigin(kPanelWidth, kPanelHeight));
    // Needs the labels made above, and replaces their placeholder "10" with the real amounts.
    refresh();
    setMe_ModalForm();
    return true;
}

void LevelUpUI::refresh() {
    shownLevel = activities().m_levelRewards.nextOffered();
    std::vector<fort::ActivityInfo> line;
    const fort::ActivityInfo* const stage = stageOfLevel(line, shownLevel);
    // A level without a stage shows three zeros; a press on the button then withdraws it.
    const int amounts[] = {stage ? stage->gold : 0, stage ? stage->oil : 0, stage ? stage->gems : 0};
    UIImgBMFont* const texts[] = {goldText, grainText, gemText};
    for (int i = 0; i < 3; ++i) {
        if (texts[i]) {
            texts[i]->setString(lumen::formatText("%d", amounts[i]));
        }
    }
}

void LevelUpUI::getAward(engine::Ref*) {
    // Copied first, because refresh below overwrites shownLevel with the next offer.
    const int level = shownLevel;
    fort::LevelRewards& rewards = activities().m_levelRewards;
    std::vector<fort::ActivityInfo> line;
    const fort::ActivityInfo* const stage = stageOfLevel(line, level);
    if (!stage) {
        // Nothing to pay for it (the table has no such stage): the offer goes.
        if (level != 0) {
            engine::logWarning("level-up reward of level %d: the table has no stage for it", level);
        }
        // Without this the same level could be offered again, and the popup would neither pay it
        // nor move on.
        rewards.withdraw(level);
    } else if (rewards.pay(level)) {
        // Runs only when pay accepted the level. If it refuses, no money is added and no request
        // is sent.
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        state.chgMoney(1, stage->gold);
        state.chgMoney(2, stage->oil);
        state.chgMoney(0, stage->gems);
        // Sent after the three balances have changed, so that listeners see the full payment.
        fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
        fort::HttpClient::getSingleton().requestActivityAward(kLevelGroup, kLevelLine, level);
        fort::SoundMgr::getSingleton().playEffect("getaward.mp3");
    }
    // Several levels can be waiting. The window then stays open and shows the next one, and a
    // further press pays it.
    if (rewards.nextOffered() != 0) {
        refresh();
        return;
    }
    close();
}

void LevelUpUI::close() {
    if (GameWorld* const world = host()) {
        world->hideLevelUpUI();
    }
}
