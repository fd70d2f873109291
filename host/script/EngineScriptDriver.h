#pragma once

#include <functional>
#include <string>

#include "host/script/ScriptDriver.h"

namespace host::script {

// The driver over the engine: touches through the touch dispatcher (design
// points turned into window pixels as the platform reports them), keys
// through the key dispatcher, pictures from the software renderer. Running
// frames and the printout are the face's: headless steps its run loop, the
// window face its own.
class EngineScriptDriver : public ScriptDriver {
public:
    using RunFrames = std::function<bool(int frames)>;
    using Describe = std::function<std::string()>;

    EngineScriptDriver(RunFrames runFrames, Describe describe);

    bool runFrames(int frames) override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 point) override;
    void touchUp(engine::Vec2 point) override;
    void twoFingers(Phase phase, engine::Vec2 first, engine::Vec2 second) override;
    bool pressKey(engine::Key key) override;
    bool drawScene(const std::string& file, std::string& why) override;
    std::string describeState() override;

private:
    static constexpr int kFingerId = 1;
    static constexpr int kPinchIds[2] = {2, 3};

    RunFrames m_runFrames;
    Describe m_describe;
    bool m_fingerDown = false;
    engine::Vec2 m_window;
};

}  // namespace host::script
