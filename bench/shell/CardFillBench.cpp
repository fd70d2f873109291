// What the card's frames are made of, measured alone through the
// accelerated face's renderer on the virtual X display at 1920 x 1080
// (Mesa's OpenGL, on the processor): the frame cleared and shown with nothing
// drawn (the present path), and with full-screen quads of one scaled,
// smoothly filtered texture over it, opaque or blended. The frame
// benchmarks cost about these times the screens of pixels they fill
// ("screens_blended", "screens_opaque"). Opaque quads over one another cost
// one: the rasteriser drops what a later opaque quad covers.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "BenchDevice.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A picture with some translucent texels, scaled up as the game's are.
SDL_Texture* benchTexture(SDL_Renderer* renderer) {
    constexpr int side = 256;
    std::vector<std::uint32_t> pixels(side * side);
    for (int i = 0; i < side * side; ++i) {
        pixels[i] = (i % 7 == 0) ? 0x80406080u : 0xff3070a0u;
    }
    SDL_Texture* const texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// `quads` full-screen quads a frame in one call, blended or not.
void cardFill(benchmark::State& bench) {
    const int quads = static_cast<int>(bench.range(0));
    const bool blended = bench.range(1) != 0;
    bench_world::BenchDevice device(kWidth, kHeight);
    engine::DeviceTarget* const card = device.target();
    if (!card) {
        bench.SkipWithError(device.error().c_str());
        return;
    }
    SDL_Renderer* const renderer = card->renderer();
    SDL_Texture* const texture = benchTexture(renderer);
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    for (int q = 0; q < quads; ++q) {
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{0, 0}, white, {0, 0}});
        vertices.push_back({{kWidth, 0}, white, {1, 0}});
        vertices.push_back({{kWidth, kHeight}, white, {1, 1}});
        vertices.push_back({{0, kHeight}, white, {0, 1}});
        for (const int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(first + k);
        }
    }
    for (auto _ : bench) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (quads > 0) {
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(cardFill)
    ->ArgNames({"quads", "blended"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
