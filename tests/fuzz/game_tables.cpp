// Arbitrary bytes as the game's own tables (the server can replace the table
// pack): every row is read or refused, and the rules over the rows stay in
// bounds and end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/table/BuildLimits.h"
#include "fort/table/BuildingInfoMgr.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/table/TownhallLevelInfo.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Ids and levels worth asking about: small ones and the first bytes as numbers.
int probe(const std::uint8_t* data, std::size_t size, std::size_t i) {
    // Gives -2 to 21. With four bytes or more, indexes divisible by 3 take the other road, so -2,
    // 1, 4 and so on up to 19 are asked only for shorter inputs.
    const int small = static_cast<int>(i % 24) - 2;
    if (size < 4 || i % 3 != 0) {
        return small;
    }
    // The size check above keeps the divisor at 1 or more. The result is at most size - 4, so at +
    // 3 is still inside the input: with 9 bytes and i = 3, 21 % 6 is 3 and bytes 3 to 6 are read.
    const std::size_t at = (i * 7) % (size - 3);
    // Lowest byte first, and the result may be negative. The text "1010" reads as 808529969. The
    // top byte is widened to unsigned before its shift, so a set high bit does not overflow an
    // int.
    return static_cast<int>(static_cast<std::uint32_t>(data[at]) | data[at + 1] << 8 | data[at + 2] << 16 |
                            static_cast<std::uint32_t>(data[at + 3]) << 24);
}

void checkBuildings(const std::string& text, const std::uint8_t* data, std::size_t size) {
    fort::BuildingMgr table;
    table.reloadFromMem(text.data(), text.size());
    table.reloadFromMem(text.data(), text.size());  // a reload adds nothing new
    for (std::size_t i = 0; i < 64; ++i) {
        const int id = probe(data, size, i);
        const fort::BuildingInfo* info = table.getBuildingInfo(id);
        const auto building = table.newBuilding(id, nullptr);
        // Lookup and creation must agree on every id: either both know it or both refuse it.
        require((info == nullptr) == !building);
        if (!info) {
            continue;
        }
        require(info->buildingWidth >= 0 && info->buildingWidth <= 2 * fort::BuildingMgr::kMaxTableWidth);
        require(info->buildSeconds() >= 0);
        // The harvest time may be negative or huge, and the resource count must still not fall
        // below zero.
        building->harvestSecs = probe(data, size, i + 1);
        require(building->countRes() >= 0);
        (void)building->hasNewRes();
        table.loadBuilddingRes(id);
    }
}

void checkLimits(const std::string& text, const std::uint8_t* data, std::size_t size) {
    fort::TownhallLevelInfo townhalls;
    townhalls.reloadFromMem(text.data(), text.size());
    fort::ExperienceLevels levels;
    levels.reloadFromMem(text.data(), text.size());
    fort::BuildingInfoMgr descriptions;
    descriptions.reloadFromMem(text.data(), text.size());

    const auto tabs = fort::BuildLimits::shopTabs();
    fort::BuildSlots counts{};
    for (std::size_t i = 0; i < 32; ++i) {
        // One slot changes per round and the others keep earlier values, so the rules meet zeros,
        // small counts and extreme ones mixed together.
        counts[i % counts.size()] = probe(data, size, i);
        // Not limited to real categories. The tab index below is not either: % keeps the sign in
        // C++, so it runs from -7 to 7.
        const int category = probe(data, size, i + 5);
        (void)fort::BuildLimits::currentCount(counts, category);
        (void)fort::BuildLimits::limitAt(townhalls, probe(data, size, i + 2), category);
        (void)fort::BuildLimits::nextTownLevel(townhalls, counts, category, probe(data, size, i + 3));
        (void)fort::BuildLimits::buildableInTab(townhalls, counts, tabs, probe(data, size, i + 4) % 8);
        (void)fort::BuildLimits::wallAllowed(townhalls, counts);
        (void)descriptions.getBuildingInfo(category);

        int level = probe(data, size, i + 6);
        int exp = probe(data, size, i + 7);
        int steps = 0;
        // levelUpOnce changes level and exp through the pointers until it returns false. With
        // three rows, a fourth successful step traps, which turns an endless climb into a failure.
        while (levels.levelUpOnce(&level, &exp)) {
            require(++steps <= levels.getHeight());  // each step needs a row of its own
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser silences the log on the first input only; the comma expression
    // exists to give it a value.
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkBuildings(text, data, size);
    checkLimits(text, data, size);
    return 0;
}
