#pragma once

// A pack file opened for reading: its length and reads of a range. Only
// paths inside the engine's two roots are opened.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"

namespace pack {

class PackFile {
public:
    // nullopt when the path is outside the roots or the file cannot be opened.
    static std::optional<PackFile> open(const std::string& fullPath);

    std::uint64_t size() const { return m_size; }
    // Exactly length bytes from offset, or nullopt when the file is shorter.
    std::optional<engine::Bytes> readAt(std::uint64_t offset, std::size_t length) const;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    PackFile(std::FILE* file, std::uint64_t size) : m_file(file), m_size(size) {}

    std::unique_ptr<std::FILE, Closer> m_file;
    std::uint64_t m_size = 0;
};

}  // namespace pack
