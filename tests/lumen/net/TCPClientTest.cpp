/*
 * Runs a client against a loopback peer and compares the exact bytes that travel each way.
 * Connecting puts a connect message into the recording handler, received messages follow with
 * their bodies unscrambled, and the end of a receiving connection adds a disconnect message, so an
 * index in the record tells the order of events. A test calls init or initEx, lets the peer
 * accept, and then calls start if it wants to receive; sending works without start. The client
 * runs threads of its own, so tests wait for a message count or a log line before they look at
 * state.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>

#include <functional>
#include <memory>

#include "NetTestKit.h"
#include "lumen/net/MsgDecoder_Simple.h"
#include "lumen/net/PeerMessages.h"
#include "lumen/net/TCPClient.h"
#include "support/LoopbackPeer.h"

namespace {

using net_test::Bytes;
using testing_support::LoopbackPeer;

// Serves as scramble key and as first sequence number in both directions. Numbering runs 0xfe,
// 0xff, 0x00, so the third message is past the wrap.
constexpr std::uint8_t kKey = 0xfe;  // close to the wrap, so short tests cross it

// INADDR_LOOPBACK is a host-order constant, hence fromHost.
lumen::IPv4Addr addressOf(const LoopbackPeer& peer) {
    return lumen::IPv4Addr::fromHost(INADDR_LOOPBACK, peer.port());
}

Bytes peerConnected(const LoopbackPeer& peer) {
    return {0, 12, 0, 255, 1, 127, 0, 0, 1, static_cast<std::uint8_t>(peer.port() >> 8),
            static_cast<std::uint8_t>(peer.port() & 0xff), 1};
}

// Subtype 2 and no flag at the end, which makes the size 11.
Bytes peerDisconnected(const LoopbackPeer& peer) {
    return {0, 11, 0, 255, 2, 127, 0, 0, 1, static_cast<std::uint8_t>(peer.port() >> 8),
            static_cast<std::uint8_t>(peer.port() & 0xff)};
}

// A client connected to its own loopback peer; the log is declared first so
// that it outlives the client's threads.
struct Connection {
    net_test::SharedLog log;
    LoopbackPeer peer;
    net_test::RecordingProc proc;
    lumen::MsgDecoder_Simple codec;
    // Declared last and so destroyed first, while the handler and the codec whose addresses it
    // holds still exist.
    lumen::TCPClient client{&proc, &codec, kKey};

    // The order matters: connect, accept, then start. With receive set to false nothing reads from
    // the socket, so the client does not notice by itself that the peer has gone.
    bool open(const bool receive = true) {
        return peer.ok() && client.init(addressOf(peer)) == 0 && peer.accept() && (!receive || client.start() == 0);
    }
    // The message is taken by value, so the caller's bytes stay unchanged whatever the client
    // writes into the buffer. The result is the number of bytes sent, head included, or 0 when the
    // send is refused or fails.
    int send(Bytes message, const bool scramble = true) {
        return client.sendMsgEx(nullptr, message.data(), static_cast<int>(message.size()), scramble);
    }
};

TEST(TCPClient, ConnectingReportsThePeerAndRefusesASecondConnection) {
    Connection c;
    ASSERT_TRUE(c.open(false));
    EXPECT_TRUE(c.client.isConnected());
    ASSERT_TRUE(c.proc.waitForCount(1));
    EXPECT_EQ(c.proc.message(0), peerConnected(c.peer));

    EXPECT_EQ(c.client.initEx(addressOf(c.peer)), -1);
    EXPECT_EQ(c.client.init(addressOf(c.peer)), -1);
    EXPECT_TRUE(c.log.contains("a connection already exists"));
    // A refused second connection gives the handler no message.
    EXPECT_EQ(c.proc.messages().size(), 1u);
}

TEST(TCPClient, SendsNumberedMessagesWithTheBodyScrambled) {
    Connection c;
    ASSERT_TRUE(c.open(false));
    const Bytes body = net_test::bodyOf(10);
    EXPECT_EQ(c.send(net_test::plainMessage(3, 4, body)), 15);
    EXPECT_EQ(c.send(net_test::plainMessage(3, 5, {})), 5);
    EXPECT_EQ(c.send(net_test::plainMessage(3, 6, body), false), 15);
    EXPECT_EQ(c.send(net_test::plainMessage(3, 7, Bytes(1435, 0x11))), 1440);

    // Each message takes the next number, including the bare head, which has nothing to scramble,
    // and the one sent unscrambled.
    const Bytes expected[] = {
        net_test::wireMessage(kKey, 3, 4, body, kKey),
        net_test::wireMessage(0xff, 3, 5, {}, kKey),
        net_test::wireMessage(0x00, 3, 6, body, 0),  // sent unscrambled
        net_test::wireMessage(0x01, 3, 7, Bytes(1435, 0x11), kKey),
    };
    for (const Bytes& message : expected) {
        Bytes received;
        // TCP keeps no message boundaries, so the peer asks for exactly the length of each message
        // in the order sent.
        ASSERT_TRUE(c.peer.receive(message.size(), &received));
        EXPECT_EQ(received, message);
    }
}

TEST(TCPClient, SendRefusesMessagesOutsideTheSizeRange) {
    Connection c;
    ASSERT_TRUE(c.open(false));
    Bytes tooShort = {0, 4, 0, 1};
    // 5 + 1436 = 1441, one byte above the largest size accepted; the four bytes of tooShort are
    // one below the smallest.
    Bytes tooLong = net_test::plainMessage(1, 1, Bytes(1436, 0));
    EXPECT_EQ(c.client.sendMsg(nullptr, nullptr, 5), 0);
    EXPECT_EQ(c.client.sendMsg(nullptr, tooShort.data(), 4), 0);
    EXPECT_EQ(c.client.sendMsg(nullptr, tooLong.data(), 1441), 0);
    EXPECT_TRUE(c.log.contains("send refused"));
    // Refused messages take no sequence number.
    EXPECT_EQ(c.send(net_test::plainMessage(1, 1, {})), 5);
    Bytes received;
    ASSERT_TRUE(c.peer.receive(5, &received));
    EXPECT_EQ(received[0], kKey);
}

TEST(TCPClient, ReceivesMessagesInSequenceAcrossTheWrap) {
    Connection c;
    ASSERT_TRUE(c.open());
    // A body that counts upwards from 3 reveals a lost or shifted byte, which a constant fill
    // would hide.
    const Bytes largest = net_test::bodyOf(1435, 3);
    const Bytes garbage = {0xde, 0xad, 0xbe, 0xef};  // the kernel does not judge bodies
    // All three messages go out in one send, so the client has to find the boundaries from the
    // declared sizes.
    Bytes stream = net_test::wireMessage(kKey, 1, 2, {}, kKey);
    for (const Bytes& more : {net_test::wireMessage(0xff, 1, 3, largest, kKey),
                              net_test::wireMessage(0x00, 1, 4, garbage, kKey)}) {
        stream.insert(stream.end(), more.begin(), more.end());
    }
    ASSERT_TRUE(c.peer.send(stream));

    // The connect message is at index 0, so three received messages make four. They are expected
    // with key 0, meaning an open body under an unchanged sequence number.
    ASSERT_TRUE(c.proc.waitForCount(4));
    EXPECT_EQ(c.proc.message(1), net_test::wireMessage(kKey, 1, 2, {}, 0));
    EXPECT_EQ(c.proc.message(2), net_test::wireMessage(0xff, 1, 3, largest, 0));
    EXPECT_EQ(c.proc.message(3), net_test::wireMessage(0x00, 1, 4, garbage, 0));
    EXPECT_TRUE(c.client.isConnected());
}

struct EndingCase {
    const char* name;
    std::function<void(Connection&)> act;
    const char* logged;
    // False where the peer closes first, since there is then no close by the client left to wait
    // for.
    bool peerSeesClose;
};

// Every case gets a fresh connection and first receives one good message. That uses up sequence
// 0xfe, so 0xff is due next; the oversized messages carry it, which leaves the size as their only
// fault, while 0x10 is reported as 16 where 255 was due.
TEST(TCPClient, BadInputOrACutEndsTheConnectionWithADisconnectMessage) {
    const Bytes good = net_test::wireMessage(kKey, 1, 1, {7}, kKey);
    const EndingCase cases[] = {
        {"declared size past the limit",
         [](Connection& c) { c.peer.send(net_test::wireMessage(0xff, 1, 1, Bytes(1436, 1), kKey)); },
         "declared size 1441 is above 1440", true},
        {"largest possible declared size",
         [](Connection& c) { c.peer.send(net_test::wireMessage(0xff, 1, 1, {}, kKey, 0xffff)); },
         "declared size 65535", true},
        {"wrong sequence", [](Connection& c) { c.peer.send(net_test::wireMessage(0x10, 1, 1, {}, kKey)); },
         "sequence 16 where 255 was due", true},
        {"peer closes inside the head",
         [](Connection& c) {
             c.peer.send({0xff, 9});
             c.peer.closeClient();
         },
         "inside a message after 2 bytes", false},
        {"peer closes inside the body",
         [](Connection& c) {
             // The head declares 20 bytes but only 5 + 2 = 7 are sent before the close.
             c.peer.send(net_test::wireMessage(0xff, 1, 1, {1, 2}, kKey, 20));
             c.peer.closeClient();
         },
         "inside a message after 7 bytes", false},
        {"peer closes between messages", [](Connection& c) { c.peer.closeClient(); }, "connection ended", false},
        {"client cuts", [](Connection& c) { c.client.cutPeer(nullptr); }, "connection ended", true},
    };
    for (const EndingCase& ending : cases) {
        SCOPED_TRACE(ending.name);
        Connection c;
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.peer.send(good));
        ASSERT_TRUE(c.proc.waitForCount(2));
        ending.act(c);

        // The checks below need no further wait because the client logs the reason and gives up
        // its socket before it hands over the disconnect message.
        ASSERT_TRUE(c.proc.waitForCount(3));
        const std::vector<Bytes> messages = c.proc.messages();
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[1], net_test::wireMessage(kKey, 1, 1, {7}, 0));
        EXPECT_EQ(messages[2], peerDisconnected(c.peer));
        EXPECT_TRUE(c.log.contains(ending.logged));
        EXPECT_FALSE(c.client.isConnected());
        EXPECT_FALSE(c.client.hasSocket());
        if (ending.peerSeesClose) {
            EXPECT_TRUE(c.peer.waitForClose());
        }
    }
}

TEST(TCPClient, ReconnectsWithFreshSequenceNumbers) {
    Connection c;
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.peer.send(net_test::wireMessage(kKey, 1, 1, {}, kKey)));
    EXPECT_EQ(c.send(net_test::plainMessage(1, 1, {})), 5);
    Bytes received;
    ASSERT_TRUE(c.peer.receive(5, &received));
    c.peer.closeClient();
    ASSERT_TRUE(c.proc.waitForCount(3));
    EXPECT_EQ(c.proc.message(2), peerDisconnected(c.peer));

    // The ended connection is stopped before the same client connects again.
    c.client.stop(true);
    ASSERT_EQ(c.client.initEx(addressOf(c.peer)), 0);
    ASSERT_TRUE(c.peer.accept());
    // initEx can return 0 before the connection stands, so the test waits for the connect message
    // before it calls start.
    ASSERT_TRUE(c.proc.waitForCount(4));
    EXPECT_EQ(c.proc.message(3), peerConnected(c.peer));
    ASSERT_EQ(c.client.start(), 0);

    // One message went each way on the first connection, so counters that carried on would be at
    // 0xff. Both directions begin at 0xfe again.
    ASSERT_TRUE(c.peer.send(net_test::wireMessage(kKey, 2, 2, {5}, kKey)));
    ASSERT_TRUE(c.proc.waitForCount(5));
    EXPECT_EQ(c.proc.message(4), net_test::wireMessage(kKey, 2, 2, {5}, 0));
    EXPECT_EQ(c.send(net_test::plainMessage(2, 2, {})), 5);
    ASSERT_TRUE(c.peer.receive(5, &received));
    EXPECT_EQ(received[0], kKey);
}

TEST(TCPClient, RetriesWithANewSocketUntilThePeerListens) {
    net_test::SharedLog log;
    // The peer has a port but does not listen yet, so connecting fails at first.
    LoopbackPeer peer(false);
    ASSERT_TRUE(peer.ok());
    net_test::RecordingProc proc;
    lumen::MsgDecoder_Simple codec;
    lumen::TCPClient client(&proc, &codec, kKey);
    client.setConnectRetryMillis(1);

    ASSERT_EQ(client.initEx(addressOf(peer)), 0);
    // Seeing this line proves that an attempt has failed before the peer begins to listen.
    ASSERT_TRUE(log.waitFor("next attempt in 1 ms"));
    ASSERT_TRUE(peer.listen());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(proc.waitForCount(1));
    EXPECT_EQ(proc.message(0), peerConnected(peer));
    EXPECT_TRUE(client.hasSocket());
}

TEST(TCPClient, StopEndsTheWaitBetweenConnectAttempts) {
    net_test::SharedLog log;
    LoopbackPeer peer(false);
    ASSERT_TRUE(peer.ok());
    net_test::RecordingProc proc;
    lumen::MsgDecoder_Simple codec;
    lumen::TCPClient client(&proc, &codec, kKey);

    ASSERT_EQ(client.initEx(addressOf(peer)), 0);
    // No retry time is set in this test, so the client's own default of 100000 ms applies.
    ASSERT_TRUE(log.waitFor("next attempt in 100000 ms"));
    client.stop(true);  // would otherwise sit out the 100 s
    EXPECT_TRUE(log.contains("connecting stopped"));
    EXPECT_FALSE(client.hasSocket());
    // An attempt that did not connect is not reported to the handler, neither as connected nor as
    // disconnected.
    EXPECT_TRUE(proc.messages().empty());
}

TEST(TCPClient, DestructorEndsTheConnectionAndJoinsItsThreads) {
    net_test::SharedLog log;
    LoopbackPeer peer;
    net_test::RecordingProc proc;
    lumen::MsgDecoder_Simple codec;
    {
        lumen::TCPClient client(&proc, &codec, kKey);
        ASSERT_EQ(client.init(addressOf(peer)), 0);
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(client.start(), 0);
    }
    // Joined: the disconnect message is in by the time the destructor returned.
    const std::vector<Bytes> messages = proc.messages();
    // Read without waiting on purpose: the connect and disconnect messages must both be there
    // already.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], peerDisconnected(peer));
    EXPECT_TRUE(peer.waitForClose());
}

TEST(TCPClient, SendingToAClosedPeerFailsWithoutASignal) {
    Connection c;
    ASSERT_TRUE(c.open(false));  // no receive thread: the socket stays although the peer goes
    c.peer.closeClient();
    int result = 1;
    // The first sends may still succeed, because the system accepts bytes until it learns that the
    // peer has closed. The loop therefore repeats until one returns 0, at most 100 times. A
    // SIGPIPE with its default action would end the test process here.
    for (int i = 0; i < 100 && result != 0; ++i) {
        result = c.send(net_test::plainMessage(1, 1, {1, 2, 3}));
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(c.log.contains("send failed"));
}

}  // namespace
