/*
 * Checks when callbacks compare equal, how they report a target that has gone, and what events and
 * listener lists do when entries come and go, even during a firing. The callback tests walk tables
 * of named cases, and SCOPED_TRACE puts the case's name into a failure. The event tests let
 * listeners append to a local vector and compare its whole content, so a wrong order fails as
 * surely as a missing or extra call. A free function has no target to record through, so it counts
 * in a global.
 */
#include "engine/callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Writes its calls through the pointer, so name a and value 7 append "a:7". The vector has to
// outlive every call, and two listeners sharing one vector show their relative order.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnEvent(int value) { calls->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int) { calls->push_back(name + ":other"); }
  void Peek(int) const {}
};

struct DerivedListener : Listener {};

// Never reset, so the exact count expected in RemovedByAnEqualCallback holds only while nothing
// else has invoked FreeListener before it.
int g_freeCalls = 0;
void FreeListener(int) { ++g_freeCalls; }
void OtherFreeListener(int) {}

TEST(CallbackTest, IdentityIsTargetAndFunction) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  DerivedListener d{{&calls, "d"}};
  using C = Callback<void(int)>;
  // Both uses go through one lambda expression and so share one closure type, which leaves the
  // target as the only difference. The two lambdas in the "different lambda expressions" case read
  // alike but have distinct types.
  auto lambdaFor = [](const void* target) { return C::Bind(target, [](int) {}); };
  struct Case {
    const char* name;
    C first, second;
    bool equal;
  } cases[] = {
      {"same method, same target", C(&a, &Listener::OnEvent), C(&a, &Listener::OnEvent), true},
      {"same method, other target", C(&a, &Listener::OnEvent), C(&b, &Listener::OnEvent), false},
      {"other method, same target", C(&a, &Listener::OnEvent), C(&a, &Listener::OnOther), false},
      {"derived target, base method", C(&d, &Listener::OnEvent),
       C(static_cast<Listener*>(&d), &Listener::OnEvent), true},
      {"const method", C(&a, &Listener::Peek), C(&a, &Listener::Peek), true},
      {"same free function", C(&FreeListener), C(&FreeListener), true},
      {"other free function", C(&FreeListener), C(&OtherFreeListener), false},
      {"same lambda expression, same target", lambdaFor(&a), lambdaFor(&a), true},
      {"same lambda expression, other target", lambdaFor(&a), lambdaFor(&b), false},
      {"different lambda expressions", C::Bind(&a, [](int) {}), C::Bind(&a, [](int) {}), false},
      {"empty callbacks", C(), C(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.first == c.second, c.equal);
    // Equal callbacks must hash alike; unequal ones may collide, so their hashes are not compared.
    if (c.equal) {
      EXPECT_EQ(c.first.Hash(), c.second.Hash());
    }
  }
  // Building, comparing and hashing the cases must call nothing, so this call leaves the only
  // entry.
  C(&a, &Listener::OnEvent)(7);
  EXPECT_THAT(calls, ElementsAre("a:7"));
}

// An engine object that a callback may target.
struct Widget : Object {
  void OnEvent(int) {}
};

TEST(CallbackTest, TargetsThatAreGoneAndNames) {
  using C = Callback<void(int)>;
  std::vector<std::string> calls;
  // Not an engine object, so its callbacks are expected to count as gone only when the pointer is
  // null.
  Listener plain{&calls, "plain"};
  auto widget = std::make_unique<Widget>();
  auto destroyed = std::make_unique<Widget>();
  const C ofDestroyed(destroyed.get(), &Widget::OnEvent);
  const C boundToDestroyed = C::Bind(destroyed.get(), [](int) {});
  // The two callbacks above have to be made first: after the reset, get() returns null and the
  // cases would test a null target instead of a destroyed one.
  destroyed.reset();
  struct Case {
    const char* name;
    C callback;
    bool method;
    bool gone;
  } cases[] = {
      {"free function", C(&FreeListener), false, false},
      {"callable without a target", C::Bind(nullptr, [](int) {}), false, false},
      {"method of a plain target", C(&plain, &Listener::OnEvent), true, false},
      {"method of a null target", C(static_cast<Listener*>(nullptr), &Listener::OnEvent), true, true},
      {"method of a live object", C(widget.get(), &Widget::OnEvent), true, false},
      {"method of a destroyed object", ofDestroyed, true, true},
      {"callable bound to a live object", C::Bind(widget.get(), [](int) {}), false, false},
      {"callable bound to a destroyed object", boundToDestroyed, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.callback.isMethod(), c.method);
    EXPECT_EQ(c.callback.targetGone(), c.gone);
  }
  // Having no target at all differs from having lost one.
  EXPECT_FALSE(C().targetGone());

  // Without a name, the method's type names it; a given name wins. Names take no part in identity.
  EXPECT_EQ(C(&plain, &Listener::OnEvent).name(), "void (engine::(anonymous namespace)::Listener::*)(int)");
  const C named(&plain, &Listener::OnEvent, "Listener.OnEvent");
  EXPECT_EQ(named.name(), "Listener.OnEvent");
  const auto lambda = [](int) {};
  EXPECT_EQ(C::Bind(&plain, lambda, "Listener.Lambda").name(), "Listener.Lambda");
  EXPECT_TRUE(named == C(&plain, &Listener::OnEvent));
  EXPECT_EQ(C().name(), "");
}

TEST(EventTest, RemovedByAnEqualCallback) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  Event<int> event;
  event.Add({&a, &Listener::OnEvent});
  event.Add({&b, &Listener::OnEvent});
  event.Add({&a, &Listener::OnEvent});  // twice: called twice
  event.Add(&FreeListener);
  event.Invoke(1);
  EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "a:1"));
  EXPECT_EQ(g_freeCalls, 1);

  calls.clear();
  EXPECT_TRUE(event.Remove({&a, &Listener::OnEvent}));  // the later of the two
  EXPECT_TRUE(event.Remove(&FreeListener));
  // The target matches but the method was never added, so nothing is removed and the result is
  // false.
  EXPECT_FALSE(event.Remove({&a, &Listener::OnOther}));
  event.Invoke(2);
  // The order shows which duplicate went: a, b, a without its last entry gives a, b, while losing
  // the first would give b, a.
  EXPECT_THAT(calls, ElementsAre("a:2", "b:2"));
  EXPECT_EQ(event.count(), 2u);
  event.Clear();
  EXPECT_TRUE(event.empty());
}

TEST(EventTest, ListenersChangingTheListWhileItFires) {
  Event<> event;
  std::vector<std::string> calls;
  Callback<void()> second;
  // The lambda captures by reference because self is still being initialized and second is still
  // empty here; both are read only when the event fires. The bound addresses serve just as
  // distinct identities.
  Callback<void()> self = Callback<void()>::Bind(&calls, [&] {
    calls.push_back("self");
    event.Remove(self);    // removes itself
    event.Remove(second);  // and a listener not yet called: it is still called this time
    event.Add(Callback<void()>::Bind(&second, [&] { calls.push_back("added"); }));
  });
  second = Callback<void()>::Bind(&event, [&] { calls.push_back("second"); });
  event.Add(self);
  event.Add(second);

  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("self", "second"));
  calls.clear();
  // The first firing removed self and second and added one listener, so that one alone is called
  // now.
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("added"));
}

TEST(ListenerListTest, ConnectionsRemoveTheirOwnEntry) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Event<int> event;
  Connection first = event.Add({&a, &Listener::OnEvent});
  Connection second = event.Add({&a, &Listener::OnEvent});
  {
    // Holds the third entry, so the firing inside the block records a:1 twice and then a:other.
    ScopedConnection scoped = event.Add({&a, &Listener::OnOther});
    EXPECT_TRUE(scoped.connected());
    event.Invoke(1);
  }                    // the scoped one goes with its holder
  first.Disconnect();  // the earlier of two equal entries, not the latest
  EXPECT_FALSE(first.connected());
  EXPECT_TRUE(second.connected());
  event.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("a:1", "a:1", "a:other", "a:2"));

  // Built from a copy of the connection, so second and the holder refer to the same entry.
  ScopedConnection moved = second;
  ScopedConnection target;
  target = std::move(moved);
  EXPECT_FALSE(moved.connected());
  EXPECT_TRUE(target.connected());
  Connection kept = target.Release();  // forgotten, not removed
  EXPECT_TRUE(kept.connected());
  // Had Release or the moved-from holder removed the entry, the count would be 0.
  EXPECT_EQ(event.count(), 1u);
}

TEST(ListenerListTest, AConnectionOutlivesItsList) {
  Connection connection;
  // Declared outside the block so that its destructor, too, runs after the list is gone.
  ScopedConnection scoped;
  {
    ListenerList<int> list;
    connection = list.Add(7);
    scoped = list.Add(8);
    EXPECT_TRUE(connection.connected());
  }
  EXPECT_FALSE(connection.connected());
  connection.Disconnect();  // nothing to do, and no harm
}

TEST(ListenerListTest, UniqueEntriesAndPassesOverTheListAsItBegan) {
  ListenerList<int> list;
  EXPECT_TRUE(list.AddUnique(1));
  EXPECT_FALSE(list.AddUnique(1));
  list.Add(1);  // a plain add allows the second
  list.Add(2);
  std::vector<int> seen;
  // Starts with 1, 1, 2. The first 1 removes the 2 and adds a 3; the second finds no 2 to remove
  // and adds another 3. The pass still reaches the 2, which returns early and adds nothing,
  // leaving 1, 1, 3, 3.
  list.ForEach([&](int value) {
    seen.push_back(value);
    if (value == 2) return;
    list.Remove(2);  // still seen in this pass
    list.Add(3);     // first seen by the next pass
  });
  EXPECT_THAT(seen, ElementsAre(1, 1, 2));
  EXPECT_THAT(list.Listeners(), ElementsAre(1, 1, 3, 3));
}

}  // namespace
}  // namespace engine
