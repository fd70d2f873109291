/*
 * Tests the check on a server address and the two places one can come from, the setting file and
 * the --server option. A bad setting gives way to kDefaultServerAddress with a log line, whereas
 * the option's text is returned as typed, even "two", so its result still has to pass
 * isServerAddress before it can count as valid.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fort/net/ServerAddress.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

TEST(ServerAddress, OnlyHttpAddressesEndingInTheServerPath) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The right ending is not enough: the address with a query ends in /vellumserv8/ and is still
    // refused, as is one with an empty host.
    const Case cases[] = {
        {"http://127.0.0.1:8080/vellumserv8/", true},
        {"https://game.example/vellumserv8/", true},
        {"http://host/sub/vellumserv8/", true},
        {"http://host/vellumserv8", false},
        {"http://host/other/", false},
        {"ftp://host/vellumserv8/", false},
        {"http:///vellumserv8/", false},
        {"host/vellumserv8/", false},
        {"http://host/vellumserv8/?x=1/vellumserv8/", false},
        {"http://ho st/vellumserv8/", false},
        {"http://host/vellumserv8/\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string reason;
        EXPECT_EQ(fort::isServerAddress(c.address, &reason), c.valid);
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(reason.empty(), c.valid);
    }
}

TEST(ServerAddress, TheSettingFileIsReadAndABadOneIsRefused) {
    struct Case {
        const char* label;
        const char* file;  // null: no file
        std::string address;
        bool logged;
    };
    // Only the first line counts, without its CR or LF. The line end has to go before the check,
    // since isServerAddress refuses an address with a trailing line break.
    const Case cases[] = {
        {"no setting", nullptr, fort::kDefaultServerAddress, false},
        {"a setting", "http://10.1.2.3:9000/vellumserv8/\n", "http://10.1.2.3:9000/vellumserv8/", false},
        {"a setting with CR LF", "https://h/vellumserv8/\r\nrest", "https://h/vellumserv8/", false},
        {"a wrong path", "http://secret-host/elsewhere/", fort::kDefaultServerAddress, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::ScopedFileRoots roots;
        if (c.file) {
            roots.writable().write(fort::kServerAddressFileName, std::string(c.file));
        }
        testing_support::LogCapture log;
        EXPECT_EQ(fort::readServerAddressSetting(), c.address);
        EXPECT_EQ(log.contains("refused"), c.logged) << log.text();
        EXPECT_FALSE(log.contains("secret-host"));  // addresses stay out of the log
    }
}

TEST(ServerAddress, TheHostOptionNamesTheAddress) {
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> address;
    };
    // When the option is repeated the last one wins, and a longer name such as --serverx must not
    // match.
    const Case cases[] = {
        {{"vellum"}, std::nullopt},
        {{"vellum", "--server", "http://a/vellumserv8/"}, "http://a/vellumserv8/"},
        {{"vellum", "--server=http://b/vellumserv8/", "--frames", "5"}, "http://b/vellumserv8/"},
        {{"vellum", "--server=one", "--server", "two"}, "two"},
        {{"vellum", "--server"}, std::nullopt},
        {{"vellum", "--serverx=http://c/vellumserv8/"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Unlike the argv of main, this array has no null at its end, so the count is the only
        // bound when --server comes last without a value.
        EXPECT_EQ(fort::serverAddressOption(static_cast<int>(c.argv.size()), c.argv.data()), c.address);
    }
}

}  // namespace
