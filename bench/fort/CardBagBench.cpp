// A login's card bag: N "cardbaginfo" messages and the bag's end through the
// card handlers, as a large bag (15,000 cards) arrives from a server.
#include <benchmark/benchmark.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "fort/card/CardMgr.h"
#include "fort/msg/CardMsgs.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/ScopedTable.h"

namespace {

// One CSV text with a header and four rows; their heroid values are the four that bagOf hands out.
const std::string kCards =
    "heroid,name,exp,needexp,soldierid,type0_per,type0_begin,type1_per,type1_begin,type2_per,type2_begin,"
    "skill0,costtype,cost\n"
    "100011,a,5,100,30100,0,0,0,0,0,0,1000100,Gold,10\n"
    "100013,b,5,100,30300,0,0,0,0,0,0,1000300,Gold,10\n"
    "100025,c,5,100,30500,0,0,0,0,0,0,1000500,Gold,10\n"
    "200001,d,3,0,0,0,0,0,0,0,0,0,Gold,0\n";

// Ids run from 1 without repeats while the other values cycle: the fifth card (i = 4) gets id 5,
// heroid 100011, skilllevel 1 and curlevel 4.
std::vector<Json::Value> bagOf(int cards) {
    const int cardIds[] = {100011, 100013, 100025, 200001};
    std::vector<Json::Value> messages;
    for (int i = 0; i < cards; ++i) {
        Json::Value card;
        card["cid"] = "cardbaginfo";
        card["id"] = i + 1;
        card["heroid"] = cardIds[i % 4];
        card["skilllevel"] = i % 3;
        card["curlevel"] = i % 20;
        messages.push_back(card);
    }
    return messages;
}

void cardBagArrives(benchmark::State& bench) {
    fort::CardMgr cards;
    cards.reloadFromMem(kCards.data(), kCards.size());
    // Declared after cards, so it is destroyed first, while the table it was given still exists.
    const fort::ScopedTable<fort::CardMgr> useCards(cards);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const std::vector<Json::Value> bag = bagOf(static_cast<int>(bench.range(0)));
    const Json::Value end;
    for (auto _ : bench) {
        // Both containers are emptied so that each pass fills the bag from nothing; the clearing
        // counts into the measured time.
        cards.m_bag.clear();
        cards.m_heroCards.clear();
        for (const Json::Value& card : bag) {
            fort::CardMsgs::onCardBagInfo(state, card);
        }
        fort::CardMsgs::onCardBagInfoEnd(state, end);
        benchmark::DoNotOptimize(cards.m_bag.data());
    }
    // Read after the loop, so this is the bag size left by the last pass.
    bench.counters["cards"] = static_cast<double>(cards.m_bag.size());
}
BENCHMARK(cardBagArrives)->Arg(1000)->Arg(15000)->Unit(benchmark::kMillisecond);

}  // namespace
