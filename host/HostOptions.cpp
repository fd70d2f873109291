/*
 * Turns the command line into one HostOptions value or a text saying why it was refused.
 * parseHostOptions walks the arguments once, with takeValue fetching the value that follows a
 * name. Checks that span several options, and the defaults drawn from HostEnvironment, wait until
 * the walk is over. The options are gathered in a local and put into the result as the last step,
 * so a result with an error text carries no options. The environment comes in as a parameter and
 * is not read here.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// A relative path would make the home folder depend on the directory the program was started from,
// so it counts as unusable, just like an empty one.
bool isAbsoluteFolder(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// A whole decimal number of seconds, 0 to a day's worth of frames many times over.
std::optional<int> parseSeconds(const std::string& text) {
    // The digit test comes first because strtol alone is more lenient: it would skip leading
    // blanks, accept a sign and stop quietly at the first letter. So " 5", "+5" and "5s" are all
    // refused here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    // strtol reports overflow through errno and does not reset it on success, so a value left by
    // an earlier call would refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // 365 * 24 * 3600 is 31536000, the limit named in the error text of --seconds. It fits an int,
    // so the cast below loses nothing.
    constexpr long kMaxSeconds = 365L * 24 * 3600;
    if (errno != 0 || value > kMaxSeconds) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Sets `target` from the argument after `name`; false with the error set
// when there is none or it is empty.
bool takeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string& target, std::string& error) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        error = name + " needs a value";
        return false;
    }
    // Moves the caller's index onto the value, so that the loop's own increment goes on to the
    // next option name.
    target = arguments[++i];
    return true;
}

}  // namespace

// Splits at the first 'x' and reads each half as digits only. "960x640" gives 960 and 640, while
// "960x640x2" fails because its second half, "640x2", holds a letter.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const auto side = [](const std::string& digits, int& out) {
        constexpr long kMaxSide = 16384;
        // At most five digits keep the number below 100000, so strtol cannot overflow and errno
        // needs no look. Leading zeros count too: "00960" passes, "000960" does not.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        const long value = std::strtol(digits.c_str(), nullptr, 10);
        if (value < 1 || value > kMaxSide) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    };
    // Both halves go to locals first, so a failure leaves the caller's values alone: "800x0"
    // changes neither width nor height.
    int w = 0;
    int h = 0;
    if (!side(text.substr(0, cross), w) || !side(text.substr(cross + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::string defaultHomeFolder(const HostEnvironment& environment) {
    // An unset or relative XDG value falls through to HOME. "/data" gives "/data/vellum"; with
    // only HOME at "/home/me" the result is "/home/me/.local/share/vellum".
    if (isAbsoluteFolder(environment.xdgDataHome)) {
        return environment.xdgDataHome + "/vellum";
    }
    if (isAbsoluteFolder(environment.userHome)) {
        return environment.userHome + "/.local/share/vellum";
    }
    return std::string();
}

// Stops at the first problem met, from left to right. When an option with a value is repeated, the
// later value replaces the earlier one.
ParsedOptions parseHostOptions(const std::vector<std::string>& arguments, const HostEnvironment& environment) {
    ParsedOptions parsed;
    HostOptions options;
    std::string seconds;
    bool haveSeconds = false;
    bool headless = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Options without a value leave this true, so the single check after the chain serves
        // every option that needs one.
        bool taken = true;
        if (argument == "--server") {
            taken = takeValue(arguments, i, options.server, parsed.error);
        } else if (argument == "--home") {
            taken = takeValue(arguments, i, options.home, parsed.error);
        } else if (argument == "--assets") {
            taken = takeValue(arguments, i, options.assets, parsed.error);
        } else if (argument == "--user-id") {
            taken = takeValue(arguments, i, options.userId, parsed.error);
        } else if (argument == "--seconds") {
            taken = takeValue(arguments, i, seconds, parsed.error);
            // The text is converted only after the loop, so of several --seconds only the last is
            // judged: "abc" followed by "5" is accepted as 5.
            haveSeconds = true;
        } else if (argument == "--script") {
            taken = takeValue(arguments, i, options.script, parsed.error);
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--headless") {
            headless = true;
        } else if (argument == "--size") {
            std::string size;
            taken = takeValue(arguments, i, size, parsed.error);
            // The size is looked at only when a value was there; otherwise this message would
            // replace the "needs a value" text from takeValue.
            if (taken && !parseWindowSize(size, options.width, options.height)) {
                parsed.error = "--size takes WIDTHxHEIGHT in pixels, 1 to 16384 each";
                return parsed;
            }
        } else if (argument == "--renderer") {
            std::string renderer;
            taken = takeValue(arguments, i, renderer, parsed.error);
            if (taken && renderer != "gpu" && renderer != "software") {
                parsed.error = "--renderer takes gpu or software";
                return parsed;
            }
            // A missing value comes through here as Gpu too, but the check after the chain returns
            // before the options are handed out.
            options.renderer = renderer == "software" ? WindowRenderer::Software : WindowRenderer::Gpu;
        } else if (argument == "--real-time") {
            options.realTime = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            parsed.error = "unknown argument: " + argument;
            return parsed;
        }
        if (!taken) {
            return parsed;
        }
    }
    // Tested after the loop so that the order of the two options does not matter. Headless is the
    // default and has no field of its own; the local exists to catch this contradiction.
    if (headless && options.window) {
        parsed.error = "--window and --headless exclude each other";
        return parsed;
    }
    if (haveSeconds) {
        options.seconds = parseSeconds(seconds);
        // An empty optional means "run until logged in", so a bad number has to be refused here
        // and not passed on. The test asks for presence, not for a nonzero value, so 0 is
        // accepted.
        if (!options.seconds) {
            parsed.error = "--seconds takes a whole number of seconds, 0 to 31536000";
            return parsed;
        }
    }
    if (options.home.empty()) {
        options.home = defaultHomeFolder(environment);
        if (options.home.empty()) {
            parsed.error = "no home folder: set --home, XDG_DATA_HOME or HOME";
            return parsed;
        }
    }
    if (options.assets.empty()) {
        options.assets = environment.builtAssets;
    }
    parsed.options = options;
    return parsed;
}

const char* hostUsage() {
    return "usage: vellum [options]\n"
           "Runs the game client against a game server, headless or in a window.\n"
           "  --server URL     the server's base address, ending in /vellumserv8/\n"
           "  --home DIR       the writable folder (default: vellum under the XDG data home)\n"
           "  --assets DIR     the assets root with data.mpg (default: the one the build made)\n"
           "  --user-id ID     the platform user id (default: one kept in the home folder)\n"
           "  --seconds N      run N seconds of game time, then exit (default: until logged in)\n"
           "  --script FILE    run a play script once the home base is up, then exit\n"
           "  --strict         with --script: a command that cannot be done ends the run with exit code 1\n"
           "  --window         open a window (mouse: one finger, wheel: zoom, Esc: Back, F1: Menu)\n"
           "  --headless       no window (the default); frames are drawn only when asked\n"
           "  --size WxH       the window's size in pixels (default 960x640)\n"
           "  --renderer R     how the window draws: gpu (the graphics card when there is one, the default)\n"
           "                   or software\n"
           "  --real-time      pace the frames by the real clock instead of simulated time\n"
           "  --verbose        log everything on standard error, not only warnings and errors\n";
}

}  // namespace host
