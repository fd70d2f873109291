// Property lists and sprite-sheet frame lists come from packs the server can
// replace: any bytes must be refused or read, never crash or hang.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/plist/PropertyListReader.h"
#include "engine/textures/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const engine::Bytes bytes(data, data + size);
    const std::optional<engine::PlistValue> list = engine::parsePropertyList(bytes, "fuzz.plist");
    if (list) {
        engine::SpriteSheet::read(*list, "fuzz.plist");
    }
    return 0;
}
