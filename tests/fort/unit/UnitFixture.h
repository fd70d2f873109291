#pragma once

// Units on a small map: the scene fixture's base and building table, a unit
// table of its own whose rows share one fixture sheet of frames, and a
// clock of 16 ms steps that steps the units directly.

#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "fort/object/SceneGrid.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/image/ImgMgr.h"
#include "support/SheetFixture.h"

namespace unit_test {

// One drawn direction; strike 4 frames of 125 ms (500 ms), walk 2 of 100 ms,
// stand 2 of 110 ms (220 ms). Every row draws from the sheet "units".
//   10101 melee, 300 ms a cell, 20 damage a second, one strike a second;
//         10102 its next level
//   10201 archer, reach 7 cells, 10 a second, the arrow 400 ms into a
//         strike; trained from barracks level 2
//   10401 resource raider (double against producers and storages)
//   10501 bomber, 50 damage, walls x 40
//   10601 flier; 10801 healer, 30 a second, reach 5 cells
//   10901 a row whose "Speed" is 0
//   20201 villager, 450 ms a cell
//   30101 a hero
inline std::string unitTable() {
    using table_test::Row;
    const std::vector<std::string> columns = {
        "ID", "Name", "ResID", "frames0", "frames1", "frames3", "frames0Time", "frames1Time", "frames3Time", "dir",
        "shootTime", "HousingSpace", "BarrackLevel", "Speed", "Hitpoints", "AttackRange", "AttackSpeed", "Damage",
        "PreferedTargetDamageMod", "IsFlying"};
    const auto unit = [](const char* id, const char* speed, const char* hp, const char* range, const char* damage) {
        return Row{{"ID", id},          {"Name", "兵"},       {"ResID", "unit"},     {"frames0", "4"},
                   {"frames1", "2"},    {"frames3", "2"},     {"frames0Time", "125"}, {"frames1Time", "100"},
                   {"frames3Time", "110"}, {"dir", "1"},       {"shootTime", "400"},  {"HousingSpace", "1"},
                   {"BarrackLevel", "1"}, {"Speed", speed},    {"Hitpoints", hp},     {"AttackRange", range},
                   {"AttackSpeed", "1000"}, {"Damage", damage}, {"PreferedTargetDamageMod", "1"}};
    };
    std::vector<Row> rows = {
        unit("10101", "24", "100", "80", "20"), unit("10201", "24", "50", "560", "10"),
        unit("10401", "24", "300", "80", "20"), unit("10501", "24", "20", "80", "50"),
        unit("10601", "24", "150", "80", "25"), unit("10801", "24", "500", "400", "30"),
        unit("10901", "0", "100", "80", "20"),  unit("20201", "16", "20", "80", "0"),
        unit("10102", "24", "120", "80", "25"),  unit("30101", "24", "1000", "80", "40"),
    };
    rows[1]["BarrackLevel"] = "2";
    rows[2]["PreferedTargetDamageMod"] = "2";
    rows[3]["PreferedTargetDamageMod"] = "40";
    rows[4]["IsFlying"] = "1";
    return table_test::tableText(columns, rows);
}

class UnitTest : public scene_test::SceneTest {
protected:
    static constexpr int kStepMs = 16;

    UnitTest() {
        table_test::loadText(m_units, unitTable());
        std::vector<testing_support::FixtureFrame> frames = testing_support::frameRun("unit_", 8, 40, 56);
        frames.push_back({"person_shadow", 30, 12});
        frames.push_back({"hp0", 4, 11});
        frames.push_back({"hpbk0", 40, 11});
        frames.push_back({"tombstore", 50, 40});
        for (const char* bar : {"hero_hp", "hero_hp_bk", "hero_scd", "hero_scd_bk"}) {
            frames.push_back({bar, 60, 10});
        }
        frames.push_back({"hero_icon0", 20, 20});
        frames.push_back({"ghost", 30, 40});
        testing_support::writeSheet("units", frames);
        const std::string images = "imgname,plistname,imgfile,format\nunits,units.plist,units.png,rgba8888\n";
        lumen::ImgMgr& manager = lumen::ImgMgr::getSingleton();
        manager.reloadFromMem(images.data(), images.size());
        manager.removeRes("units");
        manager.addSpriteFrames("units");
    }

    // The scene built from the records and put on the running stage, as the
    // game's main scene holds it (the units' actions run only on stage).
    void initMap() {
        initScene();
        m_stage = engine::Scene::create();
        director().runWithScene(m_stage.get());
        director().step(0);
        m_stage->addChild(scene().worldLayer());
    }

    // A unit of the scene standing on a cell.
    fort::Person& spawn(int unitId, int x, int y, int side, int state = fort::Person::Normal) {
        fort::Person* const unit = scene().addPerson(unitId, x, y, state, side);
        EXPECT_NE(unit, nullptr) << unitId;
        return *unit;
    }

    // Steps one unit for that long as the scene's tick would (the path
    // budget restarted every step); returns the step times at which the
    // condition turned true, in ms from the first step.
    template <class Seen>
    std::vector<int> run(fort::Person& unit, int ms, Seen seen) {
        std::vector<int> times;
        bool was = seen();
        for (int t = kStepMs; t <= ms; t += kStepMs) {
            scene().pathBudget.restart();
            unit.onProc(kStepMs);
            const bool is = seen();
            if (is && !was) {
                times.push_back(t);
            }
            was = is;
        }
        return times;
    }
    void run(fort::Person& unit, int ms) {
        run(unit, ms, [] { return false; });
    }

    // The tombs on the map: their sprites in the world layer.
    std::vector<engine::Sprite*> tombs() {
        std::vector<engine::Sprite*> found;
        const engine::SpriteFrame* const tomb = lumen::ImgMgr::getSingleton().getFrame("tombstore");
        for (engine::Node* const child : scene().worldLayer()->children()) {
            auto* const sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && tomb && sprite->spriteFrame() == tomb) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    // A tomb stands on the cell: its picture's foot on the cell's corner.
    bool tombAt(int x, int y) {
        const float left = static_cast<float>(static_cast<int>(fort::countSceneX(static_cast<float>(x), static_cast<float>(y))));
        const float bottom = static_cast<float>(static_cast<int>(fort::countSceneY(static_cast<float>(x), static_cast<float>(y))));
        for (engine::Sprite* const tomb : tombs()) {
            if (tomb->position() == engine::Vec2(left - (tomb->contentSize().width - 56) / 2, bottom)) {
                return true;
            }
        }
        return false;
    }

    // The scene point a unit on that cell stands on.
    static engine::Vec2 cellPoint(int x, int y) {
        return {fort::countSceneX(static_cast<float>(x), static_cast<float>(y)) + 28,
                fort::countSceneY(static_cast<float>(x), static_cast<float>(y)) + 21};
    }

private:
    engine::RefPtr<engine::Scene> m_stage;
    fort::PersonMgr m_units;
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
};

}  // namespace unit_test
