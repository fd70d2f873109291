// Launch to the home base drawn: the client program started against the
// loopback server, until its first frame of the home base is drawn (the
// play script "shot -"), at the design size. The target is under 150 ms and
// under 96 MB at its peak. Each run is its own process, a returning player's
// (the first run, which registers the account, is not timed).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

// The program with its standard output piped back and its standard input
// piped from `in` (when given); -1 pid when it could not be started.
Child spawn(std::vector<std::string> args, int in = -1) {
    Child child;
    int pipes[2];
    if (::pipe2(pipes, O_CLOEXEC) != 0) {
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    if (in >= 0) {
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    }
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (::posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipes[1]);
    ::close(devNull);
    child.out = pipes[0];
    return child;
}

// Reads the child's output until a line holds `marker` (true) or it ends,
// bounded by 30 s.
bool waitForLine(int fd, const std::string& marker, std::string& seen) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < limit) {
        if (seen.find(marker) != std::string::npos) {
            return true;
        }
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) {
            continue;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return seen.find(marker) != std::string::npos;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return false;
}

// The loopback game server on a free port, for the whole benchmark run.
class Server {
public:
    Server() {
        int input[2];
        if (::pipe2(input, O_CLOEXEC) != 0) {
            return;
        }
        const std::string source = VELLUM_BENCH_SOURCE_DIR;
        m_child = spawn({"python3", "-B", source + "/server/vellum_server.py", "--port", "0", "--setup",
                         source + "/server/play-setup.txt"},
                        input[0]);
        ::close(input[0]);
        m_stdin = input[1];
        std::string line;
        if (m_child.pid > 0 && waitForLine(m_child.out, "\n", line)) {
            m_port = std::atoi(line.c_str());
        }
    }
    ~Server() {
        ::close(m_stdin);  // the server ends when its input closes
        if (m_child.pid > 0) {
            ::waitpid(m_child.pid, nullptr, 0);
        }
        ::close(m_child.out);
    }
    int port() const { return m_port; }

private:
    Child m_child;
    int m_stdin = -1;
    int m_port = 0;
};

struct Launch {
    bool drawn = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

Launch launch(const Server& server, const fs::path& home, const fs::path& script) {
    Launch result;
    const auto start = std::chrono::steady_clock::now();
    Child child = spawn({VELLUM_BENCH_HOST_PATH, "--headless", "--server",
                         "http://127.0.0.1:" + std::to_string(server.port()) + "/vellumserv8/", "--home",
                         home.string(), "--script", script.string()});
    if (child.pid <= 0) {
        return result;
    }
    std::string output;
    result.drawn = waitForLine(child.out, "shot drawn", output);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string rest;
    waitForLine(child.out, "\x01", rest);  // to its end, so it never blocks on a full pipe
    int status = 0;
    rusage usage{};
    ::wait4(child.pid, &status, 0, &usage);
    ::close(child.out);
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    result.drawn = result.drawn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void launchToHomeBase(benchmark::State& bench) {
    const Server server;
    if (server.port() <= 0) {
        bench.SkipWithError("the loopback server did not start");
        return;
    }
    const fs::path home = fs::path(VELLUM_BENCH_WRITABLE_DIR) / "launch-home";
    std::error_code ignored;
    fs::remove_all(home, ignored);
    fs::create_directories(home);
    const fs::path script = home / "draw.txt";
    std::ofstream(script) << "shot -\n";
    if (!launch(server, home, script).drawn) {  // the first start registers the account
        bench.SkipWithError("the first start did not reach the home base");
        return;
    }
    double peak = 0;
    for (auto _ : bench) {
        const Launch run = launch(server, home, script);
        if (!run.drawn) {
            bench.SkipWithError("the home base was not drawn");
            return;
        }
        bench.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    bench.counters["peak_MB"] = peak;
}
BENCHMARK(launchToHomeBase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
