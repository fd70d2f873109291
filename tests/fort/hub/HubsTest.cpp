/*
 * Checks what the shared delivery table leaves out: registration and release outside a delivery,
 * release calls whose object is gone or which free the listener, the message box on a network
 * failure, and the answers of the generic listener. The fixture swaps in a message box handler
 * that fills boxes, and the listeners write to a journal, so a test can compare what happened and
 * in which order. The hubs are singletons shared by all tests; TearDown empties them and puts the
 * earlier handler back.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "fort/hub/BaseNetListener.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"

namespace {

struct ShownBox {
    int type;
    std::string text;
    int extra;
    // Lets EXPECT_EQ compare whole vectors of boxes.
    bool operator==(const ShownBox& o) const { return type == o.type && text == o.text && extra == o.extra; }
};

// Empties both hubs around each test and records the message boxes asked for.
class Hubs : public testing::Test {
protected:
    void SetUp() override {
        // Setting a handler returns the one before it, which is kept for TearDown. The lambda
        // holds this fixture's address, so it must not stay installed after the test.
        m_previous = fort::setMessageBoxHandler(
            [this](int type, const std::string& text, int extra) { boxes.push_back({type, text, extra}); });
    }
    void TearDown() override {
        fort::NetListenerMgr::getSingleton().clear();
        fort::NotifyListenerMgr::getSingleton().resetAll();
        fort::setMessageBoxHandler(m_previous);
    }

    std::vector<ShownBox> boxes;
    std::string journal;

private:
    fort::MessageBoxHandler m_previous;
};

// Derives from Ref because it is the target of release functions; the counter is shared by several
// listeners, so calls is their sum.
class Counter : public engine::Ref {
public:
    void count() { ++calls; }
    int calls = 0;
};

// With a null journal it records nothing. The result is what it answers to the hub, where false
// ends the delivery.
struct Net : fort::NetListener {
    explicit Net(std::string* journal_ = nullptr, bool result_ = true) : journal(journal_), result(result_) {}
    bool onProc(const Json::Value&) override {
        if (journal) {
            *journal += "net ";
        }
        return result;
    }
    std::string* journal;
    bool result;
};

struct Note : fort::NotifyListener {
    Note(std::string& journal_, const char* name_, bool result_ = true)
        : journal(journal_), name(name_), result(result_) {}
    bool onNotify(int id) override {
        // Each call adds the name, the id and a space, so a listener "a" told of id 1 writes "a1
        // ".
        journal += name + std::to_string(id) + " ";
        return result;
    }
    std::string& journal;
    std::string name;
    bool result;
};

// Adding a, b and a again gives b, a: the old entry goes and the listener joins the end, as a new
// one would.
TEST_F(Hubs, RegisteringAgainLeavesOneEntryAtTheEnd) {
    Net a, b;
    auto& hub = fort::NetListenerMgr::getSingleton();
    hub.addListener(&a);
    hub.addListener(&b);
    hub.addListener(&a);
    EXPECT_EQ(hub.listeners(), (std::vector<fort::NetListener*>{&b, &a}));

    Note x(journal, "x"), y(journal, "y");
    auto& notes = fort::NotifyListenerMgr::getSingleton();
    notes.addListener(&x);
    notes.addListener(&y);
    notes.addListener(&x);
    EXPECT_EQ(notes.listeners(), (std::vector<fort::NotifyListener*>{&y, &x}));
}

TEST_F(Hubs, ReleaseCallsOutsideADelivery) {
    Counter* counter = new Counter;
    Net a, b;
    a.setFuncOnRelease(counter, &Counter::count);
    b.setFuncOnRelease(counter, &Counter::count);
    auto& hub = fort::NetListenerMgr::getSingleton();

    hub.removeListener(&a);  // not registered: nothing happens
    EXPECT_EQ(counter->calls, 0);

    hub.addListener(&a);
    hub.removeListener(&a);
    // The second removal finds nothing registered, so the count stays at 1.
    hub.removeListener(&a);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_TRUE(hub.listeners().empty());

    hub.addListener(&a);
    hub.addListener(&b);
    // Both listeners are registered with a release function here, so a count still at 1 shows that
    // clearing called neither.
    hub.clear();  // no release calls
    EXPECT_EQ(counter->calls, 1);
    EXPECT_TRUE(hub.listeners().empty());
    counter->release();
}

TEST_F(Hubs, ReleaseIsSkippedOnceItsObjectIsGone) {
    Counter* counter = new Counter;
    Net a;
    a.setFuncOnRelease(counter, &Counter::count);
    // Drops the only reference, which deletes the counter while the listener still has it as its
    // target.
    counter->release();
    fort::NetListenerMgr::getSingleton().addListener(&a);
    fort::NetListenerMgr::getSingleton().removeListener(&a);  // must not call into the dead object
    EXPECT_TRUE(fort::NetListenerMgr::getSingleton().listeners().empty());
}

// The boot scene's pattern: an owner keeps the listener alive while it
// listens, and the release call is what frees it.
TEST_F(Hubs, ReleaseCallMayDestroyTheListener) {
    struct Owner : engine::Ref {
        struct Held : fort::NetListener {
            bool onProc(const Json::Value&) override {
                // This removal leads to letGo, which deletes the listener. Nothing of its own is
                // read after this line.
                fort::NetListenerMgr::getSingleton().removeListener(this);
                return true;
            }
        };
        void letGo() { held.reset(); }
        std::unique_ptr<Held> held = std::make_unique<Held>();
    };
    Owner* owner = new Owner;
    owner->held->setFuncOnRelease(owner, &Owner::letGo);
    Net after(&journal);
    auto& hub = fort::NetListenerMgr::getSingleton();
    hub.addListener(owner->held.get());
    hub.addListener(&after);
    // The first listener is freed while this delivery is under way, and the walk must still reach
    // the one behind it; "net " in the journal proves that it did.
    hub.onProc(Json::Value("initok"));
    EXPECT_EQ(owner->held, nullptr);
    EXPECT_EQ(journal, "net ");
    EXPECT_EQ(hub.listeners(), (std::vector<fort::NetListener*>{&after}));
    owner->release();
}

TEST_F(Hubs, RemovalDuringADeliverySetsTheReleaseMark) {
    struct Remover : fort::NetListener {
        bool onProc(const Json::Value&) override {
            fort::NetListenerMgr::getSingleton().removeListener(other);
            // The mark is read inside the call, while the delivery that the removal interrupted is
            // still running.
            markSeen = other->isRelease();
            return true;
        }
        fort::NetListener* other = nullptr;
        bool markSeen = false;
    } remover;
    Net removed;
    remover.other = &removed;
    auto& hub = fort::NetListenerMgr::getSingleton();
    hub.addListener(&remover);
    hub.addListener(&removed);
    hub.onProc(Json::Value());
    EXPECT_TRUE(remover.markSeen);
    hub.addListener(&removed);  // registering again clears it
    EXPECT_FALSE(removed.isRelease());
    EXPECT_EQ(hub.listeners().size(), 2u);
}

TEST_F(Hubs, DestroyedListenersLeaveTheirHubs) {
    auto& hub = fort::NetListenerMgr::getSingleton();
    auto& notes = fort::NotifyListenerMgr::getSingleton();
    {
        // Neither listener is removed by hand. Their destructors at the end of the block must take
        // them out, or the deliveries below would call dead objects.
        Net net(&journal);
        Note note(journal, "n");
        hub.addListener(&net);
        notes.addListener(&note);
    }
    EXPECT_TRUE(hub.listeners().empty());
    EXPECT_TRUE(notes.listeners().empty());
    hub.onProc(Json::Value());
    notes.onNotify(fort::NotifyId::MoneyChanged);
    EXPECT_EQ(journal, "");
}

TEST_F(Hubs, NetworkFailureShowsTheBoxAfterEveryListener) {
    // The first listener answers false, so the second is never called and no "b" shows up in the
    // journal.
    Note first(journal, "a", false), second(journal, "b");
    auto& notes = fort::NotifyListenerMgr::getSingleton();
    notes.addListener(&first);
    notes.addListener(&second);
    notes.onNotify(fort::NotifyId::MoneyChanged);
    EXPECT_TRUE(boxes.empty());
    // Replaces the fixture's handler with one that also writes to the journal, which puts the box
    // in order with the calls. TearDown still restores the handler from before the test.
    fort::setMessageBoxHandler([this](int type, const std::string& text, int extra) {
        journal += "box";
        boxes.push_back({type, text, extra});
    });
    notes.onNotify(fort::NotifyId::NetworkFailed);
    EXPECT_EQ(journal, "a1 a27 box");  // the stop does not skip the box
    EXPECT_EQ(boxes, (std::vector<ShownBox>{{116, "无法连接到网络，请检查网络后再进行游戏。", -1}}));
}

TEST_F(Hubs, ResetAllEmptiesTheNotificationHub) {
    Note a(journal, "a");
    auto& notes = fort::NotifyListenerMgr::getSingleton();
    notes.addListener(&a);
    // The listener is still alive at this point, so an empty journal can only come from the hub
    // having dropped it.
    notes.resetAll();
    notes.onNotify(fort::NotifyId::LevelUp);
    EXPECT_EQ(journal, "");
}

TEST_F(Hubs, GenericListenerAnswers) {
    struct Row {
        const char* cid;
        bool goesOn;
        bool showsBox;
    };
    // Known notices let the delivery go on, and "exit" shows a box as well. "initok" and a message
    // without a cid are answered with false.
    const Row rows[] = {
        {"info", true, false}, {"err", true, false}, {"exit", true, true}, {"initok", false, false}, {nullptr, false, false},
    };
    fort::BaseNetListener listener;
    for (const Row& row : rows) {
        // Each row counts its own boxes only.
        boxes.clear();
        Json::Value message(Json::objectValue);
        if (row.cid) {
            message["cid"] = row.cid;
        }
        EXPECT_EQ(listener.onProc(message), row.goesOn) << (row.cid ? row.cid : "no cid");
        EXPECT_EQ(boxes.size(), row.showsBox ? 1u : 0u) << (row.cid ? row.cid : "no cid");
    }
    boxes.clear();
    // JsonCpp does not allow a key lookup in a string value, so the listener has to check the type
    // first. It must show no box either, since the list compared below holds just the one for
    // "exit".
    listener.onProc(Json::Value("not an object"));
    Json::Value exitMessage(Json::objectValue);
    exitMessage["cid"] = "exit";
    listener.onProc(exitMessage);
    EXPECT_EQ(boxes, (std::vector<ShownBox>{{131, "您的账号或者网络出现故障，请确认后再进入游戏。", -1}}));
}

}  // namespace
