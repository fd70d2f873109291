#pragma once

#include "engine/platform/FileUtils.h"

namespace pack {

// Serves the engine's whole-file reads from the resource packs. The first
// read builds the pack reader (and so its index from the base pack).
class PackResourceProvider : public engine::ResourceProvider {
public:
    std::optional<engine::Bytes> readResource(const std::string& name, const std::string& mode) override;

    // Installs one process-wide provider into the engine's file utilities.
    // The host calls it at start, after setting the assets root and the writable folder.
    static void install();
};

}  // namespace pack
