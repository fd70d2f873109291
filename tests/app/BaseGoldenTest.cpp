// A base under construction as drawn: a new barracks behind its fence
// with its workers and countdown, a grain field being upgraded, a gold mine
// with its collect icon and a joined wall line. From launch to the home base
// against the loopback server on the built data pack; the player's actions
// go through the player state as the screens make them.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "app/LaunchTest.h"
#include "fort/building/Building.h"
#include "fort/building/Building_Wall.h"
#include "fort/scene/PlayerScene.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"

namespace {

class BaseGolden : public app_test::HomeLaunch {
protected:
    // The starter base with a second worker hut and a wall line, at home.
    bool reachHome() {
        Json::Value army(Json::objectValue);
        Json::Value& buildings = army["buildings"];
        const int extra[][3] = {{20201, 38, 38}, {10301, 46, 36}, {10301, 48, 36}, {10301, 50, 36},
                                {10301, 52, 36}, {10301, 52, 38}, {10301, 52, 40}};
        for (const auto& building : extra) {
            Json::Value entry(Json::arrayValue);
            for (const int value : building) {
                entry.append(value);
            }
            buildings.append(entry);
        }
        army["housings"] = Json::Value(Json::arrayValue);
        return server.running() && server.control("POST", "army", army) && HomeLaunch::reachHome(1.0f);
    }
    fort::PlayerScene& scene() const { return fort::PlayerScene::getSingleton(); }
};

TEST_F(BaseGolden, FenceAndWorkersCountdownsACollectIconAndAJoinedWallLine) {
    ASSERT_TRUE(reachHome());
    ASSERT_EQ(state().m_myInfo.workers, 2);

    // A new barracks from the shop, placed by the scene and bought.
    state().addBuilding(30201, -1, -1);
    fort::Building* const barracks = scene().getCurBuilding();
    ASSERT_NE(barracks, nullptr);
    int missing = 0;
    ASSERT_EQ(state().buildBuilding(barracks, missing), 1) << missing;
    scene().unselectCurBuilding();
    // The grain field's upgrade.
    fort::Building* const field = scene().findBuilding(20301);
    ASSERT_NE(field, nullptr);
    scene().selectBuilding(field);
    ASSERT_EQ(state().upLevel(field, missing), 1) << missing;
    scene().unselectCurBuilding();
    // An hour of the gold mine's production waits to be collected.
    fort::Building* const mine = scene().findBuilding(20501);
    ASSERT_NE(mine, nullptr);
    mine->harvestSecs = 3600;
    wait(1.5f);

    EXPECT_TRUE(barracks->isFenceVisible());
    EXPECT_TRUE(scene().findBuilding(20302)->isFenceVisible());
    ASSERT_NE(mine->getTitleIcon(), nullptr);
    EXPECT_TRUE(mine->getTitleIcon()->isVisible());
    auto* const corner = static_cast<fort::Building_Wall*>(scene().getBuilding(51, 35));
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isXLinkShown());
    EXPECT_FALSE(corner->isYLinkShown());

    world()->mainUI->setVisible(false);  // the map alone
    EXPECT_TRUE(drawnAs("app/golden/base_under_construction.png"));
}

}  // namespace
