/*
 * Assembles one message in a fixed buffer in two stages: the need starts at the head's size and,
 * once the head is in, becomes the declared size. Bytes come in through feed, which copies them,
 * or are written at next() and counted with advance. Both ways end in advance, which moves the
 * status on; after it leaves Incomplete nothing more is taken until reset.
 */
#include "lumen/net/FrameReader.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace lumen {

FrameReader::Status FrameReader::advance(const std::size_t count) {
    if (m_status != Status::Incomplete) {
        return m_status;
    }
    ENGINE_CHECK(count <= missing(), "more bytes counted than the message needs");
    m_have += std::min(count, missing());
    // Both values are 5 at the end of the head. A declared size of 12 then raises the need to 12,
    // leaving 7 bytes missing.
    if (m_have == kMsgHeadSize && m_need == kMsgHeadSize) {
        onHeadComplete();
    } else if (m_have == m_need) {
        m_status = Status::Complete;
    }
    return m_status;
}

std::size_t FrameReader::feed(const std::uint8_t* const data, const std::size_t size) {
    std::size_t taken = 0;
    while (m_status == Status::Incomplete && taken < size) {
        const std::size_t count = std::min(missing(), size - taken);
        std::memcpy(next(), data + taken, count);
        taken += count;
        advance(count);
    }
    return taken;
}

int FrameReader::declaredSize() const {
    if (m_have < static_cast<std::size_t>(kMsgHeadSize)) {
        return 0;
    }
    // The low byte comes first: 0x2c followed by 0x01 gives 300.
    return m_buffer[1] | (m_buffer[2] << 8);
}

void FrameReader::reset() {
    m_have = 0;
    m_need = kMsgHeadSize;
    m_status = Status::Incomplete;
}

void FrameReader::onHeadComplete() {
    const int declared = declaredSize();
    // This test must come before the need is raised, since the buffer holds just kMaxMsgSize
    // bytes.
    if (declared > kMaxMsgSize) {
        m_status = Status::TooLarge;
        return;
    }
    // A declared size below the head still gives a message of the head alone.
    m_need = static_cast<std::size_t>(std::max(declared, kMsgHeadSize));
    if (m_have == m_need) {
        m_status = Status::Complete;
    }
}

}  // namespace lumen
