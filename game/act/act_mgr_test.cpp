/*
 * Drives the act manager through the asset loader on a stepped loop. Loads end within the next
 * frames, so most tests call Frames before looking at what arrived, while plays served from a pool
 * are checked at once. The fixture registers the probe events, starts the loader and adds the
 * manager's Update to the frame; PlayHit gathers acts in m_got, and ProbeEvent::Lines holds the
 * record of loads and destroys.
 */
#include "game/act/act_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/assets/testing/asset_test.h"
#include "game/act/act_install.h"
#include "game/act/testing/probe_event.h"
#include "game/shell/core/shell_seams.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProbeEvent;
using ActRef = ActMgr::ActRef;

// The act bundle of testdata/act: "Hit" (one probe of 0.25 s), "Broken" (a class outside the whitelist) and
// "Logo" (no text).
class ActMgrTest : public Quillon::AssetTest {
 protected:
  ActMgrTest() {
    testing::RegisterProbeEvents();
    ProbeEvent::Lines().clear();
    struct Picture : engine::Resource {};
    // Assets of this kind get a resource, which LoadAct refuses as having no text.
    Quillon::AssetObject::RegisterResourceKind(".picture",
                                               [](const engine::Asset&) -> std::shared_ptr<engine::Resource> {
                                                 return std::make_shared<Picture>();
                                               });
    StartLoader();
    // The world's part of a frame: after the entities, the free-standing acts.
    loop.AddFrameService([] { ActMgr::Instance().Update(engine::Time::deltaTime()); });
  }
  ~ActMgrTest() override {
    // The manager is a singleton that outlives the fixture, so its pools, counts and stamps would
    // reach the next test.
    ActMgr::Instance().ClearAllAct();
    Quillon::AssetObject::ClearResourceKinds();
  }

  ActMgr& mgr() { return ActMgr::Instance(); }
  // Plays "Hit" on an owner, keeping what arrives.
  void PlayHit(engine::GameObject* owner = nullptr, ActObject::OnFinished onFinished = nullptr) {
    mgr().PlayAct(
        "Hit", owner, [this](const ActRef& act) { m_got.push_back(act); }, 1, nullptr, std::move(onFinished));
  }

  std::vector<ActRef> m_got;
};

TEST_F(ActMgrTest, TwoPlaysOfAnEmptyPoolLoadTwoCopiesAndTheNameIsStampedWhenBothAreBack) {
  PlayHit();
  PlayHit();
  Frames(3);
  ASSERT_EQ(m_got.size(), 2u);
  EXPECT_NE(m_got[0], m_got[1]);
  EXPECT_EQ(mgr().LoadedCount("Hit"), 2);
  // No pool at all, unlike an empty one: these loads make none, the first DestroyAct does.
  EXPECT_EQ(mgr().PoolSize("Hit"), std::nullopt);

  mgr().DestroyAct(m_got[0]);
  EXPECT_FALSE(mgr().IsStamped("Hit"));
  mgr().DestroyAct(m_got[1]);
  mgr().DestroyAct(m_got[1]);  // handed back twice, queued once
  EXPECT_EQ(mgr().PoolSize("Hit"), 2u);
  EXPECT_TRUE(mgr().IsStamped("Hit"));

  // The pool serves at once, in queue order, and a play withdraws the stamp.
  PlayHit();
  EXPECT_EQ(m_got.back(), m_got[0]);
  EXPECT_FALSE(mgr().IsStamped("Hit"));
  // Served from the pool, so nothing was loaded and the count stays at 2.
  EXPECT_EQ(mgr().LoadedCount("Hit"), 2);
}

TEST_F(ActMgrTest, APooledActIsInitialisedAndGivenToTheCallerBeforeItPlays) {
  engine::GameObject* first = engine::GameObject::Create("First");
  engine::GameObject* second = engine::GameObject::Create("Second");
  PlayHit(first);
  Frames(3);
  ASSERT_EQ(m_got.size(), 1u);
  const ActRef act = m_got[0];
  EXPECT_EQ(act->Owner(), first);
  EXPECT_TRUE(act->Enable());

  // Handed back while playing: it finishes first.
  int finishes = 0;
  // The act is already running without a finish callback; this second Play supplies one, so the
  // count below shows that handing back ran it.
  act->Play(1, [&](ActObject&) { ++finishes; });
  mgr().DestroyAct(act);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(act->Enable());

  const ActObject::EventTypes filter{typeid(ProbeEvent)};
  bool enabledInCallback = true;
  // The pool answers inside the call, so no frame is needed. Speed 2, the second owner and the
  // filter show that a reused act takes on the new play's settings.
  mgr().PlayAct(
      "Hit", second,
      [&](const ActRef& given) {
        EXPECT_EQ(given, act);
        enabledInCallback = given->Enable();
        given->AddParam("SkillIndex", 3);
      },
      2, &filter);
  // The act stays stopped through Init and the callback, until Play follows.
  EXPECT_FALSE(enabledInCallback);
  EXPECT_TRUE(act->Enable());
  EXPECT_EQ(act->Owner(), second);
  EXPECT_EQ(act->SimulationSpeed(), 2);
  EXPECT_EQ(*act->GetParam<int>("SkillIndex"), 3);
  EXPECT_TRUE(act->EventList().at(0)->IsIgnore());
}

TEST_F(ActMgrTest, APreloadedNameIsCleanedOnlyWhenIdleForMoreThanTheCleanTime) {
  mgr().PreloadAct("Hit");
  mgr().PreloadAct("Hit");
  // Zero and not nullopt: the first preload made the empty pool at once, and the second saw it and
  // loaded nothing, as the count of 1 below confirms.
  EXPECT_EQ(mgr().PoolSize("Hit"), 0u);
  Frames(3);
  EXPECT_EQ(mgr().PoolSize("Hit"), 1u);
  EXPECT_EQ(mgr().LoadedCount("Hit"), 1);
  EXPECT_TRUE(mgr().IsStamped("Hit"));

  // Stamped at most two frames ago: 180 s after the stamp it is kept, 181 s after it is cleaned.
  Frames(1, 179.9);
  mgr().Clean();
  EXPECT_EQ(mgr().PoolSize("Hit"), 1u);
  Frames(1, 1.1);
  mgr().Clean();
  EXPECT_EQ(mgr().PoolSize("Hit"), std::nullopt);
  EXPECT_EQ(mgr().LoadedCount("Hit"), std::nullopt);
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit load", "hit destroy"));

  // Played in between, the idle time starts again when the act comes back.
  mgr().PreloadAct("Hit");
  Frames(3);
  Frames(1, 100);
  PlayHit();
  Frames(1, 100);
  // The play withdrew the stamp, so this clean has nothing to take although 200 s have passed
  // since the load. Handed back, the act is stamped anew, and the last clean sees 100 s of idling,
  // under the 180.
  mgr().Clean();
  mgr().DestroyAct(m_got.at(0));
  Frames(1, 100);
  mgr().Clean();
  EXPECT_EQ(mgr().PoolSize("Hit"), 1u);
}

TEST_F(ActMgrTest, AnActThatCannotBeReadGivesNoActAndNoCallback) {
  const struct {
    const char* name;
    const char* channel;
    const char* error;
  } cases[] = {
      {"Missing", "Logic", "Load Act Error![Missing]"},
      {"Logo", "Logic", "Act TextAsset is null.[Logo]"},
      {"Broken", "Act",
       "act Broken: element 1 at byte 60: \"System.Diagnostics.Process\" is not a registered class"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    m_log.Clear();
    bool called = false;
    mgr().PlayAct(row.name, nullptr, [&](const ActRef&) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    std::vector<Quillon::LogCapture::Entry> errors = m_log.Entries();
    // The asset loader reports a missing asset on channels of its own.
    std::erase_if(errors, [](const auto& entry) {
      return entry.level != Quillon::LogLevel::Error || (entry.channel != "Logic" && entry.channel != "Act");
    });
    ASSERT_EQ(errors.size(), 1u) << m_log.Text();
    EXPECT_EQ(errors[0].channel, row.channel);
    EXPECT_EQ(errors[0].message, row.error);
    // All three cases leave LoadAct before the line that counts.
    EXPECT_EQ(mgr().LoadedCount(row.name), std::nullopt);
  }
  EXPECT_THAT(ProbeEvent::Lines(), IsEmpty());  // the refused act's first event was never kept
}

TEST_F(ActMgrTest, FreeStandingActsAtPositionsReuseTheFirstParkedOwner) {
  mgr().PlayAutoAct("Hit", engine::Vector3(1, 0, 0), engine::Vector3(0, 0, 1),
                    [this](const ActRef& act) { m_got.push_back(act); });
  Frames(3);
  ASSERT_EQ(m_got.size(), 1u);
  mgr().PlayAutoAct("Hit", engine::Vector3(2, 0, 0), engine::Vector3(1, 0, 0),
                    [this](const ActRef& act) { m_got.push_back(act); });
  Frames(3);
  ASSERT_EQ(m_got.size(), 2u);
  engine::GameObject* parent = mgr().ActParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->name(), "ActMgr");
  engine::GameObject* firstOwner = m_got[0]->Owner();
  engine::GameObject* secondOwner = m_got[1]->Owner();
  // The first act is still running, so its owner is active and the second play has to make another
  // child.
  EXPECT_NE(firstOwner, secondOwner);
  EXPECT_EQ(secondOwner->transform()->position(), engine::Vector3(2, 0, 0));
  EXPECT_EQ(mgr().ActList().size(), 2u);

  // Twenty frames outlast the 0.25 s act; Update then parks both owners and hands both acts back.
  Frames(20);
  EXPECT_THAT(mgr().ActList(), IsEmpty());
  EXPECT_EQ(parent->transform()->childCount(), 2);
  EXPECT_FALSE(firstOwner->activeSelf());
  EXPECT_FALSE(secondOwner->activeSelf());
  EXPECT_EQ(mgr().PoolSize("Hit"), 2u);

  // A pooled copy starts inside the call, and the search takes the first inactive child, so
  // firstOwner goes from (1, 0, 0) to (3, 0, 0).
  mgr().PlayAutoAct("Hit", engine::Vector3(3, 0, 0), engine::Vector3(0, 0, 1));
  EXPECT_TRUE(firstOwner->activeSelf());
  EXPECT_EQ(firstOwner->transform()->position(), engine::Vector3(3, 0, 0));
  ASSERT_EQ(mgr().ActList().size(), 1u);
  const ActRef third = mgr().ActList()[0];
  EXPECT_EQ(third->Owner(), firstOwner);

  // Stopped before its end: handed back at once, its owner parked again.
  mgr().StopAutoAct(mgr().ActList()[0]);
  EXPECT_THAT(mgr().ActList(), IsEmpty());
  EXPECT_FALSE(third->Enable());
  EXPECT_FALSE(firstOwner->activeSelf());
  EXPECT_EQ(mgr().PoolSize("Hit"), 2u);
}

TEST_F(ActMgrTest, ReloginsClearFinishesTheRunningFreeStandingActAndDestroysThePools) {
  InstallAct(ShellSeams::Get());
  engine::GameObject* stand = engine::GameObject::Create("Stand");
  int finishes = 0;
  mgr().PreloadAct("Hit");
  // The preload has made an empty pool but its act is still loading, so this play loads a second
  // copy. After the frames one act is idle and one is running.
  mgr().PlayAutoAct("Hit", stand, nullptr, nullptr, [&](ActObject&) { ++finishes; });
  Frames(3);
  ASSERT_EQ(mgr().ActList().size(), 1u);
  ASSERT_TRUE(mgr().ActList()[0]->Enable());

  ShellSeams::Get().actMgr.clearAllAct();
  EXPECT_EQ(finishes, 1);
  EXPECT_THAT(mgr().ActList(), IsEmpty());
  EXPECT_EQ(mgr().PoolSize("Hit"), std::nullopt);
  EXPECT_EQ(mgr().LoadedCount("Hit"), std::nullopt);
  EXPECT_TRUE(stand->activeSelf());  // not one of the manager's owners
  // The running act is queued before the pools are destroyed, so it goes along with the idle one.
  EXPECT_EQ(std::count(ProbeEvent::Lines().begin(), ProbeEvent::Lines().end(), "hit destroy"), 2);
  // The seams outlast the test, so the entry set by InstallAct is taken out again.
  ShellSeams::Get().actMgr.clearAllAct = nullptr;
}

TEST_F(ActMgrTest, ActsLoadedAtPreloadAreServedFromTheCacheAtOnce) {
  // What the game shell's preload does with the act bundle.
  Quillon::AssetLoader::LoadAllAssetAsync(std::string(ActMgr::ACT_BUNDLE), true);
  Frames(3);
  // With the bundle's assets at hand the load calls back inside this call, so the act is there
  // without another frame.
  PlayHit();
  ASSERT_EQ(m_got.size(), 1u);
  EXPECT_EQ(m_got[0]->Name(), "Hit");
  EXPECT_EQ(m_got[0]->EventList().size(), 1u);
}

}  // namespace
}  // namespace game
