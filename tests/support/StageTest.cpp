/*
 * Empties the engine's shared touch, key and text-input singletons before the scene starts and
 * again when the test ends, so that nothing registered in one test reaches the next.
 */
#include "support/StageTest.h"

#include "engine/gui/TextInput.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace testing_support {

namespace {

void resetInput() {
    engine::TouchDispatcher::instance().reset();
    engine::KeyDispatcher::instance().reset();
    engine::TextInput::instance().attach(nullptr);
}

}  // namespace

StageTest::StageTest() {
    resetInput();
    m_scene = engine::Scene::create();
    director().runWithScene(m_scene);
    director().step(0);
}

StageTest::~StageTest() {
    resetInput();
}

}  // namespace testing_support
