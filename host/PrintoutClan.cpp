// The player's clan in the state printout: the clan and its members with
// the player's role, the chat's last lines and, once asked for, the player
// ranking.
#include <cstddef>
#include <string>

#include "fort/clan/ClanMgr.h"
#include "fort/state/LogicInfo.h"
#include "host/Printout.h"

namespace host {

namespace {

constexpr std::size_t kChatLinesShown = 5;

const char* roleName(int rightcode) {
    switch (rightcode) {
        case 2:
            return "leader";
        case 1:
            return "elder";
        default:
            return "member";
    }
}

// The player's role: the member row's rank when listed, else what the clan's
// leader field says; "" while neither is known (a login names the clan alone).
std::string roleOf(const fort::ClanMgr& clans, int uid) {
    for (const fort::ClanMember& member : clans.m_members) {
        if (member.uid == uid) {
            return roleName(member.rightcode);
        }
    }
    if (clans.m_myClan.clanleader == 0) {
        return "";
    }
    return roleName(clans.m_myClan.clanleader == uid ? 2 : 0);
}

std::string clanLines(const fort::ClanMgr& clans, int uid) {
    const fort::Clan& own = clans.m_myClan;
    const std::string role = roleOf(clans, uid);
    const bool known = own.maxnums > 0;
    std::string text = "clan      " + std::to_string(clans.m_myClanId) + " \"" + own.clanname + "\", emblem " +
                       std::to_string(own.clanflag) + ", " +
                       (known ? std::to_string(own.curnums) + "/" + std::to_string(own.maxnums) + " members"
                              : std::string("its members not asked for yet")) +
                       (role.empty() ? std::string() : ", the player is " + role) + "\n";
    for (const fort::ClanMember& member : clans.m_members) {
        text += "  member  " + member.uname + " (uid " + std::to_string(member.uid) + "), " +
                roleName(member.rightcode) + ", level " + std::to_string(member.curlevel) + ", trophies " +
                std::to_string(member.cup) + "\n";
    }
    return text;
}

std::string chatLines(const fort::ClanMgr& clans) {
    if (clans.m_chat.empty()) {
        return "";
    }
    std::string text = "chat      " + std::to_string(clans.m_chat.size()) + " lines, the newest first\n";
    for (std::size_t i = 0; i < clans.m_chat.size() && i < kChatLinesShown; ++i) {
        const fort::ChatInfo& line = clans.m_chat[i];
        text += "  " + line.uname + ": " + line.chat +
                (line.chattype == fort::ChatInfo::kTroopRequest ? "  (troop request)" : "") +
                (line.id == 0 ? "  (not yet on the server)" : "") + "\n";
    }
    return text;
}

std::string rankingLines(const fort::LogicInfo& state) {
    if (state.m_rankList.empty()) {
        return "";
    }
    std::string text = "ranking   " + std::to_string(state.m_rankList.size()) + " players\n";
    for (const fort::RankUserInfo& player : state.m_rankList) {
        text += "  " + std::to_string(player.currank) + ". " + player.uname + " (uid " + std::to_string(player.uid) +
                "), level " + std::to_string(player.curlevel) + ", trophies " + std::to_string(player.cup) + "\n";
    }
    return text;
}

// A visit (from the ranking or the member list) and whose base it is.
std::string visitLine(const fort::LogicInfo& state) {
    if (state.m_gameMode != fort::LogicInfo::kModeVisit) {
        return "";
    }
    return "visiting  " + state.m_otherInfo.uname + " (uid " + std::to_string(state.m_otherInfo.uid) + ")\n";
}

}  // namespace

std::string describeClan(const fort::LogicInfo& state) {
    const fort::ClanMgr& clans = fort::ClanMgr::getSingleton();
    const std::string own =
        clans.m_myClanId == 0 ? std::string("clan      none\n") : clanLines(clans, state.m_myInfo.uid) + chatLines(clans);
    return own + rankingLines(state) + visitLine(state);
}

}  // namespace host
