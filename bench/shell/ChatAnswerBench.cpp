// The open clan chat receiving one answer of many lines (each line raises
// the chat's notification), and the frame after it, where the list is
// rebuilt. The chat keeps 30 lines whatever comes.
#include <benchmark/benchmark.h>

#include <string>

#include "GameBenchWorld.h"

namespace {

using bench_world::GameBenchWorld;

void chatAnswerAndItsFrame(benchmark::State& bench) {
    GameBenchWorld world(960, 640);
    if (!world.error().empty()) {
        bench.SkipWithError(world.error().c_str());
        return;
    }
    if (const std::string why = world.clanChatOpen(); !why.empty()) {
        bench.SkipWithError(why.c_str());
        return;
    }
    const int lines = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        world.chatAnswer(lines);
        world.step();
    }
}
BENCHMARK(chatAnswerAndItsFrame)->Arg(30)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
