#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace testing_support {

// A fresh director around every test, and an autorelease pool of its own so
// that what a test autoreleases dies with the test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::Director::instance().reset(); }
    ~EngineTest() override {
        m_pool.drain();
        engine::Director::instance().reset();
    }

    engine::Director& director() { return engine::Director::instance(); }
    void drain() { m_pool.drain(); }

private:
    engine::AutoreleasePool m_pool;
};

}  // namespace testing_support
