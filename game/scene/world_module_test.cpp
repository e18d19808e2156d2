/*
 * Drives the registry with small recording entities and compares the journal they write with the
 * expected sequence of updates and de-initialisations. Step is the motor of nearly every test: it
 * empties the journal, runs one frame of half a second and updates the registry once, so the
 * journal afterwards holds what happened since that clearing. The registry is a shared singleton,
 * so tests that loop over cases reset it at the start of each turn. Where lifetime matters, the
 * tests choose with care who holds the last shared reference.
 */
#include "game/scene/world_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/act/act_file.h"
#include "game/act/act_mgr.h"
#include "game/scene/show_entity.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// An entity without a model that records what the registry does to it.
class Probe final : public BaseEntity {
 public:
  // The id is set in the body because ID belongs to the base class and cannot be named in this
  // initialiser list. The journal is kept by reference, so it must outlive the probe's last update
  // or removal.
  Probe(std::string label, std::int64_t id, std::vector<std::string>& journal)
      : m_label(std::move(label)), m_journal(journal) {
    ID = id;
  }
  // The line is written before onUpdate runs. Whatever the callback causes, such as a removal,
  // therefore appears after this entity's own update in the journal. std::to_string prints six
  // decimals, which is why half a second reads "0.500000".
  void Update(float deltaTime) override {
    BaseEntity::Update(deltaTime);
    m_journal.push_back(m_label + " " + std::to_string(deltaTime));
    if (onUpdate) onUpdate();
  }
  // Written on each call, even for a probe that was never initialised; the test with the loose
  // entity relies on that.
  void DeInit() override {
    m_journal.push_back(m_label + " out");
    BaseEntity::DeInit();
  }
  bool IsFighter() const override { return fighter; }
  std::function<void()> onUpdate;
  bool fighter = false;

 private:
  std::string m_label;
  std::vector<std::string>& m_journal;
};

// An act event that writes each update of its act to a journal.
class JournalEvent final : public ActEvent {
 public:
  // Static because the event is created from its registered type name when an act is loaded, which
  // leaves no place to hand it a journal. It must be set before the act is updated, since OnUpdate
  // uses it unchecked.
  static inline std::vector<std::string>* journal = nullptr;
  void OnTrigger() override {}
  void OnUpdate(float deltaTime) override { journal->push_back("act " + std::to_string(deltaTime)); }
};

class WorldModuleTest : public testing::GameTest {
 protected:
  // Initialises before registering, the order the registry expects of owners. The returned pointer
  // is a second owner next to the registry's, so a test that keeps it can still query the probe
  // after its removal.
  std::shared_ptr<Probe> Add(const std::string& label, std::int64_t id) {
    auto probe = std::make_shared<Probe>(label, id, journal);
    probe->Init();
    world.AddEntity(probe);
    return probe;
  }
  // The frame comes first because it sets the delta time that the registry then hands out.
  void Step() {
    journal.clear();
    RunFrames(1, 0.5);
    world.Update();
  }

  WorldModule& world = WorldModule::Instance();
  std::vector<std::string> journal;
};

TEST_F(WorldModuleTest, EntitiesUpdateInOrderAPausedOneWithZeroAndOneAddedDuringTheWalkInTheSameFrame) {
  auto a = Add("a", 1);
  auto b = Add("b", 2);
  b->setIsPause(true);
  // The size check lets c be added just once: with a and b registered the size is 2, afterwards it
  // is 3. Adding to the list in mid-walk may move its storage, which the walk has to survive.
  a->onUpdate = [&] {
    if (world.EntityList().size() == 2) Add("c", 3);
  };
  Step();
  EXPECT_THAT(journal, ElementsAre("a 0.500000", "b 0.000000", "c 0.500000"));
  EXPECT_EQ(world.GetEntity<Probe>(3)->Name(), "Entity");
  world.PauseAllEntity(false, nullptr);
  EXPECT_FALSE(b->IsPause());
}

TEST_F(WorldModuleTest, PausingOnlyFightersLeavesTheExcludedAndEveryOtherEntityRunning) {
  auto player = Add("player", 1);
  auto hero = Add("hero", 2);
  auto show = Add("show", 3);
  // The player is both a fighter and excluded, the hero only a fighter, the show entity neither,
  // so each reason for being left running is tested by itself.
  player->fighter = hero->fighter = true;
  const std::set<BaseEntity*> excluded{player.get()};
  world.PauseAllEntity(true, &excluded, true);
  EXPECT_FALSE(player->IsPause());
  EXPECT_TRUE(hero->IsPause());
  EXPECT_FALSE(show->IsPause());
  Step();
  EXPECT_THAT(journal, ElementsAre("player 0.500000", "hero 0.000000", "show 0.500000"));
  // With no exclusions and no fighter filter, the same call reaches the two that were spared
  // before.
  world.PauseAllEntity(true);
  EXPECT_TRUE(player->IsPause() && show->IsPause());
}

TEST_F(WorldModuleTest, AQueuedRemovalTakesEffectOnceAfterTheNextUpdateAndAnImmediateOneAtOnce) {
  auto a = Add("a", 1);
  auto b = Add("b", 2);
  // Asked twice on purpose: a second queue entry would put another "a out" into the journal. The
  // size is still 2 before the step, as queuing alone changes nothing in the list.
  world.RemoveEntity(a.get());
  world.RemoveEntity(a.get());
  EXPECT_EQ(world.EntityList().size(), 2u);
  Step();
  EXPECT_THAT(journal, ElementsAre("a 0.500000", "b 0.500000", "a out"));
  EXPECT_EQ(world.GetEntity<Probe>(1), nullptr);
  EXPECT_FALSE(a->IsInit());

  world.RemoveEntityImmediate(b.get());
  EXPECT_TRUE(world.EntityList().empty());
  // An entity the registry does not hold is still de-initialised.
  auto loose = std::make_shared<Probe>("loose", 9, journal);
  journal.clear();
  world.RemoveEntityImmediate(loose.get());
  EXPECT_THAT(journal, ElementsAre("loose out"));
  // Also one that no shared owner holds, either way.
  Probe held("held", 10, journal);
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate);
    // Initialised again in each turn because the turn before de-initialised it. The probe lives on
    // the stack, so no shared reference could keep it until the end of an update, and even the
    // queued form has to act before it returns.
    held.Init();
    journal.clear();
    if (immediate) {
      world.RemoveEntityImmediate(&held);
    } else {
      world.RemoveEntity(&held);
    }
    EXPECT_THAT(journal, ElementsAre("held out"));
    EXPECT_FALSE(held.IsInit());
  }
}

TEST_F(WorldModuleTest, ManyQueuedRemovalsKeepTheOthersInTheirOrder) {
  std::vector<std::shared_ptr<Probe>> probes;
  // Label and id are the same number, and so is the index in probes, which lets the checks below
  // look up one by the other.
  for (int id = 0; id < 2000; ++id) probes.push_back(Add(std::to_string(id), id));
  // Every third, queued from the back, and one twice.
  for (int id = 1998; id >= 0; id -= 3) world.RemoveEntity(probes[id].get());
  world.RemoveEntity(probes[0].get());
  Step();
  std::vector<std::int64_t> left;
  // Ids were given in registration order, so comparing them in sequence also proves that the
  // survivors kept their order: 667 of the 2000 go and 1333 stay.
  for (const auto& entity : world.EntityList()) left.push_back(entity->ID);
  std::vector<std::int64_t> expected;
  for (int id = 0; id < 2000; ++id) {
    if (id % 3 != 0) expected.push_back(id);
  }
  EXPECT_EQ(left, expected);
  // Whole strings are compared, so "30 out" does not count as "0 out". One hit shows that the
  // double request for probe 0 de-initialised it once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "0 out"), 1);
  EXPECT_EQ(world.GetEntity<Probe>(3), nullptr);
  EXPECT_EQ(world.GetEntity<Probe>(4), probes[4].get());
}

TEST_F(WorldModuleTest, TwoEntitiesOfOneIdAreBothUpdatedAndRemovingTheEarlierKeepsTheLaterFound) {
  auto first = Add("first", 7);
  auto second = Add("second", 7);
  EXPECT_EQ(world.GetEntity<Probe>(7), second.get());
  EXPECT_EQ(world.GetEntity<ShowEntity>(7), nullptr);  // another type
  Step();
  EXPECT_THAT(journal, ElementsAre("first 0.500000", "second 0.500000"));
  // The id names the second entity by now, so removing the first must leave the lookup alone.
  world.RemoveEntityImmediate(first.get());
  EXPECT_EQ(world.GetEntity<Probe>(7), second.get());
  EXPECT_EQ(world.EntityList().size(), 1u);
  world.RemoveEntityImmediate(second.get());
  EXPECT_EQ(world.GetEntity<Probe>(7), nullptr);
  // The removal de-initialised it; without a new Init the last check could not tell whether Reset
  // leaves entities initialised.
  second->Init();
  world.AddEntity(second);

  world.Reset();  // relogin: references dropped, nothing de-initialised
  EXPECT_TRUE(world.EntityList().empty());
  EXPECT_TRUE(second->IsInit());
}

TEST_F(WorldModuleTest, AnImmediateRemovalDuringTheWalkMakesNoOtherEntityMissItsTurn) {
  struct Case {
    const char* name;
    const char* removed;  // by b, during its update
    std::vector<std::string> updated;
  };
  // The removed entity's "out" comes right after b's line, since b removes it from inside its
  // update. In the last case c goes before its turn and has no update line, while d, which moves
  // into c's place in the list, must still get its own.
  const Case cases[] = {
      {"an earlier one", "a", {"a 0.500000", "b 0.500000", "a out", "c 0.500000", "d 0.500000"}},
      {"itself", "b", {"a 0.500000", "b 0.500000", "b out", "c 0.500000", "d 0.500000"}},
      {"the next one", "c", {"a 0.500000", "b 0.500000", "c out", "d 0.500000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Reset();
    std::map<std::string, std::shared_ptr<Probe>> probes;
    // The character code serves as the id, 97 for "a", so the four differ.
    for (const char* label : {"a", "b", "c", "d"}) probes[label] = Add(label, label[0]);
    probes["b"]->onUpdate = [&] {
      if (probes[c.removed]->IsInit()) world.RemoveEntityImmediate(probes[c.removed].get());
    };
    Step();
    EXPECT_EQ(journal, c.updated);
    EXPECT_EQ(world.EntityList().size(), 3u);
  }
}

TEST_F(WorldModuleTest, AnEntityOnlyTheRegistryHoldsOutlivesItsOwnUpdateWhenItDropsItself) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "the registry reset" : "removed at once");
    world.Reset();
    // The shared pointer Add returns dies at the end of this statement, which leaves the registry
    // as the only owner.
    std::weak_ptr<Probe> weak = Add("a", 1);
    Add("b", 2);
    bool aliveAfter = false;
    weak.lock()->onUpdate = [&] {
      // The locked pointer is released again at the end of this line, so self owns nothing and
      // cannot keep the probe alive by itself.
      BaseEntity* self = weak.lock().get();
      if (reset) {
        world.Reset();
      } else {
        world.RemoveEntityImmediate(self);
      }
      // Still inside its update: the registry's reference was the last one.
      aliveAfter = !weak.expired();
    };
    Step();
    EXPECT_TRUE(aliveAfter);
    // Kept alive during its update but not beyond the step: the registry has to let go of the
    // dropped entity too.
    EXPECT_TRUE(weak.expired());
    // A reset ends the walk; a removal leaves the next one its turn.
    EXPECT_EQ(journal.back(), reset ? "a 0.500000" : "b 0.500000");
  }
}

TEST_F(WorldModuleTest, FreeStandingActsAdvanceAfterTheEntitiesAndBeforeTheRemovals) {
  ActFile::Register<JournalEvent>("Test.JournalEvent");
  JournalEvent::journal = &journal;
  auto act = std::make_shared<ActObject>();
  // The event's duration of 5 outlasts the single step of 0.5, so the act is still running when it
  // is updated.
  ASSERT_TRUE(act->Init("Glow", nullptr, R"([{"$type": "Test.JournalEvent", "m_duration": 5}])", nullptr));
  ActMgr::Instance().DestroyAct(act);  // idle in its pool, so the next play takes it at once
  ActMgr::Instance().PlayAutoAct("Glow", engine::GameObject::Create("Lamp"));
  auto a = Add("a", 1);
  world.RemoveEntity(a.get());
  Step();
  EXPECT_THAT(journal, ElementsAre("a 0.500000", "act 0.500000", "a out"));
  // The act manager is a singleton, and the unfinished act would otherwise go on into later tests.
  ActMgr::Instance().ClearAllAct();
}

}  // namespace
}  // namespace game
