#pragma once

// The graphics card for the benchmarks: a virtual X display started here
// (Mesa's OpenGL renders into it on the processor, as in CI) and a hidden
// window of the benchmark's size.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/device/DeviceTarget.h"
#include "tools/xvfb/XvfbDisplay.h"

namespace bench_world {

class BenchDevice {
public:
    BenchDevice(int width, int height) {
        if (!m_display.started()) {
            m_error = m_display.error();
            return;
        }
        m_display.use();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_error = std::string("no video: ") + SDL_GetError();
            return;
        }
        m_window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (!m_window) {
            m_error = std::string("no window: ") + SDL_GetError();
        }
    }
    ~BenchDevice() {
        m_target.reset();
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    // The accelerated face on the window, made on first use; null with error() set.
    engine::DeviceTarget* target() {
        if (!m_target && m_window && m_error.empty()) {
            m_target = engine::DeviceTarget::create(m_window, m_error);
        }
        return m_target.get();
    }
    SDL_Window* window() const { return m_window; }
    const std::string& error() const { return m_error; }

    // What the last frame sent to the card, as counters: the screens of
    // pixels filled with blending and without, the quads and the calls.
    void count(benchmark::State& bench) const {
        if (!m_target) {
            return;
        }
        const engine::DeviceTarget::Work& work = m_target->work();
        const double screen = static_cast<double>(m_target->width()) * m_target->height();
        bench.counters["screens_blended"] = screen > 0 ? work.blendedPixels / screen : 0;
        bench.counters["screens_opaque"] = screen > 0 ? work.opaquePixels / screen : 0;
        bench.counters["quads"] = work.quads;
        bench.counters["calls"] = work.calls;
    }

private:
    tools::XvfbDisplay m_display{1920, 1080};
    SDL_Window* m_window = nullptr;
    std::unique_ptr<engine::DeviceTarget> m_target;
    std::string m_error;
};

}  // namespace bench_world
