/*
 * Creates requests owned by the autorelease pool and copies the caller's body bytes into them.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* data, std::size_t length) {
    m_body.assign(data, data + length);
}

}  // namespace engine
