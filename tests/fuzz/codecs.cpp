// Arbitrary bytes through the protocol's decoders and encoders: decoders
// stay inside the buffers their sizes give, and round trips hold where the
// codecs promise them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fort/util/Base32.h"
#include "fort/util/Base64.h"
#include "fort/util/UrlCodec.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void base32(const std::string& input) {
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    require(DecodeBase32(EncodeBase32(bytes)) == bytes);
    // Any count, even one smaller than the text: exactly sized buffers.
    for (const std::size_t count : {input.size(), input.size() / 2, std::size_t{1}}) {
        std::vector<std::uint8_t> out(DecodeLengthBase32(count));
        DecodeBase32(input.c_str(), count, out.data());
    }
    const std::vector<std::uint8_t> decoded = DecodeBase32(input);
    require(decoded.size() <= DecodeLengthBase32(input.size()));
}

void url(const std::string& input) {
    const std::string encoded = fort::UrlEncode(input);
    for (const char c : encoded) {
        require((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%');
    }
    // Escapes of these stay as written, so only texts without them come back whole.
    if (input.find_first_of("@!$&'()*+,-./:;=?_") == std::string::npos) {
        require(fort::UrlDecode(encoded) == input);
    }
    require(fort::UrlDecode(input).size() <= input.size());
}

void base64(const std::string& input) {
    const std::string encoded =
        fort::base64Encode(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    std::size_t produced = 0;
    require(fort::base64Decode(encoded, encoded.size(), produced) == input);
    require(produced == input.size());
    for (const std::size_t count : {input.size(), input.size() / 3, input.size() + 9}) {
        std::size_t total = 0;
        const std::string decoded = fort::base64Decode(input, count, total);
        require(decoded.size() == total);
        require(decoded.size() <= (input.size() + 3) / 4 * 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    base32(input);
    url(input);
    base64(input);
    return 0;
}
