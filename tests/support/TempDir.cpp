/*
 * Gives a test real folders on disk and points the engine's file lookups at them. ScopedFileRoots
 * saves the singleton's two roots before changing them, so nested objects must end in reverse
 * order for the oldest roots to come back.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellum-test-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so pattern holds the real
    // name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern + "/";
}

TempDir::~TempDir() {
    // With an error code remove_all reports failures without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
    const std::filesystem::path target = m_path + name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << contents;
}

void TempDir::write(const std::string& name, const engine::Bytes& contents) const {
    write(name, std::string(contents.begin(), contents.end()));
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(m_path + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedFileRoots::ScopedFileRoots()
    : m_previousAssets(engine::FileUtils::instance().assetsRoot()),
      m_previousWritable(engine::FileUtils::instance().writablePath()) {
    engine::FileUtils::instance().setAssetsRoot(m_assets.path());
    engine::FileUtils::instance().setWritablePath(m_writable.path());
}

ScopedFileRoots::~ScopedFileRoots() {
    engine::FileUtils::instance().setAssetsRoot(m_previousAssets);
    engine::FileUtils::instance().setWritablePath(m_previousWritable);
}

}  // namespace testing_support
