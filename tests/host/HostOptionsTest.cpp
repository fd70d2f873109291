/*
 * Checks how a list of command line words and a HostEnvironment become the host's options, without
 * starting the program. The parser's result carries options and an error text: the first two tests
 * require the options and then compare the fields, the third requires their absence and looks for
 * the reason in the error. The environment is passed in as a plain value, so no outcome hangs on
 * the variables of the machine that runs the tests.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

namespace {

using host::HostEnvironment;
using host::parseHostOptions;

const HostEnvironment kEnvironment{"/xdg", "/home/player", "/build/assets"};

TEST(HostOptionsTest, EveryOptionIsRead) {
    // --real-time, --verbose and --window stand alone, each directly before another option, so a
    // parser that took the next word as their value would lose --verbose, --window or --size.
    const auto parsed = parseHostOptions({"--server", "http://127.0.0.1:9/vellumserv8/", "--home", "/tmp/h", "--assets",
                                          "/a", "--user-id", "u-1", "--seconds", "30", "--real-time", "--verbose",
                                          "--window", "--size", "1280x720", "--renderer", "software"},
                                         kEnvironment);
    // Stops the test here when parsing failed, since the lines below dereference the options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->server, "http://127.0.0.1:9/vellumserv8/");
    EXPECT_EQ(parsed.options->home, "/tmp/h");
    EXPECT_EQ(parsed.options->assets, "/a");
    EXPECT_EQ(parsed.options->userId, "u-1");
    EXPECT_EQ(parsed.options->seconds, 30);
    EXPECT_TRUE(parsed.options->realTime);
    EXPECT_TRUE(parsed.options->verbose);
    EXPECT_TRUE(parsed.options->window);
    EXPECT_EQ(parsed.options->width, 1280);
    EXPECT_EQ(parsed.options->height, 720);
    EXPECT_EQ(parsed.options->renderer, host::WindowRenderer::Software);
}

TEST(HostOptionsTest, DefaultsComeFromTheEnvironmentAndTheBuild) {
    const struct {
        HostEnvironment environment;
        // The expected folder: an absolute XDG data home gets "/vellum" appended, otherwise the
        // home folder gets "/.local/share/vellum".
        const char* home;
    } cases[] = {
        {{"/xdg", "/home/player", "/build/assets"}, "/xdg/vellum"},
        {{"", "/home/player", "/build/assets"}, "/home/player/.local/share/vellum"},
        // A relative XDG data home is ignored, as the XDG rules say.
        {{"relative", "/home/player", "/build/assets"}, "/home/player/.local/share/vellum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        const auto parsed = parseHostOptions({}, c.environment);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->home, c.home);
        EXPECT_EQ(parsed.options->assets, "/build/assets");
        EXPECT_EQ(parsed.options->server, "");
        EXPECT_EQ(parsed.options->userId, "");
        EXPECT_FALSE(parsed.options->seconds);
        EXPECT_FALSE(parsed.options->realTime);
        EXPECT_FALSE(parsed.options->verbose);
        EXPECT_FALSE(parsed.options->window);
        EXPECT_EQ(parsed.options->width, 960);
        EXPECT_EQ(parsed.options->height, 640);
        EXPECT_EQ(parsed.options->renderer, host::WindowRenderer::Gpu);
    }
}

TEST(HostOptionsTest, BadCommandLinesAreRefusedWithTheReason) {
    // The number cases cover a sign, a fraction and a value past 64 bits (twenty nines). In
    // "0x640" the x is the separator, so this is a width of zero and not a hexadecimal number.
    // 20000 is over the largest width taken, while 1280 above is accepted. The last case has
    // neither an XDG data home nor a home folder to fall back on.
    const struct {
        std::vector<std::string> arguments;
        HostEnvironment environment;
        // A part of the message is enough, as the check searches for it within the error.
        const char* error;
    } cases[] = {
        {{"--server"}, kEnvironment, "--server needs a value"},
        {{"--home", ""}, kEnvironment, "--home needs a value"},
        {{"--seconds", "-1"}, kEnvironment, "--seconds takes a whole number"},
        {{"--seconds", "1.5"}, kEnvironment, "--seconds takes a whole number"},
        {{"--seconds", "99999999999999999999"}, kEnvironment, "--seconds takes a whole number"},
        {{"--frobnicate"}, kEnvironment, "unknown argument: --frobnicate"},
        {{"--size", "0x640"}, kEnvironment, "--size takes WIDTHxHEIGHT"},
        {{"--size", "960"}, kEnvironment, "--size takes WIDTHxHEIGHT"},
        {{"--size", "20000x10"}, kEnvironment, "--size takes WIDTHxHEIGHT"},
        {{"--size", "9x-1"}, kEnvironment, "--size takes WIDTHxHEIGHT"},
        {{"--window", "--headless"}, kEnvironment, "exclude each other"},
        {{"--renderer", "opengl"}, kEnvironment, "--renderer takes gpu or software"},
        {{"--renderer"}, kEnvironment, "--renderer needs a value"},
        {{}, {"", "", "/build/assets"}, "no home folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto parsed = parseHostOptions(c.arguments, c.environment);
        EXPECT_FALSE(parsed.options);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

}  // namespace
