// The window's frames per second, as `vellum --window` runs them without
// its 60-frame pacing: the events, the director's step, the drawing and the
// showing, through the graphics card (SDL's accelerated renderer on a
// virtual X display with Mesa's OpenGL) or the software canvas copied to the
// window; the home base at 960 x 640 and 1920 x 1080. Time is wall time,
// CPU the whole process's (see HomeFrameBench.cpp).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBenchWorld.h"
#include "host/window/SdlWindow.h"
#include "host/window/WindowFrames.h"
#include "tools/xvfb/XvfbDisplay.h"

namespace {

void windowFrames(benchmark::State& bench, host::WindowRenderer renderer) {
    const int width = static_cast<int>(bench.range(0));
    const int height = static_cast<int>(bench.range(1));
    const tools::XvfbDisplay display(1920, 1080);
    if (!display.started()) {
        bench.SkipWithError(display.error().c_str());
        return;
    }
    display.use();
    bench_world::GameBenchWorld world(width, height);
    std::string error;
    std::unique_ptr<host::SdlWindow> window = host::SdlWindow::open("bench", width, height, {}, error);
    if (!window || !world.error().empty()) {
        bench.SkipWithError((error + world.error()).c_str());
        return;
    }
    {
        host::WindowFrames frames(*window, renderer);
        if ((renderer == host::WindowRenderer::Gpu) != frames.onCard()) {
            bench.SkipWithError("the graphics card is not there");
            return;
        }
        frames.show();
        for (auto _ : bench) {
            window->pollEvents();
            world.step();
            frames.show();
        }
    }
    bench.counters["fps"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void windowFramesOnTheCard(benchmark::State& bench) {
    windowFrames(bench, host::WindowRenderer::Gpu);
}
void windowFramesInSoftware(benchmark::State& bench) {
    windowFrames(bench, host::WindowRenderer::Software);
}
BENCHMARK(windowFramesOnTheCard)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(windowFramesInSoftware)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
