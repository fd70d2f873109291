// Arbitrary JSON as server messages to the player state: each parsed message
// is handed to the hub as it is, then again as every kind in turn is chosen
// by the first byte, so every handler meets arbitrary fields. Nothing may
// crash or hang, and the state must stay within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fort/card/CardMgr.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/NoteHook.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/task/TaskMgr.h"
#include "fort/unit/PersonMgr.h"
#include "tests/fort/table/TableText.h"

namespace {

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellum-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in the string's own buffer, so pattern
    // then holds the real folder. Failure gives an empty string.
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

std::string buildTable() {
    using table_test::Row;
    // Rows name just the columns they need. Messages naming these ids can find a building; other
    // ids exercise the unknown case.
    return table_test::buildText({
        Row{{"ID", "20101"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
        Row{{"ID", "20102"}, {"MaxStoredGold", "2500"}, {"MaxStoredElixir", "2500"}},
        Row{{"ID", "20201"}},
        Row{{"ID", "20501"}, {"ProducesResource", "Gold"}, {"ResourceMax", "600"}, {"ResourcePerHour", "300"}},
        Row{{"ID", "20601"}, {"MaxStoredGold", "1500"}},
        Row{{"ID", "30701"}},
    });
}

// Two soldier levels of one and of five housing space.
std::string unitTable() {
    using table_test::Row;
    // The largest HousingSpace here, 5, is also the overshoot that checkBounds allows a queue. A
    // bigger unit in this table needs that limit raised too.
    return table_test::tableText({"ID", "HousingSpace", "TrainingTime", "UpgradeTimeH"},
                                 {Row{{"ID", "10101"}, {"HousingSpace", "1"}, {"TrainingTime", "20"}},
                                  Row{{"ID", "10102"}, {"HousingSpace", "1"}, {"TrainingTime", "20"},
                                      {"UpgradeTimeH", "1"}},
                                  Row{{"ID", "10401"}, {"HousingSpace", "5"}, {"TrainingTime", "120"}}});
}

// World() and settle() both use these capacities, so every input starts with the same room.
constexpr int kQueueCapacity = 20;
constexpr int kHousingCapacity = 20;

// The surroundings the handlers need: a hand-driven clock, small tables, folders, silent callbacks
// and one queue with housings. It lives as long as the process, while the player state sits in
// singletons that settle() puts back after each input.
struct World {
    World() : clock(1700000000), useClock(clock), useTable(table), useUnits(units) {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        const std::string folder = freshFolder();
        engine::FileUtils::instance().setAssetsRoot(folder);
        engine::FileUtils::instance().setWritablePath(folder);
        table_test::loadText(table, buildTable());
        table_test::loadText(units, unitTable());
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        fort::BuildingInfo barracks;
        barracks.housingSpace = kQueueCapacity;
        state.onAddBarrack(0, barracks);
        state.onAddTroophousing(0, kHousingCapacity);
        state.onAddOtherTroophousing(0, kHousingCapacity);
        // Empty handlers let message boxes and notes be raised without any interface behind them.
        fort::setMessageBoxHandler([](int, const std::string&, int) {});
        fort::setNoteHandler([](const std::string&) {});
        // Requests wait in the queue and are dropped after every input: nothing is sent.
        fort::LogicInfo::getSingleton().m_paused = true;
        // Copied once and not changed afterwards, so the same first byte picks the same kind on
        // every run.
        kinds = fort::MsgHandlerTable::standard().kinds();
    }

    // Keeps the state from growing over millions of inputs.
    void settle() {
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        // Waiting requests are dropped here, but the objects themselves go only when the pool is
        // drained at the end.
        fort::HttpClient::getSingleton().resetRequests();
        state.m_rankList.clear();
        state.m_notices.clear();
        state.m_mails.clear();
        state.m_errorTexts.clear();
        state.m_myBuildings.clear();
        state.m_otherBuildings.clear();
        state.m_myInfo.workers = 0;
        state.m_heroBuildingCount = 0;
        // Set again for each input, so that requests go on waiting whatever the last messages did
        // to the flag.
        state.m_paused = true;
        // "userinfo" empties the queues and housings; they come back for the next input.
        fort::BuildingInfo barracks;
        barracks.housingSpace = kQueueCapacity;
        state.onAddBarrack(0, barracks);
        state.onAddTroophousing(0, kHousingCapacity);
        state.onAddOtherTroophousing(0, kHousingCapacity);
        fort::CardMgr& cards = fort::CardMgr::getSingleton();
        cards.m_bag.clear();
        cards.m_heroCards.clear();
        cards.m_otherBag.clear();
        // Assigns a new value into the existing singleton, so references to it stay valid.
        fort::ClanMgr::getSingleton() = fort::ClanMgr();
        // The requests were autoreleased; no frame drains them here.
        engine::AutoreleasePool::current().drain();
    }

    // The order of these members matters. Each scoped holder is declared after the object it is
    // given, so it is built later and destroyed earlier; swapping a pair would hand over an object
    // not yet constructed.
    engine::ManualClock clock;
    engine::ScopedClock useClock;
    fort::BuildingMgr table;
    fort::ScopedTable<fort::BuildingMgr> useTable;
    fort::PersonMgr units;
    fort::ScopedTable<fort::PersonMgr> useUnits;
    std::vector<std::string> kinds;
};

// Aborts on the first broken rule. It runs after each message has been delivered both ways, so a
// failure lies with that message or with state left by those before it.
void checkBounds(const fort::LogicInfo& state) {
    const fort::UserInfo& me = state.m_myInfo;
    if (me.gold < 0 || me.oil < 0 || me.gem < 0 || me.protLeft < 0 || me.maxGold < 0 || me.maxOil < 0) {
        std::abort();
    }
    const fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    // The slots are either not set up at all or exactly 23; a partly filled chain is an error.
    if (tasks.m_taskId > 10024 || (!tasks.m_taskSlots.empty() && tasks.m_taskSlots.size() != 23)) {
        std::abort();
    }
    for (const int stars : state.m_achievementStars) {
        if (stars < 0 || stars > 99) {
            std::abort();
        }
    }
    // A queue takes a unit while less than its capacity is queued; a housing
    // never holds more than its capacity; the laboratory one research a kind.
    for (const auto& [index, queue] : state.m_barracks) {
        // 64 bits, so a large count times its housing space does not overflow before it is
        // compared.
        std::int64_t space = 0;
        for (const fort::BarrackSoldierInfo& entry : queue.entries) {
            // Tested before the entry's own space is added: an entry may begin only while the ones
            // before it leave room.
            if (entry.count < 1 || space >= queue.capacity) {
                std::abort();
            }
            space += static_cast<std::int64_t>(entry.count) *
                     fort::PersonMgr::getSingleton().getSoldierInfo(entry.soldierId)->HousingSpace;
        }
        // The last unit may overshoot. With a capacity of 20 and 19 queued, a unit of five still
        // enters and makes 24; 25 could not come about that way.
        if (space >= queue.capacity + 5) {
            std::abort();
        }
    }
    // Housings have no such overshoot: with a capacity of 20, a sum of 20 passes and 21 aborts.
    // The space comes from the entry itself here, not from the unit table.
    for (const auto* housings : {&state.m_troophousings, &state.m_otherTroophousings}) {
        for (const auto& [index, housing] : *housings) {
            std::int64_t space = 0;
            for (const fort::TroophousingSoldierInfo& entry : housing.entries) {
                space += static_cast<std::int64_t>(entry.count) * entry.housingSpace;
            }
            if (space > housing.capacity) {
                std::abort();
            }
        }
    }
    if (state.m_lab.count < 0 || state.m_lab.count > fort::SoldierUpgradeInfo::kMaxEntries) {
        std::abort();
    }
    for (const auto& record : state.m_myBuildings) {
        // Both coordinates must lie in 0 to 83, and the stored gold between zero and the record's
        // own maximum.
        if (record->x < 0 || record->x >= 84 || record->y < 0 || record->y >= 84 || record->storegold < 0 ||
            record->storegold > record->maxstoregold) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    // Without a first byte there is no kind to choose, and size - 1 below would wrap round.
    if (size == 0) {
        return 0;
    }
    // The JSON starts at the second byte, so changing the first varies the kind without touching
    // the message.
    const fort::ReplyMessages reply =
        fort::parseReplyMessages(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    fort::NetListenerMgr& hub = fort::NetListenerMgr::getSingleton();
    // The remainder keeps any byte in range: with 40 kinds, byte 45 would pick index 5.
    const std::string& chosen = world.kinds[data[0] % world.kinds.size()];
    for (const Json::Value& message : reply.messages) {
        hub.onProc(message);
        // A copy takes the chosen kind, so the parsed message keeps its own "cid".
        Json::Value asChosen = message;
        asChosen["cid"] = chosen;
        hub.onProc(asChosen);
        checkBounds(fort::LogicInfo::getSingleton());
    }
    // Only after the whole batch: later messages are meant to meet what earlier ones left behind.
    world.settle();
    return 0;
}
