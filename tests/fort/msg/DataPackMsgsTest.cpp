/*
 * Runs pushed data packs through the client, once from a loopback server and once as messages
 * delivered by hand, and checks the stored version and the reloaded table. The fixture first
 * installs a base pack holding probe.csv, so m_table starts with the value "base" and one load. A
 * push that counts replaces that value, which is how the tests tell an accepted pack from an
 * ignored one.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include "../datapack/DataPackFixture.h"
#include "MsgFixture.h"
#include "fort/datapack/CSVMgr.h"
#include "pack/LMCrypt_Android.h"
#include "support/LoopbackServer.h"

namespace {

using datapack_fixtures::packOf;
using datapack_fixtures::ProbeTable;
using msg_test::message;
using msg_test::MsgTest;

class DataPackMsgsTest : public MsgTest {
protected:
    // The old provider is saved in the initialiser, before install replaces it, so that the
    // destructor can put it back. The base pack has to be written before initHead and load, as the
    // table's first value comes from it.
    DataPackMsgsTest() : m_previousProvider(engine::FileUtils::instance().resourceProvider()) {
        pack::PackResourceProvider::install();
        LMCrypt_Android& packs = LMCrypt_Android::getSingleton();
        packs.clear();
        roots.assets().write(LMCrypt_Android::kBasePackName, packOf({{"probe.csv", "value\nbase\n"}}));
        packs.initHead();
        m_table.load("probe.csv");
    }
    ~DataPackMsgsTest() override {
        LMCrypt_Android::getSingleton().clear();
        engine::FileUtils::instance().setResourceProvider(m_previousProvider);
    }

    ProbeTable m_table;

private:
    engine::ResourceProvider* m_previousProvider;
};

TEST_F(DataPackMsgsTest, APackPushedAtTheVersionCheckIsWrittenVersionedAndItsTablesReloaded) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    const engine::Bytes pack = packOf({{"probe.csv", "value\nfrom the server\n"}});
    ASSERT_TRUE(server.setPack("csv", 7, std::string(pack.begin(), pack.end())));
    client().setBaseAddress(server.baseUrl());
    state().m_paused = false;
    state().onResume();  // the version check reports the stored pack versions from here on

    client().login();
    ASSERT_TRUE(runUntil([this] { return state().m_loggedIn && client().requestCount() == 0; }));

    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].script, "verctrl2.php");
    EXPECT_EQ(requests[0].param("csvver"), "0");
    EXPECT_EQ(requests[0].param("jsonver"), "0");
    const std::string stored = roots.writable().read("csv.mpg");
    EXPECT_EQ(stored.substr(0, pack.size()), std::string(pack.begin(), pack.end()));
    // Two 32-bit little-endian numbers, the csv version 7 and then the json version 0. The length
    // 8 is given because the literal holds zero bytes, which would otherwise end it after the 7.
    EXPECT_EQ(roots.writable().read("main.dat"), std::string("\x07\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(m_table.value, "from the server");

    // The next version check reports the new version, and the server sends nothing again.
    ASSERT_TRUE(server.clearRequests());
    // Cleared so that the wait below ends on the second answer, not on the flag left by the first.
    state().m_versionOk = false;
    client().login();
    ASSERT_TRUE(runUntil([this] { return state().m_versionOk && client().requestCount() == 0; }));
    EXPECT_EQ(server.requests().at(0).param("csvver"), "7");
    // One load in the fixture and one after the push; the second login adds none.
    EXPECT_EQ(m_table.loads, 2);
}

TEST_F(DataPackMsgsTest, APackMessageOnlyTakesEffectWithAVersionAndAKnownName) {
    const engine::Bytes pack = packOf({{"probe.csv", "value\nnew\n"}});
    const std::string text = EncodeBase32(pack);
    deliver(message("csvinfo", {{"name", "csv"}, {"info", text}}));  // no version
    deliver(message("csvinfo", {{"ver", 3}, {"name", "lua"}, {"info", text}}));
    EXPECT_EQ(m_table.value, "base");
    EXPECT_EQ(fort::CSVMgr::getSingleton().csvVersion(), 0);

    // The version may come as text: "3" is stored as the number 3.
    deliver(message("csvinfo", {{"ver", "3"}, {"name", "csv"}, {"info", text}}));
    EXPECT_EQ(m_table.value, "new");
    EXPECT_EQ(fort::CSVMgr::getSingleton().csvVersion(), 3);
}

}  // namespace
