#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Something that serves whole files before the file system is asked (the
// resource-pack reader). Returns nullopt for files it does not hold.
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;
    virtual std::optional<Bytes> readResource(const std::string& name, const std::string& mode) = 0;
};

// The file road: an assets root (the application package, a folder here) and
// a writable folder. Every read and write is confined to those two roots.
class FileUtils {
public:
    static FileUtils& instance();

    // Both roots are kept with a trailing "/".
    void setAssetsRoot(const std::string& folder);
    const std::string& assetsRoot() const { return m_assetsRoot; }
    void setWritablePath(const std::string& folder);
    const std::string& writablePath() const { return m_writablePath; }

    // Not owned; null removes it. Asked first by getFileData.
    void setResourceProvider(ResourceProvider* provider) { m_provider = provider; }
    ResourceProvider* resourceProvider() const { return m_provider; }

    // An absolute path stays as it is; any other name is taken from the assets root.
    std::string fullPathForFilename(const std::string& name) const;

    // The whole file: first from the resource provider, then from the file
    // system. nullopt (and a logged line) when nothing could be read.
    std::optional<Bytes> getFileData(const std::string& name, const std::string& mode) const;

    // A whole entry of the application package (a path under the assets root).
    std::optional<Bytes> readAsset(const std::string& path) const;

    // Plain reads and writes of a full path inside one of the two roots.
    std::optional<Bytes> readFile(const std::string& fullPath) const;
    bool writeFile(const std::string& fullPath, const Bytes& data) const;
    bool fileExists(const std::string& fullPath) const;

    // Whether a full path lies inside the assets root or the writable folder.
    bool isConfined(const std::string& fullPath) const;

private:
    FileUtils() = default;

    std::string m_assetsRoot;
    std::string m_writablePath;
    ResourceProvider* m_provider = nullptr;
};

}  // namespace engine
