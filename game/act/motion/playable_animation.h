// A player of animation clips on an object's animator without a state machine, through a playable graph: a
// layer mixer with one input and the main layer (playable_animation_layer.h). Clips play by object or by
// name (the common clips), cross-fade, fall back to the last looping clip when a one-shot ends, hold at
// pause times and report starts and finishes; a chained player (m_relativePA) mirrors every play and stop by
// clip name and advances with this one. A chain that comes back to a player it has passed is not followed
// further (logged once per player).
//
//   created    builds the graph, plays m_defaultClip (speed 1, auto switch, fade 0.1 s)
//   frame      Auto: Evaluate(scaled delta time); Manual: the host calls Evaluate
//   destroyed  the graph goes; every play and stop then does nothing
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/playable_graph.h"
#include "engine/callback.h"
#include "engine/component.h"
#include "game/act/motion/playable_animation_layer.h"

namespace Quillon {

class PlayableAnimation : public engine::Component {
 public:
  enum class UpdateMode { Auto = 0, Manual = 1 };
  using AnimationCallback = engine::Callback<void(const std::string& clipName)>;

  UpdateMode m_updateMode = UpdateMode::Auto;
  std::shared_ptr<engine::AnimationClip> m_defaultClip;
  std::vector<std::shared_ptr<engine::AnimationClip>> m_commonClips;
  std::shared_ptr<engine::AvatarMask> m_upBodyMask;
  std::shared_ptr<engine::AvatarMask> m_allBodyMask;
  engine::WeakRef<PlayableAnimation> m_relativePA;

  void PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip, float simulationSpeed = 1,
                     bool autoSwitchAnimation = true, bool isMainLayer = true, float fadeTime = 0.1f);
  void PlayAnimation(std::string_view name, float simulationSpeed = 1, bool autoSwitchAnimation = true,
                     bool isMainLayer = true, float fadeTime = 0.1f);
  void StopAnimation(const std::shared_ptr<engine::AnimationClip>& clip);
  void StopAnimation(std::string_view name);
  std::shared_ptr<engine::AnimationClip> GetClip(std::string_view name) const;
  void UpdateCommonClips(const std::vector<std::shared_ptr<engine::AnimationClip>>& anims);
  void EnableUpBodyMask(bool enable);
  void Evaluate(float deltaTime);
  bool IsAnimPlaying(std::string_view name) const { return m_layer.IsAnimPlaying(name); }

  void AddAnimationFinished(AnimationCallback callback) { m_finished.Add(std::move(callback)); }
  void RemoveAnimationFinished(const AnimationCallback& callback) { m_finished.Remove(callback); }
  void AddAnimationStart(AnimationCallback callback) { m_started.Add(std::move(callback)); }
  void RemoveAnimationStart(const AnimationCallback& callback) { m_started.Remove(callback); }

  void AddPauseAnimInfo(const std::string& animName, float pauseTime);
  void RemovePauseAnimInfo(const std::string& animName);
  void ClearPauseAnimInfos();
  bool GetPauseAnimInfo(const std::string& animName, float& pauseTime) const {
    return m_layer.GetPauseAnimInfo(animName, pauseTime);
  }
  bool NeedPauseAnim() const { return m_layer.NeedPauseAnim; }
  void setNeedPauseAnim(bool need);

  void Clear();
  void Restart(bool isMainLayer = true);
  const engine::PlayableGraph& GetPlayableGraph() const { return m_graph; }
  PlayableAnimationLayer& mainLayer() { return m_layer; }

  // The layer's reports.
  void NotifyStarted(const std::string& clipName) const { m_started.Invoke(clipName); }
  void NotifyFinished(const std::string& clipName) const { m_finished.Invoke(clipName); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The players chained after this one, in order, each once.
  std::vector<PlayableAnimation*> Chained() const;
  void PlayOwn(const std::shared_ptr<engine::AnimationClip>& clip, float simulationSpeed, bool autoSwitch,
               float fadeTime);

  engine::Animator* m_animator = nullptr;
  engine::PlayableGraph m_graph;
  engine::Playable m_layerMixer;
  PlayableAnimationLayer m_layer;
  std::map<std::string, std::shared_ptr<engine::AnimationClip>, std::less<>> m_clipsByName;
  engine::Event<const std::string&> m_finished;
  engine::Event<const std::string&> m_started;
  mutable bool m_chainLoopLogged = false;
};

}  // namespace Quillon
