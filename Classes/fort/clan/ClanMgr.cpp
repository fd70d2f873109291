/*
 * Keeps the client's clan records up to date as messages arrive and when the player leaves. A clan
 * record is sorted into the own or the viewed clan by its leader and id, and the returned
 * notification id tells the caller which one changed. Chat and member lists are edited in place.
 */
#include "fort/clan/ClanMgr.h"

#include "engine/base/Log.h"
#include "fort/hub/NotifyIds.h"

namespace fort {

ClanMgr& ClanMgr::getSingleton() {
    static ClanMgr clans;
    return clans;
}

void ClanMgr::addChat(const ChatInfo& line) {
    m_chat.insert(m_chat.begin(), line);
    if (m_chat.size() > kMaxChatLines) {
        m_chat.pop_back();
    }
}

void ClanMgr::addOldChat(const ChatInfo& line) {
    m_chat.push_back(line);
    // With 30 lines already held, the line just appended is the one removed, so the newer lines
    // stay.
    if (m_chat.size() > kMaxChatLines) {
        m_chat.pop_back();
    }
}

void ClanMgr::setBaseClan(int clanid, const std::string& clanname, int clanflag) {
    m_myClanId = clanid;
    // Only these three fields are replaced; the rest of the record keeps its earlier values until
    // a full one arrives.
    m_myClan.clanid = clanid;
    m_myClan.clanname = clanname;
    m_myClan.clanflag = clanflag;
}

int ClanMgr::setClanInfo(const Clan& clan, int myUid) {
    if (clan.clanid <= 0) {
        // Without an id it would pass for "no clan" and match the own clan.
        engine::logWarning("claninfo without a clan id ignored");
        return 0;
    }
    // Leadership is tested before the id because a newly founded clan does not match m_myClanId
    // yet; this branch adopts its id. The test for 0 keeps an unset user id from matching a record
    // without a leader.
    if (myUid != 0 && clan.clanleader == myUid) {
        m_myClanId = clan.clanid;
        m_myClan = clan;
        return NotifyId::OwnClanLed;
    }
    if (clan.clanid == m_myClanId) {
        m_myClan = clan;
        return NotifyId::OwnClanArrived;
    }
    m_viewedClan = clan;
    return NotifyId::OtherClanArrived;
}

void ClanMgr::addMember(const ClanMember& member) {
    for (ClanMember& listed : m_members) {
        if (listed.uid == member.uid) {
            listed = member;
            return;
        }
    }
    m_members.push_back(member);
}

void ClanMgr::leaveOwnClan() {
    // With the id at 0 no later record matches by id, since setClanInfo turns away ids of 0 or
    // less.
    m_myClanId = 0;
    m_myClan.clanid = 0;
    m_members.clear();
}

}  // namespace fort
