#pragma once

namespace host {

// While SDL probes for a sound device, ALSA writes its own complaints to
// standard error (eight lines on a machine without a sound card) before SDL
// returns the error the session reports in one line. For the life of this
// object ALSA's error handler is a silent one; the default comes back after.
// The library is opened as SDL opens it, so both share the one handler; on a
// machine without ALSA this does nothing.
class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

    // Whether the silent handler is in place.
    bool active() const { return m_setHandler != nullptr; }

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler handler);

    void* m_library = nullptr;
    SetHandler m_setHandler = nullptr;
};

}  // namespace host
