/*
 * Takes the player state through battles, stages and replays and checks the fight log, score,
 * stars, trophies, queued requests and journal. A raid runs in a fixed order: the base is
 * delivered, the first deploy begins the fight, destroyed buildings are reported to the state, the
 * stop settles the result and going home sends it. Log records hold four numbers. For a command
 * they are the battle time, two arguments and a code that may carry an index; the building
 * snapshots come before the commands, so on the standard base the first command is record 4.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <climits>

#include "../card/CardFixtures.h"
#include "BattleFixture.h"
#include "engine/base/Clock.h"
#include "fort/battle/FightCodes.h"
#include "fort/battle/RandMgr.h"
#include "fort/building/Building.h"
#include "fort/hub/NotifyIds.h"
#include "fort/msg/BattleData.h"
#include "fort/net/JournalFiles.h"
#include "fort/util/Base32.h"
#include "fort/unit/PersonMgr.h"
#include "fort/util/UrlCodec.h"
#include "support/LogCapture.h"

namespace {

using battle_test::BattleTest;
using battle_test::FakeBattleScene;
using battle_test::field;
using battle_test::message;
using fort::FightRecord;
using fort::LogicInfo;
using protocol_test::NotifyLog;
namespace Code = fort::FightCode;

// Undoes packed(). The zlib stream does not tell its unpacked size, so the buffer starts at 1 MiB;
// longer data would fail the check. The size variable goes in as the capacity and comes back as
// the true length, to which the result is cut.
std::vector<std::uint8_t> inflated(const std::string& base32) {
    const std::vector<std::uint8_t> packed = DecodeBase32(base32);
    std::vector<std::uint8_t> out(1 << 20);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, packed.data(), packed.size()), Z_OK);
    out.resize(size);
    return out;
}

std::string packed(const std::vector<std::uint8_t>& data) {
    // The bound covers the worst case, so compress() cannot run out of room; the buffer is then
    // cut to the length really written.
    uLongf size = compressBound(data.size());
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return EncodeBase32(out);
}

class BattleFlowTest : public BattleTest {
protected:
    // A raid on the standard base with three soldiers on the deploy bar.
    void startRaid() {
        deliverStandardBase();
        // The bar and the units left are set by hand and must agree. The fight has not begun yet:
        // that takes a first drop or a call of beginFight().
        state().m_fightSoldiers = {{10101, 3}};
        state().m_fightUnitsLeft = 3;
        state().setSoldier2Fight(10101);
    }

    // A building object showing the n-th opponent record.
    fort::Building& objectOf(std::size_t n, int sceneIndex) {
        // The object points at the state's own record instead of a copy, so it is good only while
        // that base is loaded. m_objects keeps the building alive, and the returned reference
        // stays valid when the vector grows, because the vector holds pointers.
        fort::UserBuildingInfo& record = *state().m_otherBuildings.at(n);
        m_objects.push_back(fort::BuildingMgr::getSingleton().newBuilding(record.bid, nullptr));
        fort::Building& building = *m_objects.back();
        building.record = &record;
        building.sceneIndex = sceneIndex;
        return building;
    }

private:
    std::vector<engine::RefPtr<fort::Building>> m_objects;
};

TEST_F(BattleFlowTest, TheSearchPaysItsPriceOrAnswersWithIt) {
    state().m_myTownhallLevel = 2;  // the search costs 50
    state().m_myInfo.maxGold = 1000;
    state().m_myInfo.gold = 49;
    // One gold short: the answer is the price itself, and neither the gold nor the queue changes.
    // An answer of 0 further down means the search was started.
    EXPECT_EQ(state().findAttackUser(), 50);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(state().m_myInfo.gold, 49);

    state().m_myInfo.gold = 80;
    state().m_gameMode = LogicInfo::kModeHome;
    // Set as an earlier battle would leave it; the search has to clear it so that the next raid
    // does not start out as already deployed.
    state().m_fightDeployed = true;
    EXPECT_EQ(state().findAttackUser(), 0);
    EXPECT_EQ(state().m_myInfo.gold, 30);
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeWaiting);
    EXPECT_FALSE(state().m_fightDeployed);
    // The search alone: its price goes with its answer.
    EXPECT_EQ(queued(), std::vector<std::string>{"warctrl2.php?ctrl=1"});
    EXPECT_TRUE(fort::readJournalFiles().records.empty());
}

// A search and its price stand or fall together: the price is sent (and
// journalled) with the base it paid for, so a search lost before its answer
// (a kill, a reload) leaves nothing paid in the journal; a refused one gives
// the gold back. A free counter-attack in front pays nothing.
TEST_F(BattleFlowTest, ASearchIsPaidWhenItsBaseComesAndGivenBackWhenRefused) {
    const struct {
        const char* name;
        bool found;
        int goldAfter;
        std::vector<std::string> payments;
    } cases[] = {
        {"the base came", true, 30, {"buildingctrl2.php?ctrl=12&m0=0&m1=50&m2=0&msgnums=1"}},
        {"the search was refused", false, 80, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        state().m_paused = true;
        state().m_battleScene = &scene;
        // The journal lives in files that outlast restart(), so it is emptied here or the records
        // of the case before would be counted again.
        ASSERT_TRUE(fort::writeJournalFiles({}));
        state().m_myTownhallLevel = 2;  // the search costs 50
        state().m_myInfo.maxGold = 1000;
        state().m_myInfo.gold = 80;
        state().findAttackUserFC(10003, 9);
        deliverStandardBase();  // the counter-attack's base: nothing to pay
        EXPECT_TRUE(queuedWith("ctrl=12").empty());

        ASSERT_EQ(state().findAttackUser(), 0);
        EXPECT_TRUE(queuedWith("ctrl=12").empty()) << "nothing paid before the answer";
        // The gold goes down at once, 80 - 50 = 30, though no payment is queued yet. A refusal
        // therefore has to put the 50 back, which gives the 80 in the second case.
        EXPECT_EQ(state().m_myInfo.gold, 30);
        if (c.found) {
            deliverStandardBase();
        } else {
            deliver(message("attackusererr", {{"info", "%E6%97%A0"}}));
        }
        EXPECT_EQ(queuedWith("ctrl=12"), c.payments);
        EXPECT_EQ(state().m_myInfo.gold, c.goldAfter);
        std::vector<std::string> journalled;
        for (const fort::JournalRecord& record : fort::readJournalFiles().records) {
            // Joined in the form of a queued request, so that one expected list serves both the
            // queue and the journal.
            journalled.push_back(record.path + "?" + record.params);
        }
        EXPECT_EQ(journalled, c.payments);
        deliverStandardBase();  // a stray base after that: paid for by nobody
        EXPECT_EQ(queuedWith("ctrl=12"), c.payments);
    }
}

// A battle the player leaves by the move to the background or the end of the
// program instead of its screens: a raid is stopped and reported, a finished
// stage's stars sent, each journalled and held for the return or the next
// start, once; a stage still being fought stays as it is.
TEST_F(BattleFlowTest, ABattleLeftForTheBackgroundOrTheEndIsReportedOnceAndHeld) {
    enum Battle { kRaidOver, kRaidFought, kRaidScouted, kStageOver, kStageFought };
    const struct {
        const char* name;
        Battle battle;
        bool quit;
        const char* report;  // nullptr: none
        // Whether leaving for the background ends with m_pauseTime at 0; not checked for the cases
        // that quit.
        bool reloads;
    } cases[] = {
        {"a raid on its result, to the background", kRaidOver, false, "vellum_otherctrl3.php?ctrl=2&", true},
        {"a raid on its result, at the end", kRaidOver, true, "vellum_otherctrl3.php?ctrl=2&", false},
        {"a raid still fought, to the background", kRaidFought, false, "vellum_otherctrl3.php?ctrl=2&", true},
        {"a raid not yet begun", kRaidScouted, false, nullptr, true},
        {"a stage on its result, to the background", kStageOver, false, "vellum_stagectrl.php?ctrl=2&", true},
        {"a stage on its result, at the end", kStageOver, true, "vellum_stagectrl.php?ctrl=2&", false},
        {"a stage still fought", kStageFought, false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        state().m_paused = true;
        state().m_battleScene = &scene;
        ASSERT_TRUE(fort::writeJournalFiles({}));
        startRaid();
        state().m_stageId = 1;
        if (c.battle == kStageOver || c.battle == kStageFought) {
            state().m_gameMode = LogicInfo::kModeStage;
        }
        if (c.battle != kRaidScouted) {
            state().dropSoldier2Fight(10, 12);
        }
        if (c.battle == kRaidOver || c.battle == kStageOver) {
            state().onStopAttack(false);
        }
        // The flag was set by hand for the preparations. It is cleared here so that the checks
        // below see what onPause() or onQuit() does from the running state.
        state().m_paused = false;
        const auto leave = [&] { c.quit ? state().onQuit() : state().onPause(); };

        leave();
        const std::vector<std::string> reports =
            queuedWith(c.battle == kStageOver || c.battle == kStageFought ? "vellum_stagectrl.php?ctrl=2&"
                                                                          : "vellum_otherctrl3.php?ctrl=2&");
        EXPECT_EQ(reports.size(), c.report ? 1u : 0u);
        EXPECT_EQ(client().inFlight(), nullptr) << "held for the return or the next start";
        std::size_t journalled = 0;
        for (const fort::JournalRecord& record : fort::readJournalFiles().records) {
            // rfind() from position 0 matches only at the start of the text. Testing c.report
            // first keeps a null pointer from reaching it in the cases without a report.
            journalled += c.report && (record.path + "?" + record.params).rfind(c.report, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(journalled, c.report ? 1u : 0u);
        if (!c.quit) {
            EXPECT_EQ(state().m_pauseTime == 0, c.reloads);
        }
        // Leaving also stops the raid that was only scouted, although that one has nothing to
        // report.
        EXPECT_EQ(state().m_fightStopped, c.battle != kStageFought);

        // Leaves a second time while already paused, as when the program ends in the background,
        // and then stops and goes home as the screens would. A report already sent must not be
        // repeated. The stage still being fought is first stopped here, so its one report appears
        // now.
        state().m_paused = true;
        leave();
        state().onStopAttack(false);
        state().goHome(false, true);  // the result's button after the return
        EXPECT_EQ(queuedWith("ctrl=2&destuid").size() + queuedWith("vellum_stagectrl.php?ctrl=2&").size(),
                  c.report ? 1u : (c.battle == kStageFought ? 1u : 0u));
    }
}

TEST_F(BattleFlowTest, AnOpponentsBaseArrivesForARaid) {
    // Created before the messages, so that it hears the notification sent while the base arrives.
    NotifyLog notes;
    deliverStandardBase();
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeRaid);
    EXPECT_EQ(state().m_otherInfo.uid, 10002);
    EXPECT_EQ(state().m_otherInfo.uname, "守方");
    EXPECT_EQ(state().m_otherTownhallLevel, 1);
    ASSERT_EQ(state().m_otherBuildings.size(), 4u);
    EXPECT_EQ(state().m_otherBuildings[0]->x, 40);  // stored 0-based
    EXPECT_EQ(scene.updated, (std::vector<int>{20101, 20601, 10301, 20201}));
    EXPECT_EQ(scene.basesLoaded, 1);
    // The lootable totals: the town hall's store and a quarter of the storage's.
    EXPECT_EQ(state().m_otherInfo.gold, 1000 + 500);
    // Searched for anywhere in the list, so other notifications may come with it.
    EXPECT_NE(std::find(notes.ids.begin(), notes.ids.end(), fort::NotifyId::OpponentReady), notes.ids.end());
}

TEST_F(BattleFlowTest, TheFirstDeployBeginsTheFightAndTheLogHoldsTheBaseThenTheCommands) {
    startRaid();
    state().onAddCtrl_DestroyBuidling(3);  // during scouting: dropped when the fight begins
    // Scouting time does not count for the fight: the records of the first deploy below still
    // carry time 0.
    state().advanceFightClock(5000);
    NotifyLog notes;
    state().dropSoldier2Fight(10, 12);

    const fort::FightLog& log = state().m_fightLog;
    ASSERT_EQ(log.buildingCount(), 4);
    EXPECT_EQ(log.record(0), (FightRecord{20101, 40, 40, 2}));
    EXPECT_EQ(log.record(2), (FightRecord{10301, 29, 29, 2}));
    ASSERT_EQ(log.commandCount(), 2);
    EXPECT_EQ(log.record(4), (FightRecord{0, 10, 12, 10101}));
    // The deploy is followed by a second record for the unit's target. Its code adds the unit's
    // index times 1001 to the base code: unit 1 gives + 1001, and unit 2, deployed later, gives +
    // 2002.
    EXPECT_EQ(log.record(5), (FightRecord{0, 1, 1, Code::kAttackerTarget + 1 * 1001}));
    EXPECT_EQ(scene.deploys, (std::vector<FakeBattleScene::Deploy>{{10101, 10, 12}}));
    EXPECT_EQ(state().m_fightSoldiers[0].count, 2);
    EXPECT_EQ(state().m_fightUnitsLeft, 2);
    EXPECT_EQ(state().m_usedFightSoldiers, (std::vector<fort::FightSoldierInfo>{{10101, 1}}));
    EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::UnitDeployed});

    const fort::FightScoreInfo& score = state().m_fightScore;
    EXPECT_EQ(score.total, 3);
    EXPECT_EQ(score.attacker.uid, 10001);
    EXPECT_EQ(score.attacker.name, "攻方");
    EXPECT_EQ(score.defender.uid, 10002);
    EXPECT_EQ(score.defender.gold, 1500);

    // Log times are the battle's own step time.
    state().advanceFightClock(32);
    state().dropSoldier2Fight(11, 12);
    EXPECT_EQ(log.record(6), (FightRecord{32, 11, 12, 10101}));
    EXPECT_EQ(log.record(7).code, Code::kAttackerTarget + 2 * 1001);
}

TEST_F(BattleFlowTest, TheFightStartsTheBattleRandomNumbersAgain) {
    startRaid();
    // Moves the sequence on by one number. If beginFight() did not start it again, the draw below
    // would be the second number and not the first, 3231.
    fort::RandMgr::getSingleton().randWar(100);
    state().beginFight();
    EXPECT_EQ(fort::RandMgr::getSingleton().randWar(10000), 3231);
}

TEST_F(BattleFlowTest, UnderAClockThatReadsZeroALaterDeployDoesNotBeginTheFightAgain) {
    // With this clock a start time of 0 looks the same as no start at all, so the state has to
    // know by other means that the fight has begun.
    engine::ManualClock zero(0);
    const engine::ClockSource* const before = engine::setClock(&zero);
    fort::RandMgr& random = fort::RandMgr::getSingleton();
    startRaid();
    state().dropSoldier2Fight(10, 12);
    state().onDestroyBuilding(objectOf(0, 1));  // the town hall: a star and its gold
    const int first = random.randWar(10000);
    // Must leave the star, the loot, the log and the random sequence of the running fight as they
    // are.
    state().dropSoldier2Fight(11, 12);
    const int next = random.randWar(10000);
    // The manual clock is local to this test, so the old one has to be back before it goes out of
    // scope.
    engine::setClock(before);

    EXPECT_TRUE(state().m_fightBegun);
    EXPECT_EQ(state().m_fightStars, 1);
    EXPECT_EQ(state().m_fightScore.destroyed, 1);
    EXPECT_EQ(state().m_fightScore.gold, 1000);
    EXPECT_EQ(state().m_fightLog.commandCount(), 5) << "two deploys, their targets and the destruction";
    // The battle's random numbers ran on instead of starting again.
    random.initRandWar();
    EXPECT_EQ(random.randWar(10000), first);
    EXPECT_EQ(random.randWar(10000), next);
}

TEST_F(BattleFlowTest, DeploysThatDeployNothing) {
    startRaid();
    state().setSoldier2Fight(10201);  // not on the bar
    // Begins the fight even though the chosen unit has none on the bar: both flags are set, but
    // nothing is logged and the scene is not asked.
    state().dropSoldier2Fight(10, 12);
    EXPECT_TRUE(state().m_fightDeployed);
    EXPECT_TRUE(state().m_fightBegun);
    EXPECT_EQ(state().m_fightLog.commandCount(), 0);
    EXPECT_TRUE(scene.deploys.empty());

    // A unit the scene cannot make still leaves the bar, without a target.
    state().setSoldier2Fight(10101);
    scene.unitsCanBeMade = false;
    state().dropSoldier2Fight(10, 12);
    // The deploy record alone; a unit that was made would have added a second record for its
    // target.
    EXPECT_EQ(state().m_fightLog.commandCount(), 1);
    EXPECT_EQ(state().m_fightUnitsLeft, 2);

    // After the stop a drop is ignored: the bar stays at 2 and the scene has still been asked just
    // once.
    state().onStopAttack(true);
    state().dropSoldier2Fight(10, 12);
    EXPECT_EQ(state().m_fightUnitsLeft, 2);
    EXPECT_EQ(scene.deploys.size(), 1u);
}

TEST_F(BattleFlowTest, DestructionCountsByKindAndLootsTheRest) {
    startRaid();
    state().dropSoldier2Fight(10, 12);
    // The numbers are running totals after each step, not what the step adds. Gold ends at 1500:
    // 1000 from the town hall and 500, a quarter of the storage's 2000.
    const struct {
        std::size_t record;
        int destroyed, wall, townhall, worker, stars, gold;
    } steps[] = {
        {2, 0, 1, 0, 0, 0, 0},        // a wall counts only as a wall
        {3, 1, 1, 0, 1, 0, 0},        // the worker hut
        {0, 2, 1, 1, 1, 1, 1000},     // the town hall: a star and its gold
        {1, 3, 1, 1, 1, 1, 1500},     // the storage's quarter
    };
    // Scene indexes start at 1, so the fourth building destroyed gives the last log record the
    // code kDestroyBuilding + 4.
    int index = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.record);
        NotifyLog notes;
        state().onDestroyBuilding(objectOf(step.record, index++));
        EXPECT_EQ(state().m_fightScore.destroyed, step.destroyed);
        EXPECT_EQ(state().m_warParam.wall, step.wall);
        EXPECT_EQ(state().m_warParam.townhall, step.townhall);
        EXPECT_EQ(state().m_warParam.worker, step.worker);
        EXPECT_EQ(state().m_fightStars, step.stars);
        EXPECT_EQ(state().m_fightScore.gold, step.gold);
        EXPECT_EQ(notes.ids.back(), fort::NotifyId::LootChanged);
    }
    // Three of three: the total comes from the scene's count of 3, and the wall is not among the
    // destroyed buildings.
    EXPECT_FLOAT_EQ(state().m_fightScore.ratio, 1.0f);
    EXPECT_EQ(state().m_otherInfo.gold, 0);
    const fort::FightLog& log = state().m_fightLog;
    EXPECT_EQ(log.record(log.recordCount() - 1), (FightRecord{0, 0, 0, Code::kDestroyBuilding + 4}));
}

TEST_F(BattleFlowTest, DamageDropsLootAndACampaignStageOnlyShowsIt) {
    startRaid();
    fort::Building& townHall = objectOf(0, 1);
    state().onDropOutRes(townHall, 250, 1000);
    EXPECT_EQ(state().m_fightScore.gold, 250);
    // What the attacker gains the opponent loses: 1500 - 250 = 1250.
    EXPECT_EQ(state().m_otherInfo.gold, 1250);
    // Bursts by what the building holds: a town hall holds both.
    EXPECT_EQ(scene.goldBursts, 1);
    EXPECT_EQ(scene.oilBursts, 1);

    // From here the same damage still shows its bursts, but it moves no gold, so both sums stay
    // where the raid left them.
    state().m_gameMode = LogicInfo::kModeStage;
    state().onDropOutRes(townHall, 250, 1000);
    EXPECT_EQ(state().m_fightScore.gold, 250);
    EXPECT_EQ(state().m_otherInfo.gold, 1250);
    EXPECT_EQ(scene.goldBursts, 2);
}

TEST_F(BattleFlowTest, TheStopSettlesStarsAndTrophiesOnce) {
    // A ratio of 0.5 turns the town hall's one star into two, and full destruction gives three
    // even when none was counted before. Between equal players that means 8, 16 or -18 trophies
    // for one, two or no stars. In the last two cases INT_MAX and INT_MIN lie further apart than
    // an int can hold, so a plain int subtraction would overflow.
    const struct {
        const char* what;
        bool deploy;
        int stars;
        float ratio;
        int myCup, otherCup;
        int endStars, cup;
        bool campaign;
    } cases[] = {
        {"nothing deployed", false, 0, 0.0f, 100, 100, 0, 0, false},
        {"deployed, nothing destroyed", true, 0, 0.0f, 100, 100, 0, -18, false},
        {"the town hall alone", true, 1, 0.2f, 100, 100, 1, 8, false},
        {"half with the town hall", true, 1, 0.5f, 100, 100, 2, 16, false},
        {"all of it", true, 0, 1.0f, 100, 600, 3, 34, false},
        {"a campaign stage lost: no player, no trophies", true, 0, 0.0f, 100, 0, 0, 0, true},
        {"a campaign stage won", true, 0, 1.0f, 100, 0, 3, 0, true},
        {"won, trophies beyond 32 bits apart", true, 0, 1.0f, INT_MAX, INT_MIN, 3, 12, false},
        {"lost, trophies beyond 32 bits apart", true, 0, 0.0f, INT_MIN, INT_MAX, 0, -12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        state().m_battleScene = &scene;
        // The scene belongs to the fixture and is not renewed by restart(), so its count is
        // cleared by hand.
        scene.stops = 0;
        state().m_myInfo.cup = c.myCup;
        deliverBase({{20101, 41, 41, 0}}, 10002, c.otherCup);
        if (c.campaign) {
            state().m_gameMode = fort::LogicInfo::kModeStage;
        }
        state().m_myTownhallLevel = 1;
        state().beginFight();
        // These values go in after beginFight(), so that nothing the start resets can undo them.
        state().m_fightDeployed = c.deploy;
        state().m_fightStars = c.stars;
        state().m_fightScore.ratio = c.ratio;
        state().onStopAttack(false);
        EXPECT_EQ(state().m_fightStars, c.endStars);
        EXPECT_EQ(state().m_fightScore.cup, c.cup);
        EXPECT_TRUE(state().m_fightStopped);
        EXPECT_FALSE(state().m_fightBegun);
        EXPECT_EQ(scene.stops, 1);
        const fort::FightLog& log = state().m_fightLog;
        if (!c.campaign) {  // only a raid keeps a log
            EXPECT_EQ(log.record(log.recordCount() - 1), (FightRecord{0, -1, -1, Code::kEnd}));
        }

        // Full destruction would be worth three stars. Where the first stop gave fewer, an
        // unchanged count shows that the second one settled nothing.
        state().m_fightScore.ratio = 1.0f;
        state().onStopAttack(false);  // once only
        EXPECT_EQ(state().m_fightStars, c.endStars);
        EXPECT_EQ(scene.stops, 1);
    }
}

TEST_F(BattleFlowTest, GoingHomeReportsTheRaidAndLogsInAgain) {
    startRaid();
    state().m_myTownhallLevel = 3;
    state().dropSoldier2Fight(10, 12);
    state().onDestroyBuilding(objectOf(0, 1));
    state().onStopAttack(false);
    // The score and log are copied now, because goHome() clears the score and the report has to be
    // compared with what stood before.
    const fort::FightScoreInfo score = state().m_fightScore;
    const std::vector<std::uint8_t> log = state().m_fightLog.get();
    const int clearsBefore = scene.clears;

    state().goHome(false, true);
    const std::vector<std::string> reports = queuedWith("vellum_otherctrl3.php");
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports[0];
    EXPECT_EQ(field(report, "destuid"), "10002");
    EXPECT_EQ(field(report, "star"), "1");
    EXPECT_EQ(field(report, "offlevel"), "2");
    EXPECT_EQ(field(report, "townhall"), "1");
    EXPECT_EQ(field(report, "gold"), "1000");
    fort::FightScoreInfo::Bytes expected = score.toBytes();
    fort::FightScoreInfo reported = fort::FightScoreInfo::fromBytes([&] {
        const std::vector<std::uint8_t> bytes = inflated(field(report, "result"));
        fort::FightScoreInfo::Bytes out{};
        EXPECT_EQ(bytes.size(), out.size());
        // Copies no more than the shorter of the two lengths, so a result of the wrong size fails
        // the check above instead of reading or writing past an end.
        std::copy_n(bytes.begin(), std::min(bytes.size(), out.size()), out.begin());
        return out;
    }());
    EXPECT_EQ(reported.kindCount, 1);
    EXPECT_EQ(reported.kinds[0], (fort::FightSoldierInfo{10101, 1}));
    // The report lists the kinds of soldiers used, which the state's own score did not hold at the
    // stop. Once checked, they are taken out so that the rest can be compared byte for byte.
    reported.kindCount = 0;
    reported.kinds = {};
    EXPECT_EQ(reported.toBytes(), expected);
    EXPECT_EQ(inflated(field(report, "detail")), log);

    // Either of two requests may come next on the way home, but there must be one and not both.
    EXPECT_EQ(queuedWith("vellum_userctrl5.php").size() + queuedWith("verctrl2.php").size(), 1u);
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeWaiting);
    EXPECT_TRUE(state().m_otherBuildings.size() == 4u);
    EXPECT_EQ(scene.heroReports, 1);
    // Compared with the earlier count, because the scene may have been cleared before this point.
    EXPECT_EQ(scene.clears, clearsBefore + 1);
    EXPECT_EQ(state().m_fightScore.destroyed, 0);

    // Going home a second time must not send the report or the login again.
    const std::size_t before = queued().size();
    state().goHome(false, true);
    EXPECT_EQ(queued().size(), before);
}

TEST_F(BattleFlowTest, ARaidWithoutADeployIsNotReported) {
    startRaid();
    // Begins the fight without a drop, so there is a begun and stopped raid in which nothing was
    // deployed. Going home then skips the report and still asks for the login.
    state().beginFight();
    state().onStopAttack(false);
    state().goHome(false, true);
    EXPECT_TRUE(queuedWith("vellum_otherctrl3.php").empty());
    EXPECT_EQ(queuedWith("vellum_userctrl5.php").size() + queuedWith("verctrl2.php").size(), 1u);
}

TEST_F(BattleFlowTest, OnlyARaidRecordsAndTargetRunsStopAtUnit999) {
    for (const int mode : {LogicInfo::kModeHome, LogicInfo::kModeReplay, LogicInfo::kModeVisit, LogicInfo::kModeStage,
                           LogicInfo::kModeDefenceStage}) {
        // Empties the log before the mode is tried, so that a count of 0 speaks for this mode
        // alone.
        state().m_fightLog.setSnapshots({});
        state().m_gameMode = mode;
        state().onAddCtrl_KillAtkSoldier(1);
        state().onAddCtrl_chgDefDest(1, 1, 1);
        EXPECT_EQ(state().m_fightLog.commandCount(), 0) << mode;
    }
    state().m_gameMode = LogicInfo::kModeRaid;
    state().advanceFightClock(48);
    state().onAddCtrl_KillAtkSoldier(7);
    state().onAddCtrl_KillDefSoldier(8);
    state().onAddCtrl_useAtkSkill(9, 1000101);
    state().onAddCtrl_useDefSkill(10, 1000102);
    state().onAddCtrl_SoldierOutBuilding(11, 10201, 0);
    state().onAddCtrl_FilpSoldier(12, 300, 400);
    // 999 is the highest index that fits: 7000000 + 999 * 1001 = 7999999. Unit 1000 would give
    // 8001000 and leave the range of this kind of code.
    state().onAddCtrl_chgAtkDest(999, 2, 5);
    testing_support::LogCapture log;
    state().onAddCtrl_chgAtkDest(1000, 2, 5);
    // 300000 + 100000 would be 400000, which falls into the range used for soldiers leaving a
    // building, so the record is refused and a message logged.
    state().onAddCtrl_KillAtkSoldier(100000);
    EXPECT_TRUE(log.contains("beyond the indexes")) << log.text();
    // Codes are a base for the kind plus the index, as in 300000 + 7 for the killed attacker 7.
    // The list has seven entries because the two calls beyond the range left none.
    const std::vector<FightRecord> expected = {
        {48, 0, 0, 300007},          {48, 0, 0, 200008},   {48, 1000101, 0, 500009},
        {48, 1000102, 0, 600010},    {48, 10201, 0, 400011}, {48, 300, 400, 700012},
        {48, 2, 5, 7000000 + 999 * 1001},
    };
    ASSERT_EQ(state().m_fightLog.commandCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(state().m_fightLog.record(static_cast<int>(i)), expected[i]) << i;
    }
}

TEST_F(BattleFlowTest, TheDefenceStageEndTestSetsItsStars) {
    state().m_gameMode = LogicInfo::kModeDefenceStage;
    // With no building standing the stage is over, even though two attackers are still on the map.
    scene.buildingsStanding = 0;
    scene.attackersLeft = 2;
    EXPECT_TRUE(state().isFinishAttack());  // the base fell: no star
    EXPECT_EQ(state().m_fightStars, 0);

    state().m_gameMode = LogicInfo::kModeRaid;
    scene.buildingsStanding = 2;
    // A raid is over once the bar is empty and no attacker is left on the map, even with two
    // buildings standing. A single living attacker keeps it going.
    state().m_fightUnitsLeft = 0;
    scene.attackersLeft = 0;
    EXPECT_TRUE(state().isFinishAttack());
    scene.attackersLeft = 1;
    EXPECT_FALSE(state().isFinishAttack());
}

TEST_F(BattleFlowTest, AReplayBuildsTheBaseFromItsLogAndStartsPlayback) {
    fort::FightLog recorded;
    // Two of the four snapshots are usable. Building 77777 has no row in the table, and the first
    // wall is refused for its place at x 90, while the same wall at 29, 29 is accepted.
    recorded.setSnapshots({{20101, 40, 40, 2}, {77777, 3, 3, 2}, {10301, 90, 3, 2}, {10301, 29, 29, 1}});
    recorded.addCommand({0, 10, 12, 10101});
    recorded.addCommand({16, -1, -1, Code::kEnd});
    state().m_otherInfo.maxGold = 999;  // a base seen before adds nothing
    testing_support::LogCapture log;
    deliver(message("replay", {{"detail", packed(recorded.get())}}));

    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeReplay);
    EXPECT_TRUE(state().m_replaying);
    EXPECT_FALSE(state().m_fightStopped);
    ASSERT_EQ(state().m_otherBuildings.size(), 2u);
    EXPECT_EQ(state().m_otherBuildings[1]->bid, 10301);
    EXPECT_EQ(state().m_otherBuildings[1]->state, 1);
    // This is the town hall's own capacity; added to the 999 left from before, it would have been
    // 1999.
    EXPECT_EQ(state().m_otherInfo.maxGold, 1000);
    EXPECT_EQ(scene.updated, (std::vector<int>{20101, 10301}));
    EXPECT_EQ(scene.basesLoaded, 1);
    EXPECT_EQ(scene.replays, 1);
    // The total is the scene's count of standing buildings, 3 here, and not the number of
    // snapshots.
    EXPECT_EQ(state().m_fightScore.total, scene.buildingsStanding);
    EXPECT_EQ(state().m_fightLog.commandCount(), 2);
    EXPECT_TRUE(log.contains("2 building snapshots")) << log.text();

    // Ending playback tells the scene once and then asks for one login, as going home from a raid
    // does.
    state().stopReplay();
    EXPECT_FALSE(state().m_replaying);
    EXPECT_EQ(scene.replayStops, 1);
    EXPECT_EQ(queuedWith("vellum_userctrl5.php").size() + queuedWith("verctrl2.php").size(), 1u);
}

TEST_F(BattleFlowTest, AReplayAfterARaidEarnsItsStarsAgainAndShowsTheRecordedLoot) {
    fort::FightLog recorded;
    recorded.setSnapshots({{20101, 40, 40, 2}});
    recorded.addCommand({16, -1, -1, Code::kEnd});
    fort::FightMsg entry;
    // The number by which chg2Replay() finds the entry and, with it, the loot to show.
    entry.logid = 12;
    entry.score.gold = 640;
    entry.score.oil = -5;  // a lying entry shows no loot, not a debt
    state().m_attackLogs = {entry};
    // What the raid before it left behind.
    state().m_fightStars = 3;
    state().m_fightScore.destroyed = 9;
    state().m_fightScore.ratio = 1.0f;
    state().chg2Replay(12);
    // The loot shown comes from the list entry and not from this log: the same log is delivered
    // again below, and there it shows 0 once no entry matches.
    deliver(message("replay", {{"detail", packed(recorded.get())}}));
    EXPECT_EQ(state().m_fightStars, 0);
    EXPECT_EQ(state().m_fightScore.destroyed, 0);
    EXPECT_EQ(state().m_fightScore.ratio, 0.0f);
    EXPECT_EQ(state().m_fightScore.gold, 640);
    EXPECT_EQ(state().m_fightScore.oil, 0);

    state().chg2Replay(99);  // no longer listed: no loot
    deliver(message("replay", {{"detail", packed(recorded.get())}}));
    EXPECT_EQ(state().m_fightScore.gold, 0);
}

TEST_F(BattleFlowTest, AReplayWithoutASoundLogGoesHome) {
    // Two ways to fail: text that cannot be decoded, and 27 zero bytes that unpack well but do not
    // make a sound log. Both must end on the way home without starting playback.
    for (const std::string& detail : {std::string("not base32 at all"), packed(std::vector<std::uint8_t>(27, 0))}) {
        restart();
        state().m_battleScene = &scene;
        scene.replays = 0;
        testing_support::LogCapture log;
        deliver(message("replay", {{"detail", detail}}));
        EXPECT_EQ(state().m_gameMode, LogicInfo::kModeWaiting);
        EXPECT_EQ(scene.replays, 0);
        EXPECT_TRUE(log.contains("replay refused")) << log.text();
        EXPECT_EQ(queuedWith("vellum_userctrl5.php").size() + queuedWith("verctrl2.php").size(), 1u);
    }
}

TEST_F(BattleFlowTest, HeroesAtFullHitPointsStandInFrontUntilTheFirstEmptySlot) {
    card_fixtures::Cards cards;
    fort::ScopedTable<fort::CardMgr> useCards(cards.mgr);
    // Slots 0, 1 and 3 appointed (stations 1, 2, 4), slot 2 empty.
    cards.mgr.addItem(card_fixtures::card(1, 100011, 1));
    cards.mgr.addItem(card_fixtures::card(2, 100013, 2));
    cards.mgr.addItem(card_fixtures::card(3, 100012, 4));
    // Slot 3 is at full hit points too, but it lies behind the empty slot 2 and so stays off the
    // bar. Slot 1's hero, 30300, comes before slot 0's 30100, because the order of the slots is
    // turned round.
    scene.heroFull = {true, true, true, true};
    state().refurbishFightSoldierInfo();
    EXPECT_EQ(state().m_fightSoldiers, (std::vector<fort::FightSoldierInfo>{{30300, 1}, {30100, 1}}));
    EXPECT_EQ(state().m_fightUnitsLeft, 2);

    // A hurt hero is passed over without ending the search: slot 0 drops out and slot 1 is still
    // taken.
    scene.heroFull = {false, true};
    state().refurbishFightSoldierInfo();
    EXPECT_EQ(state().m_fightSoldiers, (std::vector<fort::FightSoldierInfo>{{30300, 1}}));
}

TEST_F(BattleFlowTest, TheBarHoldsTheHousedKindsTheBarracksCanFieldAndADeployLeavesItsHousing) {
    fort::PersonMgr units;
    const std::string rows = "ID,Name,BarrackLevel\n10101,a,1\n10201,b,3\n";
    units.reloadFromMem(rows.data(), rows.size());
    fort::ScopedTable<fort::PersonMgr> useUnits(units);
    // Unit 10101 needs barracks of level 1 and 10201 of level 3, so at level 2 the second kind
    // stays off the bar although two of them are housed.
    state().m_myInfo.barrackLevel = 2;
    state().m_troophousings[0].entries = {{10201, 2, 1}, {10101, 3, 1}};
    // The same kind in two housings is added up to one entry, 3 + 1 = 4. An entry with a count of
    // 0 adds nothing.
    state().m_troophousings[1].entries = {{10101, 1, 1}, {10301, 0, 1}};
    state().refurbishFightSoldierInfo();
    EXPECT_EQ(state().m_fightSoldiers, (std::vector<fort::FightSoldierInfo>{{10101, 4}}));
    EXPECT_EQ(state().m_fightUnitsLeft, 4);

    deliverStandardBase();
    state().setSoldier2Fight(10101);
    state().dropSoldier2Fight(10, 12);
    // The deployed unit is taken from the first housing, which goes from 3 to 2, while the second
    // keeps its one.
    EXPECT_EQ(state().m_troophousings[0].entries[1].count, 2);
    EXPECT_EQ(state().m_fightUnitsLeft, 3);

    // A stage after a login fights with the army too.
    state().m_fightSoldiers.clear();
    // Marks the bar as out of date. attackStage() has to rebuild it from the housings, now 2 + 1 =
    // 3, and clear the mark.
    state().m_armyDirty = true;
    state().attackStage(3);
    EXPECT_EQ(state().m_fightSoldiers, (std::vector<fort::FightSoldierInfo>{{10101, 3}}));
    EXPECT_FALSE(state().m_armyDirty);
}

}  // namespace
