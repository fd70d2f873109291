#pragma once

#include <string>

#include "engine/platform/FileUtils.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // With a trailing "/".
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

    void write(const std::string& name, const std::string& contents) const;
    void write(const std::string& name, const engine::Bytes& contents) const;
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

// Points the engine's assets root and writable folder at two fresh folders
// for the lifetime of the object, and restores the previous roots afterwards.
class ScopedFileRoots {
public:
    ScopedFileRoots();
    ~ScopedFileRoots();
    ScopedFileRoots(const ScopedFileRoots&) = delete;
    ScopedFileRoots& operator=(const ScopedFileRoots&) = delete;

    const TempDir& assets() const { return m_assets; }
    const TempDir& writable() const { return m_writable; }

private:
    TempDir m_assets;
    TempDir m_writable;
    std::string m_previousAssets;
    std::string m_previousWritable;
};

}  // namespace testing_support
