/*
 * Builds the training dialog of the current barrack and keeps it up to date by polling. init()
 * creates the controls once; after that MutUpdate() leads to refreshQueue(), which reads the
 * current building's queue again and rewrites the slots, totals, price and money. The queue
 * buttons change the player's state and leave the redrawing of this dialog to the next update.
 * Closing ends in the world's hideBarrackUI(), either directly from the tutorial or by way of the
 * slide out.
 */
#include "screens/base/BarrackUI.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/UnitIds.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/ScreenKit.h"
#include "screens/base/ViewBarrack.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;
using base_screens::setShown;

constexpr int kPanelWidth = 960;
namespace opening = fort::guide_steps::opening;
namespace campaign = fort::guide_steps::campaign;
namespace raid = fort::guide_steps::raid;

constexpr int kArmyForTutorial = 19;  // housed space past which the tutorial moves on

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

UIImgBMFont* text(UIForm& form, int size, int width, int alignment, int z, float x, float y) {
    return at(form.addImgBMFont("", size, width, alignment, z), x, y);
}

// A label that could not be made is skipped, so the rest of the dialog still fills.
void write(UIImgBMFont* label, const std::string& shown) {
    if (label) {
        label->setString(shown);
    }
}

void write(UIImgFont* label, int number) {
    if (label) {
        label->setString(lumen::formatText("%d", number));
    }
}

}  // namespace

BarrackUI* BarrackUI::create() {
    return engine::createInitialized<BarrackUI>();
}

// The hub was given this pointer in init(), so it has to be taken back before the object is gone.
BarrackUI::~BarrackUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool BarrackUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    UIThreeImage2* const panel =
        at(addThreeImage2(frameOf("ui_main_back_big"), kPanelWidth, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    // The fixed 640 stands in when the panel could not be made, as the title band and the slide's
    // target both need a height.
    const float panelHeight = panel ? static_cast<float>(panel->getHeight()) : 640;
    if (UIImage* const band = addImage(frameOf("ui_main_back_title"), 0)) {
        // With a panel height of 640 and a band of 60, y is 570, which leaves 10 above the band.
        band->setPosition(-7, panelHeight - static_cast<float>(band->getHeight()) - 10);
    }
    at(addButton(frameOf("ui_btn_close"), this, &BarrackUI::menuCloseCallback, 0), 845, 540);
    at(addThreeImage2(frameOf("ui_barrack_back2"), 865, engine::Rect(28, 0, 1, 287), 0), 50, 29);
    at(addThreeImage2(frameOf("ui_barrack_back1"), 930, engine::Rect(40, 0, 1, 293), 0), 14, 190);
    at(addThreeImage2(frameOf("ui_barrack_back3"), 197, engine::Rect(28, 0, 1, 80), 0), 710, 109);
    addMoneyBar();
    addQueueSlots();
    progressBack = at(addImage(frameOf("barrack_proback"), 0), 593, 66);
    progressBar = at(addThreeImage2(frameOf("barrack_proimg"), 91, engine::Rect(4, 0, 1, 16), 0), 593, 66);
    timeLabel = text(*this, 20, 400, lumen::MapFont2::kAlignCenter, 10, 600, 115);
    titleLabel = text(*this, 30, 400, lumen::MapFont2::kAlignCenter, 10, 270, 580);
    tipsLabel = text(*this, 20, 700, lumen::MapFont2::kAlignLeft, 10, 740, 150);
    quickButton = at(addButton(frameOf("barrack_quickbtn"), this, &BarrackUI::quickBuild, 10), 708, 34);
    priceLabel = text(*this, 20, 100, lumen::MapFont2::kAlignCenter, 10, 806, 44);
    write(text(*this, 18, 700, lumen::MapFont2::kAlignLeft, 10, 100, 172), base_screens::viewText("barrack_tips3"));
    write(text(*this, 18, 700, lumen::MapFont2::kAlignLeft, 10, 280, 33), base_screens::viewText("barrack_tips4"));
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    // refreshQueue() below returns before its own money refresh when no building is current, so
    // the amounts are written here as well.
    refreshMoney();
    showFX(base_screens::centredOrigin(kPanelWidth, panelHeight));
    setMe_ModalForm();
    refreshQueue();
    // onNotify() does nothing with its event, so this schedule is what keeps the shown queue
    // current.
    schedule("BarrackUI::MutUpdate", [this](float dt) { MutUpdate(dt); });
    return true;
}

void BarrackUI::addMoneyBar() {
    bars.addTo(*this, 215, 500);
    at(addThreeImage2(frameOf("ui_main_back_cuppro"), 160, engine::Rect(17, 0, 1, 39), 0), 35, 502);
    // The extra parentheses mark a wanted assignment: the icon is stored and then tested.
    if ((moneyIcons[3] = at(addImage(frameOf("ui_cup"), 0), 35, 495))) {
        moneyIcons[3]->setScale(0.7f);
    }
    moneyIcons[0] = at(addImage(frameOf("ui_icon_money"), 0), 390, 489);
    moneyIcons[1] = at(addImage(frameOf("ui_icon_oil"), 0), 655, 490);
    moneyIcons[2] = at(addImage(frameOf("ui_icon_gem"), 0), 875, 490);
    struct Text {
        int width;
        int alignment;
        float x;
    };
    // Entry i belongs to the amount that refreshMoney() writes to label i: gold, oil, gem, cup.
    // The cup comes last although it stands leftmost, at x 100, so a change of order must be made
    // in both places.
    const Text texts[4] = {{200, lumen::MapFont2::kAlignLeft, 240},
                           {200, lumen::MapFont2::kAlignLeft, 500},
                           {150, lumen::MapFont2::kAlignRight, 717},
                           {150, lumen::MapFont2::kAlignLeft, 100}};
    for (std::size_t i = 0; i < moneyLabels.size(); ++i) {
        moneyLabels[i] = at(addImgFont(lumen::kSceneNormalFont, 24, texts[i].width, texts[i].alignment, 1,
                                       UIImgFont::kNoCentring),
                            texts[i].x, 506);
        write(moneyLabels[i], 0);
    }
}

void BarrackUI::addQueueSlots() {
    for (std::size_t i = 0; i < queueIcons.size(); ++i) {
        // The queue runs from right to left: slot 0 is at x 590, slot 1 at 470, slot 2 at 350.
        const float x = 590.0f - 120.0f * static_cast<float>(i);
        queueBacks[i] = at(addImage(frameOf("barrack_queuebtn"), 0), x, 56);
        queueIcons[i] = at(addImage(frameOf("barrack_queuebtn"), 0), x, 56);
        // A button's index is its slot's index; delQueue() finds the entry to reduce by comparing
        // these pointers.
        if ((queueDelButtons[i] = at(addButton(frameOf("barrack_subbtn"), this, &BarrackUI::delQueue, 0), x + 67, 124))) {
            queueDelButtons[i]->autoRepeat = true;
        }
        queueCountLabels[i] = text(*this, 20, 100, lumen::MapFont2::kAlignLeft, 1, x + 3, 126);
    }
}

bool BarrackUI::onNotify(int) {
    return true;
}

// Looked up on each use and not kept, because the current building may be another one, or none, by
// the next update. The result can be null, so callers must check it.
fort::BarrackInfo* BarrackUI::currentQueue() {
    const fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    return building ? building->getBarrackInfo() : nullptr;
}

void BarrackUI::MutUpdate(float) {
    const engine::RefPtr<BarrackUI> keep(this);  // the tutorial may close the dialog
    refreshQueue();
}

// Moves the tutorial on and hides the dialog once enough soldiers are housed. After a true result
// the caller must not go on drawing.
bool BarrackUI::leftForTutorial() {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // The first two trainings end with a full camp, whatever their sub-step.
    const bool first = guide.step == opening::kFirstTraining.text.step;
    const bool second = guide.step == campaign::kSecondTraining.text.step;
    // A count of 19 keeps the dialog open; 20 lets the tutorial go on.
    if ((!first && !second) || player().countSoldierNums() <= kArmyForTutorial) {
        return false;
    }
    guide.refresh(first ? opening::kArmyText : campaign::kSecondStage.text);
    // Without a world there is nothing to hide, yet the result stays true, since the tutorial has
    // already been moved on.
    if (GameWorld* const world = base_screens::host()) {
        world->hideBarrackUI();
    }
    return true;
}

void BarrackUI::refreshQueue() {
    // The tutorial check comes first: it may hide the dialog, and the rest would then fill one
    // that is on its way out.
    if (leftForTutorial() || !fort::PlayerScene::getSingleton().curBuilding) {
        return;
    }
    showQueue(currentQueue());
    refreshMoney();
}

void BarrackUI::showQueue(const fort::BarrackInfo* queue) {
    // A missing queue is shown as an empty one, so the same path below hides the slots, the bar
    // and the price.
    const fort::BarrackInfo empty;
    const fort::BarrackInfo& shown = queue ? *queue : empty;
    const barrack_rules::QueueView view = barrack_rules::summarise(shown);
    // Hiding everything first keeps a slot from lingering after its entry has gone: when three
    // kinds shrink to two, slot 2 stays hidden.
    for (std::size_t i = 0; i < queueIcons.size(); ++i) {
        setShown(queueIcons[i], false);
        setShown(queueBacks[i], false);
        setShown(queueDelButtons[i], false);
        setShown(queueCountLabels[i], false);
    }
    for (std::size_t i = 0; i < queueIcons.size() && i < shown.entries.size(); ++i) {
        const fort::BarrackSoldierInfo& entry = shown.entries[i];
        if (UIImage* const icon = queueIcons[i]) {
            // The picture is set again on each pass, because a slot may hold another kind of
            // soldier than on the last one.
            icon->reload(frameOf(lumen::formatText("player2_%d", fort::unit_id::pictureNumber(entry.soldierId))));
            icon->setVisible(true);
        }
        setShown(queueBacks[i], true);
        setShown(queueDelButtons[i], true);
        if (UIImgBMFont* const count = queueCountLabels[i]) {
            count->setString(lumen::formatText("%dx", entry.count));
            count->setVisible(true);
        }
    }
    const bool training = !shown.entries.empty();
    write(timeLabel, training ? barrack_rules::trainingTime(view.totalSeconds) : "");
    write(priceLabel, training ? lumen::formatText("%d", player().countFastBarrackGem(shown.index)) : "");
    setShown(progressBack, training);
    setShown(progressBar, training);
    setShown(quickButton, training);
    setShown(priceLabel, training);
    if (progressBar && training) {
        progressBar->chgProgress(view.progress);
    }
    const lumen::ViewStringMgr& texts = lumen::ViewStringMgr::getSingleton();
    write(titleLabel, texts.format("barrack_title", view.queuedSpace, shown.capacity));
    write(tipsLabel, texts.format("barrack_tips", player().m_housingUsed, player().m_housingCapacity));
    // The soldier in training must find room in the troop housings.
    if (quickButton && training) {
        // With a capacity of 40 and a count of 38, a first soldier of space 2 leaves the button
        // usable and one of space 5 does not, as 43 is over 40.
        quickButton->setEnabled(player().countSoldierNums() + view.firstSpace <= player().m_housingCapacity);
    }
}

void BarrackUI::refreshMoney() {
    const fort::UserInfo& me = player().m_myInfo;
    write(moneyLabels[0], me.gold);
    write(moneyLabels[1], me.oil);
    write(moneyLabels[2], me.gem);
    write(moneyLabels[3], me.cup);
    bars.refresh(me);
}

void BarrackUI::delQueue(engine::Ref* sender) {
    fort::BarrackInfo* const queue = currentQueue();
    if (!queue) {
        return;
    }
    // Both bounds are needed: the queue may have shrunk since the buttons were shown, or hold more
    // kinds than there are slots.
    for (std::size_t k = 0; k < queueDelButtons.size() && k < queue->entries.size(); ++k) {
        if (queueDelButtons[k] == sender) {
            // Names the kind of soldier, not the slot. The loop ends right after, so it does not
            // read on through entries that this call may have changed.
            player().delSoldier2Barrack(queue->index, queue->entries[k].soldierId);
            break;
        }
    }
    // The other barrack view is refreshed here; this dialog catches up at its next MutUpdate().
    if (GameWorld* const world = base_screens::host(); world && world->viewBarrack) {
        world->viewBarrack->refresh();
    }
}

void BarrackUI::quickBuild(engine::Ref*) {
    // A press that does not pass ends here, before the gems or the tutorial are touched.
    if (!m_press.pass()) {
        return;
    }
    const engine::RefPtr<BarrackUI> keep(this);  // the tutorial may close the dialog
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    const fort::BarrackInfo* const queue = currentQueue();
    if (!building || !queue) {
        return;
    }
    // The price is counted again at the press, since the shown one dates from the last update.
    // Gems equal to the price are enough.
    if (player().m_myInfo.gem < player().countFastBarrackGem(queue->index)) {
        MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
        return;
    }
    // The queue pointer is not used past this call, which may change what it points to.
    player().fastBarrack(building);
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    GameWorld* const world = base_screens::host();
    // Each pair joins a training's finishing step to the text that follows it. When the tutorial
    // moves on, the dialog is hidden and the refresh of the other view below is skipped. Unlike
    // leftForTutorial(), this does not look at the number of soldiers, and it covers the third
    // training too.
    if (guide.advance({{opening::kFirstTraining.finish, opening::kArmyText},
                       {campaign::kSecondTraining.finish, campaign::kSecondStage.text},
                       {raid::kThirdTraining.finish, raid::kText}})) {
        if (world) {
            world->hideBarrackUI();
        }
        return;
    }
    if (world && world->viewBarrack) {
        world->viewBarrack->refresh();
    }
}

// Starts the closing of this dialog and, when there is one, of the barrack view as well.
void BarrackUI::menuCloseCallback(engine::Ref*) {
    closeFX();
    if (GameWorld* const world = base_screens::host(); world && world->viewBarrack) {
        world->viewBarrack->closeFX();
    }
}

void BarrackUI::showFX(engine::Vec2 target) {
    // The start lies one window height below the screen's origin at the target's own x, so the
    // dialog moves straight up.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, -base_screens::windowSize().height), target);
}

void BarrackUI::closeFX() {
    // close() is handed over as the slide's callback, because hiding the dialog right here would
    // cut the slide off.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -base_screens::windowSize().height), [this] { close(); });
}

void BarrackUI::close() {
    if (GameWorld* const world = base_screens::host()) {
        world->hideBarrackUI();
    }
}

void BarrackUI::guide() {
    // Clearing the pointer makes a second call do nothing; the removed node may already be freed
    // by then.
    if (guideNode) {
        guideNode->removeFromParent();
        guideNode = nullptr;
    }
}
