// What the kinds add: wall links as their neighbours change, storage fill,
// producers' work runs, the barracks' soldier icon and defence-stage spawns.
#include <gtest/gtest.h>

#include "BuildingFixture.h"
#include "fort/building/Building_Barrack.h"
#include "fort/building/Building_Resource.h"
#include "fort/building/Building_Storage.h"
#include "fort/building/Building_Wall.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/BarrackInfo.h"
#include "fort/util/PlainRand.h"

namespace {

using building_test::BuildingTest;

fort::Building_Wall& asWall(fort::Building& building) {
    return static_cast<fort::Building_Wall&>(building);
}

// "x" for a shown x link, "y" for a y link, "-" for none, per piece.
std::string links(const std::vector<fort::Building_Wall*>& walls) {
    std::string shown;
    for (const fort::Building_Wall* wall : walls) {
        shown += wall->isXLinkShown() ? (wall->isYLinkShown() ? "b" : "x") : (wall->isYLinkShown() ? "y" : "-");
    }
    return shown;
}

TEST_F(BuildingTest, WallPiecesLinkTowardTheirLowerNeighboursAsTheyCome_AndGo) {
    std::vector<fort::Building_Wall*> walls;
    for (const auto& [x, y] : {std::pair{10, 20}, {12, 20}, {14, 20}, {14, 22}}) {
        walls.push_back(&asWall(add(10301, x, y)));
    }
    for (fort::Building_Wall* wall : walls) {
        wall->rebuildWall();
    }
    EXPECT_EQ(links(walls), "-xxy");
    EXPECT_EQ(walls[1]->getXPrev(), walls[0]);
    EXPECT_EQ(walls[1]->getXNext(), walls[2]);
    EXPECT_EQ(walls[2]->getYNext(), walls[3]);
    EXPECT_EQ(walls[0]->findXHead(), walls[0]);
    EXPECT_EQ(walls[2]->findXHead(), walls[0]);
    EXPECT_EQ(walls[0]->countXLength(), 3);
    EXPECT_EQ(walls[2]->countYLength(), 2);
    std::vector<const fort::Building_Wall*> seen;
    EXPECT_TRUE(walls[0]->__isConnectEx(seen, walls[3]));

    // The middle piece moves away: it hides its links while dragged, the
    // piece it left drops its link once re-joined, and it joins at its new place.
    fort::Building_Wall& middle = *walls[1];
    scene.current = &middle;
    middle.chgState(fort::Building::kMoving);
    middle.setLogicPos(30, 30);
    EXPECT_FALSE(middle.isXLinkShown());
    scene.takeCalls();
    ASSERT_TRUE(middle.buildOK());
    EXPECT_EQ(scene.takeCalls(), (std::vector<std::string>{"rebuildWall 32 30", "rebuildWall 30 32",
                                                           "rebuildWall 14 20", "rebuildWall 12 22"}));
    EXPECT_EQ(links(walls), "---y");

    // Dropped back beside the first piece it links again, and so does the last one.
    middle.chgState(fort::Building::kMoving);
    middle.setLogicPos(12, 20);
    ASSERT_TRUE(middle.buildOK());
    EXPECT_EQ(links(walls), "-xxy");

    // A drop on a taken place previews links toward lower neighbours only and fails.
    middle.chgState(fort::Building::kMoving);
    middle.setLogicPos(14, 22);
    EXPECT_FALSE(middle.buildOK());
    EXPECT_EQ(links({&middle}), "y");  // the piece at (14, 20) lies below in y

    // A fallen piece hides its post, and its upper neighbour drops the link toward it.
    scene.current = nullptr;
    middle.resetWall_line();
    middle.rebuildWall_line();
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    walls[0]->chgHP(-300, false, false);
    EXPECT_FALSE(walls[0]->isPostShown());
    EXPECT_EQ(links(walls), "--xy");
    EXPECT_EQ(walls[0]->getCmbWallNums(), 1);  // in no group
}

TEST_F(BuildingTest, AWallLineConfirmsEveryPieceAndACancelBringsThemBack) {
    fort::UserBuildingInfo records[2];
    std::vector<fort::Building_Wall*> line;
    for (int i = 0; i < 2; ++i) {
        records[i].x = 10 + 2 * i;
        records[i].y = 20;
        line.push_back(&asWall(add(10301, 10 + 2 * i, 20, &records[i])));
        scene.line.push_back(line.back());
    }
    add(20101, 40, 40);
    for (fort::Building_Wall* piece : line) {
        piece->chgSelMode_line(true);
        piece->chgState(fort::Building::kMoving);
    }
    // Blocked: the line is cancelled, every piece goes back, nothing is sent.
    for (fort::Building_Wall* piece : line) {
        piece->setLogicPos(piece->getLogicX() + 28, 40);
        piece->setTile_line(true, 0);
    }
    EXPECT_FALSE(line[0]->buildOK_line());
    for (fort::Building_Wall* piece : line) {
        piece->resetWall_line();
    }
    EXPECT_EQ(line[0]->getLogicX(), 10);
    EXPECT_EQ(records[1].x, 12);
    EXPECT_TRUE(sent().empty());
    // Confirmed: one move request per piece, also for the piece that stayed.
    for (fort::Building_Wall* piece : line) {
        piece->chgState(fort::Building::kMoving);
    }
    line[1]->setLogicPos(12, 24);
    for (fort::Building_Wall* piece : line) {
        EXPECT_TRUE(piece->buildOK_line());
    }
    const std::vector<std::string> requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("bx=11&by=21&ex=11&ey=21"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("bx=13&by=21&ex=13&ey=25"), std::string::npos) << requests[1];
    EXPECT_EQ(records[1].y, 24);
}

TEST_F(BuildingTest, AStorageShowsItsFillByTheQuarter) {
    struct Case {
        int id;
        int gold, maxGold, oil, maxOil;
        int level;
    };
    const Case cases[] = {
        {20601, 0, 1000, 0, 0, 0},   {20601, 249, 1000, 0, 0, 0}, {20601, 250, 1000, 0, 0, 1},
        {20601, 499, 1000, 0, 0, 1}, {20601, 500, 1000, 0, 0, 2}, {20601, 749, 1000, 0, 0, 2},
        {20601, 750, 1000, 0, 0, 3}, {20601, 1000, 1000, 0, 0, 3}, {20601, 1200, 1000, 0, 0, 3},
        {20401, 0, 0, 300, 1000, 1},  // grain: the gold fields are 0
        {20401, 0, 0, 900, 0, 0},     // no maximum yet (under construction): unchanged
    };
    for (const Case& c : cases) {
        fort::UserBuildingInfo record;
        record.storegold = c.gold;
        record.maxstoregold = c.maxGold;
        record.storeoil = c.oil;
        record.maxstoreoil = c.maxOil;
        auto& storage = static_cast<fort::Building_Storage&>(add(c.id, 40, 40, &record));
        EXPECT_EQ(storage.getFillLevel(), c.level) << c.gold << "/" << c.maxGold << " " << c.oil << "/" << c.maxOil;
        const std::string frame = "store_2_" + std::to_string(c.level);
        EXPECT_EQ(storage.fill().get()->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame(frame));
        storage.releaseFromScene();
        scene.buildings.pop_back();
    }
    // The fill picture stands heightOff above the body's anchor, and follows the player state's changes.
    fort::UserBuildingInfo record;
    record.bid = 20601;
    record.state = 2;
    record.maxstoregold = 1000;
    auto& storage = static_cast<fort::Building_Storage&>(add(20601, 40, 40, &record));
    EXPECT_EQ(storage.fill().get()->position(), storage.look().body.get()->position() + engine::Vec2(0, 30));
    record.storegold = 800;
    storage.onRefurbish();
    EXPECT_EQ(storage.getFillLevel(), 3);
}

TEST_F(BuildingTest, ProducersRunTheirWorkAnimationOnlyOutsideBattles) {
    fort::PlainRand::shared().restart(7);
    fort::UserBuildingInfo looping;
    looping.bid = 20501;  // "aniLoop" 1: no pause between runs
    looping.state = 2;
    auto& mine = static_cast<fort::Building_Resource&>(add(20501, 40, 40, &looping));
    EXPECT_EQ(mine.work().waitMs(), 0);
    mine.onProc(16);
    EXPECT_TRUE(mine.work().isRunning());
    EXPECT_TRUE(mine.work().sprite.get()->isVisible());
    for (int step = 0; step < 40; ++step) {  // two frames of 0.2 s each: runs end and start again
        mine.onProc(16);
        EXPECT_TRUE(mine.work().sprite.get()->isVisible());
    }

    fort::UserBuildingInfo pausing;
    pausing.bid = 20301;
    pausing.state = 2;
    auto& field = static_cast<fort::Building_Resource&>(add(20301, 60, 60, &pausing));
    const int wait = field.work().waitMs();
    EXPECT_GE(wait, 3000);
    EXPECT_LT(wait, 8000);
    field.onProc(wait - 1);
    EXPECT_FALSE(field.work().isRunning());
    field.onProc(1);
    EXPECT_TRUE(field.work().isRunning());
    field.onProc(400);  // the run (2 x 0.2 s) ends on a later step
    field.onProc(16);
    EXPECT_FALSE(field.work().isRunning());
    EXPECT_FALSE(field.work().sprite.get()->isVisible());

    // An upgrade stops the run and no new one starts while it lasts.
    field.onProc(field.work().waitMs());
    ASSERT_TRUE(field.work().isRunning());
    pausing.state = 1;
    field.setTime(100, 100, false);
    EXPECT_FALSE(field.work().isRunning());
    field.onProc(20000);
    EXPECT_FALSE(field.work().isRunning());

    state().m_gameMode = fort::LogicInfo::kModeReplay;
    fort::UserBuildingInfo raided;
    raided.bid = 20501;
    raided.state = 2;
    auto& other = static_cast<fort::Building_Resource&>(add(20501, 20, 20, &raided));
    other.onProc(16);
    other.onProc(16);
    EXPECT_FALSE(other.work().isRunning());
    EXPECT_FALSE(other.work().sprite.get()->isVisible());
}

TEST_F(BuildingTest, ABarracksShowsTheSoldierInTrainingAndSendsDefendersInADefenceStage) {
    table_test::loadText(table, table_test::buildText({
        {{"ID", "30201"}, {"ResName", "house"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"Hitpoints", "250"}, {"HousingSpace", "20"}},
    }));
    auto owned = std::make_unique<fort::UserBuildingInfo>();
    owned->bid = 30201;
    owned->state = 2;
    fort::UserBuildingInfo& record = *owned;
    state().m_myBuildings.push_back(std::move(owned));
    state().onAddBuilding(record);
    ASSERT_EQ(record.barrackIndex, 0);
    auto& barracks = static_cast<fort::Building_Barrack&>(add(30201, 30, 30, &record));
    fort::BarrackInfo* const queue = state().getBarrackInfo(0);
    ASSERT_NE(queue, nullptr);

    queue->entries = {{10101, 2, 20}};
    barracks.setTime(20, 20, false);
    EXPECT_EQ(barracks.getShowSoldierId(), 10101);
    EXPECT_EQ(barracks.getSideIcon()->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame("player2_1"));
    queue->entries = {{10301, 1, 30}};
    barracks.setTime(30, 29, false);
    EXPECT_EQ(barracks.getSideIcon()->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame("player2_3"));
    EXPECT_TRUE(barracks.getSideIcon()->isVisible());
    queue->entries.clear();
    barracks.setTime(0, 0, false);
    EXPECT_EQ(barracks.getShowSoldierId(), -1);
    EXPECT_FALSE(barracks.getSideIcon()->isVisible());

    scene.takeCalls();
    barracks.onProc(1000);  // outside a defence stage: nobody leaves
    EXPECT_TRUE(scene.takeCalls().empty());
    state().m_gameMode = fort::LogicInfo::kModeDefenceStage;
    int sent = 0;
    for (int step = 0; step < 63 * 3; ++step) {
        barracks.onProc(16);
        for (const std::string& call : scene.takeCalls()) {
            const int unit = std::stoi(call.substr(call.rfind(' ')));
            EXPECT_EQ(unit % 100, 1);
            EXPECT_GE(unit, 10101);
            EXPECT_LE(unit, 10701);
            ++sent;
        }
    }
    EXPECT_EQ(sent, 3);  // on the first step, then every 63 steps of 16 ms
}

}  // namespace
