#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/device/DeviceTarget.h"
#include "host/HostOptions.h"

namespace host {

class SdlWindow;

// How the window shows the game's frames: drawn on the graphics card by the
// accelerated face, or drawn by the software canvas and copied to the
// window. The card is used when it was asked for and SDL offers an
// accelerated renderer; when it cannot be made, or fails while drawing,
// the window goes on in software from that frame on, logged once, so the
// player never sees a black window. A lost device is made anew once (every
// texture then goes to the new one when next drawn). Both faces draw the
// director's window size, which the resize handler keeps.
class WindowFrames {
public:
    WindowFrames(SdlWindow& window, WindowRenderer wanted);
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // Draws the running scene and shows it.
    void show();
    // SDL says the device lost its textures.
    void onDeviceReset();

    bool onCard() const { return m_device != nullptr; }
    // The accelerated face while it draws, else null.
    engine::DeviceTarget* device() const { return m_device.get(); }
    // Which face draws, for the log: "the graphics card (NAME, ...)" or "software".
    std::string faceName() const;
    std::int64_t framesShown() const { return m_frames; }
    // Frames shown per second of wall time since the first.
    double framesPerSecond() const;

private:
    bool makeDevice(std::string& error);
    void showOnCard();
    void showInSoftware();
    void fallBack(const std::string& why);

    SdlWindow& m_window;
    std::unique_ptr<engine::DeviceTarget> m_device;
    std::optional<engine::Canvas> m_canvas;
    bool m_remade = false;
    bool m_presentFailed = false;  // said once
    std::int64_t m_frames = 0;
    std::chrono::steady_clock::time_point m_firstFrame;
};

}  // namespace host
