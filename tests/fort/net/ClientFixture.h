#pragma once

#include <gtest/gtest.h>
#include <json/value.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/hub/NetListener.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListener.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace protocol_test {

// A loopback port with nothing listening on it.
inline int closedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(socket);
    return port;
}

// Every message the hub delivers, in order.
class MessageLog : public fort::NetListener {
public:
    MessageLog() { fort::NetListenerMgr::getSingleton().addListener(this); }
    ~MessageLog() override { fort::NetListenerMgr::getSingleton().removeListener(this); }

    bool onProc(const Json::Value& message) override {
        messages.push_back(message);
        return true;
    }
    std::vector<std::string> cids() const {
        std::vector<std::string> all;
        for (const Json::Value& message : messages) {
            all.push_back(message.get("cid", "").asString());
        }
        return all;
    }

    std::vector<Json::Value> messages;
};

// Every notification id raised, in order.
class NotifyLog : public fort::NotifyListener {
public:
    NotifyLog() { fort::NotifyListenerMgr::getSingleton().addListener(this); }
    ~NotifyLog() override { fort::NotifyListenerMgr::getSingleton().removeListener(this); }

    bool onNotify(int id) override {
        ids.push_back(id);
        return true;
    }

    std::vector<int> ids;
};

// A fresh player state and game-server client over a fresh director, clock
// and file roots for every test. The client transfers through the process
// engine client, which delivers in the director's step.
class ClientTest : public testing_support::EngineTest {
protected:
    static constexpr std::int64_t kNow = 1700000000;

    ClientTest() : m_clock(kNow), m_useClock(m_clock) {
        restart();
        fort::NotifyListenerMgr::getSingleton().resetAll();
    }

    // A new process as far as the client goes: the player state and the
    // client made again, the device keys read again.
    void restart() {
        engine::KeyValueStore::instance().reload();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        fort::NetListenerMgr::getSingleton().clear();
        state();  // the player state is the first listener
        client().setPlatformUserIdSource([this] { return platformUser; });
        client().setSceneReadyTest([this] { return sceneReady; });
        // Nowhere, unless a test names its server.
        client().setBaseAddress("http://127.0.0.1:" + std::to_string(closedPort()) + "/vellumserv8/");
    }
    ~ClientTest() override {
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        engine::HttpClient::instance().cancelAll();
        engine::KeyValueStore::instance().reload();
    }

    fort::HttpClient& client() { return fort::HttpClient::getSingleton(); }
    fort::LogicInfo& state() { return fort::LogicInfo::getSingleton(); }

    // Logged in as far as the request prefix goes.
    void giveCredentials(int uid, int sid, const std::string& handle, int msgnums) {
        state().m_myInfo.uid = uid;
        state().m_myInfo.sessionid = sid;
        state().m_myInfo.handle = handle;
        state().m_msgNums = msgnums;
        state().m_versionOk = true;
        state().m_loggedIn = true;
    }

    // One frame: completions, then the client's frame step.
    void frame() {
        engine::HttpClient::instance().waitForCompleted(std::chrono::milliseconds(20));
        director().step(1.0f / 60);
        client().onIdle();
    }

    // Frames until the condition holds; false when the limit passed first.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            frame();
        }
        return true;
    }

    // Frames until the queue is empty and every kept reply is dispatched.
    bool settle() {
        return runUntil([this] { return client().requestCount() == 0 && client().pendingReplyCount() == 0; });
    }

    std::string platformUser = "player-one";
    bool sceneReady = true;
    testing_support::ScopedFileRoots roots;

private:
    engine::ManualClock m_clock;
    engine::ScopedClock m_useClock;
};

}  // namespace protocol_test
