/*
 * Sends a new player name to the server, then keeps it in m_myInfo, saves it locally with the uid
 * and raises MoneyChanged.
 */
#include "engine/platform/KeyValueStore.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/UrlCodec.h"

namespace fort {

void LogicInfo::regPlayer(int heroIndex, const std::string& name) {
    HttpClient::getSingleton().regPlayer(heroIndex, name);
    m_myInfo.uname = name;
    storeAccount();
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

void LogicInfo::updateUserName(const std::string& name) {
    HttpClient::getSingleton().upddateUserName(name);
    m_myInfo.uname = name;
    storeAccount();
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

// Reads uid and name from m_myInfo, so callers set the name there first. The stored name is
// URL-encoded and needs decoding when read back.
void LogicInfo::storeAccount() {
    m_localUID = m_myInfo.uid;
    m_localName = m_myInfo.uname;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setInteger("uid", m_localUID);
    store.setString("uname", UrlEncode(m_localName));
    store.flush();
}

}  // namespace fort
