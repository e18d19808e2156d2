#include "engine/singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct Counter {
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

struct PlatformFact {
  using KeptByResetAll = void;
  int value = 0;
};

TEST(SingletonTest, OneInstanceResetToItsFirstState) {
  Counter& counter = Singleton<Counter>::Instance();
  EXPECT_EQ(&counter, &Singleton<Counter>::Instance());
  counter.value = 5;
  Singleton<Counter>::Reset();
  EXPECT_EQ(counter.value, 0);  // the same object, back to a fresh one's state
  EXPECT_EQ(&counter, &Singleton<Counter>::Instance());
}

TEST(SingletonTest, ResetAllResetsEveryInstanceButThePlatformsFacts) {
  Singleton<Counter>::Instance().value = 3;
  WithOwnReset& own = Singleton<WithOwnReset>::Instance();
  own.text = "changed";
  const int resetsBefore = own.resets;
  Singleton<PlatformFact>::Instance().value = 9;

  ResetAllSingletons();

  EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
  EXPECT_EQ(own.text, "first");
  EXPECT_EQ(own.resets, resetsBefore + 1);  // its own reset, once
  EXPECT_EQ(Singleton<PlatformFact>::Instance().value, 9);
  Singleton<PlatformFact>::Reset();  // its own reset still works
  EXPECT_EQ(Singleton<PlatformFact>::Instance().value, 0);
}

}  // namespace
}  // namespace engine
