/*
 * Builds the board's widgets once in init and afterwards only refills, shows or hides them through
 * refresh. A refresh clears the right-hand side, redraws the lines and then fills in the selected
 * line's stage, reading the stages and the stage number from ActivityMgr again. Pressing a line
 * changes selectedLine and refreshes; a claim pays into LogicInfo and CardMgr, reports to the
 * server, advances the line and refreshes. Entry i of the line vectors belongs to line i + 1,
 * which is also the type1 that ActivityMgr is asked for.
 */
#include "screens/reward/ActivityUI.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Create.h"
#include "fort/card/CardMgr.h"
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
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr int kRight = lumen::MapFont2::kAlignRight;

// The right-hand area and its three boxes: conditions, rewards, next rewards.
constexpr float kAreaX = 240;
constexpr float kAreaY = 15;
constexpr float kBoxX = kAreaX + (712 - 570) / 2;
constexpr float kConditionBoxY = 380;
constexpr float kRewardBoxY = 232;
constexpr float kNextBoxY = 40;
constexpr float kRewardSlotY = 250;
constexpr float kNextSlotY = 57;
constexpr float kSlotX = kBoxX + 30;
constexpr float kSlotStep = 105;
// The line buttons down the left: 75 apart, closer when more lines must fit.
constexpr float kLineX = 20;
constexpr float kLineTop = 482;
constexpr float kLineBottom = 20;
constexpr float kLineStep = 75;

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kCyan(0, 255, 255);
constexpr const char* kAwardSound = "getaward.mp3";

fort::ActivityMgr& activities() {
    return fort::ActivityMgr::getSingleton();
}

// Gives the caller its own vector. Keep it in a named variable while using a pointer from stageAt,
// since that pointer leads into it.
std::vector<fort::ActivityInfo> lineOf(int type0, int type1) {
    std::vector<fort::ActivityInfo> stages;
    activities().getActivityInfo(type0, type1, stages);
    return stages;
}

int valueOf(const std::string& key) {
    return activities().getTypeVal(key);
}

void setText(UIImgBMFont* label, const std::string& shown, engine::Color3B colour) {
    if (label) {
        label->setString(shown);
        label->setColor(colour);
    }
}

// Soul and the stored experience grow by what is paid, never past the
// largest count.
int addUpTo(int value, int amount) {
    // The sum is made in 64 bits so that it cannot overflow before it is capped: 2147483000 plus
    // 1000 gives 2147483647. A negative amount adds nothing.
    const std::int64_t sum = static_cast<std::int64_t>(value) + std::max(amount, 0);
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

float lineStep(std::size_t lines) {
    // One line would make the division below divide by zero, and with none the unsigned count
    // minus 1 would wrap round.
    if (lines < 2) {
        return kLineStep;
    }
    // The first and last buttons are 462 apart at most. Seven lines could take 77 each and keep
    // the usual 75; eight lines close up to 66.
    return std::min(kLineStep, (kLineTop - kLineBottom) / static_cast<float>(lines - 1));
}

}  // namespace

ActivityUI* ActivityUI::create() {
    return engine::createInitialized<ActivityUI>();
}

bool ActivityUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    // The selection is set before anything is built, because addLines reads the group for its
    // names and refresh reads both values.
    selectedType0 = 1;
    selectedLine = 1;
    addFrame();
    addSlots(rewardSlots, kRewardSlotY);
    addSlots(nextRewardSlots, kNextSlotY);
    addLines();
    addTexts();
    setPosition(centredOrigin(kPanelWidth, kPanelHeight));
    // Must follow the add methods: it hides the slots and replaces the placeholder texts they were
    // made with.
    refresh();
    setMe_ModalForm();
    return true;
}

void ActivityUI::addFrame() {
    panel(*this, "ui_main_back_big", static_cast<int>(kPanelWidth), engine::Rect(34, 0, 1, 640), 0, 0);
    panel(*this, "ui_hero_back3", 940, engine::Rect(2, 0, 1, 63), 10, kPanelHeight - 73);
    closeButton = addButton(frameOf("ui_btn_close"), this, &ActivityUI::menuCloseCallback, 2);
    if (closeButton) {
        // The button's own size is taken off the panel's width and height, which leaves a margin
        // of 10 at the right and top edges.
        const engine::Size size = closeButton->contentSize();
        closeButton->setPosition(kPanelWidth - size.width - 10, kPanelHeight - size.height - 10);
    }
    panel(*this, "ui_activity_img_back1", 712, engine::Rect(10, 0, 31, 523), kAreaX, kAreaY);
    for (const float y : {kConditionBoxY, kRewardBoxY, kNextBoxY}) {
        panel(*this, "ui_activity_img_back2", 570, engine::Rect(10, 0, 23, 119), kBoxX, y, 1);
    }
    groupTabLit = image(*this, "ui_activity_btn_czlb_l", 20, kPanelHeight - 74, 1);
}

void ActivityUI::addSlots(std::array<Slot, kSlots>& slots, float y) {
    for (int i = 0; i < kSlots; ++i) {
        // kBoxX comes to 311 and kSlotX to 341, so the five slots start at 341, 446, 551, 656 and
        // 761, inside a box that ends at 881.
        const float x = kSlotX + kSlotStep * static_cast<float>(i);
        Slot& slot = slots[static_cast<std::size_t>(i)];
        slot.block = image(*this, "ui_main_levelup_block", x, y, 2);
        // The gold icon and the "10" below are placeholders; fillSlots puts in the real icon and
        // amount before it shows the slot.
        slot.icon = image(*this, "ui_main_bigicon_money", x + 8, y + 8, 3);
        slot.amount = text(*this, "10", 20, 80, kRight, x - 2, y + 4, 4);
    }
}

void ActivityUI::addLines() {
    const std::size_t lines = activities().m_stageCounts.size();
    const float step = lineStep(lines);
    for (std::size_t j = 0; j < lines; ++j) {
        const float y = kLineTop - step * static_cast<float>(j);
        // This picture lies under the line's button at the same place and comes into view when
        // showLines hides the button of the selected line.
        lineCurImages.push_back(image(*this, "ui_activity_btn_cur", kLineX, y, 1));
        UIButton* const button = at(addButton(frameOf("ui_activity_btn_back"), this, &ActivityUI::pressBtn, 2),
                                    kLineX, y);
        // Stored even when null, like the pictures and texts of the line, so that the four vectors
        // stay the same length and one index fits them all.
        lineButtons.push_back(button);
        const int type1 = static_cast<int>(j) + 1;
        const std::string name =
            activity_board::lineLabel(lineOf(selectedType0, type1), activities().getStage(selectedType0, type1));
        lineNameTexts.push_back(plainText(*this, name, 24, 300, kLeft, kLineX + 12, y + 14, 3));
        linePercentTexts.push_back(text(*this, "", 20, 50, kCentre, kLineX + 165, y + 16, 3));
    }
}

void ActivityUI::addTexts() {
    text(*this, "规则", 24, 300, kLeft, kBoxX + 10, kConditionBoxY + 122, 3);
    text(*this, "奖励", 24, 300, kLeft, kBoxX + 10, kRewardBoxY + 122, 3);
    text(*this, "下级奖励", 24, 300, kLeft, kBoxX + 10, kNextBoxY + 122, 3);
    titleText = text(*this, "", 26, 300, kLeft, kAreaX + 20, kAreaY + 528, 3);
    // This picture and the claim button share one place. The button is on the higher layer, so it
    // covers the picture while a claim is on offer, and hiding it uncovers the picture again.
    image(*this, "ui_activity_btn_wwc", kBoxX + 400, kConditionBoxY + 30, 2);
    claimButton = at(addButton(frameOf("ui_main_levelup_get"), this, &ActivityUI::getAward, 3), kBoxX + 400,
                     kConditionBoxY + 30);
    for (std::size_t i = 0; i < 2; ++i) {
        // The two conditions stand at heights 450 and 410, with the progress on the same row as
        // its condition.
        const float y = kConditionBoxY + 70 - 40 * static_cast<float>(i);
        conditionTexts[i] = text(*this, "", 22, 300, kLeft, kBoxX + 20, y, 3);
        progressTexts[i] = text(*this, "", 22, 300, kLeft, kBoxX + 250, y, 3);
    }
}

// Has to run before a stage is drawn. fillSlots turns on just the slots it fills, so without this
// a stage with two rewards would still show the third slot of the stage before it. The title is
// left alone, because showStage sets or empties it on both of its paths.
void ActivityUI::clear() {
    hideSlots(rewardSlots);
    hideSlots(nextRewardSlots);
    for (std::size_t i = 0; i < 2; ++i) {
        setText(conditionTexts[i], "", kCyan);
        setText(progressTexts[i], "", kGreen);
    }
    setShown(claimButton, false);
}

void ActivityUI::hideSlots(std::array<Slot, kSlots>& slots) {
    for (Slot& slot : slots) {
        setShown(slot.block, false);
        setShown(slot.icon, false);
        setShown(slot.amount, false);
    }
}

void ActivityUI::refresh() {
    clear();
    showLines();
    showStage();
}

void ActivityUI::showLines() {
    for (std::size_t i = 0; i < lineButtons.size(); ++i) {
        const int type1 = static_cast<int>(i) + 1;
        // The selected line's button is hidden, which both marks the line and keeps it from being
        // pressed again.
        setShown(lineButtons[i], type1 != selectedLine);
        const int stage = activities().getStage(selectedType0, type1);
        setText(linePercentTexts[i], activity_board::percentText(getProgress(selectedType0, type1, stage)), kGreen);
        if (lineNameTexts[i]) {
            // The name is set again on each refresh because a claim can move the line to a stage
            // with another name. It is escaped so that characters the font would read as markup
            // appear as they are.
            lineNameTexts[i]->setString(lumen::MapFont2::escapeMarkup(
                activity_board::lineLabel(lineOf(selectedType0, type1), stage)));
        }
    }
}

void ActivityUI::showStage() {
    const std::vector<fort::ActivityInfo> stages = lineOf(selectedType0, selectedLine);
    const int n = activities().getStage(selectedType0, selectedLine);
    const fort::ActivityInfo* const stage = activity_board::stageAt(stages, n);
    // Reached when the line has no stages or its stage number is past the last one. The slots,
    // conditions and claim button are already blank from clear, so the title is what remains to be
    // emptied.
    if (!stage) {
        setText(titleText, "", engine::Color3B(255, 255, 255));
        return;
    }
    if (titleText) {
        titleText->setString(lumen::MapFont2::escapeMarkup(stage->name1));
    }
    // The pairs refer to the key strings inside the stages vector instead of copying them, so that
    // vector has to live until the loop is done.
    const std::pair<const std::string&, int> conditions[] = {{stage->valtype0, stage->val0},
                                                             {stage->valtype1, stage->val1}};
    for (std::size_t i = 0; i < 2; ++i) {
        setText(conditionTexts[i], activity_board::conditionText(conditions[i].first, conditions[i].second), kCyan);
        setText(progressTexts[i], activity_board::progressText(valueOf(conditions[i].first), conditions[i].second),
                kGreen);
    }
    // Uses the same test as getAward, so the button appears under the condition that a press will
    // check again.
    setShown(claimButton, activity_board::stageMet(*stage, valueOf));
    fillSlots(rewardSlots, n);
    // On the last stage n + 1 does not exist. fillSlots then returns early and the next rewards
    // stay hidden: a line of 5 stages at stage 5 asks for stage 6 and gets null.
    fillSlots(nextRewardSlots, n + 1);
}

void ActivityUI::fillSlots(std::array<Slot, kSlots>& slots, int n) {
    const std::vector<fort::ActivityInfo> stages = lineOf(selectedType0, selectedLine);
    const fort::ActivityInfo* const stage = activity_board::stageAt(stages, n);
    if (!stage) {
        return;
    }
    const std::vector<activity_board::Reward> rewards = activity_board::rewardsOf(*stage);
    // Rewards fill the slots from the left without gaps; slots beyond the last reward keep the
    // hidden state that clear gave them.
    for (std::size_t i = 0; i < rewards.size() && i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.icon) {
            slot.icon->reload(frameOf(rewards[i].icon));
        }
        if (slot.amount) {
            slot.amount->setString(lumen::formatText("%d", rewards[i].amount));
        }
        setShown(slot.block, true);
        setShown(slot.icon, true);
        setShown(slot.amount, true);
    }
}

int ActivityUI::getProgress(int type0, int type1, int stage) const {
    // Passes the live lookup, so the percentage reflects the player's values at the moment of the
    // call.
    return activity_board::progressOf(lineOf(type0, type1), stage, valueOf);
}

void ActivityUI::pressBtn(engine::Ref* sender) {
    const auto found = std::find(lineButtons.begin(), lineButtons.end(), sender);
    // The null test matters because lineButtons may hold null entries, and a null sender would
    // match one of them.
    if (!sender || found == lineButtons.end()) {
        return;
    }
    selectedLine = static_cast<int>(found - lineButtons.begin()) + 1;
    refresh();
}

void ActivityUI::getAward(engine::Ref*) {
    // This is a local copy of the line, so the stage pointer still leads to the claimed stage's
    // amounts while the balances change.
    const std::vector<fort::ActivityInfo> stages = lineOf(selectedType0, selectedLine);
    // Read once before the line advances, so the request below names the stage that was paid and
    // not the one after it.
    const int n = activities().getStage(selectedType0, selectedLine);
    const fort::ActivityInfo* const stage = activity_board::stageAt(stages, n);
    // The board does not follow the game while open: what it offered is
    // tested again before it is paid.
    if (!stage || !activity_board::stageMet(*stage, valueOf)) {
        refresh();
        return;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // The first number is the currency code for chgMoney: 1 for gold, 2 for oil and 0 for gems.
    // Soul and experience are kept by CardMgr and are added separately below.
    const std::pair<int, int> money[] = {{1, stage->gold}, {2, stage->oil}, {0, stage->gems}};
    for (const auto& [code, amount] : money) {
        if (amount > 0) {
            state.chgMoney(code, amount);
        }
    }
    fort::CardMgr& cards = fort::CardMgr::getSingleton();
    cards.m_hun = addUpTo(cards.m_hun, stage->hun);
    cards.m_totalexp = addUpTo(cards.m_totalexp, stage->exp);
    // Sent once, after the last balance has changed, so that listeners do not read a half-paid
    // state.
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
    fort::HttpClient::getSingleton().requestActivityAward(selectedType0, selectedLine, n);
    // Must come before the refresh, which would otherwise draw the claimed stage again with its
    // button still on offer.
    activities().advanceStage(selectedType0, selectedLine);
    refresh();
    fort::SoundMgr::getSingleton().playEffect(kAwardSound);
    // Counted after the line has advanced, so that the badge takes the new stage into account.
    recountHudBadge();
}

void ActivityUI::menuCloseCallback(engine::Ref*) {
    close();
    // The window may already be gone here. recountHudBadge is static and finds the HUD through
    // host(), so it needs no member of this object; keep it that way.
    recountHudBadge();
}

void ActivityUI::close() {
    if (GameWorld* const world = host()) {
        world->hideActivityUI();
    }
}

void ActivityUI::recountHudBadge() {
    GameWorld* const world = host();
    if (world && world->mainUI) {
        world->mainUI->countActivityNums();
    }
}
