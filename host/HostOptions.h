#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// How the window draws its frames.
enum class WindowRenderer {
    Gpu,       // through the graphics card when SDL offers an accelerated renderer, else in software
    Software,  // the software canvas, copied to the window
};

// What the command line asks of one run of the client.
struct HostOptions {
    // The game server's base address, ending in "/vellumserv8/"; empty: the
    // setting in the home folder, else the local default.
    std::string server;
    // The writable folder: key/value store, journal, update packs.
    std::string home;
    // The assets root with the base data pack.
    std::string assets;
    // The platform user id; empty: the one stored in the home folder.
    std::string userId;
    // Seconds of game time to run; none: run until logged in.
    std::optional<int> seconds;
    // Frames paced by the real clock instead of simulated time (always so
    // in the window).
    bool realTime = false;
    // A play script run once the home base is up; empty: none.
    std::string script;
    // A command of the script that cannot be done ends the run with exit code 1.
    bool strict = false;
    // The window face instead of the headless one.
    bool window = false;
    // The window's size in pixels (also the headless frame's).
    int width = 960;
    int height = 640;
    WindowRenderer renderer = WindowRenderer::Gpu;
    // Every log line on standard error, not only warnings and errors.
    bool verbose = false;
    bool help = false;
};

// The environment the defaults come from.
struct HostEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string userHome;     // $HOME, empty when unset
    std::string builtAssets;  // the assets folder the build made
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    std::string error;  // why the command line was refused
};

// The home folder's default: "vellum" under the XDG data home, which itself
// defaults to ~/.local/share; "" when neither variable is usable.
std::string defaultHomeFolder(const HostEnvironment& environment);

// Reads the arguments after the program name.
ParsedOptions parseHostOptions(const std::vector<std::string>& arguments, const HostEnvironment& environment);

const char* hostUsage();

// "WxH" with whole pixels 1 to 16384 each; false when it is not that.
bool parseWindowSize(const std::string& text, int& width, int& height);

}  // namespace host
