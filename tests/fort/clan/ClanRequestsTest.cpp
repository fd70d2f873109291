#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AllianceUI.h"
#include "fort/clan/ClanMgr.h"
#include "../net/ClientFixture.h"

namespace {

class RecordingWindow : public AllianceUI {
public:
    void init_refresh() override { layouts.push_back(state); }
    std::vector<int> layouts;
};

class ClanRequests : public protocol_test::ClientTest {
protected:
    ClanRequests() {
        giveCredentials(7, 11, "h", 100);
        clans.m_myClanId = 55;
        clans.m_myClan.clanid = 55;
        clans.m_myClan.clanname = "蜀汉";
        clans.m_myClan.curnums = 12;
        fort::ClanMember member;
        member.uid = 9;
        clans.addMember(member);
        fort::ChatInfo line;
        line.chat = "hi";
        clans.addOldChat(line);
    }

    void expectOutOfTheClan() {
        EXPECT_EQ(clans.m_myClanId, 0);
        EXPECT_EQ(clans.m_myClan.clanid, 0);
        EXPECT_EQ(clans.m_myClan.clanname, "");  // no trace of the old clan
        EXPECT_EQ(clans.m_myClan.curnums, 0);
        EXPECT_TRUE(clans.m_members.empty());
        EXPECT_TRUE(clans.m_chat.empty());
    }

    std::string sentParams() const {
        const auto requests = fort::HttpClient::getSingleton().requests();
        return requests.empty() ? std::string() : requests.back().path + "?" + requests.back().params;
    }

    fort::ClanMgr clans;
};

TEST_F(ClanRequests, LeavingWithTheWindowClosedTouchesNoDialog) {
    clans.leave();
    EXPECT_EQ(sentParams(), "clanctrl.php?ctrl=6&msgnums=101");
    expectOutOfTheClan();
}

TEST_F(ClanRequests, LeavingAndDissolvingLayTheOpenWindowOutAgain) {
    const struct {
        const char* name;
        std::function<void(fort::ClanMgr&)> operation;
        const char* request;
    } cases[] = {
        {"leave", [](fort::ClanMgr& c) { c.leave(); }, "clanctrl.php?ctrl=6&msgnums=101"},
        {"dismiss", [](fort::ClanMgr& c) { c.dismiss(); }, "clanctrl.php?ctrl=8&msgnums=102"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        window.state = AllianceUI::kLeader;
        window.clantype = 2;
        window.mintrophies = 800;
        window.clanflag = 5;
        c.operation(clans);
        EXPECT_EQ(sentParams(), c.request);
        expectOutOfTheClan();
        EXPECT_EQ(window.layouts, std::vector<int>{AllianceUI::kNoClan});
        EXPECT_EQ(window.clantype, 0);
        EXPECT_EQ(window.mintrophies, 0);
        EXPECT_EQ(window.clanflag, 0);
    }
}

}  // namespace
