// Laying a glyph-atlas label out: a new text costs one pass over its
// characters (cells already in the atlas), and nothing is recomputed while
// text, alignment, scale and show rectangle stay the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/text/FakeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/atlas/MapFont2Mgr.h"

namespace {

std::string sampleText(int characters) {
    static const std::string pieces[] = {"#FFD700金币", " 1200 ", "攻城", "\n", "Lv.10 ", "##3"};
    std::string text;
    for (int i = 0; text.size() < static_cast<std::size_t>(characters) * 2; ++i) {
        text += pieces[i % 6];
    }
    return text;
}

// The fake rasteriser keeps the measure free of font work.
class FakeFont {
public:
    FakeFont()
        : m_previous(engine::TextRenderer::instance().setRasterizer(std::make_unique<engine::FakeRasterizer>())) {
        lumen::MapFont2Mgr::destroySingleton();
    }
    ~FakeFont() {
        lumen::MapFont2Mgr::destroySingleton();
        engine::TextRenderer::instance().setRasterizer(std::move(m_previous));
    }

private:
    std::unique_ptr<engine::GlyphRasterizer> m_previous;
};

void layOutNewText(benchmark::State& state) {
    const FakeFont font;
    engine::AutoreleasePool pool;
    lumen::MapFont2* const label = lumen::MapFont2::create("", 600, lumen::MapFont2::kAlignLeft);
    const std::string texts[2] = {sampleText(static_cast<int>(state.range(0))),
                                  sampleText(static_cast<int>(state.range(0))) + " "};
    int flip = 0;
    for (auto _ : state) {
        label->setString(texts[flip ^= 1]);
        benchmark::DoNotOptimize(label->getLaidOutWidth());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(layOutNewText)->Range(8, 512)->Complexity(benchmark::oN);

void rescaleUnchanged(benchmark::State& state) {
    const FakeFont font;
    engine::AutoreleasePool pool;
    lumen::MapFont2* const label = lumen::MapFont2::create("", 600, lumen::MapFont2::kAlignLeft);
    label->setString(sampleText(256));
    label->setScale(0.5f);
    for (auto _ : state) {
        label->setScale(0.5f);
    }
}
BENCHMARK(rescaleUnchanged);

}  // namespace
