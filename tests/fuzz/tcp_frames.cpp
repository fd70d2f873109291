// Splits arbitrary bytes into kernel messages as the receive thread does, in
// pieces of varying size, and unscrambles each message in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lumen/net/FrameReader.h"
#include "lumen/net/MsgDecoderKey_Simple.h"
#include "lumen/net/MsgDecoder_Simple.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the piece size, as reads of a socket come in any size.
    const std::size_t piece = data[0] % 64 + 1;
    ++data;
    --size;

    lumen::FrameReader reader;
    lumen::MsgDecoder_Simple codec;
    const lumen::MsgDecoderKey_Simple key;
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t count = piece < size - offset ? piece : size - offset;
        const std::size_t taken = reader.feed(data + offset, count);
        offset += taken;
        if (reader.status() == lumen::FrameReader::Status::TooLarge) {
            if (reader.declaredSize() <= lumen::kMaxMsgSize) {
                std::abort();
            }
            return 0;  // the connection would end here
        }
        if (reader.status() == lumen::FrameReader::Status::Complete) {
            const int length = static_cast<int>(reader.size());
            const int declared = reader.declaredSize();
            if (length < lumen::kMsgHeadSize || length > lumen::kMaxMsgSize ||
                (declared >= lumen::kMsgHeadSize && declared != length)) {
                std::abort();
            }
            codec.decode(reader.data(), length, &key);
            reader.reset();
        } else if (taken == 0) {
            std::abort();  // an incomplete message must take what it is given
        }
    }
    return 0;
}
