#pragma once

// The resource-pack reader: one index of every file in every pack, keyed by
// bare file name. The base pack "data.mpg" is read whole from the
// application package and copied into the writable folder (once: a current
// copy is indexed in place); update packs
// ("csv.mpg", "json.mpg") live in the writable folder. A pack loaded later
// overrides the entries of an earlier one. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "pack/PackDecoder.h"

class LMCrypt_Android {
public:
    struct _NodeInfo {
        std::uint32_t nameLength = 0;
        std::uint32_t size = 0;
        std::uint32_t storedSize = 0;
        // From the start of the data area.
        std::uint32_t offset = 0;
        // The packed index length of the entry's pack: the body lies at 12 + this + offset.
        std::uint32_t packIndexLength = 0;
        // Bare name of the pack, always opened in the writable folder.
        std::string packName;
    };
    using Index = std::map<std::string, _NodeInfo>;

    static constexpr const char* kBasePackName = "data.mpg";

    // An empty reader; getSingleton() also runs initHead.
    LMCrypt_Android() = default;
    virtual ~LMCrypt_Android() = default;
    LMCrypt_Android(const LMCrypt_Android&) = delete;
    LMCrypt_Android& operator=(const LMCrypt_Android&) = delete;

    static LMCrypt_Android& getSingleton();

    // Builds the index from the base pack and rewrites its copy, unless the
    // copy already is that pack. A damaged base pack empties the index; a
    // missing one changes nothing.
    void initHead();

    // Lays the pack of that bare name in the writable folder over the index.
    // False when it is missing or refused; a refused pack changes nothing,
    // except that records into a pack file replaced by a damaged one are dropped.
    bool loadFile(const std::string& packName);

    // The file's bytes when a pack holds it and the open mode is "r", "rb" or
    // "rt". sizeOut, when given, is set to 0 whenever the mode is served and
    // to the size on success.
    std::optional<engine::Bytes> getFileData(const std::string& fileName, const std::string& mode,
                                             std::size_t* sizeOut = nullptr) const;

    void clear();

    const Index& index() const { return m_index; }
    // The writable folder followed by "data.mpg", once initHead has built the index.
    const std::string& copyPath() const { return m_copyPath; }

private:
    // The records of one pack as it was when indexed, so the index can be
    // rebuilt when a pack is replaced and reads can tell that a file changed.
    struct PackLayer {
        std::string packName;
        pack::PackHeader header;
        std::uint64_t fileSize = 0;
        Index records;
    };

    static PackLayer makeLayer(const std::string& packName, const pack::PackHeader& header, std::uint64_t fileSize,
                               const std::vector<pack::PackEntry>& entries, bool laterEntryWins);
    // Indexes the writable copy of the base pack; false when it cannot be read.
    bool indexCurrentCopy();
    const PackLayer* findLayer(const std::string& packName) const;
    bool dropUpdateLayer(const std::string& packName);
    void rebuildIndex();
    std::optional<engine::Bytes> readBody(const std::string& key, const _NodeInfo& record) const;

    Index m_index;
    std::string m_copyPath;
    std::optional<PackLayer> m_base;
    // In the order they were last loaded; the last one wins.
    std::vector<PackLayer> m_updates;
};
