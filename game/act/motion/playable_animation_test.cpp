/*
 * Drives a PlayableAnimation step by step and checks its clip times, blend weights and the order
 * of what it reports. Clip events reach Receiver through the message registry, and finish
 * callbacks write to the same list, so g_heard holds both kinds of line in one order. Players in
 * Manual mode are moved by the test's own Evaluate calls, while those in Auto mode move with
 * RunFrames. The fixture empties the list and registers the receivers before a player is built,
 * because the clips name their functions only as text.
 */
#include "game/act/motion/playable_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/send_message.h"
#include "game/testing/game_test.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all tests and table cases, so it has to be emptied before a new sequence is compared.
std::vector<std::string> g_heard;

class Receiver : public engine::Component {
 public:
  void Hit(int strength) { g_heard.push_back("hit " + std::to_string(strength)); }
  void Step() { g_heard.push_back("step"); }
};

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop,
                                            std::vector<std::pair<float, std::string>> events = {}) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  int strength = 0;
  for (auto& [time, function] : events) {
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.intParameter = ++strength;
    clip->events.push_back(std::move(event));
  }
  return clip;
}

class PlayableAnimationTest : public game::testing::GameTest {
 protected:
  PlayableAnimationTest() {
    g_heard.clear();
    engine::MessageReceivers::Register<Receiver>("Hit", &Receiver::Hit);
    engine::MessageReceivers::Register<Receiver>("Step", &Receiver::Step);
  }
  // The registry outlives the fixture, so the entries made in the constructor are dropped here and
  // made again for the next test.
  ~PlayableAnimationTest() override { engine::MessageReceivers::Clear(); }

  // A player with "idle" (1 s, looping, "Step" at 0 and 0.97) as its default and "attack" (1 s, "Hit" at
  // 0.25 and 0.75) among its clips.
  PlayableAnimation* Player(const std::string& name, PlayableAnimation::UpdateMode mode) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Kept inactive while the components are added and the fields set, so that the mode, default
    // clip and clip list are in place when the object is activated at the end.
    object->SetActive(false);
    object->AddComponent<engine::Animator>();
    object->AddComponent<Receiver>();
    auto* player = object->AddComponent<PlayableAnimation>();
    player->m_updateMode = mode;
    // The same clip object serves as the default and as a member of the common clips.
    auto idle = Clip("idle", 1, true, {{0.0f, "Step"}, {0.97f, "Step"}});
    player->m_defaultClip = idle;
    player->m_commonClips = {idle, Clip("attack", 1, false, {{0.25f, "Hit"}, {0.75f, "Hit"}})};
    player->AddAnimationFinished(PlayableAnimation::AnimationCallback::Bind(
        player, [](const std::string& clip) { g_heard.push_back("finished " + clip); }));
    object->SetActive(true);
    return player;
  }
  // The mixer is used with two ports, 0 and 1. The tests reach the clip that is not current as 1 -
  // currentPort().
  static float Weight(PlayableAnimation* player, int port) {
    return player->GetPlayableGraph().GetInputWeight(player->mainLayer().clipMixer(), port);
  }
  // This time is not wrapped to the clip's length: a one second attack reads 2.4 in one of the
  // table cases below.
  static double TimeOf(PlayableAnimation* player) {
    const engine::PlayableGraph& graph = player->GetPlayableGraph();
    return graph.GetTime(graph.GetInput(player->mainLayer().clipMixer(), player->mainLayer().currentPort()));
  }
};

TEST_F(PlayableAnimationTest, AOneShotBlendsInOverTheLoopAndFallsBackToItWithTheLoopsOwnFade) {
  PlayableAnimation* player = Player("Hero", PlayableAnimation::UpdateMode::Manual);
  player->Evaluate(0.3f);
  // The 0.4 causes no blend here, but it is stored with the loop and is used when idle comes back
  // at the end of the test.
  player->PlayAnimation("idle", 1, true, true, 0.4f);  // the current clip again: at once, from 0
  EXPECT_EQ(TimeOf(player), 0);
  EXPECT_FLOAT_EQ(Weight(player, player->mainLayer().currentPort()), 1);
  const int idlePort = player->mainLayer().currentPort();

  player->PlayAnimation("attack", 1, true, true, 0.2f);
  player->Evaluate(0.1f);
  EXPECT_NE(player->mainLayer().currentPort(), idlePort);
  // 0.1 s of a 0.2 s fade has passed, so both clips stand at half weight.
  EXPECT_FLOAT_EQ(Weight(player, idlePort), 0.5f);
  player->Evaluate(0.1f);
  EXPECT_FLOAT_EQ(Weight(player, 1 - idlePort), 1);
  // Once the fade is over, the outgoing clip is gone from its port and not merely at weight 0.
  EXPECT_FALSE(player->GetPlayableGraph().IsValid(
      player->GetPlayableGraph().GetInput(player->mainLayer().clipMixer(), idlePort)));

  // The step runs from 0.2 to 0.9, so one advance passes both events, and they are heard in time
  // order.
  player->Evaluate(0.7f);  // attack at 0.9
  EXPECT_THAT(g_heard, ElementsAre("hit 1", "hit 2"));
  player->Evaluate(0.2f);  // past its end: reported at the next advance
  EXPECT_TRUE(player->IsAnimPlaying("attack"));
  player->Evaluate(0.1f);  // finished: idle comes back, blending in over its stored 0.4 s
  EXPECT_THAT(g_heard, ElementsAre("hit 1", "hit 2", "finished attack"));
  EXPECT_TRUE(player->IsAnimPlaying("idle"));
  // The fade back begins in this advance but has not moved yet: idle is at 0 and the finished
  // attack still has the full weight.
  EXPECT_FLOAT_EQ(Weight(player, player->mainLayer().currentPort()), 0);
  EXPECT_FLOAT_EQ(Weight(player, 1 - player->mainLayer().currentPort()), 1);
  // Idle was started as the default and then played again, yet it has one entry, with the later
  // fade time.
  ASSERT_EQ(player->mainLayer().loopList().size(), 1u);
  EXPECT_FLOAT_EQ(player->mainLayer().loopList()[0].fadeTime, 0.4f);
}

TEST_F(PlayableAnimationTest, APauseTimeHoldsTheClipWhichThenNeverFinishes) {
  PlayableAnimation* player = Player("Hero", PlayableAnimation::UpdateMode::Manual);
  player->AddPauseAnimInfo("attack", 0.5f);
  player->setNeedPauseAnim(true);
  player->PlayAnimation("attack", 1, true, true, 0);
  // Asks for 2.4 s in all, but the clip stands at 0.5. The event at 0.25 is passed on the way and
  // the one at 0.75 is not reached.
  for (int step = 0; step < 8; ++step) player->Evaluate(0.3f);
  EXPECT_DOUBLE_EQ(TimeOf(player), 0.5);
  EXPECT_TRUE(player->IsAnimPlaying("attack"));
  EXPECT_THAT(g_heard, ElementsAre("hit 1"));
  float pause = 0;
  EXPECT_TRUE(player->GetPauseAnimInfo("attack", pause));
  EXPECT_EQ(pause, 0.5f);
}

TEST_F(PlayableAnimationTest, EventsFireAfterTheLastPositionUpToTheNewOneAndNotInAWrappingStep) {
  PlayableAnimation* player = Player("Hero", PlayableAnimation::UpdateMode::Manual);
  std::vector<std::string> starts;
  player->AddAnimationStart(PlayableAnimation::AnimationCallback::Bind(
      &starts, [&starts](const std::string& clip) { starts.push_back(clip); }));
  // The last position is left out of the range and the new one is included, so a step from 0 does
  // not fire an event at 0.
  player->Evaluate(0.96f);  // the event at 0 never fires
  EXPECT_THAT(g_heard, IsEmpty());
  player->Evaluate(0.1f);  // 0.96 → 1.06 wraps: the event at 0.97 does not fire
  EXPECT_THAT(g_heard, IsEmpty());
  // The range 0.06 to 0.98 has no wrap in it, so the event at 0.97 is heard this time.
  player->Evaluate(0.92f);  // 0.06 → 0.98
  EXPECT_THAT(g_heard, ElementsAre("step"));
  EXPECT_THAT(starts, ElementsAre("idle", "idle"));  // the first advance and the wrap
}

TEST_F(PlayableAnimationTest, FinishesStopsAndSpeedsAsTheLayerAdvances) {
  using Player = PlayableAnimation;
  // A case runs its steps, has g_heard compared with its lines, and only then is checked. A check
  // may therefore advance the player further without upsetting the comparison.
  struct Case {
    const char* name;
    std::function<void(Player&)> run;
    std::vector<std::string> heard;
    std::function<void(Player&)> check;
  };
  const auto input = [](Player& player, int port) {
    return player.GetPlayableGraph().GetInput(player.mainLayer().clipMixer(), port);
  };
  const Case cases[] = {
      {"a one-shot finishing during a cross-fade ends the fade at once",
       [](Player& player) {
         player.PlayAnimation("attack", 1, false, true, 0);
         player.Evaluate(0.9f);
         // Idle has had 0.3 s of this 0.5 s fade when the finish is seen. By time alone its weight
         // would be 0.6, so the expected 1 shows that the finish ended the fade.
         player.PlayAnimation("idle", 1, true, true, 0.5f);
         player.Evaluate(0.2f);  // the attack at 1.1: its finish shows at the next advance
         player.Evaluate(0.1f);
       },
       {"hit 1", "hit 2", "finished attack"},
       [&](Player& player) {
         const int current = player.mainLayer().currentPort();
         EXPECT_TRUE(player.IsAnimPlaying("idle"));
         EXPECT_FLOAT_EQ(Weight(&player, current), 1);
         EXPECT_FALSE(player.GetPlayableGraph().IsValid(input(player, 1 - current)));
       }},
      {"stopping a looping clip that is not current only takes it off the loop list",
       [](Player& player) {
         player.PlayAnimation("attack", 1, true, true, 0);
         // Idle is on the loop list from its start as the default clip. With it removed, the
         // attack has no loop to return to when it finishes.
         player.StopAnimation("idle");
         player.Evaluate(0.5f);
       },
       {"hit 1"},
       [](Player& player) {
         EXPECT_TRUE(player.IsAnimPlaying("attack"));
         EXPECT_THAT(player.mainLayer().loopList(), IsEmpty());
         player.Evaluate(0.6f);
         player.Evaluate(0.1f);  // finished with nothing to fall back to: the layer ends
         EXPECT_FALSE(player.IsAnimPlaying("attack"));
         EXPECT_FALSE(player.mainLayer().IsActive());
       }},
      {"a one-shot kept current without auto switch runs on, finishing once",
       [](Player& player) {
         player.PlayAnimation("attack", 1, false, true, 0);
         // At 0.3, 0.6, 0.9, 1.2 (a wrap: nothing), 1.5 (the end seen), 1.8, 2.1 (a wrap), 2.4.
         for (int step = 0; step < 8; ++step) player.Evaluate(0.3f);
       },
       {"hit 1", "hit 2", "hit 1", "finished attack", "hit 2", "hit 1"},
       [](Player& player) {
         EXPECT_TRUE(player.IsAnimPlaying("attack"));
         // Events follow the position within the clip while this time runs on. The step from 1.2
         // to 1.5 is 0.2 to 0.5 in the clip, which gives the second "hit 1" just before the
         // finish.
         EXPECT_NEAR(TimeOf(&player), 2.4, 1e-5);
       }},
      {"speed 2 moves clip time, events and the cross-fade twice as fast",
       [](Player& player) {
         player.PlayAnimation("attack", 2, false, true, 0.2f);
         // 0.05 s at speed 2 is 0.1 s of clip time, which is also half of the 0.2 s fade.
         player.Evaluate(0.05f);
       },
       {},
       [](Player& player) {
         EXPECT_NEAR(TimeOf(&player), 0.1, 1e-6);
         EXPECT_FLOAT_EQ(Weight(&player, player.mainLayer().currentPort()), 0.5f);
         player.Evaluate(0.1f);  // 0.1 → 0.3
         EXPECT_THAT(g_heard, ElementsAre("hit 1"));
         EXPECT_FLOAT_EQ(Weight(&player, player.mainLayer().currentPort()), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture clears the list once for the whole test, so the lines of the case before must go
    // here.
    g_heard.clear();
    // The local alias Player hides the fixture's method of the same name, hence this->. The
    // players of earlier cases stay in the scene, but in Manual mode they wait for Evaluate.
    Player* player = this->Player(c.name, Player::UpdateMode::Manual);
    c.run(*player);
    EXPECT_EQ(g_heard, c.heard);
    c.check(*player);
  }
}

TEST_F(PlayableAnimationTest, AChainedAutoPlayerMovesWithItsOwnFrameAndWithTheOneItIsChainedTo) {
  PlayableAnimation* body = Player("Body", PlayableAnimation::UpdateMode::Auto);
  PlayableAnimation* weapon = Player("Weapon", PlayableAnimation::UpdateMode::Auto);
  body->m_relativePA = weapon;
  body->PlayAnimation("attack", 1, true, true, 0);
  EXPECT_TRUE(weapon->IsAnimPlaying("attack"));
  RunFrames(1, 0.1);
  EXPECT_NEAR(TimeOf(body), 0.1, 1e-6);
  // The weapon gets 0.1 from its own frame and 0.1 passed on by the body, which adds up to 0.2.
  EXPECT_NEAR(TimeOf(weapon), 0.2, 1e-6);

  // The chain is now body, weapon, body. It is cut where it reaches the body again, with an error,
  // and both players still fall back to idle.
  weapon->m_relativePA = body;  // a chain that comes back is not followed round again
  body->StopAnimation("attack");
  RunFrames(1, 0.1);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "PlayableAnimation - the chain of Body comes back to Body"));
  EXPECT_TRUE(body->IsAnimPlaying("idle"));
  EXPECT_TRUE(weapon->IsAnimPlaying("idle"));
}

}  // namespace
}  // namespace Quillon
