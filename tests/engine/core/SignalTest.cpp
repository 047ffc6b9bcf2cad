/*
 * Checks the order in which a Signal calls its listeners, the ways to remove them, and what
 * happens when they change or die during its life. Listeners run in the order they were added, and
 * a removal counts at once even in the middle of an Invoke, while an addition waits for the next
 * one.
 */
#include "engine/core/Signal.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Counter {
    int hits = 0;
    void Hit(int v) { hits += v; }
    void Other(int v) { hits -= v; }
};
struct CountingComponent : Component {
    int hits = 0;
    void Hit(int v) { hits += v; }
};
} // namespace

TEST(Signal, CallsInOrderWithArguments) {
    Signal<int, std::string> s;
    std::vector<std::string> seen;
    s.AddListener([&](int a, std::string b) { seen.push_back("a" + std::to_string(a) + b); });
    s.AddListener([&](int a, std::string b) { seen.push_back("b" + std::to_string(a) + b); });
    s.Invoke(1, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Signal, RemoveByIdByIdentityAndRemoveAllKeepsPersistent) {
    Signal<int> s;
    Counter c;
    int persistent = 0, lambda = 0;
    s.AddPersistentListener([&](int v) { persistent += v; });
    ListenerId id = s.AddListener([&](int v) { lambda += v; });
    s.AddListener(&c, &Counter::Hit);
    // The same object with another method is a separate listener. Both run on Invoke(2), giving 2
    // - 2 = 0, and removing Other leaves Hit in place.
    s.AddListener(&c, &Counter::Other);
    s.Invoke(2);
    EXPECT_EQ(c.hits, 0);
    s.RemoveListener(&c, &Counter::Other);
    s.Invoke(1);
    EXPECT_EQ(c.hits, 1);
    s.RemoveListener(id);
    s.Invoke(1);
    EXPECT_EQ(lambda, 3);
    // The persistent listener stays and has summed 2 + 1 + 1 + 1 = 5; Hit stops at 2.
    s.RemoveAllListeners();
    s.Invoke(1);
    EXPECT_EQ(c.hits, 2);
    EXPECT_EQ(persistent, 5);
    EXPECT_EQ(s.ListenerCount(), 1u);
}

TEST(Signal, ListenersChangingDuringInvokeAreSafe) {
    Signal<> s;
    std::vector<std::string> seen;
    ListenerId second = 0;
    s.AddListener([&] {
        seen.push_back("first");
        s.RemoveListener(second);                        // skipped at once
        s.AddListener([&] { seen.push_back("added"); }); // waits for the next invoke
    });
    // The first listener captured second by reference, so it sees the id assigned here by the time
    // Invoke runs.
    second = s.AddListener([&] { seen.push_back("second"); });
    ListenerId self = 0;
    self = s.AddListener([&] {
        seen.push_back("self");
        s.RemoveListener(self); // removing itself while running
    });
    s.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"}));
    seen.clear();
    // first adds one more listener in this call as well, but that one waits its turn, so "added"
    // appears once.
    s.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, DestroyedComponentListenerIsSkipped) {
    Runtime rt;
    auto* obj = rt.CreateObject("listener");
    auto* c = obj->AddComponent<CountingComponent>();
    Signal<int> s;
    s.AddListener(c, &CountingComponent::Hit);
    s.Invoke(1);
    EXPECT_EQ(c->hits, 1);
    rt.Destroy(obj);
    s.Invoke(1); // must not touch the destroyed component
    // Reading c is still possible because no Step has reclaimed it yet; after the Step below only
    // the signal is used.
    EXPECT_EQ(c->hits, 1);
    rt.Step(0.02f);
    s.Invoke(1); // nor after its memory is gone
}
