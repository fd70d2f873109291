// The home HUD's numbers, bars, badges, notices, mails, level-up picture and
// timers.

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/sprites/Sprite.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/task/CheckInRules.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

constexpr float kNoticeSpeed = 50;   // pixels a second
constexpr float kNoticePause = 10;   // seconds between notices
// Mails wait until the tutorial is past this step, so the first step at which showOldMsg opens one
// is 17.
constexpr int kMailAfterStep = 16;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// The inner cast cuts off fractions, so positions worked out from the window start from whole
// pixels: 1023.6 becomes 1023.
float windowWidth() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().width));
}

float windowHeight() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().height));
}

// With roll the label gets the number itself through setNums; without it the finished text is set
// at once. A missing label is skipped, so callers need no checks of their own.
void setNumber(UIImgBMFont* label, int value, bool roll) {
    if (!label) {
        return;
    }
    if (roll) {
        label->setNums(value);
    } else {
        label->setString(lumen::formatText("%d", value));
    }
}

// A share of a whole; a whole of 0 shows an empty bar, or a full one when
// there is something of it (the bar's own clamp never sees a division by 0).
float share(int part, int whole) {
    if (whole <= 0) {
        return part > 0 ? 1.0f : 0.0f;
    }
    // Both sides are converted before dividing; as integers, 250 of 1000 would give 0 instead of
    // 0.25.
    return static_cast<float>(part) / static_cast<float>(whole);
}

void setBar(UIThreeImage2* bar, float fraction) {
    if (bar) {
        // More than the whole can be held, for instance 1200 with a capacity of 1000; the bar is
        // then simply full.
        bar->chgProgress(fraction > 1.0f ? 1.0f : fraction);
    }
}

// A player with uid 42 who has not chosen a name is called "uid_42". fillNumbers then leaves the
// name label as it is.
bool hasDefaultName(const fort::UserInfo& me) {
    return me.uname == lumen::formatText("uid_%d", me.uid);
}

float bandFrameHeight(const engine::Sprite* band) {
    return band ? band->contentSize().height : 0.0f;
}

}  // namespace

// ----- numbers and bars -----------------------------------------------------------------

void MainUI::initInfo() {
    // The first fill sets every number directly; there is no earlier value to roll from.
    fillNumbers(false);
}

void MainUI::refreshInfo() {
    fillNumbers(true);
}

// Writes the whole HUD from the player's state. roll affects the resources and their capacities;
// experience, level, cups and souls are set directly in both cases.
void MainUI::fillNumbers(bool roll) {
    const fort::UserInfo& me = player().m_myInfo;
    if (nameLabel && !hasDefaultName(me)) {
        // A name is the player's own text: a "#" in it is shown, not read as a colour.
        nameLabel->setString(lumen::MapFont2::escapeMarkup(me.uname));
    }
    setNumber(expLabel, me.exp, false);
    setNumber(levelLabel, me.curlevel, false);
    setNumber(cupLabel, me.cup, false);
    setNumber(soulLabel, fort::CardMgr::getSingleton().m_hun, false);
    setNumber(goldLabel, me.gold, roll);
    setNumber(goldCapacityLabel, me.maxGold, roll);
    setNumber(oilLabel, me.oil, roll);
    setNumber(oilCapacityLabel, me.maxOil, roll);
    setNumber(gemLabel, me.gem, roll);
    // The whole is the experience belonging to the current level, so the bar starts over with each
    // level.
    setBar(expBar, share(me.exp, fort::ExperienceLevels::getSingleton().getCurExp(me.curlevel)));
    setBar(goldBar, share(me.gold, me.maxGold));
    setBar(oilBar, share(me.oil, me.maxOil));
    if (workerLabel) {
        // Shows free workers out of all: 5 workers with 2 busy give "3/5".
        workerLabel->setString(lumen::formatText("%d/%d", me.workers - me.busyWorkers, me.workers));
    }
    // The shield text and the shop badge are renewed along with the numbers, so each money change
    // refreshes them too.
    setProtectTimeStr(0);
    countShopNums();
}

// ----- shield -----------------------------------------------------------------------------

std::string MainUI::getProtectTimeStr() {
    // The shield's end against the clock, so the text counts down.
    const int seconds = player().m_myInfo.prottime - fort::LogicInfo::nowSeconds();
    // Keeps the last positive time: once the shield has ended, shieldSeconds is not overwritten
    // with 0 or a negative value, while the text is still made from the real difference.
    if (seconds > 0) {
        shieldSeconds = seconds;
    }
    return main_ui::shieldText(seconds);
}

// The argument is unused; it lets the method serve as a timer callback, and fillNumbers passes 0
// to refresh the text at once.
void MainUI::setProtectTimeStr(float) {
    if (shieldLabel) {
        shieldLabel->setString(getProtectTimeStr());
    }
}

// ----- badges -------------------------------------------------------------------------------

void MainUI::showBadge(UIImage* picture, UIImgFont* number, int count) const {
    // Counts of 0 and below hide both parts. The number keeps its old text while hidden, which
    // does no harm because it is rewritten before it is seen again.
    const bool shown = count >= 1;
    if (picture) {
        picture->setVisible(shown);
    }
    if (number) {
        number->setVisible(shown);
        if (shown) {
            number->setString(lumen::formatText("%d", count));
        }
    }
}

void MainUI::countShopNums() {
    fort::LogicInfo& self = player();
    int count = 0;
    // Adds up what can be built in the shop groups whose hint is still on. Slot k stands for group
    // k + 2, so the slots 0, 1 and 2 ask for groups 2, 3 and 4.
    for (std::size_t k = 0; k < self.m_shopTips.size(); ++k) {
        if (!self.m_shopTips[k]) {
            continue;
        }
        const int buildable = self.showNums(static_cast<int>(k) + 2);
        count += buildable;
        // A group with nothing left to build has its hint switched off and is skipped from then
        // on, until showLevelUp switches all of them on again.
        if (buildable == 0) {
            self.m_shopTips[k] = false;
        }
    }
    showBadge(shopBadge, shopBadgeNumber, count);
}

void MainUI::countAchievementNums() {
    const int claimable = player().countAchievementNums();
    showBadge(taskBadge, taskBadgeNumber, claimable != 0 ? claimable : 0);
    // The activity badge is renewed here as well, so one notification about a claimable
    // achievement brings both up to date.
    countActivityNums();
}

void MainUI::countActivityNums() {
    showBadge(activityBadge, activityBadgeNumber, fort::ActivityMgr::getSingleton().getAwardNums());
}

// ----- notifications --------------------------------------------------------------------------

bool MainUI::onNotify(int id) {
    // Ids without a case are ignored, and true is returned for them just as for the handled ones.
    switch (id) {
        case fort::NotifyId::MoneyChanged:
            pulseOnMoneyChange();
            break;
        case fort::NotifyId::GuideBuildingBuilt:
            guide();
            break;
        case fort::NotifyId::LevelUp:
            showLevelUp();
            break;
        case fort::NotifyId::AchievementClaimable:
            countAchievementNums();
            break;
        default:
            break;
    }
    return true;
}

void MainUI::pulseOnMoneyChange() {
    const fort::UserInfo& me = player().m_myInfo;
    // A negative lastGold means no amount has been seen yet, so the first notification causes no
    // pulse. A running pulse is not doubled: setChgAni would take the icon's shifted position for
    // its home and leave it out of place.
    if (lastGold >= 0 && lastGold != me.gold && !goldPulse && goldIcon) {
        goldPulse = setChgAni(goldIcon);
    }
    // Remembered even when no pulse was started, so the next comparison is with the latest amount.
    lastGold = me.gold;
    if (lastOil >= 0 && lastOil != me.oil && !oilPulse && oilIcon) {
        oilPulse = setChgAni(oilIcon);
    }
    lastOil = me.oil;
    refreshInfo();
    countActivityNums();
}

// Swells the icon three times by a tenth. Scaling alone would make it grow to the right and
// upwards, so it is shifted by half the growth at the same time: an icon 80 wide moves 4 to the
// left. Three rounds of 0.16 seconds take 0.48 in all.
engine::Action* MainUI::setChgAni(engine::Node* node) {
    // For a node that is no UIImage the size counts as 0, so it swells without being shifted.
    const UIImage* const picture = dynamic_cast<const UIImage*>(node);
    const float w = picture ? static_cast<float>(picture->getWidth()) : 0.0f;
    const float h = picture ? static_cast<float>(picture->getHeight()) : 0.0f;
    const engine::Vec2 p = node->position();
    const engine::Vec2 q(p.x - w * 0.1f / 2, p.y - h * 0.1f / 2);
    engine::Action* const swell = engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.1f), engine::ScaleTo::create(0.08f, 1.0f)), 3);
    node->runAction(swell);
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(0.08f, q), engine::MoveTo::create(0.08f, p)), 3));
    // One action is enough for the caller to watch, because the moves take exactly as long as the
    // swelling.
    return swell;
}

// ----- per frame: pulses and notices -----------------------------------------------------------

void MainUI::MutUpdate(float dt) {
    // Letting go of a finished pulse is what allows pulseOnMoneyChange to start the next one.
    if (goldPulse && goldPulse->isDone()) {
        goldPulse.reset();
    }
    if (oilPulse && oilPulse->isDone()) {
        oilPulse.reset();
    }
    // Runs before the timer, so a notice started further down in this frame is first moved in the
    // next.
    stepNotice(dt);
    fort::LogicInfo& self = player();
    // Zero or less means the rotation stands still. If the timer runs out while there are no
    // notices, it stays that way until it is set again from elsewhere.
    if (self.m_noticeTimer > 0) {
        self.m_noticeTimer -= dt;
        if (self.m_noticeTimer <= 0 && !self.m_notices.empty()) {
            // Starts over after the last notice, and also catches an index left too high by a list
            // that has become shorter.
            if (self.m_noticeIndex >= static_cast<int>(self.m_notices.size()) || self.m_noticeIndex < 0) {
                self.m_noticeIndex = 0;
            }
            // setNotice returns how long the text needs plus the pause, so the next notice cannot
            // start while this one is still running.
            self.m_noticeTimer = setNotice(self.m_notices[static_cast<std::size_t>(self.m_noticeIndex)].info);
            ++self.m_noticeIndex;
        }
    }
}

void MainUI::stepNotice(float dt) {
    if (!noticeBand || !noticeLabel) {
        return;
    }
    // The visible strip is the window less 500: 780 in a window 1280 wide. setNotice uses the same
    // figure, and the two have to agree for the text to start and end at the edges.
    const float band = windowWidth() - 500;
    // A negative noticeTime means no notice is running; setNotice starts one by setting it to 0.
    if (noticeTime >= 0) {
        noticeTime += dt;
        const float s = noticeTime * kNoticeSpeed;
        noticeLabel->setPosition(noticeBand->position().x + band / 2 - s, noticeLabel->position().y);
        // The rectangle moves through the text as fast as the text moves left, so the cut-out
        // stays over the band. At the start it lies wholly before the text and shows nothing;
        // after 780 pixels it covers the first 780 of the text.
        noticeLabel->setShowRect(engine::Rect(s - band, 0, band, bandFrameHeight(noticeBand)));
        if (s > noticeDistance) {
            noticeTime = -1;
        }
    }
    // Tested after the step above, so a notice that has just run out disappears in the same frame.
    if (noticeTime < 0) {
        noticeBand->setVisible(false);
        noticeLabel->setVisible(false);
    }
}

// Puts the text at the band's right edge and returns the seconds until the next notice is due. A
// text 220 wide over a band of 780 travels 1000 pixels, which takes 20 seconds; with the pause
// that makes 30.
float MainUI::setNotice(const std::string& text) {
    noticeTime = 0;
    const float band = windowWidth() - 500;
    // Without the band or label a time is still returned, so the caller's timer goes on through
    // the notices: 780 pixels give 25.6 seconds.
    if (!noticeBand || !noticeLabel) {
        noticeDistance = band;
        return noticeDistance / kNoticeSpeed + kNoticePause;
    }
    noticeLabel->setString(text);
    const float width = noticeLabel->getLabel() ? static_cast<float>(noticeLabel->getLabel()->getWidth()) : 0.0f;
    noticeDistance = width + band;
    noticeLabel->setPosition(noticeBand->position().x + band / 2, noticeBand->position().y - 18);
    noticeLabel->setShowRect(engine::Rect(-band, 0, band, bandFrameHeight(noticeBand)));
    noticeBand->setVisible(true);
    noticeLabel->setVisible(true);
    return noticeDistance / kNoticeSpeed + kNoticePause;
}

// ----- level up -----------------------------------------------------------------------------------

void MainUI::showLevelUp() {
    if (levelUpPicture) {
        // Loaded before the size is read, because the centring below depends on the picture's
        // width and height.
        levelUpPicture->reload(lumen::ImgMgr::getSingleton().getFrame("ui_main_level"));
        levelUpPicture->setVisible(true);
        const int w = levelUpPicture->getWidth();
        const int h = levelUpPicture->getHeight();
        const float x = static_cast<float>((static_cast<int>(windowWidth()) - w) / 2);
        const float y = static_cast<float>((static_cast<int>(windowHeight()) - h) / 2);
        levelUpPicture->setPosition(x, y);
        if (engine::Sprite* const inner = levelUpPicture->getSprite()) {
            // A second level-up can come while the picture is still flying; the old actions,
            // including the one that hides it at the end, must not act on the new run.
            inner->stopAllActions();
            // Scaling is to happen around the middle, so the anchor goes there and the position
            // moves by half the size, which leaves the picture where it was.
            inner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            inner->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
            // The first two actions take no time and undo the last run, which ended faded out and
            // at a tenth of the size. The rest lasts 1.4 seconds, and the callback then hides the
            // picture.
            inner->runAction(engine::Sequence::create(
                engine::FadeIn::create(0), engine::ScaleTo::create(0, 1.0f), engine::ScaleTo::create(0.3f, 1.2f),
                engine::ScaleTo::create(0.3f, 1.0f), engine::FadeOut::create(0.8f),
                engine::CallFunc::create([this] { actionCallback(); })));
            // Starts when the swelling is over and ends together with the fade, at 1.4 seconds.
            // From the window's centre the offset leads to a point 10 from the left edge and 30
            // below the top, give or take rounding.
            inner->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.7f),
                engine::MoveBy::create(0.7f, engine::Vec2(-x - static_cast<float>(w) / 2 + 10, y + static_cast<float>(h) / 2 - 30))));
            // The delay keeps this shrinking clear of the first sequence's scaling, which is over
            // after 0.6 seconds; two scalings at once would overwrite each other.
            inner->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.7f), engine::ScaleTo::create(0.7f, 0.1f)));
        }
    }
    fort::LogicInfo& self = player();
    // A new level may allow more buildings, so all three shop hints come back on and are stored.
    // countShopNums then switches off those with nothing to build, in memory but not in the store.
    self.m_shopTips = {true, true, true};
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool("shopTips1", true);
    store.setBool("shopTips2", true);
    store.setBool("shopTips3", true);
    store.flush();
    countShopNums();
    // Every level gained is offered, so two gained at once are paid both;
    // a level already paid is not offered again. The popup, once open,
    // offers them one after another.
    GameWorld* const world = GameWorld::current();
    fort::LevelRewards& rewards = fort::ActivityMgr::getSingleton().m_levelRewards;
    // offer comes last on purpose: it records the level, so it must not be called when there is no
    // world to show the popup in or the tutorial is still running.
    if (world && fort::GuideMgr::getSingleton().isFinished() && rewards.offer(self.m_myInfo.curlevel)) {
        world->showLevelUpUI();
    }
    countActivityNums();
}

// Called at the end of the first sequence in showLevelUp; the picture is kept for the next level.
void MainUI::actionCallback() {
    if (levelUpPicture) {
        levelUpPicture->setVisible(false);
    }
}

// ----- start-up check, mails, small hooks ------------------------------------------------------------

void MainUI::delayInit(float) {
    const fort::LogicInfo& self = player();
    // Only the seven days of the check-in have a bit; any other day opens
    // nothing. The day's bit is set when its gift is taken (CheckUI).
    if (!fort::GuideMgr::getSingleton().isFinished() ||
        !fort::check_in::isOffered(self.m_checkInDays, self.m_checkInInfo)) {
        return;
    }
    GameWorld::onCurrent(&GameWorld::showCheckUI);
}

// Shows one mail per call, taken from the end of the list. While a message box is open the mails
// stay where they are, so none is lost behind another box.
void MainUI::showOldMsg() {
    GameWorld* const world = GameWorld::current();
    fort::LogicInfo& self = player();
    if (!world || world->msgUI_break || self.m_mails.empty() ||
        fort::GuideMgr::getSingleton().step <= kMailAfterStep) {
        return;
    }
    // Copied first, because pop_back destroys the entry the text belongs to.
    const std::string text = self.m_mails.back().msg;
    self.m_mails.pop_back();
    MsgUI_break::show(MsgUI_break::kMail, text, nullptr, -1);
}

void MainUI::openQuickTask(engine::Ref*) {
    // Brings the tasks up to date before the list is opened.
    fort::TaskMgr::getSingleton().refresh();
    showQuickTask(true);
}

void MainUI::hideArrow(engine::Node*, void* data) {
    engine::Node* const node = static_cast<engine::Node*>(data);
    // The node may already have been taken off its parent by the time this runs; then there is
    // nothing to remove.
    if (node && node->parent()) {
        node->removeFromParent();
    }
}

void MainUI::initName(float) {}
