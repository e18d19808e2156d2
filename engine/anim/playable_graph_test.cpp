/*
 * Builds a small tree, a clip under a mixer under a layer mixer, and reads back what was stored.
 * It then checks that handles go stale when their playable or the whole graph is destroyed.
 */
#include "engine/anim/playable_graph.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(PlayableGraphTest, MixersWeighTheirInputsAndHandlesOfDestroyedPlayablesStayInvalid) {
  PlayableGraph graph = PlayableGraph::Create("Hero");
  auto idle = std::make_shared<AnimationClip>("idle", 2, true);
  auto mask = std::make_shared<AvatarMask>("upper");
  const Playable layers = graph.CreateLayerMixer(1);
  const Playable mixer = graph.CreateMixer(2);
  const Playable clip = graph.CreateClipPlayable(idle);
  graph.SetOutputSourcePlayable(layers);
  EXPECT_TRUE(graph.Connect(mixer, layers, 0, 1));
  EXPECT_TRUE(graph.Connect(clip, mixer, 1, 0.25f));
  // The mixer has two inputs, 0 and 1, so 2 is the first index out of range.
  EXPECT_FALSE(graph.Connect(clip, mixer, 2, 1));  // no such input
  graph.SetLayerMaskFromAvatarMask(layers, 0, mask);
  graph.Pause(clip);
  graph.SetTime(clip, 1.5);

  EXPECT_EQ(graph.GetOutputSourcePlayable(), layers);
  EXPECT_EQ(graph.GetInput(mixer, 1), clip);
  EXPECT_FLOAT_EQ(graph.GetInputWeight(mixer, 1), 0.25f);
  EXPECT_EQ(graph.GetLayerMask(layers, 0), mask);
  EXPECT_EQ(graph.GetClip(clip), idle);
  EXPECT_TRUE(graph.IsPaused(clip));
  EXPECT_DOUBLE_EQ(graph.GetTime(clip), 1.5);

  graph.DestroyPlayable(clip);
  EXPECT_FALSE(graph.IsValid(clip));
  // Destroying the clip also emptied the mixer's input.
  EXPECT_FALSE(graph.IsValid(graph.GetInput(mixer, 1)));
  const Playable reused = graph.CreateClipPlayable(idle);  // the same slot, a new version
  // The clip was made third, so it held index 2 with version 1; the new one gets index 2 with
  // version 2, and the old handle must not reach it.
  EXPECT_EQ(reused.index, clip.index);
  EXPECT_FALSE(graph.IsValid(clip));
  // The 1.5 set on the former clip must not leak into the reused slot.
  EXPECT_EQ(graph.GetTime(reused), 0);

  // The copy shares the graph's state, so destroying one is seen through the other.
  PlayableGraph copy = graph;
  graph.Destroy();
  EXPECT_FALSE(copy.IsValid());
  EXPECT_FALSE(copy.IsValid(mixer));
  EXPECT_EQ(copy.GetInputCount(mixer), 0);
}

}  // namespace
}  // namespace engine
