#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "fort/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace protocol_test {

// The next request of a script and ctrl answered past the client's time-out:
// the server holds its first transfer while the client gives up on it and
// sends it again, so the server receives it twice under one message number.
// The time-out is the client's own again when this ends.
class LateAnswer {
public:
    static constexpr std::chrono::milliseconds kTimeOut{1000};
    static constexpr std::chrono::milliseconds kLate{2500};

    LateAnswer(testing_support::LoopbackServer& server, const std::string& script, int ctrl)
        : m_server(server), m_script(script), m_ctrl(ctrl), m_start(std::chrono::steady_clock::now()) {
        m_injected = server.injectFault(testing_support::InjectedFault::slow(static_cast<int>(kLate.count()))
                                            .on(script, ctrl));
        engine::HttpClient::instance().setReadTimeout(kTimeOut);
    }
    ~LateAnswer() {
        engine::HttpClient::instance().setReadTimeout(std::chrono::milliseconds(fort::HttpClient::kReadTimeoutMs));
    }
    LateAnswer(const LateAnswer&) = delete;
    LateAnswer& operator=(const LateAnswer&) = delete;

    bool injected() const { return m_injected; }

    // Once the client has its answer: waits until the held transfer has been
    // answered too, then gives every arrival of the request.
    std::vector<testing_support::RecordedRequest> arrivals() const {
        std::this_thread::sleep_until(m_start + kLate + std::chrono::milliseconds(1000));
        std::vector<testing_support::RecordedRequest> found;
        for (const testing_support::RecordedRequest& request : m_server.requests()) {
            if (request.script == m_script && request.ctrl == m_ctrl) {
                found.push_back(request);
            }
        }
        return found;
    }

private:
    testing_support::LoopbackServer& m_server;
    std::string m_script;
    int m_ctrl;
    std::chrono::steady_clock::time_point m_start;
    bool m_injected = false;
};

// Every arrival carried the same message number, and there was a resend.
inline ::testing::AssertionResult sentAgainUnderOneNumber(const std::vector<testing_support::RecordedRequest>& all) {
    if (all.size() < 2) {
        return ::testing::AssertionFailure() << all.size() << " arrivals, no resend";
    }
    for (const testing_support::RecordedRequest& request : all) {
        if (request.param("msgnums").empty() || request.param("msgnums") != all.front().param("msgnums")) {
            return ::testing::AssertionFailure() << "numbers " << all.front().param("msgnums") << " and "
                                                 << request.param("msgnums");
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace protocol_test
