/*
 * Finds the base address of the server and checks its form. readServerAddressSetting() uses the
 * first line of the setting file and falls back to the default when isServerAddress() turns it
 * down. serverAddressOption() only extracts the command-line value. Neither stores its result, so
 * the choice between them is left to the caller.
 */
#include "fort/net/ServerAddress.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fort {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test must come first: with a shorter text the subtraction would wrap and
    // compare() would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string firstLine(const engine::Bytes& data) {
    std::string line(data.begin(), data.end());
    // Stops at either character, so a file with CR LF line ends leaves no '\r' for the address
    // check to refuse.
    const std::size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) {
        line.resize(end);
    }
    return line;
}

}  // namespace

bool isServerAddress(const std::string& address, std::string* reason) {
    std::string ignored;
    std::string& why = reason ? *reason : ignored;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || c == '?' || c == '#') {
            why = "it holds a space, a control byte, a query or a fragment";
            return false;
        }
    }
    // Whatever does not start with the first scheme is tested against the second, so one check
    // refuses the rest, an empty address included. The comparison is case-sensitive.
    const std::string scheme = startsWith(address, "http://") ? "http://" : "https://";
    if (!startsWith(address, scheme)) {
        why = "it is not an http or https address";
        return false;
    }
    if (!endsWith(address, kServerPath)) {
        why = std::string("it does not end in ") + kServerPath;
        return false;
    }
    const std::size_t hostEnd = address.find('/', scheme.size());
    // A slash directly behind the scheme leaves nothing between them for a host.
    if (hostEnd == scheme.size()) {
        why = "it names no host";
        return false;
    }
    return true;
}

std::string readServerAddressSetting() {
    const engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = files.writablePath() + kServerAddressFileName;
    // A missing setting is normal and gives the default without a warning.
    if (files.writablePath().empty() || !files.fileExists(path)) {
        return kDefaultServerAddress;
    }
    const std::optional<engine::Bytes> data = files.readFile(path);
    // A file that cannot be read becomes an empty address, which fails the check below and is
    // logged like any bad setting.
    const std::string address = data ? firstLine(*data) : std::string();
    std::string reason;
    if (!isServerAddress(address, &reason)) {
        engine::logWarning("server address in %s refused: %s; the default is used", kServerAddressFileName,
                           reason.c_str());
        return kDefaultServerAddress;
    }
    return address;
}

std::optional<std::string> serverAddressOption(int argc, const char* const* argv) {
    static const std::string kOption = "--server";
    std::optional<std::string> address;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // As the last argument, a bare "--server" has no value and is ignored. Otherwise ++i skips
        // the value, so it is not examined as an option itself.
        if (argument == kOption && i + 1 < argc) {
            address = argv[++i];
        } else if (startsWith(argument, kOption + "=")) {
            // "--server=" gives an empty address, which is not the same as no option.
            address = argument.substr(kOption.size() + 1);
        }
    }
    return address;
}

}  // namespace fort
