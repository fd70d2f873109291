// Pictures come from packs the server can replace: any bytes must be refused
// or decoded within the size limits, never crash.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::optional<engine::Image> image = engine::decodePng(engine::Bytes(data, data + size));
    if (image) {
        engine::encodePng(*image);
    }
    return 0;
}
