// The clan window's tabs and state layouts, its information sheet and the
// own-clan bar under the clan ranking.

#include "engine/base/Log.h"
#include "fort/clan/ClanMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/ViewAllianceMember.h"
#include "screens/clan/ViewAllianceRanking.h"
#include "screens/clan/ViewFlag.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using alliance_rules::Layout;
using alliance_rules::Tab;
using clan_screens::apply;

fort::ClanMgr& clans() {
    return fort::ClanMgr::getSingleton();
}

}  // namespace

// Asks the clan state and not the window's own state word, which is kOtherClan while another clan
// is viewed, whether or not the player has one.
bool AllianceUI::hasClan() const {
    return clans().m_myClanId != 0;
}

// Compares the leader alone and does not look at the clan id, so the answer means something only
// together with hasClan.
bool AllianceUI::leads() const {
    return clans().m_myClan.clanleader == fort::LogicInfo::getSingleton().m_myInfo.uid;
}

// Carries a layout out on the real widgets. Entries at keep change nothing, so switching tabs
// builds on what was visible before.
void AllianceUI::applyLayout(const Layout& layout) {
    using namespace alliance_rules;
    apply(tabCreate, layout[kTabCreate]);
    apply(tabCreateLit, layout[kTabCreateLit]);
    apply(tabEdit, layout[kTabEdit]);
    apply(tabEditLit, layout[kTabEditLit]);
    apply(tabInfo, layout[kTabInfo]);
    apply(tabInfoLit, layout[kTabInfoLit]);
    apply(tabList, layout[kTabList]);
    apply(tabListLit, layout[kTabListLit]);
    // 0 means "leave it where it is". The height is read back from the button, so just the x
    // changes.
    if (tabList && layout.tabListX > 0) {
        tabList->setPosition(layout.tabListX, tabList->position().y);
    }
    apply(sidePanel, layout[kSidePanel]);
    apply(editPanel, layout[kEditPanel]);
    apply(infoPanel, layout[kInfoPanel]);
    apply(rankPanel, layout[kRankPanel]);
    for (UIButton* const selector : {nameButton, typeLeft, typeRight, cupLeft, cupRight}) {
        apply(selector, layout[kSelectors]);
    }
    apply(createButton, layout[kCreateButton]);
    apply(saveButton, layout[kSaveButton]);
    apply(leaveButton, layout[kLeaveButton]);
    apply(editButton, layout[kEditButton]);
    apply(joinButton, layout[kJoinButton]);
    // The lists the host does not hold (yet) are left out.
    if (GameWorld* const world = clan_screens::host()) {
        apply(world->viewFlag.get(), layout[kFlagList]);
        apply(world->viewAllianceMember.get(), layout[kMemberList]);
        apply(world->viewAllianceRanking.get(), layout[kRankingList]);
        // The member list is reloaded each time a layout shows it, but not on keep. Whoever
        // changes m_members for a tab therefore has to do so before applying the layout.
        if (layout[kMemberList] == alliance_rules::Show::kShow && world->viewAllianceMember) {
            world->viewAllianceMember->refresh();
        }
    }
}

void AllianceUI::showCJ(engine::Ref*) {
    applyLayout(alliance_rules::tabLayout(Tab::kCreate, hasClan(), leads()));
    clantype = 0;
    mintrophies = 0;
}

void AllianceUI::showBJ(engine::Ref*) {
    applyLayout(alliance_rules::tabLayout(Tab::kEdit, hasClan(), leads()));
    const fort::Clan& own = clans().m_myClan;
    // Overwrites the name held so far, so a name that is to be seen on the edit tab has to be set
    // after this call.
    setName(own.clanname);
    showJoinType(typeText, own.clantype);
    clan_screens::setText(cupText, lumen::formatText("%d", own.mintrophies));
    if (GameWorld* const world = clan_screens::host(); world && world->viewFlag) {
        // The choice is set before refresh so that the reload already finds it.
        world->viewFlag->selected = own.clanflag;
        world->viewFlag->refresh();
    }
}

void AllianceUI::showBHXX(engine::Ref*) {
    fort::ClanMgr& clanState = clans();
    // pressJiaRu comes here with the state still kOtherClan, having sent its own request, so this
    // test keeps a second one from going out. A leader of 0 skips the request too.
    if (state != kOtherClan && clanState.m_myClan.clanleader != 0) {
        // Cleared before the layout below reloads the member list, which would otherwise show the
        // old rows until the answer comes.
        clanState.m_members.clear();
        fort::HttpClient::getSingleton().requestAllianceData(clanState.m_myClanId);
    }
    applyLayout(alliance_rules::tabLayout(Tab::kInfo, hasClan(), leads()));
    initBHXX();
}

void AllianceUI::showBHLB(engine::Ref*) {
    // Without a clan the ranking is emptied and asked for anew, and notification 24 brings the
    // rows in. With a clan no request is sent and the list already held stays.
    if (!hasClan()) {
        clans().m_clanList.clear();
        fort::HttpClient::getSingleton().getAllianceRanking();
        state = kNoClan;
    } else {
        // Worked out again from the clan data, which also ends the viewing of another clan.
        state = leads() ? kLeader : kMember;
    }
    applyLayout(alliance_rules::tabLayout(Tab::kList, hasClan(), leads()));
}

void AllianceUI::init_refresh() {
    // hasClan and leads speak of the player even when the sheet shows another clan; the join
    // button depends on that.
    applyLayout(alliance_rules::stateLayout(state, hasClan(), leads()));
    switch (state) {
        case kNoClan:
            clantype = 0;
            mintrophies = 0;
            break;
        case kMember:
        case kLeader:
            initBHXX();
            break;
        case kOtherClan:
            // Another clan's data is kept apart from the own clan's, so looking at one does not
            // disturb m_myClan.
            fillInfo(clans().m_viewedClan);
            break;
        default:
            engine::logWarning("the clan window has no layout for state %d", state);
            break;
    }
}

void AllianceUI::initBHXX() {
    fillInfo(clans().m_myClan);
}

// Serves the own and the viewed clan alike, so both sheets follow the same rules for odd values.
void AllianceUI::fillInfo(const fort::Clan& clan) {
    clan_screens::setText(infoName, clan_screens::written(clan.clanname));
    // The emblem is the server's number: one the picker does not offer
    // leaves the picture as it was.
    if (infoFlag && clan.clanflag >= 0 && clan.clanflag < alliance_rules::kEmblems) {
        // Flag 0 is picture 1 and flag 29 picture 30. If the frame is not found, the old emblem
        // stays as well.
        if (engine::SpriteFrame* const emblem = clan_screens::frameOf(lumen::formatText("ui_alliance_icon_%d",
                                                                                        clan.clanflag + 1))) {
            infoFlag->reload(emblem);
        }
    }
    clan_screens::setText(infoMembers, lumen::formatText("%d/%d", clan.curnums, clan.maxnums));
    showJoinType(infoType, clan.clantype);
    clan_screens::setText(infoCup, lumen::formatText("%d", clan.mintrophies));
}

void AllianceUI::showJoinType(UIImgBMFont* text, int type) {
    // A type outside the table, say 5, leaves the text of the clan shown before.
    if (const char* const shown = alliance_rules::joinTypeText(type)) {
        clan_screens::setText(text, shown);
    }
}

void AllianceUI::refreshRanking() {
    GameWorld* const world = clan_screens::host();
    if (world && world->viewAllianceRanking) {
        world->viewAllianceRanking->refresh();
    }
    // The clan id decides, not what m_myClan holds. The bar and the cup are hidden without a clan,
    // while the three texts stay in place and are overwritten with a blank.
    const bool inClan = hasClan();
    clan_screens::setShown(ownBar, inClan);
    clan_screens::setShown(ownCupIcon, inClan);
    const fort::Clan& own = clans().m_myClan;
    clan_screens::setText(ownName, inClan ? clan_screens::written(own.clanname) : " ");
    clan_screens::setText(ownCups, inClan ? lumen::formatText("%d", own.cup) : " ");
    clan_screens::setText(ownMembers, inClan ? lumen::formatText("%d/%d", own.curnums, own.maxnums) : " ");
}

void AllianceUI::setName(const std::string& name) {
    // The raw name is kept because foundingCheck counts its bytes and createClan sends it; the
    // escaped form is for the screen alone.
    m_name = name;
    clan_screens::setText(nameText, clan_screens::written(name));
}
