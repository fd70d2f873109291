/*
 * Plays one table of small scripts against the server-message hub and the notification hub, and
 * compares the order of calls and the listeners left registered. ScriptedHub::run registers the
 * listeners a case names and starts a delivery; each listener's call comes back to called, which
 * writes its letter and plays its script through the virtual add, remove, destroy and deliver.
 * NetHub and NotifyHub turn these into calls on the real hubs. Those are singletons, so each
 * wrapper empties its hub when it is destroyed, before the next case registers anything.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"

namespace {

// What a listener does at its first call of a delivery.
struct Action {
    // Stop makes the listener answer false and Deliver starts a delivery inside the running one.
    // Neither needs a target, which then stays 0.
    enum Kind { Add, Remove, Destroy, Stop, Deliver } kind;
    char target = 0;
};

Action add(char target) { return {Action::Add, target}; }
Action remove(char target) { return {Action::Remove, target}; }
Action destroy(char target) { return {Action::Destroy, target}; }
const Action stop{Action::Stop};
const Action deliverAgain{Action::Deliver};

struct Case {
    const char* name;
    std::string registered;                      // before the delivery, in order
    // A listener without an entry does nothing and answers true.
    std::map<char, std::vector<Action>> script;  // per listener, run at its first call
    // Calls (upper case) and release calls (lower case; server-message hub
    // only) as they happened.
    std::string journal;
    std::string after;  // registered afterwards, in order
};

// What the notification hub, which has no release calls, must have done.
std::string withoutReleases(const std::string& journal) {
    // Keeps the upper-case letters in their order, so "ABbC" becomes "ABC" and "AABcB" becomes
    // "AABB".
    std::string calls;
    for (const char c : journal) {
        if (c >= 'A' && c <= 'Z') {
            calls += c;
        }
    }
    return calls;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it, it would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Drives one hub with listeners named by letters A to D.
class ScriptedHub {
public:
    virtual ~ScriptedHub() = default;

    // The call counts are not reset here, so a hub object serves one run. The case is kept by
    // pointer and must outlive the delivery.
    void run(const Case& c) {
        m_case = &c;
        for (const char name : c.registered) {
            add(name);
        }
        deliver();
    }

    std::string journal;

    virtual std::string registered() const = 0;
    virtual bool hasReleaseCalls() const = 0;

protected:
    virtual void add(char name) = 0;
    virtual void remove(char name) = 0;
    virtual void destroy(char name) = 0;
    virtual void deliver() = 0;

    // The body of every listener's call.
    bool called(char name) {
        // The letter is written before the script runs, so a release or a nested call that the
        // script causes comes after it in the journal.
        journal += name;
        // From its second call on a listener only records itself. Without this, a script with
        // Deliver would start deliveries without end.
        if (++m_callCounts[name] > 1) {
            return true;
        }
        const auto found = m_case->script.find(name);
        bool goOn = true;
        // The conditional yields a copy of the script that lives as long as the loop. The listener
        // may destroy itself in it, because nothing here reads the listener: the name came by
        // value and the counts belong to the hub object.
        for (const Action& action : found == m_case->script.end() ? std::vector<Action>() : found->second) {
            switch (action.kind) {
                case Action::Add: add(action.target); break;
                case Action::Remove: remove(action.target); break;
                case Action::Destroy: destroy(action.target); break;
                // Stop only sets the answer; the break leaves the switch, and actions listed after
                // it still run.
                case Action::Stop: goOn = false; break;
                case Action::Deliver: deliver(); break;
            }
        }
        return goOn;
    }

private:
    const Case* m_case = nullptr;
    std::map<char, int> m_callCounts;
};

// Records which listener's release call ran.
class ReleaseProbe : public engine::Ref {
public:
    ReleaseProbe(std::string& journal, char name) : m_journal(journal), m_name(name) {}
    // Writes the lower-case twin of the listener's letter, 'B' giving 'b', so calls and releases
    // share one journal and keep their order.
    void released() { m_journal += static_cast<char>(m_name - 'A' + 'a'); }

private:
    std::string& m_journal;
    char m_name;
};

class NetHub : public ScriptedHub {
public:
    // All four exist from the start, registered or not, so that a script can add D in the middle
    // of a delivery.
    NetHub() {
        for (const char name : std::string("ABCD")) {
            m_probes[name] = new ReleaseProbe(journal, name);
            m_listeners[name] = std::make_unique<Listener>(*this, name);
            m_listeners[name]->setFuncOnRelease(m_probes[name], &ReleaseProbe::released);
        }
    }
    ~NetHub() override {
        // The order matters: the singleton lets go of its pointers first, then the listeners go,
        // and last the probes that their release functions point at. Clearing makes no release
        // calls.
        hub().clear();
        m_listeners.clear();
        for (auto& entry : m_probes) {
            entry.second->release();
        }
    }

    std::string registered() const override {
        std::string names;
        for (const fort::NetListener* listener : hub().listeners()) {
            // The cast holds because nothing but this wrapper's own listeners is registered while
            // it lives.
            names += static_cast<const Listener*>(listener)->name;
        }
        return names;
    }
    bool hasReleaseCalls() const override { return true; }

protected:
    void add(char name) override { hub().addListener(m_listeners[name].get()); }
    void remove(char name) override { hub().removeListener(m_listeners[name].get()); }
    // Only the object is deleted; the hub is not told here, as leaving it is up to the listener's
    // destructor.
    void destroy(char name) override { m_listeners[name].reset(); }
    void deliver() override { hub().onProc(Json::Value("message")); }

private:
    struct Listener : fort::NetListener {
        Listener(NetHub& owner_, char name_) : owner(owner_), name(name_) {}
        bool onProc(const Json::Value&) override { return owner.called(name); }
        NetHub& owner;
        const char name;
    };

    static fort::NetListenerMgr& hub() { return fort::NetListenerMgr::getSingleton(); }

    std::map<char, std::unique_ptr<Listener>> m_listeners;
    std::map<char, ReleaseProbe*> m_probes;
};

class NotifyHub : public ScriptedHub {
public:
    NotifyHub() {
        for (const char name : std::string("ABCD")) {
            m_listeners[name] = std::make_unique<Listener>(*this, name);
        }
    }
    ~NotifyHub() override { hub().resetAll(); }

    std::string registered() const override {
        std::string names;
        for (const fort::NotifyListener* listener : hub().listeners()) {
            names += static_cast<const Listener*>(listener)->name;
        }
        return names;
    }
    bool hasReleaseCalls() const override { return false; }

protected:
    void add(char name) override { hub().addListener(m_listeners[name].get()); }
    void remove(char name) override { hub().removeListener(m_listeners[name].get()); }
    void destroy(char name) override { m_listeners[name].reset(); }
    // Id 1 is an ordinary notification. The network failure, 27, would ask for a message box as
    // well.
    void deliver() override { hub().onNotify(1); }

private:
    struct Listener : fort::NotifyListener {
        Listener(NotifyHub& owner_, char name_) : owner(owner_), name(name_) {}
        bool onNotify(int) override { return owner.called(name); }
        NotifyHub& owner;
        const char name;
    };

    static fort::NotifyListenerMgr& hub() { return fort::NotifyListenerMgr::getSingleton(); }

    std::map<char, std::unique_ptr<Listener>> m_listeners;
};

class DeliveryRules : public testing::TestWithParam<Case> {};

TEST_P(DeliveryRules, HoldForBothHubs) {
    const Case& c = GetParam();
    // Both wrappers are new for each case, which gives every script zeroed call counts and a full
    // set of listeners.
    std::unique_ptr<ScriptedHub> hubs[] = {std::make_unique<NetHub>(), std::make_unique<NotifyHub>()};
    for (auto& hub : hubs) {
        SCOPED_TRACE(hub->hasReleaseCalls() ? "server-message hub" : "notification hub");
        hub->run(c);
        EXPECT_EQ(hub->journal, hub->hasReleaseCalls() ? c.journal : withoutReleases(c.journal));
        EXPECT_EQ(hub->registered(), c.after);
    }
}

// In "ABCa" B removes A, whose turn is over, so its release waits until C has been called. In
// "AbC" the removed B gets its release and no call. A listener added during the walk is still
// reached, unless a stop comes first, and then it is only registered. In "AABCBC" A starts a
// second delivery, which calls A, B and C, and then the outer one goes on with B and C. In "AABcB"
// C, removed in the inner walk, is called by neither.
INSTANTIATE_TEST_SUITE_P(
    Hub, DeliveryRules,
    testing::Values(
        Case{"InRegistrationOrder", "CAB", {}, "CAB", "CAB"},
        Case{"FalseStopsTheCallsOnly", "ABC", {{'B', {stop}}}, "AB", "ABC"},
        Case{"RemovingALaterListener", "ABC", {{'A', {remove('B')}}}, "AbC", "AC"},
        Case{"RemovingItself", "ABC", {{'B', {remove('B')}}}, "ABbC", "AC"},
        Case{"RemovingAnEarlierListener", "ABC", {{'B', {remove('A')}}}, "ABCa", "BC"},
        Case{"RemovedBehindAStoppedWalk", "ABC", {{'A', {remove('C'), stop}}}, "Ac", "AB"},
        Case{"AddingDuringADelivery", "ABC", {{'A', {add('D')}}}, "ABCD", "ABCD"},
        Case{"AddingAfterAStop", "ABC", {{'A', {add('D')}}, {'B', {stop}}}, "AB", "ABCD"},
        Case{"RegisteringAgainMovesAfterTheDelivery", "ABC", {{'A', {add('A')}}}, "ABC", "BCA"},
        Case{"RemovingItselfAndAddingAnother", "ABC", {{'A', {remove('A'), add('D')}}}, "AaBCD", "BCD"},
        Case{"DestroyedListenerLeavesWithoutARelease", "ABC", {{'A', {destroy('B')}}}, "AC", "AC"},
        Case{"ListenerDestroyingItself", "ABC", {{'B', {destroy('B')}}}, "ABC", "AC"},
        Case{"NestedDeliveryReachesEveryone", "ABC", {{'A', {deliverAgain}}}, "AABCBC", "ABC"},
        Case{"RemovalInsideANestedDelivery", "ABC", {{'A', {deliverAgain}}, {'B', {remove('C')}}}, "AABcB", "AB"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
