// The map touch layer: fingers into map input, and the frame tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/network/HttpRequest.h"
#include "engine/touch/TouchDispatcher.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "shell/GameLayer.h"
#include "shell/MapScenePort.h"
#include "support/StageTest.h"
#include "support/TempDir.h"

namespace {

// Every call the layer makes on the map, as a line.
class RecordingMap : public MapScenePort {
public:
    // Hands back no world node, so the layer under these tests has to work with a null one. The
    // size is recorded as the two ints received, which shows how the layer rounded the window
    // size.
    engine::Node* init(int w, int h) override {
        calls.push_back("init " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    void releaseWorldNode() override { calls.push_back("release world"); }
    void onIdle(int ms) override { calls.push_back("tick " + std::to_string(ms)); }
    // Answered without a line in calls, like getScale, so the expected lists hold the commands the
    // layer gave and none of its questions.
    bool mapTouchEnabled() const override { return touchEnabled; }
    void clearTouchHeld() override { calls.push_back("held off"); }
    void onTouchBegan(int x, int y) override { add("began", x, y); }
    void onTouchMoved(int dx, int dy) override { add("moved", dx, dy); }
    void onTouchEnded(int dx, int dy) override { add("ended", dx, dy); }
    void chgScaleMode(bool on) override { calls.push_back(on ? "zoom mode on" : "zoom mode off"); }
    float getScale() const override { return scale; }
    void setScale(float zoom, engine::Vec2 at) override {
        char line[64];
        // Two decimals and whole points keep float noise out of the string comparison. The casts
        // cut towards zero, and snprintf would shorten a line that did not fit the buffer.
        std::snprintf(line, sizeof line, "zoom %.2f at %d %d", zoom, static_cast<int>(at.x), static_cast<int>(at.y));
        calls.push_back(line);
    }
    void setSpringBack(bool on) override { calls.push_back(on ? "spring on" : "spring off"); }

    void add(const char* what, int a, int b) {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }

    std::vector<std::string> calls;
    bool touchEnabled = true;
    // setScale records its argument but does not store it here, so the layer reads 1.0 at the
    // start of every pinch, and an expected zoom is simply the new spread divided by the first
    // one.
    float scale = 1.0f;
};

// One touch event of the platform: its phase and the fingers in it, in
// design points (the window here is as large as the design area).
struct Finger {
    // The same id across events means the same finger; a case may list only the fingers that
    // changed in that event.
    int id;
    float x;
    float y;
};
enum class Phase { Down, Move, Up, Cancel };
struct Event {
    Phase phase;
    std::vector<Finger> fingers;
};

struct Case {
    const char* name;
    bool mapTouchEnabled;
    std::vector<Event> events;
    std::vector<std::string> expected;  // after the init call
};

class GameLayerTest : public testing_support::StageTest {
protected:
    GameLayerTest() {
        // create() already reaches the map with its init call, so the record is emptied below,
        // once the layer is on the stage.
        layer = GameLayer::create(&map);
        stage().addChild(layer);
        map.calls.clear();
    }
    ~GameLayerTest() override {
        layer->removeFromParent();  // before the map it drives goes
        drain();
    }

    // Sends an event the way the platform would: design points are turned into window points and
    // go through the shared dispatcher. The conversion and the dispatcher's own bookkeeping are
    // therefore tested together with the layer.
    void send(const Event& event) {
        std::vector<engine::TouchPoint> points;
        for (const Finger& finger : event.fingers) {
            points.push_back({finger.id, director().designToWindow(engine::Vec2(finger.x, finger.y))});
        }
        engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
        switch (event.phase) {
            case Phase::Down: touches.beginTouches(points); break;
            case Phase::Move: touches.moveTouches(points); break;
            case Phase::Up: touches.endTouches(points); break;
            case Phase::Cancel: touches.cancelTouches(points); break;
        }
    }

    testing_support::ScopedFileRoots roots;
    RecordingMap map;
    // A plain pointer beside the stage's child entry; it is good until the destructor takes the
    // layer off the stage.
    GameLayer* layer = nullptr;
};

TEST_F(GameLayerTest, FingersBecomeMapTouchesAndPinches) {
    using P = Phase;
    // Order counts in the expected lines. In the case of the second finger the pinch starts with
    // fingers at x 110 and 210, a spread of 100. Moving one to 310 makes it 200, so the zoom is
    // 1.0 * 200 / 100 = 2.00, centred on (110 + 310) / 2 = 210.
    const std::vector<Case> cases = {
        {"a tap ends with no offset", true,
         {{P::Down, {{1, 100, 200}}}, {P::Up, {{1, 100, 200}}}},
         {"began 100 200", "spring on", "held off", "ended 0 0"}},
        {"a drag ends with the offset of its last move, not of the lift", true,
         {{P::Down, {{1, 100, 200}}}, {P::Move, {{1, 130, 180}}}, {P::Up, {{1, 150, 150}}}},
         {"began 100 200", "moved 30 -20", "spring on", "held off", "ended 30 -20"}},
        {"a cancelled finger ends like a lifted one", true,
         {{P::Down, {{1, 10, 10}}}, {P::Move, {{1, 15, 10}}}, {P::Cancel, {{1, 15, 10}}}},
         {"began 10 10", "moved 5 0", "spring on", "held off", "ended 5 0"}},
        {"with map input off nothing but the held flag reaches the map", false,
         {{P::Down, {{1, 100, 200}}}, {P::Move, {{1, 130, 180}}}, {P::Up, {{1, 130, 180}}}},
         {"spring on", "held off"}},
        {"a second finger ends the map touch and starts the pinch", true,
         {{P::Down, {{1, 100, 100}}}, {P::Move, {{1, 110, 100}}}, {P::Down, {{2, 210, 100}}},
          {P::Move, {{2, 310, 100}}}},
         {"began 100 100", "moved 10 0", "ended 10 0", "zoom mode on", "zoom 2.00 at 210 100"}},
        {"two fingers landing together pinch at once", true,
         {{P::Down, {{1, 100, 100}, {2, 200, 100}}}, {P::Move, {{1, 150, 100}}}},
         {"zoom mode on", "zoom 0.50 at 175 100"}},
        {"lifting both pinch fingers together only leaves zoom mode", true,
         {{P::Down, {{1, 100, 100}, {2, 200, 100}}}, {P::Up, {{1, 100, 100}, {2, 200, 100}}}},
         {"zoom mode on", "spring on", "zoom mode off"}},
        {"lifting one pinch finger restarts a map touch at the other", true,
         {{P::Down, {{1, 100, 100}, {2, 200, 100}}}, {P::Move, {{2, 220, 90}}}, {P::Up, {{1, 100, 100}}},
          {P::Move, {{2, 230, 95}}}, {P::Up, {{2, 230, 95}}}},
         {"zoom mode on", "zoom 1.20 at 160 95", "zoom mode off", "spring off", "began 220 90", "moved 10 5",
          "spring on", "held off", "ended 10 5"}},
        {"with three fingers down lifting one passes nothing; the two left zoom from the first spread", true,
         {{P::Down, {{1, 100, 100}}}, {P::Down, {{2, 200, 100}}}, {P::Down, {{3, 300, 300}}},
          {P::Up, {{3, 300, 300}}}, {P::Move, {{2, 300, 100}}}},
         {"began 100 100", "ended 0 0", "zoom mode on", "zoom mode on", "zoom 2.00 at 200 100"}},
        {"fingers that land on one point start the pinch when they part", true,
         {{P::Down, {{1, 100, 100}, {2, 100, 100}}}, {P::Move, {{2, 200, 100}}}, {P::Move, {{2, 300, 100}}}},
         {"zoom mode on", "zoom 2.00 at 200 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One layer serves all cases, so both the layer's tracked fingers and the dispatcher's are
        // dropped first. The record is cleared after that, so that whatever these resets send to
        // the map does not count for the case.
        layer->clearTouch();
        engine::TouchDispatcher::instance().cancelAllTouches();
        map.calls.clear();
        map.touchEnabled = c.mapTouchEnabled;
        for (const Event& event : c.events) {
            send(event);
        }
        EXPECT_EQ(map.calls, c.expected);
        // Some cases end with fingers still down. This cancels ids 1 to 3, the only ones the table
        // uses, so a case with a fourth finger needs it added here. The lines it causes are
        // cleared at the start of the next case.
        send({Phase::Cancel, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    }
}

TEST_F(GameLayerTest, ClearingTouchesForgetsEveryFinger) {
    send({Phase::Down, {{1, 100, 100}}});
    layer->clearTouch();  // the move to the background
    EXPECT_TRUE(layer->trackedTouches().empty());
    map.calls.clear();
    // The dispatcher still delivers the lift, but the layer no longer knows the finger: the spring
    // and the held flag are still reset, while no "ended" line follows.
    send({Phase::Up, {{1, 120, 100}}});
    EXPECT_EQ(map.calls, (std::vector<std::string>{"spring on", "held off"}));
}

TEST_F(GameLayerTest, TheTickGivesTheMapWholeMillisecondsAndSendsTheKeepAliveAfter300Seconds) {
    engine::ManualClock clock;
    // Declared after the clock it installs, so it is destroyed first and the clock outlives its
    // use.
    const engine::ScopedClock useClock(clock);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_loggedIn = true;
    // The interval starts at the manual clock's present second, so the advances below add up to
    // the exact age of the last keep-alive.
    state.m_keepAliveTime = fort::LogicInfo::nowSeconds();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    client.resetRequests();

    clock.advanceMillis(299 * 1000);
    // Frame times and the keep-alive are independent: the frames in this test come to about 67 ms,
    // while the seconds that make the request due come from the clock.
    layer->onIdle(1.0f / 60);
    layer->onIdle(0.0335f);
    // The remainder of a frame's milliseconds carries: 16.67 + 33.5 = 16 + 34.
    EXPECT_EQ(map.calls, (std::vector<std::string>{"tick 16", "tick 34"}));
    EXPECT_EQ(client.requestCount(), 0u) << "299 s is not yet due";

    // Now exactly 300 s have passed, so the limit itself already counts as due.
    clock.advanceMillis(1000);
    layer->onIdle(1.0f / 60);
    ASSERT_EQ(client.requestCount(), 1u);
    EXPECT_EQ(client.requests().front().path, "keeplive.php");
    // Sending also stamps the time anew; without that the next frame would find the keep-alive due
    // again.
    EXPECT_EQ(state.m_keepAliveTime, fort::LogicInfo::nowSeconds());
    // Client and state are singletons that outlive this test, so the requests and the login are
    // taken back.
    client.resetRequests();
    state.m_loggedIn = false;
}

TEST_F(GameLayerTest, GameTimeKeepsPaceWithTheFramesWholeMillisecondsAdded) {
    // None of these rates has a frame of whole milliseconds. Dropping the fraction each time would
    // give 60 * 16 = 960, 30 * 33 = 990 and 144 * 6 = 864 instead of 1000.
    for (const int framesPerSecond : {60, 30, 144}) {
        SCOPED_TRACE(framesPerSecond);
        map.calls.clear();
        for (int i = 0; i < framesPerSecond; ++i) {
            layer->onIdle(1.0f / static_cast<float>(framesPerSecond));
        }
        int total = 0;
        for (const std::string& call : map.calls) {
            total += std::stoi(call.substr(std::string("tick ").size()));
        }
        EXPECT_EQ(total, 1000) << "one second of frames, one second of game time";
    }
}

TEST_F(GameLayerTest, TheLayerBuildsTheMapAtTheWindowSizeAndLetsItsWorldGo) {
    RecordingMap other;
    // Set before the layer is created, with fractions that tell cutting from rounding: 1280.9 must
    // become 1280, not 1281.
    director().setWindowSize(engine::Size(1280.9f, 720.5f));
    {
        // This layer never joins the stage, so the reference held here is what keeps it until the
        // block ends. The map is declared outside the block because the layer still calls it on
        // its way out.
        engine::RefPtr<GameLayer> kept(GameLayer::create(&other));
        ASSERT_TRUE(kept);
    }
    drain();
    EXPECT_EQ(other.calls, (std::vector<std::string>{"init 1280x720", "release world"}));
}

}  // namespace
