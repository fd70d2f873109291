/*
 * Routes the engine's whole-file reads to the pack reader through one static provider, so the
 * pointer handed over stays valid.
 */
#include "pack/PackResourceProvider.h"

#include "pack/LMCrypt_Android.h"

namespace pack {

std::optional<engine::Bytes> PackResourceProvider::readResource(const std::string& name, const std::string& mode) {
    return LMCrypt_Android::getSingleton().getFileData(name, mode);
}

void PackResourceProvider::install() {
    static PackResourceProvider provider;
    engine::FileUtils::instance().setResourceProvider(&provider);
}

}  // namespace pack
