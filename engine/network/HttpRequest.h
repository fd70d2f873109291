#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpTransport.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for HttpClient: where, how, what to send, and whom to tell.
// The client keeps a reference from `send` until the completion has been
// delivered or the request cancelled. Main thread only.
class HttpRequest : public Ref {
public:
    // Called on the main thread, from HttpClient::dispatchCompleted.
    using Callback = std::function<void(HttpClient& client, HttpResponse& response)>;

    // Autoreleased.
    static HttpRequest* create();

    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& url() const { return m_url; }

    void setMethod(HttpMethod method) { m_method = method; }
    HttpMethod method() const { return m_method; }

    // The POST body; ignored for GET.
    void setRequestData(const char* data, std::size_t length);
    const Bytes& requestData() const { return m_body; }

    // A free text for the caller's own bookkeeping.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& tag() const { return m_tag; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& callback() const { return m_callback; }

private:
    HttpRequest() = default;

    std::string m_url;
    HttpMethod m_method = HttpMethod::Get;
    Bytes m_body;
    std::string m_tag;
    Callback m_callback;
};

}  // namespace engine
