// The clan window's buttons and selectors, and what it does on the clan
// notifications. Nothing here waits for the server: a change is made at once
// and the server's later messages set the state right.

#include "engine/base/Log.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ClanScreens.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImgBMFont.h"

namespace {

fort::ClanMgr& clans() {
    return fort::ClanMgr::getSingleton();
}

const fort::UserInfo& me() {
    return fort::LogicInfo::getSingleton().m_myInfo;
}

}  // namespace

void AllianceUI::xztj_left(engine::Ref*) {
    clantype = alliance_rules::lowerJoinType(clantype);
    showJoinType(typeText, clantype);
}

void AllianceUI::xztj_right(engine::Ref*) {
    clantype = alliance_rules::raiseJoinType(clantype);
    showJoinType(typeText, clantype);
}

void AllianceUI::xzsl_left(engine::Ref*) {
    mintrophies = alliance_rules::lowerTrophies(mintrophies);
    clan_screens::setText(cupText, lumen::formatText("%d", mintrophies));
}

void AllianceUI::xzsl_right(engine::Ref*) {
    mintrophies = alliance_rules::raiseTrophies(mintrophies);
    clan_screens::setText(cupText, lumen::formatText("%d", mintrophies));
}

void AllianceUI::chgName(engine::Ref*) {
    GameWorld* const world = clan_screens::host();
    if (!world) {
        return;
    }
    // The window goes (with what the create tab chose) and the dialog
    // brings the name back into a new one.
    const int mode = clans().m_myClanId == 0 ? AllianceOtherUI::kFounding : AllianceOtherUI::kRenaming;
    world->hideAllianceUI();
    world->showAllianceOtherUI();
    if (world->allianceOtherUI) {
        world->allianceOtherUI->refresh(mode);
    }
}

void AllianceUI::pressCJ(engine::Ref*) {
    const fort::UserInfo& player = me();
    const alliance_rules::Founding check = alliance_rules::foundingCheck(m_name, player.maxGold, player.gold);
    if (const std::string refusal = alliance_rules::foundingRefusalText(check); !refusal.empty()) {
        MsgUI_break::show(MsgUI_break::kNotice, refusal, nullptr, MsgUI_break::kRetryNone);
        return;
    }
    int missing = 0;
    if (clans().createClan(missing, m_name, "", "", clantype, mintrophies, clanflag) != 1) {
        MsgUI_break::show(MsgUI_break::kNoGold, lumen::formatText("%d", missing), nullptr, MsgUI_break::kRetryNone);
    }
    // Founded: the window waits for the server's clan (notification 22).
}

void AllianceUI::pressBJ(engine::Ref*) {
    // The server has no request for a clan's new name, join type, trophies
    // or emblem: what the edit tab shows stays on this window.
    engine::logInfo("the clan's settings cannot be saved: the server takes no changes to a clan");
}

void AllianceUI::pressBianJi(engine::Ref*) {
    showBJ();
}

void AllianceUI::pressJiaRu(engine::Ref*) {
    fort::ClanMgr& clanState = clans();
    const fort::Clan viewed = clanState.m_viewedClan;
    fort::HttpClient::getSingleton().joinAlliance(viewed.clanid);
    // At once: the player counts as in the clan; the server's answer says
    // whether that holds (a refusal comes back as the clan id 0).
    clanState.m_myClanId = viewed.clanid;
    clanState.m_myClan = viewed;
    clanState.m_members.clear();
    fort::HttpClient::getSingleton().requestAllianceData(clanState.m_myClanId);
    showBHXX();
}

void AllianceUI::pressTuiBang(engine::Ref*) {
    MsgUI_break::show(MsgUI_break::kLeaveClan, alliance_rules::kLeaveQuestion, nullptr, MsgUI_break::kRetryNone);
}

bool AllianceUI::onNotify(int id) {
    switch (id) {
        case fort::NotifyId::OwnClanLed: {
            fort::ClanMgr& clanState = clans();
            if (clanState.m_members.empty()) {
                // A clan just founded: its leader is its member until the
                // server's member rows come.
                fort::ClanMember leader;
                leader.uid = me().uid;
                leader.uname = me().uname;
                leader.rightcode = 2;
                leader.cup = me().cup;
                leader.curlevel = me().curlevel;
                clanState.m_members.push_back(leader);
                clanState.m_clanList.clear();
                fort::HttpClient::getSingleton().getAllianceRanking();
            }
            state = kLeader;
            init_refresh();
            refreshRanking();
            break;
        }
        case fort::NotifyId::OwnClanArrived:
            if (!hasClan()) {
                // The player left or dissolved the clan.
                state = kNoClan;
                clanflag = 0;
                init_refresh();
                break;
            }
            state = kMember;
            init_refresh();
            refreshRanking();
            break;
        case fort::NotifyId::ClanListArrived:
            refreshRanking();
            break;
        case fort::NotifyId::OtherClanArrived:
            state = kOtherClan;
            init_refresh();
            break;
        default:
            break;
    }
    return true;
}
