#pragma once

#include <string>
#include <vector>

#include "fort/clan/ChatInfo.h"
#include "fort/clan/Clan.h"
#include "fort/clan/ClanMember.h"

namespace fort {

// What the client knows about clans: the own clan, the clan last looked at,
// the member list, the clan ranking and the clan chat. The server's clan
// messages fill it; the clan screens read it, empty its lists before they ask
// again, and found, leave or dissolve a clan through it. It outlives the
// player state's reset. Main thread only.
class ClanMgr {
public:
    static constexpr int kFoundingCost = 150000;  // gold
    static constexpr std::size_t kMaxChatLines = 30;

    static ClanMgr& getSingleton();

    ClanMgr() = default;

    // ----- the player's operations (ClanMgrRequests.cpp) ---------------------
    // Founds a clan: cost is 150000; with less gold, cost becomes the missing
    // gold and the result is -3 with nothing changed or sent; otherwise the
    // gold is taken, the request sent and the result is 1. The own clan
    // arrives later with the server's "claninfo".
    int createClan(int& cost, const std::string& clanname, const std::string& symbol,
                   const std::string& description, int clantype, int mintrophies, int clanflag);
    // Leave (dissolve) the own clan: the request is sent and the player is
    // out of it at once (the clan id 0); the member list, which would show
    // the old clan's members in a clan founded next, is emptied; the rest of
    // the record and the chat stay, unseen without a clan. Notification 23
    // tells the screens (an open clan window returns to its no-clan layout).
    void leave();
    void dismiss();

    // ----- chat ---------------------------------------------------------------
    // A line the player wrote goes first; past 30 lines the oldest drops.
    void addChat(const ChatInfo& line);
    // A received line goes last; past 30 lines it is itself dropped.
    void addOldChat(const ChatInfo& line);

    // ----- what the server's messages put here --------------------------------
    // "baseclaninfo": the own clan's id, name and emblem.
    void setBaseClan(int clanid, const std::string& clanname, int clanflag);
    // "claninfo": the own clan when the player leads it or it is the own
    // clan id, else the viewed clan. Returns the notification to raise (22,
    // 23 or 25), or 0 for a record without a clan id, which changes nothing.
    int setClanInfo(const Clan& clan, int myUid);
    // "clanuserinfo": one member appended; a member listed already (the
    // leader the clan window lists itself when a founding is answered) is
    // replaced by the server's row.
    void addMember(const ClanMember& member);
    // "otherbaseclaninfo": one entry appended.
    void addRankedClan(const Clan& clan) { m_clanList.push_back(clan); }

    // ----- operations nothing calls ------------------------------------------
    int chgMemberJob() { return 0; }
    void askSendSoliders() {}
    void chgClanNeedCups() {}
    void askClanLst() {}
    int sendSoliders() { return 0; }
    int askJoin(int id) { return id; }
    int accept(int id) { return id; }
    int reject(int id) { return id; }
    int chgClanType(int type) { return type; }

    // ----- state -------------------------------------------------------------
    int m_myClanId = 0;  // 0 in no clan
    Clan m_myClan;
    Clan m_viewedClan;                // the last clan of another player described
    std::vector<ClanMember> m_members;  // in arrival order
    std::vector<Clan> m_clanList;       // the clan ranking, in arrival order
    std::vector<ChatInfo> m_chat;       // newest first, at most 30 lines

private:
    void leaveOwnClan();
};

}  // namespace fort
