#pragma once

// Packs, a probe table and clean pack-reader state for the data-pack tests.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/util/Base32.h"
#include "lumen/table/BaseCSV.h"
#include "pack/LMCrypt_Android.h"
#include "pack/PackResourceProvider.h"
#include "support/TempDir.h"
#include "tools/packwriter/PackWriter.h"

namespace datapack_fixtures {

using Files = std::vector<std::pair<std::string, std::string>>;

inline engine::Bytes packOf(const Files& files) {
    std::vector<packwriter::SourceFile> sources;
    for (const auto& [name, text] : files) {
        sources.push_back({name, engine::Bytes(text.begin(), text.end())});
    }
    std::string error;
    const auto layout = packwriter::layoutPack(std::move(sources), error);
    return layout ? packwriter::encodePack(*layout) : engine::Bytes{};
}

inline std::string base32Of(const engine::Bytes& bytes) {
    return EncodeBase32(bytes);
}

inline std::string textOf(const engine::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A table that remembers the one value its file holds.
class ProbeTable : public lumen::BaseCSV {
public:
    std::string value;
    int loads = 0;

protected:
    void onLoadEnd() override {
        value = getString("value", 1);
        ++loads;
    }
};

// Fresh roots, an empty pack reader with the base pack given, and the
// version store read afresh from the empty writable folder.
class DataPackTest : public ::testing::Test {
protected:
    DataPackTest() : m_previousProvider(engine::FileUtils::instance().resourceProvider()) {
        pack::PackResourceProvider::install();
        reader().clear();
        fort::CSVMgr::getSingleton().loadAll();
    }
    ~DataPackTest() override {
        reader().clear();
        engine::FileUtils::instance().setResourceProvider(m_previousProvider);
    }

    static LMCrypt_Android& reader() { return LMCrypt_Android::getSingleton(); }
    static fort::CSVMgr& versions() { return fort::CSVMgr::getSingleton(); }

    void putBasePack(const Files& files) const {
        m_roots.assets().write(LMCrypt_Android::kBasePackName, packOf(files));
        reader().initHead();
    }
    std::string writableFile(const std::string& name) const { return m_roots.writable().read(name); }
    const testing_support::ScopedFileRoots& roots() const { return m_roots; }

private:
    testing_support::ScopedFileRoots m_roots;
    engine::ResourceProvider* m_previousProvider;
};

}  // namespace datapack_fixtures
