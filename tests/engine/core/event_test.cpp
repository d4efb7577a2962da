/*
 * Checks how Event and CallbackList deliver calls. The tests register member functions or lambdas,
 * raise or invoke, and compare the values the callbacks recorded, so both the set of callbacks run
 * and their order show in one vector. Additions and removals made during a raise are covered, as
 * is a subscriber whose scene object is destroyed. That last case needs the engine fixture,
 * because destruction completes only when a frame is stepped.
 */
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records what it receives. A test that subscribes OnValueAndLeave must set source first, since
// that method dereferences it to unsubscribe itself in the middle of a raise.
struct Listener {
    std::vector<int> got;
    Event<int>* source = nullptr;
    void OnValue(int v) { got.push_back(v); }
    void OnValueAndLeave(int v) {
        got.push_back(v);
        source->Unsubscribe(this, &Listener::OnValueAndLeave);
    }
    void Other(int v) { got.push_back(-v); }
};

TEST(EventTest, SubscribeAndUnsubscribeByIdentity) {
    Event<int> e;
    Listener a, b;
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::Other);
    e.Raise(1);
    // Removal matches object and method together: b keeps OnValue and a keeps Other, so the second
    // raise adds -2 to a and 2 to b.
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST(EventTest, RaiseUsesASnapshotAndEmptyEventsDoNothing) {
    Event<int> e;
    e.Raise(0);
    Listener a, late;
    a.source = &e;
    e.Subscribe(&a, &Listener::OnValueAndLeave);
    // The lambda has no object to be identified by, so the returned token is what removes it
    // later.
    std::uint64_t token =
        e.Connect([&](int v) { e.Subscribe(&late, &Listener::OnValue), (void)v; });
    e.Raise(5);
    EXPECT_EQ(a.got, (std::vector<int>{5}));
    EXPECT_TRUE(late.got.empty());  // subscribed during the raise
    e.Disconnect(token);
    e.Raise(6);
    EXPECT_EQ(a.got, (std::vector<int>{5}));
    EXPECT_EQ(late.got, (std::vector<int>{6}));
}

TEST(EventTest, SubscribingTwiceNeedsTwoUnsubscribes) {
    Event<> e;
    struct L {
        int n = 0;
        void F() { ++n; }
    } l;
    e.Subscribe(&l, &L::F);
    e.Subscribe(&l, &L::F);
    // Takes away one of the two identical entries, so the next raise adds exactly 1 to n; after
    // the second removal n stays at 1.
    e.Unsubscribe(&l, &L::F);
    e.Raise();
    e.Unsubscribe(&l, &L::F);
    e.Raise();
    EXPECT_EQ(l.n, 1);
}

class Counter : public Behaviour {
public:
    int n = 0;
    void Hit() { ++n; }
};

class EventEngineTest : public vantry::test::EngineTest {};

TEST_F(EventEngineTest, ADestroyedSubscriberIsSkipped) {
    Event<> e;
    auto& c = ActiveScene().CreateObject("c").AddComponent<Counter>();
    e.Subscribe(&c, &Counter::Hit);
    e.Raise();
    Destroy(c.GetSceneObject());
    // The object is freed at the end of this frame, so c dangles from here on and must not be
    // used.
    StepFrames(1);
    e.Raise();  // must not touch freed memory
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(CallbackListTest, SceneEntriesRunFirstAndOnlyCodeEntriesAreRemoved) {
    CallbackList list;
    std::vector<int> order;
    list.AddPersistent([&] { order.push_back(1); });
    list.AddListener([&] { order.push_back(2); });
    std::uint64_t t = list.AddListener([&] { order.push_back(3); });
    list.Invoke();
    // Drops only the callback that pushes 3. The three invokes therefore give 1 2 3, then 1 2,
    // then 1 once the remaining listener is cleared.
    list.RemoveListener(t);
    list.Invoke();
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 1}));
}

// The trigger's list is the same list with the pointer's data: the same order and removal rules,
// and callbacks that take no data still run.
TEST(CallbackListTest, ATriggerEventPassesThePointerDataInTheSameOrder) {
    TriggerEvent list;
    std::vector<int> order;
    list.AddPersistent([&](PointerEventData& d) { order.push_back(d.pointerId); });
    list.AddPersistent([&] { order.push_back(-1); });
    list.AddListener([&](PointerEventData& d) {
        order.push_back(10 * d.pointerId);
        d.dragging = true;
        // Added while the list runs: not part of this call.
        list.AddListener([&] { order.push_back(-2); });
    });
    PointerEventData data;
    data.pointerId = 3;
    list.Invoke(data);
    EXPECT_TRUE(data.dragging) << "callbacks get the caller's data, not a copy";
    EXPECT_EQ(order, (std::vector<int>{3, -1, 30}));
    // Clears the listener that pushed 30 and also the one it added during the first call, so
    // neither 30 nor -2 shows up below.
    list.RemoveAllListeners();
    order.clear();
    list.Invoke(data);
    EXPECT_EQ(order, (std::vector<int>{3, -1}));
}

}  // namespace
