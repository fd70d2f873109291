#include "host/Host.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CAppPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/NoteHook.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "host/ApplicationBridge.h"
#include "host/PlatformUserId.h"
#include "host/Printout.h"
#include "host/RunLoop.h"
#include "host/ScriptFile.h"
#include "host/script/EngineScriptDriver.h"
#include "host/script/OnScreen.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptRunner.h"
#include "host/audio/SoundSession.h"
#include "host/window/SdlWindow.h"
#include "host/window/WindowFrames.h"
#include "pack/PackResourceProvider.h"
#include "shell/GameApp.h"
#include "shell/GameLayer.h"
#include "shell/MsgUI_break.h"

namespace host {

namespace {

// Without --seconds, the longest a headless run waits in game time for the home base.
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
    void quit() {
        if (!exitCode) {
            exitCode = kExitOk;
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

// Every box the game core opens is written down. Headless, nobody can
// answer the boxes whose every answer ends the game, so the run ends with
// them; in the window the player answers them.
void hearMessageBox(Stop& stop, bool headless, int type, const std::string& text) {
    say("message box " + std::to_string(type) + ": " + text);
    if (!headless) {
        return;
    }
    if (type == fort::MessageBoxType::NetworkFailed) {
        stop.fail("the game server at " + fort::HttpClient::getSingleton().baseAddress() +
                  " cannot be reached (after the resends); check --server");
    } else if (type == fort::MessageBoxType::AccountFailure) {
        stop.fail("the server ended the session: account or network failure");
    } else if (type == MsgUI_break::kBootNotice) {
        stop.fail("the server stopped the start with a notice: " + text);
    }
}

// The boot scene has handed over to the main scene.
bool mainSceneUp() {
    const engine::Scene* const scene = engine::Director::instance().runningScene();
    if (!scene) {
        return false;
    }
    for (engine::Node* const child : scene->children()) {
        if (dynamic_cast<GameLayer*>(child)) {
            return true;
        }
    }
    return false;
}

bool homeBaseShown() {
    return fort::LogicInfo::getSingleton().m_loggedIn && mainSceneUp();
}

// Says once that the offline journal is being sent again.
void reportJournal(bool& said) {
    if (!said && fort::HttpClient::getSingleton().journalState() == fort::HttpClient::kJournalReplayed) {
        said = true;
        // An empty journal is no news.
        const int total = fort::LogicInfo::getSingleton().m_journalTotal;
        if (total > 0) {
            say("replaying the offline journal: " + std::to_string(total) + (total == 1 ? " request" : " requests"));
        }
    }
}

bool finished(const HostOptions& options, const RunLoop& loop, Stop& stop) {
    if (stop.exitCode) {
        return true;
    }
    if (!options.script.empty() && homeBaseShown()) {
        return true;  // the script takes over
    }
    if (options.seconds) {
        return loop.gameSeconds() >= *options.seconds;
    }
    if (options.window) {
        return false;  // until the window closes
    }
    if (homeBaseShown()) {
        return true;
    }
    if (loop.gameSeconds() >= kLoginLimitSeconds) {
        stop.fail("no login within " + std::to_string(kLoginLimitSeconds) + " s of game time");
        return true;
    }
    return false;
}

// What ends a run besides time: the game's own end, the platform's close,
// a refused version.
void checkTheGame(const ApplicationBridge& bridge, Stop& stop) {
    if (bridge.updateRequested()) {
        stop.fail("the server wants a newer client version");
    } else if (bridge.closed()) {
        stop.quit();
    } else if (engine::Director::instance().hasEnded()) {
        stop.fail("the game ended the program (no platform user, or a box that ends it)");
    }
}

// Runs the play script over the frames of this run; the number of commands
// that could not be done.
int runScript(const HostOptions& options, const std::string& text, const std::function<bool()>& frame,
              const fort::LogicInfo& state) {
    script::EngineScriptDriver driver(
        [&frame](int frames) {
            for (int i = 0; i < frames; ++i) {
                if (!frame()) {
                    return false;
                }
            }
            return true;
        },
        [&state] { return describePlayer(state) + describeScene() + script::describeDialogs(); });
    script::CommandTable commands;
    script::addAllCommands(commands);
    script::ScriptRunner runner(commands, driver, [](const std::string& line) { say(line); }, options.strict);
    return runner.run(text, options.script);
}

// The run's last words: why it failed, or the player and the time it ran.
int endOfRun(const HostOptions& options, const Stop& stop, const RunLoop& loop, bool homeSaid, int scriptFailures) {
    if (stop.exitCode && *stop.exitCode != kExitOk) {
        complain(stop.reason);
        return *stop.exitCode;
    }
    if (homeSaid) {
        std::fputs(describePlayer(fort::LogicInfo::getSingleton()).c_str(), stdout);
    }
    say("ran " + std::to_string(loop.frames()) + " frames, " + std::to_string(loop.frames() / RunLoop::kFramesPerSecond) +
        " s of game time");
    return options.strict && scriptFailures > 0 ? kExitFailed : kExitOk;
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
    // The application's launch puts the message box in front of this.
    fort::setMessageBoxHandler([&stop, headless = !options.window](int type, const std::string& text, int) {
        hearMessageBox(stop, headless, type, text);
    });
    fort::setNoteHandler([](const std::string& text) { say("note: " + text); });

    engine::Director::instance().setWindowSize(
        engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    GameApp app;
    bool closed = false;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<WindowFrames> frames;
    if (options.window) {
        std::string error;
        window = SdlWindow::open("vellum", options.width, options.height,
                                 {[&app](int w, int h) { app.onResize(w, h); }, [&closed] { closed = true; },
                                  [&frames] {
                                      if (frames) {
                                          frames->onDeviceReset();
                                      }
                                  }},
                                 error);
        if (!window) {
            complain("the window cannot be opened: " + error);
            return kExitFailed;
        }
        frames = std::make_unique<WindowFrames>(*window, options.renderer);
    }
    // The window plays sound; a headless run records it.
    const SoundSession sound(options.window);

    // Made before the player state, so its clock is the one the state reads.
    RunLoop loop(options.realTime || options.window, {});
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    if (!options.server.empty() && !client.setBaseAddress(options.server)) {
        complain("--server wants an http address ending in /vellumserv8/");
        return kExitUsage;
    }
    std::string scriptText;
    if (!options.script.empty()) {
        ScriptFile file = readScriptFile(options.script);
        if (!file.ok) {
            complain(file.error);
            return kExitUsage;
        }
        scriptText = std::move(file.text);
    }
    say(state.m_localUID == 0 ? "first start, no stored account: version check, then login"
                              : "version check, then login with the stored account");
    app.onLaunch();

    bool journalSaid = false;
    bool homeSaid = false;
    // One frame of the run; false once the run must end.
    const auto frame = [&]() {
        if (window) {
            window->pollEvents();
            if (closed) {
                app.onEnterBackground();
                stop.quit();
                return false;
            }
        }
        loop.step();
        if (frames) {
            frames->show();
        }
        reportJournal(journalSaid);
        if (!homeSaid && homeBaseShown()) {
            homeSaid = true;
            say("logged in");
        }
        checkTheGame(bridge, stop);
        return !stop.exitCode;
    };
    while (!finished(options, loop, stop) && frame()) {
    }
    int scriptFailures = 0;
    if (!options.script.empty() && homeSaid && !stop.exitCode) {
        scriptFailures = runScript(options, scriptText, frame, state);
        say("script " + options.script + " done, " + std::to_string(scriptFailures) +
            (scriptFailures == 1 ? " command not done" : " commands not done"));
    }
    const int exitCode = endOfRun(options, stop, loop, homeSaid, scriptFailures);
    // After the printout, which shows the game as the player left it.
    app.onQuit();
    CAppPlatform::setApplication(nullptr);
    return exitCode;
}

}  // namespace host
