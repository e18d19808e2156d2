#include "engine/component_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Two types of one size, a size no other type in the tests has, so that no freed block of another test
// stands in for a new one.
struct Left : InComponentStorage {
  char bytes[1000];
};
struct Right : InComponentStorage {
  char bytes[1000];
};
struct Throwing : InComponentStorage {
  char bytes[1000];
  Throwing() {
    constructedAt = this;
    throw std::runtime_error("no");
  }
  static inline void* constructedAt = nullptr;
};

TEST(ComponentStorageTest, TypesOfOneSizeLieApartAndShareWhatIsFreed) {
  if (!ComponentStorage::kPooled) GTEST_SKIP() << "the sanitizer build takes every block from the heap";
  std::unique_ptr<Left> lefts[3];
  std::unique_ptr<Right> rights[3];
  for (int i = 0; i < 3; ++i) {
    lefts[i].reset(NewInStorage<Left>());
    rights[i].reset(NewInStorage<Right>());
  }
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(lefts[i].get(), lefts[i - 1].get() + 1);
    EXPECT_EQ(rights[i].get(), rights[i - 1].get() + 1);
  }
  // A freed block serves the next of its size, whatever its type.
  Left* freed = lefts[2].get();
  lefts[2].reset();
  std::unique_ptr<Right> reused(NewInStorage<Right>());
  EXPECT_EQ(static_cast<void*>(reused.get()), static_cast<void*>(freed));
}

TEST(ComponentStorageTest, AConstructorThatThrowsGivesItsBlockBack) {
  EXPECT_THROW(NewInStorage<Throwing>(), std::runtime_error);
  std::unique_ptr<Left> next(NewInStorage<Left>());
  if (ComponentStorage::kPooled) {
    EXPECT_EQ(static_cast<void*>(next.get()), Throwing::constructedAt);
  }
}

}  // namespace
}  // namespace engine
