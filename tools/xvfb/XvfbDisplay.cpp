/*
 * Starts an Xvfb server as a child process and ends it again. The constructor opens a pipe, forks,
 * and waits for the child to write its display number there; a number means success, an empty
 * result becomes an error text. The child's pid ties the steps together: it is positive only while
 * there is a server to end and reap.
 */
#include "tools/xvfb/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace tools {

namespace {

// The child: Xvfb with its display number written to the pipe, quiet
// otherwise. Only calls that are safe after a fork in a threaded process.
[[noreturn]] void execXvfb(int fd, const char* displayFd, const char* screen) {
    fcntl(fd, F_SETFD, 0);  // the one descriptor the server keeps
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", displayFd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only if exec failed. Exiting closes the pipe's write end, so the parent sees end of
    // file at once instead of waiting out its deadline.
    _exit(127);
}

// Reads the display number the server writes once it is up.
std::string readDisplayNumber(int fd, int seconds) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // At least 1 ms, because a negative timeout would make poll wait without limit.
        if (poll(&wait, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) {
            continue;
        }
        char c = 0;
        if (read(fd, &c, 1) != 1) {
            return {};  // the server ended
        }
        if (c == '\n') {
            // Only a full line counts: "99\n" gives "99", while digits cut off by the deadline are
            // dropped.
            return number;
        }
        number += c;
    }
    return {};
}

}  // namespace

bool XvfbDisplay::installed() {
    const char* const path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    // `<=` lets a trailing colon count as an empty entry, meaning the current folder: "/a:" tries
    // "/a", then ".".
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::string folder = to > from ? folders.substr(from, to - from) : ".";
        if (access((folder + "/Xvfb").c_str(), X_OK) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

XvfbDisplay::XvfbDisplay(int width, int height, int startSeconds) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = "no pipe for Xvfb";
        return;
    }
    // Both strings are built before the fork, since the child must not allocate memory.
    const std::string displayFd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        execXvfb(fds[1], displayFd.c_str(), screen.c_str());
    }
    // Without this the parent would hold a write end itself and never see end of file when the
    // child dies.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_error = "Xvfb could not be started";
        return;
    }
    const std::string number = readDisplayNumber(fds[0], startSeconds);
    close(fds[0]);
    if (number.empty()) {
        m_error = "Xvfb did not come up (is it installed? scripts/install-deps installs it)";
        stop();
        return;
    }
    m_display = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    stop();
}

void XvfbDisplay::use() const {
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void XvfbDisplay::stop() {
    // Also keeps kill from getting -1, which would signal every process it may reach.
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    // Bounded: a server that does not end in five seconds is killed.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

}  // namespace tools
