/*
 * Turns a transfer's raw result into an outcome: the constructor derives the error text once, from
 * the same conditions that `succeeded` tests, so the text is empty exactly on success.
 */
#include "engine/network/HttpResponse.h"

#include <utility>

namespace engine {

namespace {

bool isSuccessStatus(long status) {
    return status >= 200 && status < 300;
}

}  // namespace

HttpResponse* HttpResponse::create(HttpRequest* request, HttpTransferResult result) {
    auto* response = new HttpResponse(request, std::move(result));
    response->autorelease();
    return response;
}

HttpResponse::HttpResponse(HttpRequest* request, HttpTransferResult result)
    : m_request(request), m_result(std::move(result)) {
    // Tested first, as a missing reply would otherwise read as "HTTP status 0".
    if (!m_result.replied) {
        m_error = m_result.error.empty() ? "no reply" : m_result.error;
    } else if (!isSuccessStatus(m_result.statusCode)) {
        m_error = "HTTP status " + std::to_string(m_result.statusCode);
    }
}

bool HttpResponse::succeeded() const {
    return m_result.replied && isSuccessStatus(m_result.statusCode);
}

}  // namespace engine
