#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/notify/NotificationCenter.h"
#include "support/LogCapture.h"

namespace {

using engine::NotificationCenter;

class NotificationCenterTest : public ::testing::Test {
protected:
    ~NotificationCenterTest() override { center.clear(); }

    // An observer that writes its label into the calls when called.
    void observe(const void* owner, const std::string& name, const std::string& label) {
        center.addObserver(owner, name, [this, label] { calls.push_back(label); });
    }

    NotificationCenter& center = NotificationCenter::instance();
    std::vector<std::string> calls;
    const int a = 0, b = 0, c = 0;
};

TEST_F(NotificationCenterTest, APostCallsTheObserversOfItsNameInTheOrderTheyCame) {
    observe(&b, "shown", "b");
    observe(&a, "shown", "a");
    observe(&a, "hidden", "a hidden");
    center.post("shown");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    calls.clear();
    observe(&b, "shown", "b again");  // replaces b's callback in its place
    center.removeObserver(&a, "shown");
    center.post("shown");
    center.post("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"b again"}));
    EXPECT_EQ(center.observerCount("shown"), 1u);

    center.removeAllObservers(&a);
    EXPECT_EQ(center.observerCount("hidden"), 0u);
    EXPECT_EQ(center.observerCount("shown"), 1u) << "only that owner's";
}

TEST_F(NotificationCenterTest, APostCallsTheObserversAsTheyStoodWhenItBegan) {
    // a removes b and adds c: b is not called, c waits for the next post.
    center.addObserver(&a, "tick", [this] {
        calls.push_back("a");
        center.removeObserver(&b, "tick");
        observe(&c, "tick", "c");
    });
    observe(&b, "tick", "b");
    center.post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    calls.clear();
    center.removeObserver(&a, "tick");
    // An observer that removes itself runs to its end, and is gone after.
    center.addObserver(&b, "tick", [this] {
        center.removeAllObservers(&b);
        calls.push_back("b removed itself");
    });
    center.post("tick");
    center.post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b removed itself", "c"}));
}

TEST_F(NotificationCenterTest, APostFromAnotherThreadIsRefused) {
    observe(&a, "shown", "a");
    testing_support::LogCapture log;
    std::thread([this] { center.post("shown"); }).join();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("off the main thread")) << log.text();
}

}  // namespace
