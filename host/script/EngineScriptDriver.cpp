/*
 * Carries out a script's actions on the running engine: it turns design points into window points
 * and hands them to the touch dispatcher, passes keys on, and draws the scene to a PNG file.
 * Frames and the state text come from the two callbacks given at construction. The single finger
 * is tracked in m_fingerDown and m_window; two-finger touches use their own ids and leave that
 * state alone.
 */
#include "host/script/EngineScriptDriver.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/director/Director.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/touch/TouchDispatcher.h"

namespace host::script {

EngineScriptDriver::EngineScriptDriver(RunFrames runFrames, Describe describe)
    : m_runFrames(std::move(runFrames)), m_describe(std::move(describe)) {}

bool EngineScriptDriver::runFrames(int frames) {
    return m_runFrames(frames);
}

void EngineScriptDriver::touchDown(engine::Vec2 point) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    if (m_fingerDown) {
        // m_window still holds the old position here, so the lift happens where the finger last
        // was, before the new point overwrites it.
        touches.endTouch(kFingerId, m_window);  // a finger lifts before it lands again
    }
    m_window = engine::Director::instance().designToWindow(point);
    touches.beginTouch(kFingerId, m_window);
    m_fingerDown = true;
}

void EngineScriptDriver::touchMove(engine::Vec2 point) {
    // A move without a finger down is ignored, as is a lift in touchUp().
    if (!m_fingerDown) {
        return;
    }
    m_window = engine::Director::instance().designToWindow(point);
    engine::TouchDispatcher::instance().moveTouch(kFingerId, m_window);
}

void EngineScriptDriver::touchUp(engine::Vec2 point) {
    if (!m_fingerDown) {
        return;
    }
    m_window = engine::Director::instance().designToWindow(point);
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    // The finger is first moved to the point it lifts from, so a lift at a new place is preceded
    // by a move there.
    touches.moveTouch(kFingerId, m_window);
    touches.endTouch(kFingerId, m_window);
    m_fingerDown = false;
}

// Both fingers go in one call, so the dispatcher gets them together. No phase is remembered: the
// caller has to send Down, Move and Up in order.
void EngineScriptDriver::twoFingers(Phase phase, engine::Vec2 first, engine::Vec2 second) {
    const engine::Director& director = engine::Director::instance();
    const std::vector<engine::TouchPoint> points = {{kPinchIds[0], director.designToWindow(first)},
                                                    {kPinchIds[1], director.designToWindow(second)}};
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    switch (phase) {
        case Phase::Down:
            touches.beginTouches(points);
            break;
        case Phase::Move:
            touches.moveTouches(points);
            break;
        case Phase::Up:
            touches.endTouches(points);
            break;
    }
}

bool EngineScriptDriver::pressKey(engine::Key key) {
    return engine::KeyDispatcher::instance().dispatch(key);
}

bool EngineScriptDriver::drawScene(const std::string& file, std::string& why) {
    const std::optional<engine::Canvas> canvas = engine::Renderer::renderRunningScene();
    if (!canvas) {
        why = "the window is too large to draw";
        return false;
    }
    // Without a file name the scene is still drawn, but nothing is encoded or written.
    if (file.empty()) {
        return true;
    }
    const std::optional<engine::Bytes> png = engine::encodePng(canvas->pixels());
    if (!png) {
        why = "the picture could not be encoded";
        return false;
    }
    // A shot into a folder that is not there yet makes it ("shots/x.png").
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // This code is not looked at: if the folder could not be made, opening the file fails and the
    // test after close() reports it.
    std::error_code made;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, made);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes what is buffered, so the test below covers a failed open, write or flush
    // alike.
    out.close();
    if (!out) {
        why = "cannot write " + file;
        return false;
    }
    return true;
}

std::string EngineScriptDriver::describeState() {
    // An empty callback gives an empty text; calling it would throw.
    return m_describe ? m_describe() : std::string();
}

}  // namespace host::script
