#pragma once

// A fresh player state and client (protocol_test::ClientTest) over a small
// building table, with helpers to build and deliver server messages.

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "PlatformApplication.h"
#include "CAppPlatform.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/msg/NoteHook.h"
#include "fort/net/ClientFixture.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TableText.h"

namespace msg_test {

using Fields = std::vector<std::pair<std::string, Json::Value>>;

inline Json::Value message(const std::string& cid, const Fields& fields = {}) {
    Json::Value value(Json::objectValue);
    value["cid"] = cid;
    for (const auto& [key, field] : fields) {
        value[key] = field;
    }
    return value;
}

// The rows the tests' bases are made of. Capacities: town hall 1000 at level
// 1 and 2500 at level 2, each storage 1500 at level 1 and 3000 at level 2.
inline std::string smallBuildTable() {
    using table_test::Row;
    return table_test::buildText({
        Row{{"ID", "20101"}, {"Name", "主城"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
        Row{{"ID", "20102"}, {"Name", "主城"}, {"MaxStoredGold", "2500"}, {"MaxStoredElixir", "2500"}},
        Row{{"ID", "20201"}, {"Name", "工匠屋"}},
        Row{{"ID", "20301"}, {"Name", "粮田"}, {"ProducesResource", "Elixir"}, {"ResourceMax", "500"},
            {"ResourcePerHour", "200"}},
        Row{{"ID", "20401"}, {"Name", "粮仓"}, {"MaxStoredElixir", "1500"}},
        Row{{"ID", "20501"}, {"Name", "金矿"}, {"ProducesResource", "Gold"}, {"ResourceMax", "600"},
            {"ResourcePerHour", "300"}},
        Row{{"ID", "20601"}, {"Name", "金库"}, {"MaxStoredGold", "1500"}},
        Row{{"ID", "20602"}, {"Name", "金库"}, {"MaxStoredGold", "3000"}},
        Row{{"ID", "30701"}, {"Name", "英雄殿"}},
        Row{{"ID", "90001"}, {"Name", "石头"}},
    });
}

// One own building as the server sends it, tiles 1-based.
inline Json::Value building(int bid, int x, int y, int state = 2, const Fields& more = {}) {
    Json::Value value = message("building", {{"bid", bid}, {"x", x}, {"y", y}, {"state", state}});
    for (const auto& [key, field] : more) {
        value[key] = field;
    }
    return value;
}

// Records what the game asks of the platform and of the screens.
class ScreenLog : public PlatformApplication {
public:
    ScreenLog() {
        CAppPlatform::setApplication(this);
        m_previousBox = fort::setMessageBoxHandler([this](int type, const std::string& text, int extra) {
            boxes.push_back({type, text, extra});
        });
        m_previousNote = fort::setNoteHandler([this](const std::string& text) { notes.push_back(text); });
    }
    ~ScreenLog() override {
        CAppPlatform::setApplication(nullptr);
        fort::setMessageBoxHandler(m_previousBox);
        fort::setNoteHandler(m_previousNote);
    }

    std::string getUserID() override { return "player-one"; }
    void setPoint(int) override {}
    void close() override {}
    void updateMsg(const std::string& text) override { updates.push_back(text); }

    struct Box {
        int type;
        std::string text;
        int extra;
        bool operator==(const Box& other) const {
            return type == other.type && text == other.text && extra == other.extra;
        }
    };
    std::vector<Box> boxes;
    std::vector<std::string> notes;
    std::vector<std::string> updates;

private:
    fort::MessageBoxHandler m_previousBox;
    fort::NoteHandler m_previousNote;
};

class MsgTest : public protocol_test::ClientTest {
protected:
    MsgTest() : m_useTable(m_table) {
        table_test::loadText(m_table, smallBuildTable());
        state().m_paused = true;  // requests stay queued for reading
        fort::CSVMgr::getSingleton().loadAll();  // from the fresh writable folder: 0 and 0
    }
    ~MsgTest() override { fort::CSVMgr::getSingleton().loadAll(); }

    void deliver(const Json::Value& value) { fort::NetListenerMgr::getSingleton().onProc(value); }

    // The queued requests as "script?params".
    std::vector<std::string> queued() {
        std::vector<std::string> all;
        for (const auto& node : client().requests()) {
            all.push_back(node.path + "?" + node.params);
        }
        return all;
    }

    ScreenLog screens;

private:
    fort::BuildingMgr m_table;
    fort::ScopedTable<fort::BuildingMgr> m_useTable;
};

}  // namespace msg_test
