#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpTransport.h"

namespace engine {

// The outcome of one transfer of a request, handed to its callback.
class HttpResponse : public Ref {
public:
    // Autoreleased.
    static HttpResponse* create(HttpRequest* request, HttpTransferResult result);

    // The request this answers; the response holds a reference to it.
    HttpRequest* request() const { return m_request.get(); }

    // A reply arrived with a 2xx status.
    bool succeeded() const;
    // The HTTP status, 0 when no reply arrived.
    long responseCode() const { return m_result.statusCode; }
    const Bytes& responseData() const { return m_result.body; }
    // Why the transfer failed: a transport error or the HTTP status; empty on success.
    const std::string& errorText() const { return m_error; }

private:
    friend class HttpClient;  // makes its own without the autorelease pool
    HttpResponse(HttpRequest* request, HttpTransferResult result);

    RefPtr<HttpRequest> m_request;
    HttpTransferResult m_result;
    std::string m_error;
};

}  // namespace engine
