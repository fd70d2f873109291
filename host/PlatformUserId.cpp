/*
 * Keeps one platform user id per home folder. storedPlatformUserId returns the first line of the
 * id file if isPlatformUserId accepts it; otherwise it makes a random id, writes it over the file
 * and returns it only once the write has succeeded.
 */
#include "host/PlatformUserId.h"

#include <fstream>
#include <iterator>
#include <random>

#include "engine/base/Log.h"

namespace host {

namespace {

constexpr std::size_t kMaxLength = 64;

std::string readFirstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string newPlatformUserId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id = "linux-";
    for (int i = 0; i < 24; ++i) {
        // Each draw gives one hex digit, so an id has 6 + 24 = 30 characters, within the limit and
        // the alphabet that isPlatformUserId checks on the next start.
        id += "0123456789abcdef"[nibble(device)];
    }
    return id;
}

}  // namespace

bool isPlatformUserId(const std::string& text) {
    if (text.empty() || text.size() > kMaxLength) {
        return false;
    }
    for (const char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string storedPlatformUserId(const std::string& homeFolder) {
    const std::string path = homeFolder + "/" + kPlatformUserIdFileName;
    const std::string stored = readFirstLine(path);
    if (isPlatformUserId(stored)) {
        return stored;
    }
    // A file that is absent or has an empty first line reads as "", which is the normal first
    // start and gives no warning.
    if (!stored.empty()) {
        engine::logWarning("the stored platform user id is not valid; a new one is made");
    }
    const std::string id = newPlatformUserId();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    // Flushing before the test brings out errors that would otherwise stay hidden in the buffer
    // until the stream closes.
    out.flush();
    if (!out) {
        engine::logError("the platform user id could not be stored in the home folder");
        return std::string();
    }
    return id;
}

}  // namespace host
