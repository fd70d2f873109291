// The clan window: its widgets, its life and its slides. The tabs and layouts
// are in AllianceUITabs.cpp, the buttons and notifications in
// AllianceUIActions.cpp.

#include "screens/clan/AllianceUI.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ClanScreens.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::atlasText;
using clan_screens::frameOf;
using clan_screens::kCentre;
using clan_screens::kLeft;
using clan_screens::kRight;
using clan_screens::stretched;

// A tab's lit picture stands six units below its button: 640 - 68 = 572 against 640 - 74 = 566.
constexpr float kTabY = AllianceUI::kPanelHeight - 68;
constexpr float kLitY = AllianceUI::kPanelHeight - 74;
constexpr int kValueWidth = 248;

}  // namespace

AllianceUI* AllianceUI::create() {
    return engine::createInitialized<AllianceUI>();
}

// Pairs with addListener in init: the manager was handed the bare pointer, so it has to be taken
// out before the object is gone.
AllianceUI::~AllianceUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

// Null without a host, for a null form in the slot, and for a form of another class, which the
// cast turns into null.
AllianceUI* AllianceUI::getOpen() {
    // The host's form of that slot is a clan window unless a test made another.
    GameWorld* const world = clan_screens::host();
    return world ? dynamic_cast<AllianceUI*>(world->form(FormId::AllianceUI)) : nullptr;
}

bool AllianceUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    // The widgets have to exist before init_refresh below, which shows, hides and fills them.
    addLayout();
    setPosition(clan_screens::centredOrigin(kPanelWidth, kPanelHeight));
    const fort::ClanMgr& clans = fort::ClanMgr::getSingleton();
    // The state is worked out from the clan data, so a new window starts on the player's own
    // situation even if the last one was showing another clan. With a clan whose leader is 42 and
    // uid 42 it is kLeader.
    state = alliance_rules::stateFor(clans.m_myClanId, clans.m_myClan.clanleader,
                                     fort::LogicInfo::getSingleton().m_myInfo.uid);
    clantype = 0;
    mintrophies = 0;
    clanflag = 0;
    // Comes after the state and the widgets are set, since it picks the layout by the one and
    // applies it to the other.
    init_refresh();
    setMe_ModalForm();
    return true;
}

void AllianceUI::addLayout() {
    stretched(*this, nullptr, "ui_main_back_big", 960, 0, 0);
    stretched(*this, nullptr, "ui_main_back_big2", 930, 15, 520);
    sidePanel = stretched(*this, nullptr, "ui_alliance_img_back", 288, 20, 20);
    if (sidePanel) {
        // Anchored at its lower left corner, so the stretch makes the panel grow upward while its
        // foot stays at 20, 20.
        sidePanel->setAnchorPoint(engine::Vec2(0, 0));
        sidePanel->setScaleY(1.025f);
    }
    // The sheets are made before the functions below, which hang texts and pictures on them.
    // Hiding a sheet takes those along, but the buttons are children of the window itself and need
    // entries of their own in the layouts.
    editPanel = clan_screens::addSheet(*this);
    infoPanel = clan_screens::addSheet(*this);
    rankPanel = clan_screens::addSheet(*this);
    addTabs();
    addEditPanel();
    addInfoPanel();
    addRankPanel();
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &AllianceUI::menuCloseCallback, 0), 890, 575);
}

// Two pairs share a place: create and information at 20, edit and clan list at 225. The layouts
// decide which one is seen, and applyLayout moves the list button to 430 when the edit tab needs
// 225.
void AllianceUI::addTabs() {
    tabCreate = at(addButton(frameOf("ui_alliance_btn_cj"), this, &AllianceUI::showCJ, 0), alliance_rules::kFirstTabX,
                   kTabY);
    tabCreateLit = at(addImage(frameOf("ui_alliance_btn_cj_l"), 0), alliance_rules::kFirstTabX, kLitY);
    tabEdit = at(addButton(frameOf("ui_alliance_btn_bj"), this, &AllianceUI::showBJ, 0), alliance_rules::kSecondTabX,
                 kTabY);
    tabEditLit = at(addImage(frameOf("ui_alliance_btn_bj_l"), 0), alliance_rules::kSecondTabX, kLitY);
    tabList = at(addButton(frameOf("ui_alliance_btn_bhlb"), this, &AllianceUI::showBHLB, 0),
                 alliance_rules::kSecondTabX, kTabY);
    tabListLit = at(addImage(frameOf("ui_alliance_btn_bhlb_l"), 0), alliance_rules::kSecondTabX, kLitY);
    tabInfo = at(addButton(frameOf("ui_alliance_btn_bhxx"), this, &AllianceUI::showBHXX, 0), alliance_rules::kFirstTabX,
                 kTabY);
    tabInfoLit = at(addImage(frameOf("ui_alliance_btn_bhxx_l"), 0), alliance_rules::kFirstTabX, kLitY);
    // Just a starting point: each state layout names all eight tab widgets, and init applies one
    // right after this.
    clan_screens::setShown(tabCreate, false);
    clan_screens::setShown(tabEdit, false);
    clan_screens::setShown(tabEditLit, false);
    clan_screens::setShown(tabListLit, false);
    clan_screens::setShown(tabInfoLit, false);
}

void AllianceUI::addEditPanel() {
    // Three rows on the side panel, each a caption over its value: the name,
    // the join type and the minimum trophies, the two selectors between arrows.
    const float rows[3] = {440, 340, 240};
    const char* const captions[3] = {"帮会名称", "加入方式", "加入限制"};
    // The bar stands at the row's height, the caption 55 above it and the value text, added below,
    // 10 above it: for the first row 440, 495 and 450.
    for (int row = 0; row < 3; ++row) {
        stretched(*this, editPanel, "ui_alliance_img_back2", kValueWidth, 30, rows[row]);
        atlasText(*this, editPanel, captions[row], 24, 300, kLeft, 40, rows[row] + 55);
    }
    // The starting texts have to agree with the starting values, the placeholder in m_name and 0
    // in both selectors, because init sets the numbers without writing the texts. While m_name is
    // the placeholder, pressCJ refuses with kNoName.
    nameText = atlasText(*this, editPanel, alliance_rules::kNamePlaceholder, 24, kValueWidth, kCentre, 30, 450);
    typeText = atlasText(*this, editPanel, "无需批准", 24, kValueWidth, kCentre, 30, 350);
    cupText = atlasText(*this, editPanel, "0", 24, kValueWidth, kCentre, 30, 250);
    if (UIImage* const cup = at(addImage(editPanel, frameOf("ui_cup"), 0), 196, 244)) {
        cup->setScale(0.6f);
    }
    // The plus and the four arrows belong to the window, not to editPanel, so hiding the sheet
    // would leave them standing; the layouts handle them as kSelectors.
    nameButton = at(addButton(frameOf("ui_btn_get"), this, &AllianceUI::chgName, 0), 266, 442);
    typeLeft = at(addButton(frameOf("ui_alliance_btn_left"), this, &AllianceUI::xztj_left, 0), 30, 340);
    typeRight = at(addButton(frameOf("ui_alliance_btn_right"), this, &AllianceUI::xztj_right, 0), 238, 340);
    cupLeft = at(addButton(frameOf("ui_alliance_btn_left"), this, &AllianceUI::xzsl_left, 0), 30, 240);
    cupRight = at(addButton(frameOf("ui_alliance_btn_right"), this, &AllianceUI::xzsl_right, 0), 238, 240);
    // Create and save stand on the same spot; the create tab shows the one and hides the other,
    // the edit tab the reverse.
    createButton = at(addButton(frameOf("ui_alliance_btn_cjok"), this, &AllianceUI::pressCJ, 0), 54, 110);
    if (createButton) {
        // The price hangs on the button and so comes and goes with it. It is the same constant
        // that foundingCheck compares with the gold.
        atlasText(*this, createButton, lumen::formatText("%d", alliance_rules::kFoundingCost), 18, 300, kLeft, 100,
                  22);
    }
    saveButton = at(addButton(frameOf("ui_alliance_btn_bjok"), this, &AllianceUI::pressBJ, 0), 54, 110);
}

void AllianceUI::addInfoPanel() {
    // The name on top, the emblem, the member count, the two captioned values.
    stretched(*this, infoPanel, "ui_alliance_img_back2", kValueWidth, 30, 240);
    stretched(*this, infoPanel, "ui_alliance_img_back2", kValueWidth, 30, 150);
    // This text and the values below are samples until fillInfo writes a real clan over them.
    infoName = atlasText(*this, infoPanel, "帮会名字", 24, kValueWidth, kCentre, 30, 495);
    // Emblem pictures count from 1 while clanflag counts from 0, so this is the picture of emblem
    // 0.
    infoFlag = at(addImage(infoPanel, frameOf("ui_alliance_icon_1"), 0), 104, 360);
    infoMembers = atlasText(*this, infoPanel, "人员:12/50", 24, kValueWidth, kCentre, 30, 325);
    atlasText(*this, infoPanel, "加入方式", 24, kValueWidth, kLeft, 40, 290);
    atlasText(*this, infoPanel, "加入限制", 24, kValueWidth, kLeft, 40, 200);
    infoType = atlasText(*this, infoPanel, "无需批准", 24, kValueWidth, kCentre, 30, 250);
    infoCup = atlasText(*this, infoPanel, "3000", 24, kValueWidth, kCentre, 30, 160);
    if (UIImage* const cup = at(addImage(infoPanel, frameOf("ui_cup"), 0), 200, 157)) {
        cup->setScale(0.5f);
    }
    leaveButton = at(addButton(frameOf("ui_alliance_btn_tuibang"), this, &AllianceUI::pressTuiBang, 0), 74, 20);
    editButton = at(addButton(frameOf("ui_alliance_btn_bianji"), this, &AllianceUI::pressBianJi, 0), 74, 85);
    joinButton = at(addButton(frameOf("ui_alliance_btn_jiaru"), this, &AllianceUI::pressJiaRu, 0), 74, 20);
    // The member layout shows the leave button but does not name the edit and join buttons, so a
    // window opened by a plain member relies on their being hidden here.
    clan_screens::setShown(leaveButton, false);
    clan_screens::setShown(editButton, false);
    clan_screens::setShown(joinButton, false);
}

void AllianceUI::addRankPanel() {
    // Along the bottom, under the ranking list: the own clan's bar.
    const fort::Clan& own = fort::ClanMgr::getSingleton().m_myClan;
    // Filled whether or not the player has a clan. The sheet is hidden by the first layout, and
    // refreshRanking later writes these texts again or blanks them.
    ownBar = stretched(*this, rankPanel, "ui_alliance_green", 890, 35, 20);
    ownName = atlasText(*this, rankPanel, clan_screens::written(own.clanname), 26, 300, kLeft, 60, 38);
    ownMembers = atlasText(*this, rankPanel, lumen::formatText("%d/%d", own.curnums, own.maxnums), 26, 100, kRight,
                           500, 38);
    ownCupIcon = at(addImage(rankPanel, frameOf("ui_cup"), 0), 690, 20);
    ownCups = atlasText(*this, rankPanel, lumen::formatText("%d", own.cup), 26, 100, kLeft, 760, 38);
}

void AllianceUI::menuCloseCallback(engine::Ref*) {
    close();
}

void AllianceUI::close() {
    // The host holds the window, so closing goes through it; without a host nothing happens. No
    // member is touched after the call, as the window may be gone by then.
    if (GameWorld* const world = clan_screens::host()) {
        world->hideAllianceUI();
    }
}

void AllianceUI::showFX(engine::Vec2 target) {
    // The x stays as it is and the slide starts with the window's origin at the top edge, so the
    // whole window is still above the screen.
    dialog_slide::slideIn(*this, engine::Vec2(position().x, clan_screens::windowSize().height), target);
}

void AllianceUI::closeFX() {
    // The window may be gone before the slide ends (the host closed it).
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -clan_screens::windowSize().height),
                           [window = engine::WeakPtr<AllianceUI>(this)] {
                               if (AllianceUI* const live = window.get()) {
                                   live->close();
                               }
                           });
}
