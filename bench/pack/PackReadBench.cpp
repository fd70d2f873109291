// Reading one file out of a resource pack: one open, seek and read per file,
// nothing cached, a deflated body inflated straight into the result.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "pack/LMCrypt_Android.h"
#include "tools/packwriter/PackWriter.h"

namespace {

// A scratch folder serving as both the assets root and the writable folder.
class ScratchRoots {
public:
    ScratchRoots() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellum-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real
        // folder name afterwards. On failure the path stays empty.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::FileUtils::instance().setAssetsRoot(m_path);
        engine::FileUtils::instance().setWritablePath(m_path);
    }
    ~ScratchRoots() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which a destructor
        // needs.
        std::filesystem::remove_all(m_path, ignored);
    }
    bool write(const std::string& name, const engine::Bytes& data) const {
        // The name is appended without a separator, so writablePath() has to end in one for the
        // file to land in the folder.
        return engine::FileUtils::instance().writeFile(engine::FileUtils::instance().writablePath() + name, data);
    }

private:
    std::string m_path;
};

// The compressible body repeats "abcdefg", which deflate shrinks well. The other takes the top
// byte of a generator whose 32-bit state wraps by design, as its low bits repeat too soon; the
// fixed seed makes each run read the same bytes, the first being 211.
engine::Bytes sampleBody(std::size_t size, bool compressible) {
    engine::Bytes body(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        body[i] = compressible ? static_cast<std::uint8_t>('a' + i % 7) : static_cast<std::uint8_t>(state >> 24);
    }
    return body;
}

void readFromPack(benchmark::State& state, bool compressible) {
    // Declared before the reader, so it is destroyed after it and the folder outlives the reading.
    const ScratchRoots roots;
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    std::string error;
    auto layout = packwriter::layoutPack({{"sample.bin", sampleBody(size, compressible)}}, error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!roots.write("data.mpg", packwriter::encodePack(*layout))) {
        state.SkipWithError("cannot write the pack");
        return;
    }
    LMCrypt_Android reader;
    // Runs after the pack is written and before the timed loop, so setting up the reader is not
    // measured.
    reader.initHead();
    for (auto _ : state) {
        auto data = reader.getFileData("sample.bin", "rb");
        benchmark::DoNotOptimize(data);
    }
    // Counts the bytes of the unpacked body, which keeps the stored and deflated rates comparable.
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(size));
}

void readStoredBody(benchmark::State& state) { readFromPack(state, false); }
void readDeflatedBody(benchmark::State& state) { readFromPack(state, true); }
BENCHMARK(readStoredBody)->Range(1 << 10, 1 << 20);
BENCHMARK(readDeflatedBody)->Range(1 << 10, 1 << 20);

}  // namespace
