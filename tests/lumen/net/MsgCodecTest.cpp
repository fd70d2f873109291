/*
 * Checks the message layer without a connection: scrambling, head and address layout, reassembly
 * from a stream, and how handler and kernel act when the other is absent. A message starts with a
 * five-byte head of sequence, size low byte, size high byte, type and subtype, and the size
 * includes the head. Many expectations are written as raw bytes, so a change of layout shows up
 * here. The reader tests build their streams with a shared helper that can also declare a false
 * size.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "NetTestKit.h"
#include "lumen/net/FrameReader.h"
#include "lumen/net/MsgDecoderKey_Simple.h"
#include "lumen/net/MsgDecoder_Simple.h"
#include "lumen/net/PeerMessages.h"
#include "lumen/net/TCPClient.h"
#include "support/LogCapture.h"

namespace {

using net_test::Bytes;

// Scrambling XORs the bytes after the head with the key, so a second pass restores them. With key
// 0xa5, 0xff becomes 0x5a, 0xa5 becomes 0 and 0x0f becomes 0xaa. The head stays as it is, which
// keeps the size readable before decoding.
TEST(MsgDecoderSimple, ScramblesTheBodyOnlyAndUndoesItself) {
    struct Case {
        const char* name;
        Bytes message;
        Bytes scrambled;
    };
    const Case cases[] = {
        {"head only", {7, 5, 0, 1, 2}, {7, 5, 0, 1, 2}},
        {"one body byte", {7, 6, 0, 1, 2, 0x00}, {7, 6, 0, 1, 2, 0xa5}},
        {"body", {7, 8, 0, 1, 2, 0xff, 0xa5, 0x0f}, {7, 8, 0, 1, 2, 0x5a, 0x00, 0xaa}},
    };
    lumen::MsgDecoder_Simple codec;
    const lumen::MsgDecoderKey_Simple key(0xa5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes buffer = c.message;
        codec.encode(buffer.data(), static_cast<int>(buffer.size()), &key);
        EXPECT_EQ(buffer, c.scrambled);
        codec.decode(buffer.data(), static_cast<int>(buffer.size()), &key);
        EXPECT_EQ(buffer, c.message);
    }
}

TEST(MsgDecoderSimple, MissingBufferOrKeyIsLoggedAndLeavesTheMessage) {
    lumen::MsgDecoder_Simple codec;
    const lumen::MsgDecoderKey_Simple key(0x11);
    Bytes buffer = {0, 6, 0, 0, 0, 0x22};
    testing_support::LogCapture log;
    codec.decode(nullptr, 6, &key);
    EXPECT_TRUE(log.contains("no message to scramble"));
    codec.decode(buffer.data(), 6, nullptr);
    EXPECT_TRUE(log.contains("no scramble key"));
    // Had the key been applied, the last byte would be 0x22 ^ 0x11 = 0x33.
    EXPECT_EQ(buffer, (Bytes{0, 6, 0, 0, 0, 0x22}));
    // The length passed in decides, not the six bytes the buffer holds: 3 is below the five-byte
    // head.
    codec.decode(buffer.data(), 3, &key);
    EXPECT_TRUE(log.contains("shorter than its head"));
}

// The connect message has 5 head bytes, 4 of address, 2 of port and 1 flag, 12 in all. Address and
// port go high byte first, so 0x1234 becomes 0x12, 0x34, whereas the size in the head goes low
// byte first. Comparing sizeof bytes also rules out padding in the structs.
TEST(PeerMessages, CarryTheAddressUnderTheKernelType) {
    const lumen::IPv4Addr address = lumen::IPv4Addr::fromHost(0x7f000001, 0x1234);
    lumen::PeerConnectMsg connect{};
    lumen::buildPCMsg_PeerConnect(&connect, address, true);
    EXPECT_EQ(Bytes(connect.bytes(), connect.bytes() + sizeof(connect)),
              (Bytes{0, 12, 0, 255, 1, 127, 0, 0, 1, 0x12, 0x34, 1}));
    lumen::buildPCMsg_PeerConnect(&connect, address, false);
    EXPECT_EQ(connect.body.connected, 0);

    lumen::PeerDisconnectMsg disconnect{};
    lumen::buildPCMsg_PeerDisconnect(&disconnect, address);
    EXPECT_EQ(Bytes(disconnect.bytes(), disconnect.bytes() + sizeof(disconnect)),
              (Bytes{0, 11, 0, 255, 2, 127, 0, 0, 1, 0x12, 0x34}));
    // One byte less than the connect message, as there is no flag.
    EXPECT_EQ(disconnect.getSize(), 11);
}

TEST(NetMsg, SetHeadKeepsTheSequenceByte) {
    lumen::NetMsg<std::uint8_t[300]> message{};
    message.head.sequence = 42;
    // 305 is 0x131, stored as 0x31 then 0x01. A size above 255 is needed to see the high byte at
    // work.
    message.setHead(305, 9, 3);
    EXPECT_EQ(message.head.sequence, 42);
    EXPECT_EQ(message.getSize(), 305);
    EXPECT_EQ(message.bytes()[1], 0x31);
    EXPECT_EQ(message.bytes()[2], 0x01);
}

// Feeds the stream in pieces of the given size; the status after the last byte taken.
lumen::FrameReader::Status feedInPieces(lumen::FrameReader& reader, const Bytes& stream, const std::size_t piece) {
    std::size_t offset = 0;
    while (offset < stream.size() && reader.status() == lumen::FrameReader::Status::Incomplete) {
        const std::size_t count = std::min(piece, stream.size() - offset);
        const std::size_t taken = reader.feed(stream.data() + offset, count);
        EXPECT_GT(taken, 0u);
        // The reader may take less than it was offered, so the offset follows what was taken. With
        // pieces of 4, a five-byte message goes in as 4 and then 1.
        offset += taken;
    }
    return reader.status();
}

TEST(FrameReader, GathersOneMessageByItsDeclaredSize) {
    using Status = lumen::FrameReader::Status;
    struct Case {
        const char* name;
        Bytes stream;
        Status status;
        std::size_t size;
    };
    // The size is judged once the five head bytes are in, so a message that is too large stops at
    // 5 bytes held, whatever follows. The limit is 1440, that is 5 + 1435. A declared size of 2,
    // less than the head, completes as a bare head and leaves the two body bytes untaken.
    const Case cases[] = {
        {"head only", net_test::wireMessage(1, 2, 3, {}, 0), Status::Complete, 5},
        {"largest", net_test::wireMessage(1, 2, 3, Bytes(1435, 7), 0), Status::Complete, 1440},
        {"one past the limit", net_test::wireMessage(1, 2, 3, Bytes(1436, 7), 0), Status::TooLarge, 5},
        {"declared size of the whole range", net_test::wireMessage(1, 2, 3, {}, 0, 0xffff), Status::TooLarge, 5},
        {"declared below the head", net_test::wireMessage(1, 2, 3, {9, 9}, 0, 2), Status::Complete, 5},
        {"truncated body", net_test::wireMessage(1, 2, 3, {9, 9}, 0, 10), Status::Incomplete, 7},
        {"truncated head", {1, 8, 0}, Status::Incomplete, 3},
    };
    for (const Case& c : cases) {
        // Pieces of 1 split a message everywhere, pieces of 4 split the head, and 5000 offers even
        // the longest stream at once.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{4}, std::size_t{5000}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            lumen::FrameReader reader;
            EXPECT_EQ(feedInPieces(reader, c.stream, piece), c.status);
            EXPECT_EQ(reader.size(), c.size);
        }
    }
}

TEST(FrameReader, TakesNothingOfTheNextMessage) {
    Bytes stream = net_test::wireMessage(1, 2, 3, {4, 5}, 0);
    const Bytes second = net_test::wireMessage(2, 6, 7, {8}, 0);
    stream.insert(stream.end(), second.begin(), second.end());

    lumen::FrameReader reader;
    const std::size_t taken = reader.feed(stream.data(), stream.size());
    // The first message has 5 + 2 = 7 bytes, so the six bytes of the second are left for the
    // caller to offer again after a reset.
    ASSERT_EQ(taken, 7u);
    EXPECT_EQ(Bytes(reader.data(), reader.data() + reader.size()), net_test::wireMessage(1, 2, 3, {4, 5}, 0));
    reader.reset();
    EXPECT_EQ(reader.feed(stream.data() + taken, stream.size() - taken), second.size());
    EXPECT_EQ(Bytes(reader.data(), reader.data() + reader.size()), second);
}

TEST(MsgProc, WithoutAKernelRefusesWithALoggedReason) {
    net_test::RecordingProc proc;
    Bytes message = net_test::plainMessage(1, 1, {1});
    testing_support::LogCapture log;
    EXPECT_EQ(proc.sendMsg(nullptr, message.data(), 6), 0);
    EXPECT_EQ(proc.sendMsgEx(nullptr, message.data(), 6, false), 0);
    proc.cutPeer(nullptr);
    proc.deletePeer(nullptr);
    // The log object is just a convenient non-null pointer here.
    proc.setPeerData(nullptr, &log);
    EXPECT_EQ(proc.getPeerData(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no kernel"));
}

// Constructing a client with this handler attaches it, and destroying the client detaches it, so
// the kernel pointer is null again after the inner block.
TEST(MsgProc, ForwardsToTheKernelItWasAttachedTo) {
    net_test::RecordingProc proc;
    lumen::MsgDecoder_Simple codec;
    {
        lumen::TCPClient client(&proc, &codec);
        EXPECT_EQ(proc.getKernel(), &client);
        int data = 0;
        proc.setPeerData(nullptr, &data);
        EXPECT_EQ(client.getPeerData(nullptr), &data);
        Bytes message = net_test::plainMessage(1, 1, {1});
        testing_support::LogCapture log;
        EXPECT_EQ(proc.sendMsg(nullptr, message.data(), 6), 0);
        // This reason comes from the client, which shows that the call got past the handler's own
        // check for a kernel.
        EXPECT_TRUE(log.contains("not connected"));
    }
    EXPECT_EQ(proc.getKernel(), nullptr);
}

// A client may be built with neither handler nor codec; the calls that need one log the lack and
// return.
TEST(NetKernel, MissingHandlerOrCodecIsLoggedNotFollowed) {
    testing_support::LogCapture log;
    lumen::TCPClient client(nullptr, nullptr);
    client.onPeerConnect(nullptr);
    EXPECT_TRUE(log.contains("no message handler"));
    Bytes message = net_test::plainMessage(1, 1, {1});
    client.encode(message.data(), 6, nullptr);
    EXPECT_TRUE(log.contains("no message codec"));
}

}  // namespace
