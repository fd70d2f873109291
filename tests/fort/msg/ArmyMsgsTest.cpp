// The server's barracks, troop-housing and laboratory messages, as sent and
// as they lie: a lying count is clamped or the message refused with a reason.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "../state/ArmyFixture.h"
#include "MsgFixture.h"
#include "fort/net/JournalFiles.h"
#include "fort/table/ScopedTable.h"
#include "support/LogCapture.h"

namespace {

using msg_test::Fields;
using msg_test::message;
using Strings = std::vector<std::string>;

// (unit id, count) pairs as "pid%d" and "num%d" with "nums" their number.
Fields pairs(const std::vector<std::pair<Json::Value, Json::Value>>& entries) {
    // The count always matches the pairs here; a test that needs a false "nums" writes its fields
    // by hand.
    Fields fields{{"nums", static_cast<int>(entries.size())}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        fields.push_back({"pid" + std::to_string(i), entries[i].first});
        fields.push_back({"num" + std::to_string(i), entries[i].second});
    }
    return fields;
}

// Works on its own copy of the message. A key that is already present is overwritten, and a new
// one is added.
Json::Value withFields(Json::Value value, const Fields& fields) {
    for (const auto& [key, field] : fields) {
        value[key] = field;
    }
    return value;
}

// Starts each test in home mode with barracks 0 of capacity 20, an own housing 0 with space 20 and
// an opponent's housing 0 with space 10, all without entries. The handlers run against the unit
// table loaded here, and scene records the calls they make, so a test can check both the stored
// state and what the scene was told.
class ArmyMsgsTest : public msg_test::MsgTest {
protected:
    ArmyMsgsTest() {
        table_test::loadText(m_units, army_test::unitTable());
        state().m_armyScene = &scene;
        state().m_gameMode = fort::LogicInfo::kModeHome;
        fort::BuildingInfo barracks;
        barracks.housingSpace = 20;
        state().onAddBarrack(0, barracks);
        state().onAddTroophousing(0, 20);
        state().onAddOtherTroophousing(0, 10);
    }
    // The scene is a member and is destroyed before the base class, so the state must let go of
    // the pointer first.
    ~ArmyMsgsTest() override { state().m_armyScene = nullptr; }

    // A queue's or housing's entries as "id x count".
    template <class Entries>
    static Strings entriesOf(const Entries& entries) {
        Strings all;
        for (const auto& entry : entries) {
            all.push_back(std::to_string(entry.soldierId) + "x" + std::to_string(entry.count));
        }
        return all;
    }

    army_test::SceneLog scene;

private:
    fort::PersonMgr m_units;
    // Declared after m_units because it refers to it: members are destroyed in reverse order, so
    // this goes first.
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
};

TEST_F(ArmyMsgsTest, ABarracksMessageReplacesItsQueue) {
    // An entry the message does not name; it has to be gone afterwards.
    state().getBarrackInfo(0)->entries.push_back({10201, 4, 25});
    // A count sent as text is accepted, and the pair with count 0 leaves no entry.
    deliver(withFields(message("barrackinfo", {{"barrackid", 0}, {"offtime", 30}, {"lasttime", 12}}),
                       pairs({{10101, 3}, {"10401", "1"}, {10301, 0}})));
    const fort::BarrackInfo& queue = *state().getBarrackInfo(0);
    EXPECT_EQ(entriesOf(queue.entries), (Strings{"10101x3", "10401x1"}));
    // The message carries no training time, so the handler has to supply it.
    EXPECT_EQ(queue.entries[1].trainingSeconds, 120);
    EXPECT_EQ(queue.offTime, 30);
    EXPECT_EQ(queue.lastTime, 12);
    EXPECT_EQ(queue.refreshTime, static_cast<int>(kNow));
    EXPECT_EQ(scene.calls, (Strings{"barracks 0 head 12"}));
    // Three of 10101 at space 1 and one 10401 at space 5 make 8.
    EXPECT_EQ(state().m_housingUsed, 8);
}

TEST_F(ArmyMsgsTest, LyingQueueCountsAreClampedOrTheMessageRefused) {
    struct Case {
        const char* what;
        Fields fields;
        Strings entries;  // the queue afterwards; the old one when refused
        const char* logged;
    };
    // In the second case 18 is below 20, so one 10401 of space 5 still enters and brings the queue
    // to 23; the other two are dropped. A bad count affects just its own pair, while an unknown
    // unit refuses the whole message, even when a valid pair comes before it.
    const Case cases[] = {
        {"a thousand million soldiers", pairs({{10101, 1000000000}}), {"10101x20"}, "20 of 1000000000"},
        // The queue takes a unit while less than its capacity is queued.
        {"past the capacity", pairs({{10101, 18}, {10401, 3}}), {"10101x18", "10401x1"}, "1 of 3"},
        {"a negative count", pairs({{10101, -5}, {10401, 1}}), {"10401x1"}, "negative"},
        {"more kinds than a queue holds", {{"nums", 11}}, {"10201x4"}, "\"nums\" 11 is outside 0 to 10"},
        {"a negative number of kinds", {{"nums", -1}}, {"10201x4"}, "\"nums\" -1 is outside"},
        {"an unknown unit", pairs({{10101, 2}, {10199, 1}}), {"10201x4"}, "unit id 10199 is not in the unit table"},
        {"a level past the table", pairs({{10104, 1}}), {"10201x4"}, "unit id 10104"},
        {"no unit id", {{"nums", 1}, {"num0", 2}}, {"10201x4"}, "no \"pid0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fort::BarrackInfo& queue = *state().getBarrackInfo(0);
        // The cases share one state, so the queue is reset for each. Finding 10201x4 afterwards
        // means that the message changed no entry.
        queue.entries = {{10201, 4, 25}};
        queue.lastTime = 7;
        testing_support::LogCapture log;
        deliver(withFields(message("barrackinfo", {{"barrackid", 0}, {"lasttime", 20}}), c.fields));
        EXPECT_EQ(entriesOf(queue.entries), c.entries);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    testing_support::LogCapture log;
    // The fixture adds barracks 0 only.
    deliver(withFields(message("barrackinfo", {{"barrackid", 3}}), pairs({{10101, 1}})));
    EXPECT_TRUE(log.contains("no barracks 3")) << log.text();
}

TEST_F(ArmyMsgsTest, HousingsTakeWhatFitsTheirSpace) {
    struct Case {
        const char* what;
        Fields fields;
        Strings entries;
    };
    // Unlike a queue, a housing never goes past its space. With 15 of 20 used, one unit of space 5
    // fits and a second does not; 10301 takes 3, so six use 18 and a seventh would need 21.
    const Case cases[] = {
        {"counts 15 and 10 in 20", pairs({{10101, 15}, {10102, 10}}), {"10101x15", "10102x5"}},
        {"space 5 each in the 5 left", pairs({{10101, 15}, {10401, 3}}), {"10101x15", "10401x1"}},
        {"nothing left", pairs({{10101, 20}, {10201, 2}}), {"10101x20"}},
        {"a thousand million", pairs({{10301, 1000000000}}), {"10301x6"}},
        {"an unknown unit", pairs({{10199, 1}}), {"10201x1"}},
        {"more kinds than a housing holds", {{"nums", 12}}, {"10201x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fort::TroophousingInfo& housing = state().m_troophousings.at(0);
        // A leftover 10201x1 marks a refused message, as in the queue test.
        housing.entries = {{10201, 1, 1}};
        deliver(withFields(message("troophousinginfo", {{"troophousingid", 0}}), c.fields));
        EXPECT_EQ(entriesOf(housing.entries), c.entries);
    }
}

TEST_F(ArmyMsgsTest, TheOpponentsHousingsArriveOnlyWhileTheOwnBaseIsNotLoaded) {
    // The same message is delivered twice, so the flag alone explains the different results.
    const Json::Value housing = withFields(message("othertroophousinginfo", {{"troophousingid", 0}}), pairs({{10101, 4}}));
    state().m_homeLoaded = true;
    deliver(housing);
    EXPECT_TRUE(state().m_otherTroophousings.at(0).entries.empty());
    state().m_homeLoaded = false;
    deliver(housing);
    EXPECT_EQ(entriesOf(state().m_otherTroophousings.at(0).entries), (Strings{"10101x4"}));
    // The own housing has the same id 0 and must not receive the opponent's units.
    EXPECT_TRUE(state().m_troophousings.at(0).entries.empty());
}

TEST_F(ArmyMsgsTest, QueuesAndHousingsWaitWhileAnOfflineJournalWaits) {
    // The journal has to be written and then loaded before the messages arrive, or nothing would
    // be waiting when they are handled.
    ASSERT_TRUE(fort::writeJournalFiles({{false, "buildingctrl2.php", "ctrl=4&x=1&y=1&restime=5&msgnums=3"}}));
    ASSERT_TRUE(client().load());
    deliver(withFields(message("barrackinfo", {{"barrackid", 0}}), pairs({{10101, 2}})));
    deliver(withFields(message("troophousinginfo", {{"troophousingid", 0}}), pairs({{10101, 2}})));
    // The fixture leaves both lists empty, so empty lists here mean that neither message was
    // applied.
    EXPECT_TRUE(state().getBarrackInfo(0)->entries.empty());
    EXPECT_TRUE(state().m_troophousings.at(0).entries.empty());
}

TEST_F(ArmyMsgsTest, TheLaboratoryMessageRefillsTheRecordAndTheLevels) {
    // This entry is not in the message, so a count of 2 rather than 3 below shows that the record
    // is replaced and not extended.
    state().addSoldierUpgradeInfo(10302, 999);
    deliver(message("soldierupgrade", {{"nums", 2}, {"offtime", 7}, {"curot", 3}, {"soldierid0", 10102},
                                       {"lasttime0", 100}, {"soldierid1", "10201"}, {"lasttime1", 0}}));
    const fort::SoldierUpgradeInfo& lab = state().m_lab;
    ASSERT_EQ(lab.count, 2);
    EXPECT_EQ(lab.ids[0], 10102);
    EXPECT_EQ(lab.times[0], 97) << "the 3 s of progress counted at once";
    EXPECT_EQ(lab.ids[1], 10201);
    EXPECT_EQ(lab.offTime, 7);
    EXPECT_EQ(lab.recvTime, static_cast<int>(kNow));
    EXPECT_EQ(scene.calls, (Strings{"laboratory 0", "upgrade 10201"}));
    // 10102 still has 97 s to run, so its type stays at 10101, while 10201 came with no time left
    // and is the level reported.
    EXPECT_EQ(state().getMySoldierLevel(10199), 10101);
    EXPECT_EQ(state().getMySoldierLevel(10299), 10201);
}

TEST_F(ArmyMsgsTest, ALyingLaboratoryMessageIsRefusedOrClamped) {
    struct Case {
        const char* what;
        Fields fields;
        int count;  // entries afterwards; the old single one when refused
        int firstLeft;
        const char* logged;
    };
    // An accepted message also leaves one entry, so the time tells the outcomes apart: 500 means
    // refused, 0 means applied after clamping. In the last case the progress exceeds the 60 s
    // left, and the rest stops at 0 instead of going negative.
    const Case cases[] = {
        {"eleven researches", {{"nums", 11}}, 1, 500, "\"nums\" 11 is outside 0 to 10"},
        {"an unknown unit", {{"nums", 1}, {"soldierid0", 10106}, {"lasttime0", 60}}, 1, 500,
         "unit id 10106 is not in the unit table"},
        {"a negative time", {{"nums", 1}, {"soldierid0", 10102}, {"lasttime0", -60}}, 1, 0, "negative"},
        {"progress past any research", {{"nums", 1}, {"soldierid0", 10102}, {"lasttime0", 60}, {"curot", 2000000000}},
         1, 0, "\"curot\" 2000000000 clamped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, since the call below adds an entry and would otherwise build on what the
        // previous case left.
        state().m_lab = fort::SoldierUpgradeInfo{};
        state().addSoldierUpgradeInfo(10103, 500);
        testing_support::LogCapture log;
        deliver(withFields(message("soldierupgrade"), c.fields));
        EXPECT_EQ(state().m_lab.count, c.count);
        EXPECT_EQ(state().m_lab.times[0], c.firstLeft);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

}  // namespace
