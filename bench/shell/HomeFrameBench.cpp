// The frames of the game as the window draws them, both faces side by side.
//
// The software canvas: one frame of the home base with its HUD at 960 x 640
// (the director's step and the drawing); the target is under 5 ms.
//
// The graphics card, through SDL's accelerated renderer on a virtual X
// display with Mesa's OpenGL (llvmpipe, on the processor): the home base and
// a raid in full swing (50 buildings, 100 attackers, projectiles, the battle
// HUD) at 1920 x 1080, each frame stepped, drawn and shown; the target is
// under 16.7 ms a frame, and the raid keeping real time at speeds 1, 2 and 4
// ("x_realtime" at 1 or above: frames of 1/60 s done per second).
//
// Time is wall time; CPU is the whole process's (the canvas's row workers
// and the driver's drawing threads too), which stays what a frame costs
// when other programs crowd the machine. The X server's part is in neither.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "BenchDevice.h"
#include "GameBenchWorld.h"
#include "engine/director/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace {

using bench_world::BenchDevice;
using bench_world::GameBenchWorld;

void canvasHomeFrame(benchmark::State& bench) {
    const int width = static_cast<int>(bench.range(0));
    const int height = static_cast<int>(bench.range(1));
    GameBenchWorld world(width, height);
    // One canvas for all frames, as the window keeps it.
    std::optional<engine::Canvas> canvas = engine::Canvas::create(width, height);
    if (!world.error().empty() || !canvas) {
        bench.SkipWithError(world.error().empty() ? "no canvas" : world.error().c_str());
        return;
    }
    for (auto _ : bench) {
        world.step();
        engine::Renderer::renderRunningScene(*canvas);
        benchmark::DoNotOptimize(canvas->pixels().data().data());
    }
}
// The target is at the design size; the large size is for the side-by-side figures.
BENCHMARK(canvasHomeFrame)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Where a card frame's wall time goes, summed over the frames: the step
// (the game's logic), the drawing (the tree walk and the driver taking the
// quads) and the showing (the card filling the pixels on its threads, and
// the copy to the display).
struct CardFrameTimes {
    double step = 0, draw = 0, show = 0;
    int frames = 0;

    void count(benchmark::State& bench) const {
        const double perFrame = frames > 0 ? 1000.0 / frames : 0;
        bench.counters["step_ms"] = step * perFrame;
        bench.counters["draw_ms"] = draw * perFrame;
        bench.counters["show_ms"] = show * perFrame;
    }
};

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One frame through the card: stepped, drawn and shown.
void cardFrame(GameBenchWorld& world, engine::DeviceTarget& card, int width, int height,
               CardFrameTimes* times = nullptr) {
    const double start = seconds();
    world.step();
    const double stepped = seconds();
    card.beginFrame(width, height);
    engine::Renderer::renderRunningScene(card);
    const double drawn = seconds();
    card.present();
    if (times) {
        times->step += stepped - start;
        times->draw += drawn - stepped;
        times->show += seconds() - drawn;
        ++times->frames;
    }
}

// The card's face, or null with the benchmark skipped.
engine::DeviceTarget* cardFor(benchmark::State& bench, BenchDevice& device, const GameBenchWorld& world) {
    engine::DeviceTarget* const card = device.target();
    if (!card || !world.error().empty()) {
        bench.SkipWithError((device.error() + world.error()).c_str());
        return nullptr;
    }
    return card;
}

void cardHomeFrame(benchmark::State& bench) {
    BenchDevice device(1920, 1080);
    GameBenchWorld world(1920, 1080);
    engine::DeviceTarget* const card = cardFor(bench, device, world);
    if (!card) {
        return;
    }
    cardFrame(world, *card, 1920, 1080);  // every picture on the card once
    CardFrameTimes times;
    for (auto _ : bench) {
        cardFrame(world, *card, 1920, 1080, &times);
    }
    bench.counters["fps"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    device.count(bench);
    times.count(bench);
}
BENCHMARK(cardHomeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void cardRaidFrame(benchmark::State& bench) {
    BenchDevice device(1920, 1080);
    GameBenchWorld world(1920, 1080);
    engine::DeviceTarget* const card = cardFor(bench, device, world);
    if (!card) {
        return;
    }
    const std::string raid = world.raidInFullSwing();
    if (!raid.empty()) {
        bench.SkipWithError(raid.c_str());
        return;
    }
    world.setSpeed(static_cast<int>(bench.range(0)));
    if (bench.range(1) == 0 && !world.hideScreenMask()) {
        bench.SkipWithError("no screen mask");
        return;
    }
    cardFrame(world, *card, 1920, 1080);
    CardFrameTimes times;
    for (auto _ : bench) {
        cardFrame(world, *card, 1920, 1080, &times);
    }
    times.count(bench);
    bench.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(bench.iterations()) / 60.0, benchmark::Counter::kIsRate);
    bench.counters["attackers"] = world.attackersOnTheField();
    bench.counters["projectiles"] = world.projectilesInFlight();
    device.count(bench);
}
// Four seconds of frames: the raid is still in full swing at the end, at speed 4 too.
// "mask:0" hides the HUD's screen mask, whose opaque art hides the battle today.
BENCHMARK(cardRaidFrame)->ArgNames({"speed", "mask"})->ArgsProduct({{1, 2, 4}, {1, 0}})->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
