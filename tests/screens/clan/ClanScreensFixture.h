#pragma once

// The clan, chat and ranking screens over the base screens' fixture (a
// dialog host on the stage, the game's sheets and view strings, small
// tables): the clan state and the rankings set up as the server's messages
// leave them. Requests stay queued, so a test reads what was sent.

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/clan/ClanMgr.h"

class UIButton;

namespace engine {
class Node;
}

namespace clan_test {

using base_test::buttonsIn;
using base_test::shows;
using base_test::shownTextsIn;
using base_test::textsIn;

class ClanScreenTest : public base_test::BaseScreenTest {
protected:
    ClanScreenTest();
    ~ClanScreenTest() override;

    static fort::ClanMgr& clans() { return fort::ClanMgr::getSingleton(); }

    // A clan record: "蜀汉" (id 55) unless named otherwise.
    static fort::Clan clan(int clanid = 55, const std::string& name = "蜀汉", int leader = 9);
    // The player (uid 7) is in that clan, as a member or its leader.
    void joinOwnClan(bool leads);
    static fort::ClanMember member(int uid, const std::string& name, int rightcode);
    // The clan ranking of these clans has come (notification 24).
    void clanRankingCame(const std::vector<fort::Clan>& ranked);
    // A chat line as the server sends it.
    static fort::ChatInfo chatLine(int id, const std::string& writer, const std::string& text, int chattype = 0);
    // The player ranking of these rows has come (notification 12).
    void rankingCame(const std::vector<fort::RankUserInfo>& rows);

    // Taps a shown button as a finger would (through the form's touch routing).
    void tap(const UIButton* button);
    // Whether the node and its ancestors are visible.
    static bool seen(const engine::Node* node);
    static void notify(int id);
    // The requests queued since the last call.
    std::vector<std::string> newRequests();
    // The scene drawn and matched with the golden picture screens/clan/golden/NAME.
    ::testing::AssertionResult shownAs(const std::string& name) { return drawnAs(name, "screens/clan/golden"); }

private:
    std::size_t m_requestsSeen = 0;
};

}  // namespace clan_test
