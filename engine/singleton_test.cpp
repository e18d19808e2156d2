#include "engine/singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct SingletonCounter {
  int value = 0;
};

struct WithOwnReset {
  std::string text = "first";
  int resets = 0;
  void Reset() {
    text = "first";
    ++resets;
  }
};

// Its Reset() is narrower than a fresh state; ResetSingleton() is the whole way back.
struct WithNarrowReset {
  int perLogin = 0;
  int lifetime = 0;
  void Reset() { perLogin = 0; }
  void ResetSingleton() { *this = WithNarrowReset(); }
};

struct PlatformFact {
  using KeptByResetAll = void;
  int value = 0;
};

TEST(SingletonTest, OneInstanceResetToItsFirstState) {
  SingletonCounter& counter = Singleton<SingletonCounter>::Instance();
  EXPECT_EQ(&counter, &Singleton<SingletonCounter>::Instance());
  counter.value = 5;
  Singleton<SingletonCounter>::Reset();
  EXPECT_EQ(counter.value, 0);  // the same object, back to a fresh one's state
  EXPECT_EQ(&counter, &Singleton<SingletonCounter>::Instance());
}

TEST(SingletonTest, ResetAllResetsEveryInstanceButThePlatformsFacts) {
  Singleton<SingletonCounter>::Instance().value = 3;
  WithOwnReset& own = Singleton<WithOwnReset>::Instance();
  own.text = "changed";
  const int resetsBefore = own.resets;
  Singleton<PlatformFact>::Instance().value = 9;
  Singleton<WithNarrowReset>::Instance() = {1, 2};

  ResetAllSingletons();

  EXPECT_EQ(Singleton<WithNarrowReset>::Instance().lifetime, 0);

  EXPECT_EQ(Singleton<SingletonCounter>::Instance().value, 0);
  EXPECT_EQ(own.text, "first");
  EXPECT_EQ(own.resets, resetsBefore + 1);  // its own reset, once
  EXPECT_EQ(Singleton<PlatformFact>::Instance().value, 9);
  Singleton<PlatformFact>::Reset();  // its own reset still works
  EXPECT_EQ(Singleton<PlatformFact>::Instance().value, 0);
}

}  // namespace
}  // namespace engine
