#pragma once

// A map scene over the project's own building and unit tables, with a raid
// base delivered as the server sends it, for the battle's scene tests.

#include <gtest/gtest.h>
#include <json/value.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/unit/PersonMgr.h"
#include "fort/util/Base32.h"
#include "support/Paths.h"

namespace battle_scene_test {

inline std::string starterTable(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Base32 of the zlib stream, as battle data travels.
inline std::string packed(const std::vector<std::uint8_t>& data) {
    uLongf size = compressBound(data.size());
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return EncodeBase32(out);
}

inline Json::Value message(const std::string& cid) {
    Json::Value value(Json::objectValue);
    value["cid"] = cid;
    return value;
}

class BattleSceneTest : public scene_test::SceneTest {
protected:
    BattleSceneTest() {
        const std::string buildings = starterTable("build.csv");
        m_buildingTable.reloadFromMem(buildings.data(), buildings.size());
        const std::string units = starterTable("player.csv");
        m_unitTable.reloadFromMem(units.data(), units.size());
        state().m_myInfo.uid = 10001;
        state().m_myInfo.uname = "攻方";
        state().m_myInfo.barrackLevel = 5;
        initScene();
    }

    void deliver(const Json::Value& value) { fort::NetListenerMgr::getSingleton().onProc(value); }

    // An opponent's buildings (building id, 1-based tile x and y) and the
    // closing message.
    struct Placed {
        int bid, x, y;
    };
    void deliverBase(const std::vector<Placed>& buildings, const char* closing = "otheruserok") {
        Json::Value other = message("otheruser");
        other["uid"] = 10002;
        other["cup"] = 100;
        deliver(other);
        for (const Placed& placed : buildings) {
            Json::Value building = message("otherbuilding");
            building["bid"] = placed.bid;
            building["x"] = placed.x;
            building["y"] = placed.y;
            building["state"] = 2;
            building["storegold"] = 500;
            building["maxstoregold"] = 1000;
            deliver(building);
        }
        deliver(message(closing));
    }
    // A town hall, storages, two cannons, a worker hut and two wall pieces.
    void deliverBase() {
        deliverBase({{20101, 44, 44}, {20601, 50, 44}, {20401, 44, 50}, {10101, 38, 44}, {10101, 44, 38},
                     {20201, 50, 50}, {10301, 40, 40}, {10301, 42, 40}});
    }

    // Runs frames of frameMs until the condition holds or the frames run out.
    bool runFrames(int frames, int frameMs, const std::function<bool()>& done = [] { return false; }) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            scene().onIdle(frameMs);
        }
        return done();
    }

    fort::BuildingMgr m_buildingTable;
    fort::ScopedTable<fort::BuildingMgr> m_useBuildingTable{m_buildingTable};
    fort::PersonMgr m_unitTable;
    fort::ScopedTable<fort::PersonMgr> m_useUnitTable{m_unitTable};
};

}  // namespace battle_scene_test
