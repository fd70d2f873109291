/*
 * Loads a play script whole and accepts it only as well-formed UTF-8. readScriptFile() goes
 * through its checks in order and returns at the first failure with the reason in error; ok
 * becomes true only at the very end.
 */
#include "host/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace host {

namespace {

// The length of the sequence a lead byte starts and the smallest and largest
// second byte it allows; 0 for a byte no sequence starts with.
struct Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

// 0xED lies inside the range 0xE1 to 0xEF, so its narrower case has to be tested first. The
// narrowed second bytes shut out bad forms: 0xE0 0x80 is overlong, 0xED 0xA0 starts a surrogate,
// 0xF4 0x90 passes U+10FFFF.
Lead leadOf(unsigned char byte) {
    if (byte < 0x80) {
        return {1, 0, 0};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

}  // namespace

bool isUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Lead lead = leadOf(static_cast<unsigned char>(bytes[i]));
        // Checked before the inner loop reads ahead: for the two bytes E2 82, 0 + 3 > 2 ends the
        // test instead of reading past the end.
        if (lead.length == 0 || i + static_cast<std::size_t>(lead.length) > bytes.size()) {
            return false;
        }
        for (int k = 1; k < lead.length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            // Only the second byte has limits set by the lead byte; later ones may be anything
            // from 0x80 to 0xBF.
            const unsigned char low = k == 1 ? lead.low : 0x80;
            const unsigned char high = k == 1 ? lead.high : 0xBF;
            if (byte < low || byte > high) {
                return false;
            }
        }
        i += static_cast<std::size_t>(lead.length);
    }
    return true;
}

ScriptFile readScriptFile(const std::string& path) {
    ScriptFile file;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be queried is reported as not
    // existing.
    if (!std::filesystem::exists(path, error)) {
        file.error = "the play script " + path + " does not exist";
        return file;
    }
    if (std::filesystem::is_directory(path, error)) {
        file.error = "the play script " + path + " is a folder";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "the play script " + path + " cannot be read";
        return file;
    }
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        file.error = "the play script " + path + " cannot be read";
        return file;
    }
    // On this failure text stays filled, so callers must go by ok and not by whether there is
    // text.
    if (!isUtf8(file.text)) {
        file.error = "the play script " + path + " is not UTF-8 text";
        return file;
    }
    file.ok = true;
    return file;
}

}  // namespace host
