// A client run for the journal test: it logs in as far as the request
// prefix goes, journals three requests against a server that does not
// answer, says so on its standard output and keeps running its frames until
// it is killed (or, should nobody kill it, until its own time limit).
//
//   journal_child WRITABLE_FOLDER BASE_ADDRESS
#include <chrono>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: journal_child WRITABLE_FOLDER BASE_ADDRESS\n");
        return 2;
    }
    engine::FileUtils::instance().setWritablePath(argv[1]);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    if (!client.setBaseAddress(argv[2])) {
        return 2;
    }
    client.setSceneReadyTest([] { return true; });

    state.m_myInfo.uid = 10001;
    state.m_myInfo.sessionid = 5;
    state.m_myInfo.handle = "stale";
    state.m_myInfo.uname = "uid_10001";
    state.m_msgNums = 41;
    state.m_versionOk = true;
    state.m_loggedIn = true;
    state.storeAccount();

    client.build(20301, 10, 12);
    client.harvest(3, 4, 60);
    client.sendAllianceChat(0, "守住");
    std::printf("journalled\n");
    std::fflush(stdout);

    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
        engine::HttpClient::instance().waitForCompleted(std::chrono::milliseconds(10));
        engine::Director::instance().step(1.0f / 60);
        client.onIdle();
    }
    return 1;
}
