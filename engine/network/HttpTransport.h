#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/FileUtils.h"

namespace engine {

enum class HttpMethod { Get, Post };

// One transfer as the worker thread sees it: plain values copied on the main
// thread, so the worker never touches a reference-counted object.
struct HttpTransfer {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    Bytes body;
    std::int64_t connectTimeoutMs = 10000;
    // Longest wait for the whole reply once connected.
    std::int64_t readTimeoutMs = 20000;
    std::size_t maxReplyBytes = 32u * 1024u * 1024u;
};

// What a transfer came to. `error` is empty exactly when a reply arrived; it
// never holds the URL or the body.
struct HttpTransferResult {
    bool replied = false;
    long statusCode = 0;
    Bytes body;
    std::string error;
};

// Performs transfers for HttpClient, on its worker thread. libcurl is the
// default; tests of the layers above may put a fake in its place.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Runs one transfer to its end. Returns soon after `abort` reads true.
    virtual HttpTransferResult perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) = 0;

    // Called from another thread right after an abort flag was set, so that a
    // perform waiting on the network notices at once.
    virtual void wake() {}
};

}  // namespace engine
