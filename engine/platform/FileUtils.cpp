/*
 * Resolves names against an assets root and does whole-file reads and writes, each checked by
 * isConfined before the disk is touched. The roots are made absolute and normal when set, because
 * the check compares path text by prefix. getFileData asks the resource provider first and then
 * falls back to the same checked read. Until a root is set it is empty and admits no path.
 */
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string absoluteFolder(const std::string& folder) {
    if (folder.empty()) {
        // An empty folder stays empty, which isConfined takes as no root at all.
        return folder;
    }
    // With an error code the call reports failure without throwing, and the folder is then kept as
    // given.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute.lexically_normal().string();
}

std::string withTrailingSlash(std::string folder) {
    // The slash lets a name be appended directly, and it keeps "/data/app" from matching
    // "/data/app2/x" as a prefix.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool hasParentStep(const std::string& path) {
    // Compares whole components, so "a/../b" is caught while a file named "a..b" is not.
    for (const auto& component : std::filesystem::path(path)) {
        if (component == "..") {
            return true;
        }
    }
    return false;
}

std::string lexicallyNormal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // An empty prefix would match every text, so it is turned down first.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetsRoot(const std::string& folder) {
    m_assetsRoot = withTrailingSlash(absoluteFolder(folder));
}

void FileUtils::setWritablePath(const std::string& folder) {
    m_writablePath = withTrailingSlash(absoluteFolder(folder));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return m_assetsRoot + name;
}

bool FileUtils::isConfined(const std::string& fullPath) const {
    // A ".." is refused outright rather than resolved: names come from data.
    if (fullPath.empty() || fullPath.front() != '/' || hasParentStep(fullPath)) {
        return false;
    }
    // The normal form drops "." steps and doubled slashes, so both sides of the prefix test are
    // spelled alike. This works on the text only and does not consult the disk.
    const std::string normal = lexicallyNormal(fullPath);
    const auto inside = [&](const std::string& root) {
        return !root.empty() && startsWith(normal, withTrailingSlash(lexicallyNormal(root)));
    };
    return inside(m_assetsRoot) || inside(m_writablePath);
}

std::optional<Bytes> FileUtils::readFile(const std::string& fullPath) const {
    if (!isConfined(fullPath)) {
        logWarning("file read refused, outside the assets and writable folders: %s", fullPath.c_str());
        return std::nullopt;
    }
    // Opened at the end so that tellg gives the size; the later seek goes back to the start.
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // One read of the whole file: packs are large.
    const std::streamoff size = in.tellg();
    // An empty file gives an empty vector, which callers can tell apart from the nullopt of a
    // failed read.
    Bytes data(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        return std::nullopt;
    }
    return data;
}

std::optional<Bytes> FileUtils::readAsset(const std::string& path) const {
    return readFile(fullPathForFilename(path));
}

bool FileUtils::writeFile(const std::string& fullPath, const Bytes& data) const {
    if (!isConfined(fullPath)) {
        logWarning("file write refused, outside the assets and writable folders: %s", fullPath.c_str());
        return false;
    }
    // Write beside the target and rename, so a crash never leaves half a file.
    const std::string temporary = fullPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Flushed before the check, so that errors from buffered data show up while the old file
        // is still in place.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The stream has been closed by the end of its block. The temporary lies in the same folder as
    // the target, and a failed rename leaves the target as it was.
    if (std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool FileUtils::fileExists(const std::string& fullPath) const {
    std::error_code error;
    // A path outside the roots simply reads as absent, without a warning or a look at the disk.
    return isConfined(fullPath) && std::filesystem::is_regular_file(fullPath, error);
}

std::optional<Bytes> FileUtils::getFileData(const std::string& name, const std::string& mode) const {
    if (name.empty() || mode.empty()) {
        return std::nullopt;
    }
    if (m_provider) {
        // The provider gets the name as given, not the full path; nullopt from it means the file
        // system is tried next.
        if (auto data = m_provider->readResource(name, mode)) {
            return data;
        }
    }
    auto data = readFile(fullPathForFilename(name));
    if (!data) {
        logWarning("could not read file: %s", name.c_str());
    }
    return data;
}

}  // namespace engine
