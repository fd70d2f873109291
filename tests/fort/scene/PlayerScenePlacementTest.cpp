// Placing, moving and selecting buildings, collecting from producers, and
// the selection listeners.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "SceneFixture.h"
#include "engine/base/WeakPtr.h"
#include "fort/hub/SelectBuildingListener.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

// These cases revolve around curBuilding, the one building being placed, moved or selected, and
// its placeState: kNew waits for a decision, kMoving can be dragged, kSelected is only highlighted
// and kPlaced stands. Adding or selecting fills curBuilding; building, cancelling or unselecting
// empties it, unless the building cannot stand where it is. The listener cases at the end use the
// scene's listener list alone and need no buildings.
class ScenePlacement : public SceneTest {};

TEST_F(ScenePlacement, OverlapTestSkipsTheCurrentBuilding) {
    addRecord(20101, 41, 41);  // covers 36..41
    initScene();
    struct Case {
        int x, y, w;
        bool free;
    };
    // A footprint of width w covers x - w + 1 to x. Width 2 at 43 covers 42..43 and clears the
    // town hall, while at 42 it covers 41..42 and shares column 41. Width 6 fits at 35 (30..35)
    // and at 47 (42..47), touching without overlapping.
    const Case cases[] = {
        {41, 41, 2, false}, {36, 36, 2, false}, {35, 35, 2, true}, {43, 41, 2, true},
        {42, 42, 2, false}, {37, 37, 6, false}, {35, 41, 6, true},  {47, 47, 6, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene().canBuilding(c.x, c.y, c.w), c.free) << c.x << "," << c.y << " w " << c.w;
    }
    scene().curBuilding = at(41, 41);
    EXPECT_TRUE(scene().canBuilding(41, 41, 2)) << "the current building is not in its own way";
}

TEST_F(ScenePlacement, ANewBuildingTakesAFreeSpotNearTheScreenCentre) {
    addRecord(20101, 41, 41);
    initScene();
    // The record has no tile yet, so addBuildingEx has to find one and link the record to the new
    // building.
    fort::UserBuildingInfo& record = addRecord(20501, -1, -1, -1);
    Building* placed = scene().addBuildingEx(20501, &record);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(scene().curBuilding, placed);
    EXPECT_EQ(placed->placeState, Building::kNew);
    EXPECT_EQ(record.building, placed);
    EXPECT_EQ(placed->record, &record);
    EXPECT_TRUE(fort::PlayerScene::isValidBuildingPos(placed->getLogicX(), placed->getLogicY(), 4));
    // Corners lie on odd tiles, so a found spot must be odd on both axes.
    EXPECT_EQ(placed->getLogicX() % 2, 1);
    EXPECT_EQ(placed->getLogicY() % 2, 1);
    // The overlap test skips the current building, so it is taken out of that role for a moment to
    // prove that it occupies its own tiles, then put back.
    scene().curBuilding = nullptr;
    EXPECT_TRUE(scene().canBuilding(placed->getLogicX(), placed->getLogicY(), 4) == false);
    scene().curBuilding = placed;
    // Near the town hall the camera centred on: within a screen's rows.
    EXPECT_LT(std::abs(placed->getLogicX() - 38), 12);
    // The town hall covers 36..41, so 38 is about its middle.
    EXPECT_LT(std::abs(placed->getLogicY() - 38), 12);
}

TEST_F(ScenePlacement, EquallyNearSpotsAreTossedFor) {
    initScene();
    scene().setPosition(-1176, -882);
    std::set<std::pair<int, int>> chosen;
    const engine::Vec2 centre(2324, 1743);  // tile (43, 42)
    engine::Vec2 best;
    // Nothing is placed between rounds, so each search meets the same empty grid. With an even
    // toss between two spots, 64 equal picks in a row have a chance of 2 to the power of -63, so
    // the size check does not fail by bad luck in practice.
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(scene().findCanBuildPos(best, static_cast<int>(centre.x), static_cast<int>(centre.y), 2));
        chosen.insert({static_cast<int>(best.x), static_cast<int>(best.y)});
    }
    EXPECT_GT(chosen.size(), 1u) << "ties go either way";
    for (const auto& spot : chosen) {
        // Odd corners whose footprint's middle is next to (43, 42).
        EXPECT_TRUE(spot.first == 43 || spot.first == 45) << spot.first;
        EXPECT_TRUE(spot.second == 41 || spot.second == 43) << spot.second;
    }
}

TEST_F(ScenePlacement, NoSpotOffTheGrid) {
    initScene();
    engine::Vec2 spot;
    // A point far outside gives false; the search does not fall back to the nearest edge of the
    // grid.
    EXPECT_FALSE(scene().findCanBuildPos(spot, -2000, -2000, 2));
}

TEST_F(ScenePlacement, ACancelledNewBuildingIsFreedAndItsRecordLetGo) {
    addRecord(20101, 41, 41);
    initScene();
    fort::UserBuildingInfo& record = addRecord(20501, -1, -1, -1);
    const engine::WeakPtr<Building> placed = scene().addBuildingEx(20501, &record);
    // The building must exist here, or the later check that it is gone would prove nothing.
    ASSERT_TRUE(placed);
    scene().cancelCurBuilding();
    drain();
    EXPECT_FALSE(placed) << "the object is freed";
    EXPECT_EQ(record.building, nullptr) << "the record points at nothing";
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_EQ(scene().getBuildings().size(), 1u);
}

// At most one new building waits at a time. The second call removes the first building and clears
// its record's pointer, so one building is left, not two.
TEST_F(ScenePlacement, ANewBuildingReplacesTheOneStillWaiting) {
    initScene();
    scene().setPosition(-1176, -882);
    fort::UserBuildingInfo& first = addRecord(20501, -1, -1, -1);
    fort::UserBuildingInfo& second = addRecord(20601, -1, -1, -1);
    ASSERT_NE(scene().addBuildingEx(20501, &first), nullptr);
    Building* now = scene().addBuildingEx(20601, &second);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(first.building, nullptr);
    EXPECT_EQ(scene().getBuildings().size(), 1u);
    EXPECT_EQ(scene().curBuilding, now);
}

TEST_F(ScenePlacement, SelectingMovesWhatMovesAndOnlySelectsObstacles) {
    struct Case {
        int bid;
        int state;
    };
    // 20501 can be moved, so selecting it lifts it into kMoving; 90001 is an obstacle and stays
    // where it is as kSelected. buildCurBuilding ends both states in the same way.
    const Case cases[] = {{20501, Building::kMoving}, {90001, Building::kSelected}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bid);
        fort::PlayerScene::destroySingleton();  // before the records it points at
        // Records of the previous case would otherwise be built again beside the new one on the
        // same tile.
        state().m_myBuildings.clear();
        fort::UserBuildingInfo& record = addRecord(c.bid, 21, 21);
        initScene();
        Building* building = at(21, 21);
        scene().selectBuilding(building);
        EXPECT_EQ(scene().curBuilding, building);
        EXPECT_EQ(building->placeState, c.state);
        scene().buildCurBuilding();
        EXPECT_EQ(building->placeState, Building::kPlaced);
        EXPECT_EQ(scene().curBuilding, nullptr);
        EXPECT_EQ(record.building, building);
    }
}

TEST_F(ScenePlacement, AMovedBuildingThatCannotStandStaysCurrentThenGoesBack) {
    addRecord(20101, 41, 41);
    addRecord(20501, 21, 21);
    initScene();
    Building* mine = at(21, 21);
    scene().selectBuilding(mine);
    // The mine is four tiles wide, so at 39 it covers 36..39, within the town hall's 36..41.
    // buildTest follows the move so that it judges the new tile.
    mine->setLogicPos(39, 39);  // onto the town hall
    mine->buildTest();
    scene().buildCurBuilding();
    EXPECT_EQ(scene().curBuilding, mine) << "blocked: it stays current";
    // Unselecting is the way out of a blocked move: the mine returns to (21, 21), where it stood
    // when it was selected.
    scene().unselectCurBuilding();
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_EQ(mine->getLogicX(), 21);
    EXPECT_EQ(mine->getLogicY(), 21);
    EXPECT_EQ(mine->placeState, Building::kPlaced);
}

TEST_F(ScenePlacement, CollectBurstsGrowWithTheShareCollected) {
    struct Case {
        int amount, capacity, coins;
    };
    // A full store gives 30 coins and a part gives its share, so 300 of 600 gives 15. The floor is
    // 3: 1 of 600 would round to nothing, and a capacity of 0 also gives 3 instead of a division
    // by zero.
    const Case cases[] = {{60, 600, 3}, {600, 600, 30}, {300, 600, 15}, {1, 600, 3}, {5, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(fort::PlayerScene::countBurst(c.amount, c.capacity), c.coins) << c.amount << " of " << c.capacity;
    }
}

TEST_F(ScenePlacement, TappingAProducerCollectsOrMakesItThePendingTap) {
    fort::UserBuildingInfo& mine = addRecord(20501, 21, 21);
    // At 3600 the mine yields one gold a second, which is why 120 seconds bring 120 gold below.
    mine.timeres = 3600;
    initScene();
    Building* building = at(21, 21);
    building->harvestSecs = 10;  // less than 30 s: nothing to collect yet
    scene().onClickResBuilding(engine::Vec2(20, 20), 0, 0);
    EXPECT_EQ(scene().curBuilding, building) << "the pending tap";
    // The pending tap is cleared by hand, so that the null check after the second tap speaks for
    // that tap alone.
    scene().curBuilding = nullptr;
    building->harvestSecs = 120;
    const int gold = state().m_myInfo.gold;
    // The limit is raised so that the full 120 has room and the sum is not cut.
    state().m_myInfo.maxGold = 100000;
    scene().onClickResBuilding(engine::Vec2(20, 20), 0, 0);
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_EQ(building->harvestSecs, 0);
    EXPECT_EQ(state().m_myInfo.gold, gold + 120);
}

// A listener that writes down what it heard and can act from inside its call.
class Listener : public fort::SelectBuildingListener {
public:
    // The log is held by reference and shared between listeners, which makes the order of calls
    // visible; it must outlive them.
    explicit Listener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The entry is written before the action runs, so the log shows the call even if the action
    // changes the listener list.
    void onSelect(bool selected, fort::UserBuildingInfo*) override {
        m_log.push_back(m_name + (selected ? "+" : "-"));
        if (then) {
            then();
        }
    }
    // Left empty, the listener only logs. An action runs inside the broadcast, while the scene is
    // still going through its listeners.
    std::function<void()> then;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(ScenePlacement, ListenersHearSelectionsInOrderAndMayLeaveFromInside) {
    initScene();
    std::vector<std::string> log;
    Listener a(log, "a");
    Listener b(log, "b");
    auto c = std::make_unique<Listener>(log, "c");
    scene().addSelectBuildingListener(&a);
    scene().addSelectBuildingListener(&b);
    scene().addSelectBuildingListener(c.get());
    a.then = [&] { scene().removeSelectBuildingListener(&a); };         // itself
    b.then = [&] { scene().removeSelectBuildingListener(c.get()); };    // a later one: still called
    scene().onBuildingSelect(true, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "c+"}));
    // a removed itself and b removed c, so b is left. c still heard this broadcast, because a
    // removal takes effect from the next one.
    EXPECT_EQ(scene().selectBuildingListenerCount(), 1);
    log.clear();
    // c is already off the list, so destroying it here must not disturb the broadcast.
    b.then = [&] { c.reset(); };
    // a joins again behind b, which is why the second broadcast reads b, then a.
    scene().addSelectBuildingListener(&a);
    a.then = nullptr;
    scene().onBuildingSelect(false, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b-", "a-"}));
}

TEST_F(ScenePlacement, AListenerDestroyedWhileRegisteredIsNeverCalledAgain) {
    initScene();
    std::vector<std::string> log;
    Listener a(log, "a");
    {
        // This listener is registered first and leaves its scope without being removed. Its
        // destruction alone must take it off the list, so the count below is 1.
        Listener gone(log, "gone");
        scene().addSelectBuildingListener(&gone);
        scene().addSelectBuildingListener(&a);
    }
    scene().onBuildingSelect(true, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a+"});
    EXPECT_EQ(scene().selectBuildingListenerCount(), 1);
    // And one destroyed from inside a broadcast, before its turn.
    auto later = std::make_unique<Listener>(log, "later");
    scene().addSelectBuildingListener(later.get());
    // Unlike a listener that was merely removed, one destroyed in mid-broadcast must be skipped in
    // that same broadcast, since its object no longer exists.
    a.then = [&] { later.reset(); };
    log.clear();
    scene().onBuildingSelect(true, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a+"});
    a.then = nullptr;
    scene().removeSelectBuildingListener(&a);
    EXPECT_EQ(scene().selectBuildingListenerCount(), 0);
}

}  // namespace
