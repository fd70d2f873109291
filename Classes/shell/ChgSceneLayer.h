#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class ChgScene;

// A scene-change splash in an engine scene of its own, outside the dialog
// host. Nothing in the game uses it: the splash normally stands in the host
// (GameWorld::showChgScene).
class ChgSceneLayer : public engine::Layer {
public:
    // Runs a new scene holding a new layer, replacing the running scene.
    static void show(int mode);
    // Two-phase creation; null when init fails.
    static ChgSceneLayer* create(int mode);
    using engine::Layer::init;
    // Loads the splash's sheet, adds the splash at (0, 0) and z 1, and
    // switches map input off.
    bool init(int mode);
    ~ChgSceneLayer() override;

    ChgScene* splash() const;

private:
    engine::RefPtr<ChgScene> m_splash;
};
