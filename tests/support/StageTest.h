#pragma once

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace testing_support {

// A running scene around every test, with the input services (touches, keys,
// the keyboard) emptied before and after. Nodes added to stage() are on
// stage at once: timers run and touch layers register.
class StageTest : public EngineTest {
protected:
    StageTest();
    ~StageTest() override;

    engine::Scene& stage() { return *m_scene; }
    // One frame of the director.
    void advance(float dt = 1.0f / 60) { director().step(dt); }

private:
    engine::Scene* m_scene = nullptr;
};

}  // namespace testing_support
