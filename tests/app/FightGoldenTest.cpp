// A fight in progress as drawn: a raid on a few defences on the built data
// pack, stepped in the map scene's fixed steps from a restarted plain random
// sequence, then drawn 55 frames in: a mortar shell high on its arc, the
// explosion of a bomb trap the first wave walked into with its damage rising
// in three falloff steps (-10, -5), and the attackers' hit-point bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "fort/building/Building.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/world/WorldSceneNode.h"
#include "app/PackedBattleTest.h"
#include "support/LogCapture.h"
#include "support/DeviceWindow.h"
#include "support/GoldenImage.h"

namespace {

// Frames before the picture (FIGHT_FRAMES in the environment while choosing one).
int fightFrames() {
    const char* const chosen = std::getenv("FIGHT_FRAMES");
    return chosen ? std::atoi(chosen) : 55;
}

// The same for the raid in full swing (RAID_FRAMES).
int raidFrames() {
    const char* const chosen = std::getenv("RAID_FRAMES");
    return chosen ? std::atoi(chosen) : 500;
}

class FightGolden : public PackedBattleTest {
protected:
    // A working building of the opponent's base at a tile.
    fort::Building* defence(int id, int x, int y) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = id;
        record->state = 2;
        record->x = x;
        record->y = y;
        fort::Building* made = scene().addBuilding(id, x, y);
        made->record = record.get();
        record->building = made;
        state().m_otherBuildings.push_back(std::move(record));
        return made;
    }
    // An attacker dropped as a deploy drops it.
    fort::Person* attacker(int id, int x, int y) { return scene().dropPerson2Attack(id, x, y); }
    // One frame of 16 ms: the map scene's tick, then the engine's frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock.advanceMillis(16);
            scene().onIdle(16);
            director().step(0.016f);
        }
    }
    // The raid on a few defences, stepped to the picture's frame.
    void fightInProgress() {
        runMapScene();
        state().m_gameMode = fort::LogicInfo::kModeRaid;
        fort::PlainRand::shared().restart(1);

        defence(10601, 44, 40);  // an air defence's arrows
        defence(10401, 40, 48);  // a mortar
        defence(10101, 48, 48);  // a cannon
        defence(50101, 37, 39);  // a bomb trap beside the drop
        for (int i = 0; i < 4; ++i) {
            attacker(10101, 34 + 2 * i, 36);
        }
        attacker(10601, 50, 36);
        scene().centerOfPoint(engine::Vec2(42, 42));
        state().beginFight();
        frames(fightFrames());
    }
    ::testing::AssertionResult drawnAs(const std::string& golden) {
        const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
        if (!shot) {
            return ::testing::AssertionFailure() << "nothing to draw";
        }
        return testing_support::matchesGolden(shot->pixels(), golden);
    }
};

TEST_F(FightGolden, AFightInProgress) {
    testing_support::LogCapture log;
    fightInProgress();
    EXPECT_TRUE(drawnAs("app/golden/fight.png"));
    // Every picture found its place: shadows in the ground batch, shots and blasts in the effect batch.
    EXPECT_FALSE(log.contains("check failed")) << log.text();
}

// The same frame drawn on the graphics card, within the filtering tolerance
// of the canvas's (see cardDrawsAsTheCanvas).
TEST_F(FightGolden, TheCardDrawsAFightInProgressAsTheCanvasDoes) {
    VELLUM_SKIP_WITHOUT_XVFB();
    fightInProgress();
    EXPECT_TRUE(testing_support::cardDrawsAsTheCanvas("battle", 0.01, 2.0));
}

// A raid in full swing: a walled base of every defence kind under a wave of
// soldiers of eight kinds, drawn 500 frames in: shots in the air, blasts,
// broken walls and hit buildings, and the hit-point bars.
TEST_F(FightGolden, ARaidInFullSwing) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    scene().init(960, 640);
    engine::RefPtr<engine::Scene> stage = engine::Scene::create();
    stage->addChild(scene().worldLayer());
    director().runWithScene(stage.get());
    director().step(0);
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    fort::PlainRand::shared().restart(1);

    testing_support::LogCapture log;
    struct Placed {
        int id, x, y;
    };
    // Logic places are each footprint's largest corner.
    const Placed base[] = {
        {20105, 46, 46}, {20605, 40, 46}, {20405, 46, 40}, {30203, 52, 46},  // town hall, storages, barracks
        {10101, 40, 40}, {10101, 52, 40}, {10201, 50, 52}, {10401, 46, 52},  // cannons, archer tower, mortar
        {10801, 40, 50}, {10601, 54, 52},                                    // wizard tower, air defence
    };
    for (const Placed& placed : base) {
        defence(placed.id, placed.x, placed.y);
    }
    for (int x = 36; x <= 56; x += 2) {
        defence(10303, x, 34);  // a wall line across the front
    }
    const Placed army[] = {
        {10105, 38, 29}, {10105, 40, 29}, {10105, 42, 29}, {10105, 46, 29}, {10105, 48, 29},
        {10105, 52, 29}, {10205, 39, 27}, {10205, 43, 27}, {10205, 47, 27}, {10205, 51, 27},
        {10405, 44, 29}, {10405, 50, 29}, {10505, 41, 30}, {10505, 49, 30}, {10305, 36, 29},
        {10305, 54, 29}, {10705, 45, 26}, {10805, 47, 25}, {10605, 56, 27},
    };
    for (const Placed& placed : army) {
        attacker(placed.id, placed.x, placed.y);
    }
    scene().centerOfPoint(engine::Vec2(43, 37));
    state().beginFight();
    frames(raidFrames());
    EXPECT_TRUE(drawnAs("app/golden/raid.png"));
    EXPECT_FALSE(log.contains("check failed")) << log.text();
}

}  // namespace
