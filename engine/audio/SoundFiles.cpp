/*
 * Turns a sound name into a short list of candidate names and reads the first one that yields
 * bytes. The result carries the candidate that matched, which may differ from the name asked for.
 */
#include "engine/audio/SoundFiles.h"

#include <vector>

namespace engine {

namespace {

std::optional<Bytes> quietRead(const std::string& name) {
    const FileUtils& files = FileUtils::instance();
    if (ResourceProvider* provider = files.resourceProvider()) {
        if (std::optional<Bytes> bytes = provider->readResource(name, "rb")) {
            // A pack hit wins over a loose file; a provider with no such entry falls through to
            // the folders.
            return bytes;
        }
    }
    const std::string path = files.fullPathForFilename(name);
    return files.fileExists(path) ? files.readFile(path) : std::nullopt;
}

}  // namespace

std::vector<std::string> soundFileCandidates(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of('/');
    // A dot counts only after the last slash: "a.b/btn" has no extension, so "a.b/btn.wav" is
    // tried.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    std::vector<std::string> names = {name};
    for (const char* extension : {".wav", ".ogg"}) {
        // Avoids probing a name twice: "btn.wav" yields only itself and "btn.ogg".
        if (stem + extension != name) {
            names.push_back(stem + extension);
        }
    }
    return names;
}

std::optional<SoundFile> readSoundFile(const std::string& name) {
    for (const std::string& candidate : soundFileCandidates(name)) {
        if (std::optional<Bytes> bytes = quietRead(candidate)) {
            return SoundFile{candidate, std::move(*bytes)};
        }
    }
    return std::nullopt;
}

}  // namespace engine
