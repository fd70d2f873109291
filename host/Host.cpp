#include "host/Host.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <optional>
#include <string>

#include "CAppPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/NoteHook.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "host/ApplicationBridge.h"
#include "host/LoginWatcher.h"
#include "host/MapStandIn.h"
#include "host/PlatformUserId.h"
#include "host/Printout.h"
#include "host/RunLoop.h"
#include "host/script/EngineScriptDriver.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptRunner.h"
#include "lumen/text/KeyWordMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "pack/PackResourceProvider.h"

namespace host {

namespace {

// Without --seconds, the longest the client waits in game time for the login.
constexpr int kLoginLimitSeconds = 120;

void say(const std::string& line) {
    std::printf("vellum: %s\n", line.c_str());
    std::fflush(stdout);
}

void complain(const std::string& line) {
    std::fprintf(stderr, "vellum: %s\n", line.c_str());
}

// Why the run must end early, once something has said so.
struct Stop {
    std::optional<int> exitCode;
    std::string reason;

    void fail(const std::string& why) {
        if (!exitCode) {
            exitCode = kExitFailed;
            reason = why;
        }
    }
};

// Warnings and errors only, unless every line was asked for.
void quietLog(bool verbose) {
    if (verbose) {
        return;
    }
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            std::fprintf(stderr, "[%s] %s\n", level == engine::LogLevel::Warning ? "warning" : "error", line.c_str());
        }
    });
}

bool prepareFolders(const HostOptions& options, std::string& home) {
    std::error_code error;
    std::filesystem::create_directories(options.home, error);
    if (error) {
        complain("the home folder cannot be made: " + error.message());
        return false;
    }
    home = std::filesystem::absolute(options.home).lexically_normal().string();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritablePath(home);
    files.setAssetsRoot(std::filesystem::absolute(options.assets).lexically_normal().string());
    pack::PackResourceProvider::install();
    return true;
}

void showMessageBox(Stop& stop, int type, const std::string& text) {
    if (type == fort::MessageBoxType::NetworkFailed) {
        stop.fail("the game server cannot be reached (after the resends); check --server");
    } else if (type == fort::MessageBoxType::AccountFailure) {
        stop.fail("the server ended the session: account or network failure");
    } else {
        say("message box " + std::to_string(type) + ": " + text);
    }
}

// The boot scene's tables: texts and forbidden words.
void loadBootTables() {
    lumen::ViewStringMgr::getSingleton().load("viewstring.csv");
    lumen::KeyWordMgr::getSingleton().load("keyword.csv");
}

// What the map touch layer does every frame once the game runs: the
// keep-alive after 300 s.
void keepAlive(fort::LogicInfo& state) {
    constexpr int kKeepAliveSeconds = 300;
    const int now = fort::LogicInfo::nowSeconds();
    if (state.m_loggedIn && now - state.m_keepAliveTime >= kKeepAliveSeconds) {
        state.m_keepAliveTime = now;
        fort::HttpClient::getSingleton().keeplive();
    }
}

bool finished(const HostOptions& options, const RunLoop& loop, const LoginWatcher& watcher, Stop& stop) {
    if (stop.exitCode) {
        return true;
    }
    if (!options.script.empty()) {
        return watcher.started();  // the script runs once the game is up
    }
    if (options.seconds) {
        return loop.gameSeconds() >= *options.seconds;
    }
    if (watcher.started()) {
        return true;
    }
    if (loop.gameSeconds() >= kLoginLimitSeconds) {
        stop.fail("no login within " + std::to_string(kLoginLimitSeconds) + " s of game time");
        return true;
    }
    return false;
}

// The whole milliseconds of frame number `frame` at 60 frames a second
// (16, 17, 17, 16, ...), so that the map scene's steps keep game time.
int frameMillis(std::int64_t frame) {
    return static_cast<int>((frame + 1) * 1000 / RunLoop::kFramesPerSecond - frame * 1000 / RunLoop::kFramesPerSecond);
}

bool readScript(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int runHost(const HostOptions& options) {
    quietLog(options.verbose);
    std::string home;
    if (!prepareFolders(options, home)) {
        return kExitUsage;
    }
    const std::string userId = options.userId.empty() ? storedPlatformUserId(home) : options.userId;
    if (userId.empty()) {
        return kExitFailed;
    }
    ApplicationBridge bridge(userId);
    CAppPlatform::setApplication(&bridge);
    Stop stop;
    fort::setMessageBoxHandler([&stop](int type, const std::string& text, int) { showMessageBox(stop, type, text); });
    fort::setNoteHandler([](const std::string& text) { say("note: " + text); });

    // Made before the player state, so its clock is the one the state reads.
    // Each frame's game tick: one step of the game-server client, then what
    // the map touch layer does once the game runs.
    LoginWatcher* watching = nullptr;
    bool mapUp = false;
    std::int64_t frame = 0;
    RunLoop loop(options.realTime, [&watching, &mapUp, &frame] {
        fort::HttpClient::getSingleton().onIdle();
        if (watching && watching->started()) {
            // TEMPORARY: the map touch layer's part of the frame, until the app shell has it.
            if (!mapUp) {
                MapStandIn::start(960, 640);
                mapUp = true;
            }
            MapStandIn::frame(frameMillis(frame));
            keepAlive(fort::LogicInfo::getSingleton());
        }
        ++frame;
    });
    engine::Director::instance().setAnimationInterval(1.0 / RunLoop::kFramesPerSecond);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_uiScale = 1.0f;
    state.onResume();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    if (!options.server.empty() && !client.setBaseAddress(options.server)) {
        complain("--server wants an http address ending in /vellumserv8/");
        return kExitUsage;
    }
    client.setPlatformUserIdSource([] { return CAppPlatform::getZOLTUserID(); });
    loadBootTables();

    LoginWatcher watcher(say);
    watching = &watcher;
    say(state.m_localUID == 0 ? "first start, no stored account: version check, then login" : "version check, then login with the stored account");
    client.startSession();
    while (!finished(options, loop, watcher, stop)) {
        loop.step();
        if (bridge.updateRequested()) {
            stop.fail("the server wants a newer client version");
        }
        if (engine::Director::instance().hasEnded()) {
            stop.fail("the platform has no user; the program ends");
        }
    }
    if (stop.exitCode) {
        complain(stop.reason);
        return *stop.exitCode;
    }
    if (watcher.started()) {
        say("logged in");
        std::fputs(describePlayer(state).c_str(), stdout);
    }
    if (!options.script.empty()) {
        std::string text;
        if (!readScript(options.script, text)) {
            complain("cannot read the script " + options.script);
            return kExitUsage;
        }
        loop.step();  // the frame that brings the map up
        script::EngineScriptDriver driver(
            [&](int frames) {
                for (int i = 0; i < frames && !stop.exitCode; ++i) {
                    loop.step();
                }
                return !stop.exitCode;
            },
            [&state] { return describePlayer(state) + MapStandIn::describe(); });
        script::CommandTable commands;
        script::addAllCommands(commands);
        script::ScriptRunner runner(commands, driver, [](const std::string& line) { say(line); }, options.strict);
        const int failures = runner.run(text, options.script);
        if (stop.exitCode) {
            complain(stop.reason);
            return *stop.exitCode;
        }
        say("script " + options.script + " done, " + std::to_string(failures) + " commands not done");
        if (options.strict && failures > 0) {
            return kExitFailed;
        }
    }
    say("ran " + std::to_string(loop.frames()) + " frames, " + std::to_string(loop.frames() / RunLoop::kFramesPerSecond) +
        " s of game time");
    return kExitOk;
}

}  // namespace host
