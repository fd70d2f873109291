#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "BuildingFixture.h"
#include "engine/base/Clock.h"
#include "fort/effect/ProjectileShot.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "support/ScopedAudio.h"

namespace defence_test {

// What a defence launched: the shot's values, the launch point and the target.
struct Launch {
    fort::ProjectileShot shot;
    int x = 0;
    int y = 0;
    fort::BaseObj* target = nullptr;
};

// The map scene as the defences see it: the building fake of the building
// tests, with the attackers the test walks in, the searches over them as the
// scene makes them, and a record of every shot, splash, throw and death.
class DefenceScene : public building_test::FakeScene {
public:
    fort::Person* findNearPerson(int x, int y, int minDist, int maxDist, int targetClass, int side,
                                 int state) const override {
        if (fort::Person* found = nearest(x, y, minDist, maxDist, targetClass, side, state)) {
            return found;
        }
        return targetClass == 2 || targetClass == 3 ? nearest(x, y, minDist, maxDist, -1, side, state) : nullptr;
    }
    fort::Person* nextAttackPerson_Hero(int x, int y, bool hitsAir) const override {
        fort::Person* best = nullptr;
        int bestSquare = 401;
        for (const auto& unit : attackers) {
            const int dx = unit->getLogicX() - x;
            const int dy = unit->getLogicY() - y;
            if (!unit->isEmptyHP() && !unit->isHidden() && (hitsAir || !unit->isFlying()) &&
                dx * dx + dy * dy < bestSquare) {
                best = unit.get();
                bestSquare = dx * dx + dy * dy;
            }
        }
        return best;
    }
    bool hasPerson(const fort::Person* unit, bool) const override {
        for (const auto& list : {&attackers, &defenders}) {
            for (const auto& listed : *list) {
                if (listed.get() == unit) {
                    return !unit->isEmptyHP() && unit->placement != fort::Person::Released;
                }
            }
        }
        return false;
    }
    void addProjectile2(const fort::ProjectileShot& shot, int x, int y, fort::BaseObj* target) override {
        launches.push_back({shot, x, y, target});
    }
    void addCannonSmoke(int x, int y) override {
        calls.push_back("addCannonSmoke " + std::to_string(x) + " " + std::to_string(y));
    }
    void procAOE(int x, int y, int damage, float radius, int side, bool, int, bool showNumber, bool) override {
        calls.push_back("procAOE " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(damage) + " " +
                        number(radius) + " side " + std::to_string(side) + (showNumber ? " shown" : ""));
    }
    void procFlip(int x, int y, float radius, int side, float originX, float originY) override {
        calls.push_back("procFlip " + std::to_string(x) + " " + std::to_string(y) + " " + number(radius) + " side " +
                        std::to_string(side) + " from " + number(originX) + " " + number(originY));
    }
    fort::Person* addTowerPerson(int unitId, int x, int y) override {
        engine::RefPtr<fort::Person> guard = fort::PersonMgr::getSingleton().newPerson(unitId, nullptr, 1);
        if (!guard) {
            return nullptr;
        }
        guard->init(unitId, x, y, fort::Person::Normal, 0, 0, 0);
        guard->placement = fort::Person::OnTower;
        defenders.push_back(guard);
        return guard.get();
    }
    void killPerson(fort::Person* unit) override {
        calls.push_back("killPerson " + std::to_string(unit->unitId));
        unit->releaseFromScene();
    }

    // An attacker of the unit id at a cell.
    fort::Person* walkIn(int unitId, int x, int y) {
        engine::RefPtr<fort::Person> unit = fort::PersonMgr::getSingleton().newPerson(unitId, nullptr, 0);
        unit->init(unitId, x, y, fort::Person::Normal, 0, 0, 0);
        attackers.push_back(unit);
        return unit.get();
    }

    std::vector<engine::RefPtr<fort::Person>> attackers;
    std::vector<engine::RefPtr<fort::Person>> defenders;
    std::vector<Launch> launches;

private:
    static std::string number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // The scene's search: the whole-cell distance from the unit's cell,
    // within minDist <= d <= 2 x maxDist; the first listed wins a tie.
    fort::Person* nearest(int x, int y, int minDist, int maxDist, int targetClass, int side, int state) const {
        if (side != 0) {
            return nullptr;
        }
        fort::Person* best = nullptr;
        int bestDistance = 0;
        for (const auto& unit : attackers) {
            if (unit->placement == fort::Person::OnTower || unit->placement == fort::Person::Released ||
                unit->isEmptyHP() || unit->isHidden() || (state != -1 && unit->state != state)) {
                continue;
            }
            if ((targetClass == 0 && unit->isFlying()) || ((targetClass == 1 || targetClass == 2) && !unit->isFlying()) ||
                (targetClass == 3 && !unit->isHero())) {
                continue;
            }
            const int dx = unit->getLogicX() - x;
            const int dy = unit->getLogicY() - y;
            const int d = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            if ((minDist != 0 && d < minDist) || d > 2 * maxDist) {
                continue;
            }
            if (!best || d < bestDistance) {
                best = unit.get();
                bestDistance = d;
            }
        }
        return best;
    }
};

// The building tests' world with the defences' pictures and rows:
//   10601  an arrow tower: 2 x 2 tiles, range 900 (reach 2 + 9), 1000 ms, 100 a second, ground and air
//   10401  a splash shooter of kind 7: range 1100, minimum 400, 1500 ms, 100 a second
//   10402  a mortar: 3 x 3 tiles, range 1100, minimum 400, 5000 ms, 10 a second
//   10501  a kind-7 building of a type that launches nothing, 800 ms
//   10101  a cannon of 3 frames per image set, range 900, 800 ms, 8 a second, ground only
//   10901  a hero-hunting cannon: 2000 ms, 80 a second
//   10201  a manned tower of 3 archers (10201), 100 damage
//   10602  an air defence (arrows): air only
//   50101  a bomb trap, 1 x 1 tile, range 100; 50201 the spring trap
//   30701  a hero tower, range 1000
// Units: 10101 soldier, 10601 flier, 10201 archer, 30100 hero.
class DefenceTest : public building_test::BuildingTest {
protected:
    DefenceTest() {
        // Two sheets: one row of frames side by side stays within a texture's width.
        testing_support::writeSheet("def", {{"area_white", 250, 188}, {"area_red", 250, 188}, {"tower_1", 224, 168},
                                            {"tower_2", 190, 260},    {"mortar_1", 336, 252}, {"mortar_2", 280, 150},
                                            {"bomb1", 80, 50},        {"spring1", 90, 50},    {"hero_1", 224, 168},
                                            {"hero_2", 220, 300},     {"cannon_1", 224, 168}, {"cannon_2", 180, 110}});
        std::vector<testing_support::FixtureFrame> barrels;
        for (int frame = 0; frame < 21; ++frame) {
            barrels.push_back({"cannon_2_" + std::to_string(frame), 100 + frame, 90});
        }
        for (int frame = 0; frame < 4; ++frame) {
            barrels.push_back({"mortar_3_" + std::to_string(frame), 150 + frame, 110});
        }
        testing_support::writeSheet("def2", barrels);
        const std::string sheets =
            "imgname,plistname,imgfile,format\ndef,def.plist,def.png,rgba8888\ndef2,def2.plist,def2.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.reloadFromMem(sheets.data(), sheets.size());
        for (const char* sheet : {"def", "def2"}) {
            images.removeRes(sheet);
            images.addSpriteFrames(sheet);
        }

        table_test::loadText(table, table_test::buildText({
            {{"ID", "10601"}, {"ResName", "tower"}, {"BuildingType", "7"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "900"}, {"AttackSpeed", "1000"}, {"Damage", "100"}, {"AirTargets", "1"},
             {"GroundTargets", "1"}},
            {{"ID", "10401"}, {"ResName", "tower"}, {"BuildingType", "7"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "1100"}, {"MinAttackRange", "400"}, {"AttackSpeed", "1500"}, {"Damage", "100"},
             {"GroundTargets", "1"}},
            {{"ID", "10402"}, {"ResName", "mortar"}, {"BuildingType", "11"}, {"BuildingWidth", "3"},
             {"Hitpoints", "800"}, {"AttackRange", "1100"}, {"MinAttackRange", "400"}, {"AttackSpeed", "5000"},
             {"Damage", "10"}, {"GroundTargets", "1"}},
            {{"ID", "10501"}, {"ResName", "tower"}, {"BuildingType", "7"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "900"}, {"AttackSpeed", "800"}, {"Damage", "10"}, {"GroundTargets", "1"}},
            {{"ID", "10101"}, {"ResName", "cannon"}, {"BuildingType", "3"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "900"}, {"AttackSpeed", "800"}, {"Damage", "8"}, {"GroundTargets", "1"},
             {"cannonframenums", "3"}},
            {{"ID", "10901"}, {"ResName", "cannon"}, {"BuildingType", "3"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "900"}, {"AttackSpeed", "2000"}, {"Damage", "80"}, {"GroundTargets", "1"},
             {"cannonframenums", "3"}},
            {{"ID", "10201"}, {"ResName", "tower"}, {"BuildingType", "6"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "1000"}, {"AttackSpeed", "1000"}, {"Damage", "100"}, {"AirTargets", "1"},
             {"GroundTargets", "1"}, {"soldierTower", "10201"}, {"soldierNumsTower", "3"}, {"soldierX1", "0"},
             {"soldierX2", "-40"}, {"soldierX3", "40"}, {"soldierY1", "190"}, {"soldierY2", "170"},
             {"soldierY3", "170"}},
            {{"ID", "10602"}, {"ResName", "tower"}, {"BuildingType", "7"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"AttackRange", "900"}, {"AttackSpeed", "1000"}, {"Damage", "100"}, {"AirTargets", "1"}},
            {{"ID", "50101"}, {"ResName", "bomb1"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"},
             {"AttackRange", "100"}, {"Damage", "30"}, {"GroundTargets", "1"}},
            {{"ID", "50102"}, {"ResName", "bomb1"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"},
             {"AttackRange", "200"}, {"Damage", "30"}, {"GroundTargets", "1"}},
            {{"ID", "50201"}, {"ResName", "spring1"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"},
             {"AttackRange", "100"}, {"GroundTargets", "1"}},
            {{"ID", "30701"}, {"ResName", "hero"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "1000"},
             {"AttackRange", "1000"}},
        }));
        const std::string units =
            "ID,Name,ResID,Hitpoints,Damage,AttackSpeed,AttackRange,Speed,IsFlying\n"
            "10101,soldier,person101,500,40,1000,100,300,0\n"
            "10601,flier,person106,300,40,1000,100,300,1\n"
            "10201,archer,person102,200,20,1000,500,300,0\n"
            "30100,hero,hero301,1000,101,1000,100,300,0\n";
        m_units.reloadFromMem(units.data(), units.size());
        director().runningScene()->addChild(defence.world.get());
        state().m_gameMode = fort::LogicInfo::kModeRaid;
        roots.assets().write("atk002.mp3", std::string("sound"));
        roots.assets().write("atk003.mp3", std::string("sound"));
    }
    ~DefenceTest() override {
        for (const auto& building : defence.buildings) {
            building->releaseFromScene();
        }
        defence.buildings.clear();
        defence.world->removeFromParent(true);
    }

    // A defence of the id at (x, y), working, in the defence scene.
    template <class Kind = fort::Building>
    Kind& defend(int id, int x, int y) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = id;
        record->state = 2;
        record->x = x;
        record->y = y;
        fort::UserBuildingInfo* kept = record.get();
        m_records.push_back(std::move(record));
        return static_cast<Kind&>(defence.add(table, id, x, y, kept));
    }
    // Steps of 16 ms, the wall clock moving on so that sounds may repeat.
    void steps(fort::Building& building, int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMillis(16);
            building.onProc(16);
        }
    }
    std::vector<std::string> sounds() const { return audio.recorder().playedEffects(); }
    engine::SpriteFrame* frame(const std::string& name) const { return lumen::ImgMgr::getSingleton().getFrame(name); }

    // Each test's wall clock starts later than the last one's, since the sound
    // service keeps when it last started each effect for the whole process.
    static std::int64_t laterStart() {
        static std::int64_t seconds = 1800000000;
        return seconds += 1000;
    }
    engine::ManualClock clock{laterStart()};
    engine::ScopedClock useClock{clock};
    testing_support::ScopedAudio audio;
    fort::PersonMgr m_units;
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
    DefenceScene defence;
    std::vector<std::unique_ptr<fort::UserBuildingInfo>> m_records;
};

}  // namespace defence_test
