#include "engine/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

using ::testing::IsEmpty;
using testing::LoopFixture;
using testing::PeakAllocation;

// Writes its number into the pass it is called in; an action may be attached to either pass, once.
class Numbered : public Cloneable<Numbered> {
 public:
  Numbered(int number, std::vector<int>& updates, std::vector<int>& lateUpdates)
      : m_number(number), m_updates(&updates), m_lateUpdates(&lateUpdates) {}

  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  int started = 0;

 protected:
  void Start() override { ++started; }
  void Update() override {
    m_updates->push_back(m_number);
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    m_lateUpdates->push_back(m_number);
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }

 private:
  int m_number;
  std::vector<int>* m_updates;
  std::vector<int>* m_lateUpdates;
};

// The first place where two passes differ, or nothing (a 10,000-number list is no message to read).
std::string FirstDifference(const std::vector<int>& seen, const std::vector<int>& expected) {
  for (std::size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
    const std::string saw = i < seen.size() ? std::to_string(seen[i]) : "the end";
    const std::string wanted = i < expected.size() ? std::to_string(expected[i]) : "the end";
    if (saw != wanted) return "at " + std::to_string(i) + ": " + saw + " where " + wanted + " was due";
  }
  return "";
}

class LargeWorldTest : public ::testing::Test, public LoopFixture {
 protected:
  static constexpr int kObjects = 10000;

  LargeWorldTest() {
    for (int i = 0; i < kObjects; ++i) {
      GameObject* object = GameObject::Create("Object " + std::to_string(i));
      components.push_back(object->AddComponent<Numbered>(i, updates, lateUpdates));
    }
  }

  void Frame() {
    updates.clear();
    lateUpdates.clear();
    Frames(1);
  }

  // Every number from 0 up, without the skipped ones.
  static std::vector<int> AllBut(const std::vector<int>& skipped) {
    std::vector<int> numbers;
    for (int i = 0; i < kObjects; ++i) {
      if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) numbers.push_back(i);
    }
    return numbers;
  }

  std::vector<int> updates;
  std::vector<int> lateUpdates;
  std::vector<Numbered*> components;
};

TEST_F(LargeWorldTest, ChangesDuringAFrameFollowTheRulesOfSmallWorlds) {
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({})), "");
  components[7000]->setEnabled(false);
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({7000})), "");

  // One Update early in the pass changes components before and after it.
  Numbered* added = nullptr;
  components[100]->onUpdate = [&] {
    components[50]->setEnabled(false);    // already updated: no LateUpdate
    components[5000]->setEnabled(false);  // not yet: nothing more this frame
    components[7000]->setEnabled(true);   // started before, so it is updated in this same pass
    Object::Destroy(components[8000]);    // its hooks stop at once
    Object::DestroyImmediate(components[9000]->gameObject());
    GameObject* late = components[200]->gameObject();
    added = late->AddComponent<Numbered>(kObjects, updates, lateUpdates);  // starts next frame
  };
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({5000, 8000, 9000})), "");
  EXPECT_EQ(FirstDifference(lateUpdates, AllBut({50, 5000, 8000, 9000})), "");
  EXPECT_EQ(added->started, 0);

  // The next frame: the added component runs last, in the order of attachment.
  Frame();
  EXPECT_EQ(added->started, 1);
  std::vector<int> expected = AllBut({50, 5000, 8000, 9000});
  expected.push_back(kObjects);
  EXPECT_EQ(FirstDifference(updates, expected), "");
  EXPECT_EQ(FirstDifference(lateUpdates, expected), "");
  EXPECT_EQ(loop.world().objectCount(), static_cast<std::size_t>(kObjects - 1));

  // A change in LateUpdate takes effect in the rest of that pass as well.
  components[20]->onLateUpdate = [&] {
    components[10]->gameObject()->SetActive(false);  // done already this frame
    components[40]->gameObject()->SetActive(false);  // not yet
  };
  Frame();
  EXPECT_EQ(FirstDifference(updates, expected), "");
  std::erase(expected, 40);
  EXPECT_EQ(FirstDifference(lateUpdates, expected), "");
  Frame();
  std::erase(expected, 10);
  EXPECT_EQ(FirstDifference(updates, expected), "");
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(LargeWorldTest, ChangesAheadOfThePassAreReadWhenThePassReachesThem) {
  Frame();
  components[100]->onUpdate = [&] {
    components[6000]->setEnabled(false);
    components[3000]->setEnabled(false);
  };
  components[200]->onUpdate = [&] {
    components[300]->setEnabled(false);  // nearer than the changes waiting
    components[6000]->setEnabled(true);  // back before the pass reaches it
  };
  components[301]->onUpdate = [&] { components[302]->setEnabled(false); };  // the very next one
  components[2999]->onUpdate = [&] { Object::DestroyImmediate(components[3000]->gameObject()); };
  Frame();
  const std::vector<int> expected = AllBut({300, 302, 3000});
  EXPECT_EQ(FirstDifference(updates, expected), "");
  EXPECT_EQ(FirstDifference(lateUpdates, expected), "");
  Frame();
  EXPECT_EQ(FirstDifference(updates, expected), "");
  components[300]->setEnabled(true);
  components[302]->setEnabled(true);
  components[4000]->setEnabled(false);
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({3000, 4000})), "");
  EXPECT_THAT(failures, IsEmpty());
}

// Writes its number into a list when a subclass's hook says so.
class Recorder : public Component {
 public:
  Recorder(int number, std::vector<int>& seen) : m_number(number), m_seen(&seen) {}

 protected:
  void Record() { m_seen->push_back(m_number); }

 private:
  int m_number;
  std::vector<int>* m_seen;
};

// Only the hook a class overrides counts: the other stays the empty default.
class UpdatesOnly : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void Update() override { Record(); }
};

class LateUpdatesOnly : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void LateUpdate() override { Record(); }
};

// Has both per-frame hooks, and writes its number in LateUpdate only.
class RecordsLate : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void Update() override {}
  void LateUpdate() override { Record(); }
};

TEST_F(LargeWorldTest, EachPassCallsTheComponentsWithItsHookAsTheListChanges) {
  // Beside every tenth object's component, one with Update only or LateUpdate only, in turn, and one with
  // both that records in one pass only.
  std::vector<Component*> extras;
  for (int i = 0; i < kObjects; i += 10) {
    GameObject* object = components[i]->gameObject();
    if (i % 20 == 0) {
      extras.push_back(object->AddComponent<UpdatesOnly>(kObjects + i, updates));
    } else {
      extras.push_back(object->AddComponent<LateUpdatesOnly>(kObjects + i, lateUpdates));
    }
    object->AddComponent<RecordsLate>(2 * kObjects + i, lateUpdates);
  }
  auto expect = [&](const std::vector<int>& skipped) {
    std::vector<int> wantUpdates = AllBut(skipped);
    std::vector<int> wantLate = AllBut(skipped);
    for (int i = 0; i < kObjects; i += 10) {
      const bool gone = std::find(skipped.begin(), skipped.end(), kObjects + i) != skipped.end();
      if (!gone) (i % 20 == 0 ? wantUpdates : wantLate).push_back(kObjects + i);
      wantLate.push_back(2 * kObjects + i);
    }
    EXPECT_EQ(FirstDifference(updates, wantUpdates), "");
    EXPECT_EQ(FirstDifference(lateUpdates, wantLate), "");
  };
  Frame();
  Frame();
  expect({});

  // A few changes, merged into the list: every component after them moves, with what it runs.
  components[5000]->setEnabled(false);
  extras[400]->setEnabled(false);  // the one beside object 4000
  Object::Destroy(extras[1]);      // beside object 10
  Frame();
  Frame();
  expect({5000, kObjects + 4000, kObjects + 10});
  components[5000]->setEnabled(true);
  extras[400]->setEnabled(true);
  Frame();
  expect({kObjects + 10});
  EXPECT_THAT(failures, IsEmpty());
}

// Runs an action when it is destroyed: after the frame's last pass, while the destroyed leave the list.
class ActsOnDestroy : public Cloneable<ActsOnDestroy> {
 public:
  std::function<void()> onDestroy;

 protected:
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

TEST_F(LargeWorldTest, ChangesMadeWhileTheDestroyedLeaveStillReachTheirComponents) {
  Frame();
  components[9100]->setEnabled(false);
  Frame();
  // Earlier components leave, so every later one moves to a new place in the list while these changes wait.
  auto* leaving = components[10]->gameObject()->AddComponent<ActsOnDestroy>();
  leaving->onDestroy = [&] {
    components[9000]->setEnabled(false);
    components[9100]->setEnabled(true);
    components[9200]->gameObject()->SetActive(false);
    components[9300]->setEnabled(false);
    components[9300]->setEnabled(true);  // changed twice, running as before
  };
  Object::Destroy(components[10]->gameObject());
  Object::Destroy(components[20]);
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({10, 20, 9100})), "");
  Frame();
  EXPECT_EQ(FirstDifference(updates, AllBut({10, 20, 9000, 9200})), "");
  EXPECT_EQ(FirstDifference(lateUpdates, AllBut({10, 20, 9000, 9200})), "");

  // A change of most of the world at once, then a few more within the pass.
  for (int i = 0; i < kObjects; i += 2) {
    if (i != 10 && i != 20) components[i]->setEnabled(false);  // those two are gone
  }
  components[1]->onUpdate = [&] {
    components[4]->setEnabled(true);
    components[7]->setEnabled(false);
  };
  Frame();
  std::vector<int> odd;
  for (int i = 1; i < kObjects; i += 2) {
    if (i != 7) odd.push_back(i);
  }
  odd.insert(odd.begin() + 2, 4);
  EXPECT_EQ(FirstDifference(updates, odd), "");
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(LargeWorldTest, ComponentsOfClonesReachTheirOwnTransform) {
  GameObject* original = components[0]->gameObject();
  GameObject::Create("Child", original->transform())->AddComponent<Numbered>(-1, updates, lateUpdates);
  GameObject* clone = Object::Instantiate(original);
  EXPECT_EQ(clone->GetComponent<Numbered>()->transform(), clone->transform());
  Transform* childOfClone = clone->transform()->GetChild(0);
  EXPECT_EQ(childOfClone->gameObject()->GetComponent<Numbered>()->transform(), childOfClone);
  EXPECT_EQ(childOfClone->transform(), childOfClone);
}

TEST_F(LargeWorldTest, ASteadyFrameTakesNoMemory) {
  Frames(2);  // everything has started, and nothing changes from here on
  updates.reserve(kObjects);
  lateUpdates.reserve(kObjects);
  updates.clear();
  lateUpdates.clear();
  const PeakAllocation held;
  for (int frame = 0; frame < 3; ++frame) {
    updates.clear();
    lateUpdates.clear();
    Frames(1);
  }
  EXPECT_EQ(held.TotalBytes(), 0u);
  EXPECT_EQ(updates.size(), static_cast<std::size_t>(kObjects));
}

// Its first field lies in the padding after the component's slot and flags, which the world writes as
// the component comes and goes: those writes must leave it alone.
class WithATailField : public Cloneable<WithATailField> {
 public:
  int tail = kTail;
  int updates = 0;
  static constexpr int kTail = 0x5a5a5a5a;

 protected:
  void Update() override { ++updates; }
};

class TailFieldTest : public ::testing::Test, public LoopFixture {};

TEST_F(TailFieldTest, AFieldInTheComponentsPaddingOutlivesEverythingTheWorldDoesToTheComponent) {
  std::vector<WithATailField*> fields;
  for (int i = 0; i < 6; ++i) fields.push_back(GameObject::Create("Tail")->AddComponent<WithATailField>());
  const auto* component = static_cast<const Component*>(fields[0]);
  ASSERT_LT(reinterpret_cast<const char*>(&fields[0]->tail) - reinterpret_cast<const char*>(component),
            static_cast<std::ptrdiff_t>(sizeof(Component)));
  Frames(2);
  fields[1]->setEnabled(false);
  fields[2]->gameObject()->SetActive(false);
  Frames(1);
  fields[1]->setEnabled(true);
  fields[2]->gameObject()->SetActive(true);
  Object::Destroy(fields[0]->gameObject());  // the slots after it move
  fields[3]->tail = -1;                      // every bit set
  GameObject* clone = Object::Instantiate(fields[4]->gameObject());
  fields.push_back(clone->GetComponent<WithATailField>());
  Object::Destroy(fields[5]);  // the component alone, its object stays
  Frames(2);
  EXPECT_EQ(fields[1]->tail, WithATailField::kTail);
  EXPECT_EQ(fields[2]->tail, WithATailField::kTail);
  EXPECT_EQ(fields[3]->tail, -1);
  EXPECT_EQ(fields[4]->tail, WithATailField::kTail);
  EXPECT_EQ(fields[6]->tail, WithATailField::kTail);
  EXPECT_EQ(fields[4]->updates, 5);
  EXPECT_EQ(fields[6]->updates, 3 + 2);  // the copy's count, and two frames of its own
  EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace engine
