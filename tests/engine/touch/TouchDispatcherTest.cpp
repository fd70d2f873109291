/*
 * Sends scripted fingers through the touch dispatcher and compares the calls its handlers log with
 * the expected order. One kind of recorder is offered touches singly and may claim them in
 * touchBegan; the other receives the unclaimed or shared ones as a group. The dispatcher is a
 * singleton, so the fixture resets it before and after a test to keep handlers from leaking into
 * the next. Registering does not keep a handler alive between touches, so the tests hold theirs in
 * a RefPtr.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "support/EngineTest.h"

namespace {

using engine::Ref;
using engine::RefPtr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::Vec2;
using Log = std::vector<std::string>;

class Recorder : public Ref, public engine::TargetedTouchHandler {
public:
    Recorder(std::string name, Log& log, bool claims) : m_name(std::move(name)), m_log(log), m_claims(claims) {}

    bool touchBegan(const Touch& touch) override {
        note("began", touch);
        return m_claims;
    }
    void touchMoved(const Touch& touch) override { note("moved", touch); }
    void touchEnded(const Touch& touch) override {
        note("ended", touch);
        // Runs after the note, so "ended" is in the log even when the hook unregisters this
        // handler and drops its last outside reference.
        if (onEnded) {
            onEnded();
        }
    }
    void touchCancelled(const Touch& touch) override { note("cancelled", touch); }

    std::function<void()> onEnded;

private:
    void note(const char* what, const Touch& touch) {
        // Finger 1 is logged without its id to keep single-finger expectations short: finger 1
        // gives "left:began", finger 2 gives "left:began#2".
        m_log.push_back(m_name + ":" + what + (touch.id() == 1 ? "" : "#" + std::to_string(touch.id())));
    }

    std::string m_name;
    Log& m_log;
    bool m_claims;
};

class StandardRecorder : public Ref, public engine::StandardTouchHandler {
public:
    explicit StandardRecorder(Log& log) : m_log(log) {}
    void touchesBegan(const Touches& touches) override { note("began", touches); }
    void touchesMoved(const Touches& touches) override { note("moved", touches); }
    void touchesEnded(const Touches& touches) override { note("ended", touches); }
    void touchesCancelled(const Touches& touches) override { note("cancelled", touches); }

private:
    void note(const char* what, const Touches& touches) {
        std::string ids;
        // The ids follow the order of the group, so one call with touches 2 and 3 logs
        // "all:began#2#3", while two separate calls would log two entries.
        for (const Touch* touch : touches) {
            ids += "#" + std::to_string(touch->id());
        }
        m_log.push_back(std::string("all:") + what + ids);
    }
    Log& m_log;
};

class TouchDispatch : public testing_support::EngineTest {
protected:
    TouchDispatch() { dispatcher().reset(); }
    ~TouchDispatch() override { dispatcher().reset(); }
    static TouchDispatcher& dispatcher() { return TouchDispatcher::instance(); }

    // The caller must keep the returned RefPtr. If it is dropped, the handler dies while
    // registered and the dispatcher skips it.
    RefPtr<Recorder> add(const std::string& name, int priority, bool claims, bool swallows) {
        RefPtr<Recorder> handler(new Recorder(name, log, claims));
        handler->release();  // the RefPtr holds the only reference
        dispatcher().addTargetedHandler(handler.get(), priority, swallows);
        return handler;
    }

    static void tap() {
        dispatcher().beginTouch(1, Vec2(10, 10));
        dispatcher().moveTouch(1, Vec2(12, 10));
        dispatcher().endTouch(1, Vec2(12, 10));
    }

    Log log;
};

TEST_F(TouchDispatch, OffersByPriorityThenLastRegisteredAndHonoursClaimsAndSwallowing) {
    struct Handler {
        std::string name;
        int priority;
        bool claims;
        bool swallows;
    };
    struct Case {
        std::string title;
        std::vector<Handler> handlers;  // in order of registration
        Log expected;
    };
    const std::vector<Case> cases = {
        {"nobody claims: last registered first, all touches to the standard handler",
         {{"a", 0, false, true}, {"b", 0, false, true}, {"c", 0, false, true}},
         {"c:began", "b:began", "a:began", "all:began#1", "all:moved#1", "all:ended#1"}},
        {"lower priority first",
         {{"a", -1, false, true}, {"b", 0, false, true}, {"c", -1, false, true}},
         {"c:began", "a:began", "b:began", "all:began#1", "all:moved#1", "all:ended#1"}},
        {"a swallowing claim keeps the touch from everyone after",
         {{"a", 0, true, true}, {"b", 0, true, true}, {"c", 0, false, true}},
         {"c:began", "b:began", "b:moved", "b:ended"}},
        {"claims without swallowing share the touch",
         {{"a", 0, true, false}, {"b", 0, true, false}},
         {"b:began", "a:began", "all:began#1", "b:moved", "a:moved", "all:moved#1", "b:ended", "a:ended",
          "all:ended#1"}},
    };
    for (const Case& c : cases) {
        dispatcher().reset();
        log.clear();
        // Holds the handlers until the tap is over; otherwise they would die at the end of the
        // registering statement and no targeted handler would be asked.
        std::vector<RefPtr<Recorder>> keep;
        for (const Handler& h : c.handlers) {
            keep.push_back(add(h.name, h.priority, h.claims, h.swallows));
        }
        // Registered after the targeted handlers and with priority 0, yet it hears a touch after
        // them, even after one with the same priority.
        RefPtr<StandardRecorder> all(new StandardRecorder(log));
        all->release();
        dispatcher().addStandardHandler(all.get(), 0);
        tap();
        EXPECT_EQ(log, c.expected) << c.title;
        // The lifted finger must be forgotten, also when nobody claimed it.
        EXPECT_EQ(dispatcher().activeTouchCount(), 0u) << c.title;
    }
}

TEST_F(TouchDispatch, AHandlerMayDropItselfInsideItsOwnCallAndLaterOnesJoinAtTheNextTouch) {
    RefPtr<Recorder> first = add("first", 0, true, false);
    // A plain pointer, so that first stays the one counted reference held by the test and
    // resetting it in the hook really drops the last.
    Recorder* const raw = first.get();
    RefPtr<Recorder> late;
    raw->onEnded = [&] {
        dispatcher().removeHandler(raw);
        first.reset();  // the last reference: the dispatcher keeps it alive until the call returns
        // Registered while the touch is still being delivered: it gets no part of this one, and
        // its first call is the began of the second tap.
        late = add("late", 0, true, false);
    };
    tap();
    EXPECT_EQ(log, (Log{"first:began", "first:moved", "first:ended"}));
    log.clear();
    tap();
    EXPECT_EQ(log, (Log{"late:began", "late:moved", "late:ended"}));
}

TEST_F(TouchDispatch, AHandlerThatDiedWithoutUnregisteringIsSkipped) {
    RefPtr<Recorder> gone = add("gone", 0, true, true);
    RefPtr<Recorder> kept = add("kept", 1, true, true);
    // Priority 0 would have put this handler before kept, and its swallowing claim would have
    // taken the touch. Once it is dead, the touch must reach kept as if it had not been
    // registered.
    gone.reset();
    tap();
    EXPECT_EQ(log, (Log{"kept:began", "kept:moved", "kept:ended"}));
}

TEST_F(TouchDispatch, ABeganForAFingerAlreadyDownCancelsItAndUnknownFingersAreIgnored) {
    RefPtr<Recorder> handler = add("h", 0, true, true);
    dispatcher().beginTouch(1, Vec2(1, 1));
    // The same finger goes down twice with no end between. The old touch is cancelled before the
    // new one begins, which gives the first three log entries; finger 7 adds none, and
    // cancelAllTouches() adds the fourth.
    dispatcher().beginTouch(1, Vec2(5, 5));
    dispatcher().moveTouch(7, Vec2(5, 5));
    dispatcher().endTouch(7, Vec2(5, 5));
    dispatcher().cancelAllTouches();
    EXPECT_EQ(log, (Log{"h:began", "h:cancelled", "h:began", "h:cancelled"}));
    EXPECT_FALSE(dispatcher().isTouchActive(1));
}

TEST_F(TouchDispatch, FingersOutsideAClaimingHandlerReachTheStandardHandlerWithTheirIds) {
    class Region : public Recorder {
    public:
        using Recorder::Recorder;
        // The base is called first so that refused touches are logged too. With x at 50 the touch
        // is claimed; at 500 and 600 it is refused and passes on to the standard handler.
        bool touchBegan(const Touch& touch) override { return Recorder::touchBegan(touch) && touch.location().x < 100; }
    };
    RefPtr<Region> left(new Region("left", log, true));
    left->release();
    dispatcher().addTargetedHandler(left.get(), 0, true);
    RefPtr<StandardRecorder> all(new StandardRecorder(log));
    all->release();
    dispatcher().addStandardHandler(all.get(), 0);

    dispatcher().beginTouches({{1, Vec2(50, 10)}, {2, Vec2(500, 10)}, {3, Vec2(600, 10)}});
    // Finger 3 does not move and finger 1 belongs to left, so the standard handler is told of
    // finger 2 alone.
    dispatcher().moveTouches({{1, Vec2(60, 10)}, {2, Vec2(510, 10)}});
    dispatcher().endTouches({{1, Vec2(60, 10)}, {2, Vec2(510, 10)}, {3, Vec2(600, 10)}});
    EXPECT_EQ(log, (Log{"left:began", "left:began#2", "left:began#3", "all:began#2#3", "left:moved", "all:moved#2",
                        "left:ended", "all:ended#2#3"}));
}

TEST_F(TouchDispatch, TouchesReportWindowPixelsAndDesignPoints) {
    // The window is exactly twice the design size in both directions, so ShowAll scales by 2 and
    // leaves no borders to allow for.
    director().setWindowSize(engine::Size(1920, 1280));
    director().setDesignResolution(engine::Size(960, 640), engine::ResolutionPolicy::ShowAll);
    struct Seen : Recorder {
        using Recorder::Recorder;
        bool touchBegan(const Touch& touch) override {
            begun = touch.location();
            return true;
        }
        void touchMoved(const Touch& touch) override {
            start = touch.startLocation();
            previous = touch.previousLocationInView();
            now = touch.location();
        }
        Vec2 begun, start, previous, now;
    };
    RefPtr<Seen> seen(new Seen("s", log, true));
    seen->release();
    dispatcher().addTargetedHandler(seen.get(), 0, true);
    dispatcher().beginTouch(1, Vec2(0, 1280));  // bottom left of the window
    dispatcher().moveTouch(1, Vec2(200, 1080));
    // Window y runs down and design y runs up: 400 / 2 = 200 across and (1280 - 880) / 2 = 200 up.
    // The previous position stays in window pixels, so it is the last move's (200, 1080).
    dispatcher().moveTouch(1, Vec2(400, 880));
    EXPECT_EQ(seen->begun, Vec2(0, 0));
    EXPECT_EQ(seen->start, Vec2(0, 0));
    EXPECT_EQ(seen->previous, Vec2(200, 1080));
    EXPECT_EQ(seen->now, Vec2(200, 200));
}

}  // namespace
