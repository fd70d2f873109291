/*
 * Writes clan, member, chat and ranking records with fixed filler values into the shared game
 * state, then raises the notification that makes an open screen read them. Data goes in before its
 * notification, because listeners look at the state when they are called. The clan manager
 * outlives a single test, so it is put back to a fresh one both before and after. Taps go through
 * the touch driver at the middle of a button that must be visible, and sent requests are read in
 * slices, by a count of those already handed out.
 */
#include "screens/clan/ClanScreensFixture.h"

#include "engine/platform/KeyValueStore.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"

namespace clan_test {

ClanScreenTest::ClanScreenTest() {
    clans() = fort::ClanMgr();
    engine::KeyValueStore::instance().reload();
    state().m_myInfo.curlevel = 6;
    state().m_myInfo.cup = 420;
}

ClanScreenTest::~ClanScreenTest() {
    clans() = fort::ClanMgr();
    engine::KeyValueStore::instance().reload();
}

fort::Clan ClanScreenTest::clan(int clanid, const std::string& name, int leader) {
    fort::Clan made;
    made.clanid = clanid;
    made.clanname = name;
    made.clanleader = leader;
    made.clantype = 1;
    made.mintrophies = 3000;
    made.cup = 2100;
    made.curnums = 12;
    made.maxnums = 50;
    made.clanflag = 4;
    return made;
}

void ClanScreenTest::joinOwnClan(bool leads) {
    clans().m_myClanId = 55;
    // Uid 7 is the player, so leader 7 makes him the leader; 9 is somebody else.
    clans().m_myClan = clan(55, "蜀汉", leads ? 7 : 9);
}

fort::ClanMember ClanScreenTest::member(int uid, const std::string& name, int rightcode) {
    fort::ClanMember made;
    made.uid = uid;
    made.uname = name;
    made.rightcode = rightcode;
    // Uid 12 gives level 10 + 2 = 12 and 1200 cups, so members can be told apart in a picture.
    made.curlevel = 10 + uid % 10;
    made.cup = 100 * uid;
    return made;
}

void ClanScreenTest::clanRankingCame(const std::vector<fort::Clan>& ranked) {
    for (const fort::Clan& entry : ranked) {
        clans().addRankedClan(entry);
    }
    notify(fort::NotifyId::ClanListArrived);
}

fort::ChatInfo ClanScreenTest::chatLine(int id, const std::string& writer, const std::string& text, int chattype) {
    fort::ChatInfo line;
    line.id = id;
    line.clanid = 55;
    line.uid = 9;
    line.uname = writer;
    line.chat = text;
    line.chattype = chattype;
    line.userlevel = 12;
    return line;
}

void ClanScreenTest::rankingCame(const std::vector<fort::RankUserInfo>& rows) {
    state().m_rankList = rows;
    notify(fort::NotifyId::RankingArrived);
}

void ClanScreenTest::tap(const UIButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(seen(button));
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(button->contentSize().width / 2, button->contentSize().height / 2));
    testing_support::TouchDriver touches;
    touches.tap(centre);
}

bool ClanScreenTest::seen(const engine::Node* node) {
    return node && node->isVisibleInTree();
}

void ClanScreenTest::notify(int id) {
    fort::NotifyListenerMgr::getSingleton().onNotify(id);
}

std::vector<std::string> ClanScreenTest::newRequests() {
    const std::vector<std::string> all = requests();
    // The min keeps the start inside the list if the queue has become shorter than the count: with
    // 5 seen and 2 queued the result is empty, and counting goes on from 2.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_requestsSeen, all.size())),
                                   all.end());
    m_requestsSeen = all.size();
    return fresh;
}

}  // namespace clan_test
