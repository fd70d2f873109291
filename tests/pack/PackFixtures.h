/*
 * Turns lists of names and texts into encoded packs and reads them back through the real reader. A
 * pack is laid out first and encoded second, either by the writer's own layout or entry by entry
 * with stated sizes. The test fixture writes the encoded bytes under its file roots, as the base
 * pack or as a named update, and its reader then looks names up in them.
 */
#pragma once

// Packs for the reader's tests, made with the project's own writer.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "pack/LMCrypt_Android.h"
#include "support/TempDir.h"
#include "tools/packwriter/PackWriter.h"

namespace pack_fixtures {

using Files = std::vector<std::pair<std::string, std::string>>;

inline engine::Bytes bytesOf(const std::string& text) {
    return engine::Bytes(text.begin(), text.end());
}

inline std::string textOf(const engine::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline packwriter::RawPack layoutOf(const Files& files) {
    std::vector<packwriter::SourceFile> sources;
    for (const auto& [name, text] : files) {
        sources.push_back({name, bytesOf(text)});
    }
    std::string error;
    // When the layout fails, the error text is dropped and the caller gets an empty pack.
    auto pack = packwriter::layoutPack(std::move(sources), error);
    return pack ? *pack : packwriter::RawPack{};
}

inline engine::Bytes packOf(const Files& files) {
    return packwriter::encodePack(layoutOf(files));
}

// A pack whose entries are stated field by field, bodies placed one after another.
struct RawFile {
    std::string name;
    // Stated apart from the body, so an entry can claim a size other than body.size().
    std::uint32_t size;
    engine::Bytes body;
};

inline engine::Bytes rawPackOf(const std::vector<RawFile>& files) {
    packwriter::RawPack pack;
    for (const auto& file : files) {
        packwriter::appendEntry(pack, file.name, file.size, file.body);
    }
    packwriter::recount(pack);
    return packwriter::encodePack(pack);
}

// A reader over fresh assets and writable folders.
class PackReaderTest : public ::testing::Test {
protected:
    void putBase(const engine::Bytes& pack) const { m_roots.assets().write("data.mpg", pack); }
    void putUpdate(const std::string& packName, const engine::Bytes& pack) const {
        m_roots.writable().write(packName, pack);
    }

    // A name that cannot be read gives nullopt, which stays distinct from an empty file's "".
    std::optional<std::string> read(const std::string& name) const {
        const auto data = m_reader.getFileData(name, "rb");
        return data ? std::optional<std::string>(textOf(*data)) : std::nullopt;
    }

    // Which pack serves each name.
    std::map<std::string, std::string> packOfEachName() const {
        std::map<std::string, std::string> packs;
        for (const auto& [name, record] : m_reader.index()) {
            packs[name] = record.packName;
        }
        return packs;
    }

    // Declared before the reader, so the folders exist before it is built and outlive it.
    testing_support::ScopedFileRoots m_roots;
    LMCrypt_Android m_reader;
};

}  // namespace pack_fixtures
