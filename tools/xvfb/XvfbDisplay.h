#pragma once

#include <sys/types.h>

#include <string>

namespace tools {

// A virtual X display for the tests and benchmarks that draw through the
// graphics card (Mesa's OpenGL renders into it in software). Xvfb picks a
// free display number itself; the start is bounded, and the server is ended
// with the object. `use()` points this process's DISPLAY at it for SDL.
class XvfbDisplay {
public:
    // Waits at most `startSeconds` for the server to be up.
    explicit XvfbDisplay(int width = 1920, int height = 1080, int startSeconds = 20);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Whether an Xvfb program is on the PATH; without one the tests that
    // draw through the graphics card are skipped, not failed.
    static bool installed();

    bool started() const { return !m_display.empty(); }
    // Why it did not start.
    const std::string& error() const { return m_error; }
    // ":N".
    const std::string& display() const { return m_display; }
    // Sets DISPLAY to it and the video driver to X11.
    void use() const;

private:
    void stop();

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

}  // namespace tools
