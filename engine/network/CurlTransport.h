#pragma once

#include "engine/network/HttpTransport.h"

namespace engine {

// The default transport, on libcurl's multi interface so that an abort or a
// time-out ends a waiting transfer at once. One instance is used by one
// worker thread; `wake` may be called from any thread.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpTransferResult perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) override;
    void wake() override;

private:
    void* m_multi = nullptr;  // CURLM*, kept for the connection cache
};

}  // namespace engine
