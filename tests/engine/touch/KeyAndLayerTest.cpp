/*
 * Checks in which order key and touch handlers are asked. The handlers append a name to a log
 * owned by the test and answer whether they took the event, so the log shows the order of
 * dispatch. Key handlers are registered by hand, while layers register when they come on stage;
 * the tree is therefore built first and attached before the tap.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchLayer.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"

namespace {

using engine::Key;
using engine::KeyDispatcher;
using engine::Touch;
using Log = std::vector<std::string>;

class Keys : public engine::Ref, public engine::KeyHandler {
public:
    Keys(std::string name, Log& log, bool handles) : m_name(std::move(name)), m_log(log), m_handles(handles) {}
    bool keyPressed(Key key) override {
        m_log.push_back(m_name + (key == Key::Back ? ":back" : ":menu"));
        return m_handles;
    }

private:
    std::string m_name;
    Log& m_log;
    bool m_handles;
};

class Claimer : public engine::TouchLayer {
public:
    static Claimer* create(std::string name, Log* log) {
        Claimer* layer = new Claimer();
        layer->init();
        layer->m_name = std::move(name);
        layer->m_log = log;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool touchBegan(const Touch&) override {
        m_log->push_back(m_name);
        // Refusing the touch lets it go on to the next layer, so one tap shows the whole order.
        return false;
    }

private:
    std::string m_name;
    Log* m_log = nullptr;
};

class InputServices : public testing_support::StageTest {};

TEST_F(InputServices, KeysGoToTheLastRegisteredFirstUntilOneHandlesThem) {
    Log log;
    engine::RefPtr<Keys> host(new Keys("host", log, true));
    engine::RefPtr<Keys> dialog(new Keys("dialog", log, false));
    host->release();
    dialog->release();
    KeyDispatcher& keys = KeyDispatcher::instance();
    keys.addHandler(host.get());
    keys.addHandler(dialog.get());
    EXPECT_TRUE(keys.dispatch(Key::Back));
    // Leaves dialog alone, which handles nothing, so the next dispatch finds no taker and returns
    // false.
    keys.removeHandler(host.get());
    EXPECT_FALSE(keys.dispatch(Key::Menu));
    EXPECT_EQ(log, (Log{"dialog:back", "host:back", "dialog:menu"}));
}

TEST_F(InputServices, ALayerRegistersOnStageBeforeItsChildrenSoChildrenAreAskedFirst) {
    Log log;
    Claimer* const parent = Claimer::create("parent", &log);
    parent->addChild(Claimer::create("child", &log));
    Claimer* const off = Claimer::create("off", &log);
    // This layer goes on stage with touch switched off, so it must not show up in the log although
    // it is added last.
    off->setTouchEnabled(false);
    parent->addChild(off);
    stage().addChild(parent);
    testing_support::TouchDriver finger;
    finger.tap(engine::Vec2(10, 10));
    EXPECT_EQ(log, (Log{"child", "parent"}));

    log.clear();
    parent->removeFromParent();
    finger.tap(engine::Vec2(10, 10));
    EXPECT_TRUE(log.empty());
}

}  // namespace
