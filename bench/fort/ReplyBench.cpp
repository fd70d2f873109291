// Unframing one server reply: the decimal length, one space and a zlib
// stream, inflated once into a text of at most the declared length.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "fort/net/ReplyFrame.h"

namespace {

// The head carries the size of the text before packing, not the size of the zlib stream behind it.
// With one message the text holds "nums":1 and a single entry "c0"; each further message adds one
// entry under its own key.
std::vector<std::uint8_t> framedReply(std::size_t messages) {
    std::string json = "{\"cid\":\"cmbmsg\",\"nums\":" + std::to_string(messages);
    for (std::size_t i = 0; i < messages; ++i) {
        json += ",\"c" + std::to_string(i) + "\":{\"cid\":\"building\",\"bid\":20101,\"x\":40,\"y\":40,\"state\":2}";
    }
    json += "}";
    // compressBound gives the worst case, so the buffer always has room. compress then overwrites
    // packedSize with the bytes really used, and only that many are copied into the body.
    uLongf packedSize = compressBound(static_cast<uLong>(json.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(json.data()), static_cast<uLong>(json.size()));
    const std::string head = std::to_string(json.size()) + " ";
    std::vector<std::uint8_t> body(head.begin(), head.end());
    body.insert(body.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    return body;
}

void unframeReply(benchmark::State& state) {
    const std::vector<std::uint8_t> body = framedReply(static_cast<std::size_t>(state.range(0)));
    std::string reason;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const auto text = fort::unframeReply(body.data(), body.size(), &reason);
        // A reply that gives no text counts as 0, so a text_bytes of 0 shows that unframing
        // failed.
        textBytes = text ? text->size() : 0;
        benchmark::DoNotOptimize(textBytes);
    }
    state.counters["text_bytes"] = static_cast<double>(textBytes);
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(textBytes));
}
BENCHMARK(unframeReply)->Range(1, 1024);

}  // namespace
