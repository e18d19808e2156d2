// A playable graph as recorded state: an animation output on an animator whose source is a tree of
// playables (layer mixers with a body mask per input, mixers, clip playables), each input with a weight.
// A playable is a handle with a version, so a handle of a destroyed playable is invalid even when its slot
// is reused; destroying the graph invalidates every handle. Times move only where they are set (the
// players pause their clip playables and move them themselves).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/object.h"

namespace engine {

class Animator;

struct Playable {
  std::uint32_t index = 0;
  std::uint32_t version = 0;  // 0: no playable
  friend bool operator==(const Playable&, const Playable&) = default;
};

enum class PlayableKind { LayerMixer, Mixer, Clip };

class PlayableGraph {
 public:
  // An invalid graph.
  PlayableGraph() = default;
  static PlayableGraph Create(std::string name);

  bool IsValid() const;
  bool IsValid(Playable playable) const;
  // Every playable and the output go; copies of the graph see it gone too.
  void Destroy();
  void Play();
  bool IsPlaying() const;
  const std::string& name() const;

  void CreateAnimationOutput(std::string outputName, Animator* animator);
  void SetOutputSourcePlayable(Playable source);
  Playable GetOutputSourcePlayable() const;
  const std::string& outputName() const;
  Animator* outputAnimator() const;

  Playable CreateLayerMixer(int inputCount);
  Playable CreateMixer(int inputCount);
  Playable CreateClipPlayable(std::shared_ptr<AnimationClip> clip);
  // Disconnects it from wherever it is an input, and its inputs from it.
  void DestroyPlayable(Playable playable);

  PlayableKind GetKind(Playable playable) const;
  int GetInputCount(Playable playable) const;
  // Connects source as the input (replacing what was there) with the weight; false for an invalid handle or
  // input.
  bool Connect(Playable source, Playable destination, int input, float weight);
  void Disconnect(Playable destination, int input);
  Playable GetInput(Playable playable, int input) const;
  void SetInputWeight(Playable playable, int input, float weight);
  float GetInputWeight(Playable playable, int input) const;
  void SetLayerMaskFromAvatarMask(Playable layerMixer, int layer, std::shared_ptr<AvatarMask> mask);
  std::shared_ptr<AvatarMask> GetLayerMask(Playable layerMixer, int layer) const;

  std::shared_ptr<AnimationClip> GetClip(Playable clipPlayable) const;
  double GetTime(Playable playable) const;
  void SetTime(Playable playable, double time);
  void Pause(Playable playable);
  void PlayPlayable(Playable playable);
  bool IsPaused(Playable playable) const;

 private:
  struct State;
  explicit PlayableGraph(std::shared_ptr<State> state) : m_state(std::move(state)) {}
  struct Node;
  Node* Get(Playable playable) const;
  Playable Make(PlayableKind kind, int inputCount);

  std::shared_ptr<State> m_state;
};

}  // namespace engine
