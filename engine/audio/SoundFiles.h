#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace engine {

// Where a sound the game names is kept. The game names its sounds as the
// files of its first platform ("btn.mp3"); this platform's own sounds may be
// kept under the same stem in another format. The name itself is looked for
// first, then the stem with ".wav", then with ".ogg", each through the packs
// and then the assets and writable folders. Nothing is logged.
struct SoundFile {
    std::string name;  // the file found
    Bytes bytes;
};

std::optional<SoundFile> readSoundFile(const std::string& name);

// The names readSoundFile tries, in order.
std::vector<std::string> soundFileCandidates(const std::string& name);

}  // namespace engine
