/*
 * Turns the raw body of a reply into text. unframeReply() reads the number before the first space
 * and then either returns the body as it is or lets inflateUpTo() expand what follows the space.
 * The declared length is a cap on the output, not an exact size: a stream that ends properly
 * before it is accepted.
 */
#include "fort/net/ReplyFrame.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace fort {

namespace {

constexpr std::size_t kInflateStep = 64u * 1024u;

// The leading decimal digits of the length text; nullopt once they pass the limit.
std::optional<std::size_t> declaredLength(const std::uint8_t* text, std::size_t size) {
    // Text without a leading digit gives 0, and digits stop at the first other character, so
    // "12ab" gives 12.
    std::size_t value = 0;
    for (std::size_t i = 0; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::size_t>(text[i] - '0');
        // Checked after each digit, so the value is refused long before it could overflow, however
        // many digits follow. 4194304 still passes, 4194305 does not.
        if (value > kMaxReplyTextBytes) {
            return std::nullopt;
        }
    }
    return value;
}

std::string cutAtZero(std::string text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        text.resize(zero);
    }
    return text;
}

// Inflates at most `limit` bytes; stopping at the limit is not an error.
std::optional<std::string> inflateUpTo(const std::uint8_t* stream, std::size_t size, std::size_t limit,
                                       std::string* reason) {
    z_stream z;
    // Zeroed allocator fields make zlib use its own default allocation.
    std::memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK) {
        *reason = "the inflater could not start";
        return std::nullopt;
    }
    z.next_in = const_cast<Bytef*>(stream);
    z.avail_in = static_cast<uInt>(size);
    std::string out;
    int status = Z_OK;
    // The buffer grows with the data actually produced, not with the declared length. A limit of
    // 100000 gives steps of 65536 and then 34464 bytes.
    while (out.size() < limit) {
        const std::size_t done = out.size();
        out.resize(std::min(limit, done + kInflateStep));
        z.next_out = reinterpret_cast<Bytef*>(&out[done]);
        z.avail_out = static_cast<uInt>(out.size() - done);
        status = inflate(&z, Z_NO_FLUSH);
        // Gives back the part that inflate() left unused, so out.size() is the exact output so
        // far.
        out.resize(out.size() - z.avail_out);
        if (status == Z_STREAM_END) {
            break;
        }
        // When the input runs out before the end of the stream, a further call makes no progress
        // and returns Z_BUF_ERROR, which ends the loop here.
        if (status != Z_OK) {
            break;
        }
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END || out.size() == limit) {
        return out;
    }
    *reason = status == Z_BUF_ERROR ? "the stream ends early" : "the stream does not inflate";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> unframeReply(const std::uint8_t* body, std::size_t size, std::string* reason,
                                        bool* overLimit) {
    std::string ignored;
    std::string& why = reason ? *reason : ignored;
    bool unused = false;
    bool& tooLong = overLimit ? *overLimit : unused;
    // Cleared first, so a flag the caller reuses does not keep an earlier result.
    tooLong = false;
    if (size == 0) {
        return std::string();
    }
    const std::uint8_t* const space = static_cast<const std::uint8_t*>(std::memchr(body, ' ', size));
    const std::size_t prefix = space ? static_cast<std::size_t>(space - body) : size;
    // Without a space the length is taken as 0, which leads to the unframed branch below.
    const std::optional<std::size_t> length = space ? declaredLength(body, prefix) : std::size_t{0};
    if (!length) {
        why = "the declared length is over the limit";
        tooLong = true;
        return std::nullopt;
    }
    if (*length == 0) {
        if (size > kMaxReplyTextBytes) {
            why = "the unframed body is over the limit";
            tooLong = true;
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(body), size);
    }
    // The stream starts after the space: a body of 100 bytes with the prefix "250" leaves 96 bytes
    // to inflate.
    std::optional<std::string> text = inflateUpTo(space + 1, size - prefix - 1, *length, &why);
    if (!text) {
        return std::nullopt;
    }
    return cutAtZero(std::move(*text));
}

}  // namespace fort
