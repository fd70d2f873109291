#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "lumen/net/MsgHead.h"
#include "lumen/net/MsgProc.h"

namespace net_test {

using Bytes = std::vector<std::uint8_t>;

// A message as it travels: head as given, body scrambled with the key.
inline Bytes wireMessage(const std::uint8_t sequence, const std::uint8_t type, const std::uint8_t subType,
                         const Bytes& body, const std::uint8_t key, const int declaredSize = -1) {
    const int size = declaredSize >= 0 ? declaredSize : static_cast<int>(body.size()) + lumen::kMsgHeadSize;
    Bytes bytes = {sequence, static_cast<std::uint8_t>(size & 0xff), static_cast<std::uint8_t>((size >> 8) & 0xff),
                   type, subType};
    for (const std::uint8_t byte : body) {
        bytes.push_back(byte ^ key);
    }
    return bytes;
}

// A message as the application hands it over; the kernel writes the sequence.
inline Bytes plainMessage(const std::uint8_t type, const std::uint8_t subType, const Bytes& body) {
    return wireMessage(0, type, subType, body, 0);
}

inline Bytes bodyOf(const std::size_t size, const std::uint8_t first = 1) {
    Bytes body(size);
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<std::uint8_t>(first + i);
    }
    return body;
}

// Records every message the kernel hands over, from whatever thread.
class RecordingProc : public lumen::MsgProc {
public:
    void onMsg(void*, const std::uint8_t* const message, const int length) override {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_messages.emplace_back(message, message + length);
        m_changed.notify_all();
    }

    // Waits (bounded) until at least count messages are in.
    bool waitForCount(const std::size_t count) {
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_messages.size() >= count; });
    }

    std::vector<Bytes> messages() {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_messages;
    }

    Bytes message(const std::size_t index) {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return index < m_messages.size() ? m_messages[index] : Bytes();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_messages;
};

// Collects log lines from every thread. Install it before the client's
// threads start and let it go after they end: the log sink itself is not
// swapped safely while others log.
class SharedLog {
public:
    SharedLog()
        : m_previous(engine::setLogSink([this](engine::LogLevel, const std::string& line) {
              const std::lock_guard<std::mutex> guard(m_mutex);
              m_lines.push_back(line);
              m_changed.notify_all();
          })) {}
    ~SharedLog() { engine::setLogSink(m_previous); }
    SharedLog(const SharedLog&) = delete;
    SharedLog& operator=(const SharedLog&) = delete;

    // Waits (bounded) for a line that contains the text.
    bool waitFor(const std::string& text) {
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return findLocked(text); });
    }
    bool contains(const std::string& text) {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return findLocked(text);
    }

private:
    bool findLocked(const std::string& text) const {
        for (const std::string& line : m_lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

inline bool isKernelMessage(const Bytes& message, const std::uint8_t subType) {
    return message.size() >= 5 && message[3] == lumen::kKernelMsgType && message[4] == subType;
}

}  // namespace net_test
