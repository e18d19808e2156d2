// One layer of a playable animation player: a two-port clip mixer on an input of the player's layer mixer.
//
//   PlayAnimation   a looping clip joins the loop list (or its entry takes the new speed, switch and
//                   fade); then the layer crosses to the clip
//   CrossAnimation  at once (both ports emptied) with no current clip, a fade of 0, the current clip again or
//                   an empty current port; otherwise the other port fades in over `fade` seconds
//   Update(dt)      layer time is speed × dt: the cross-fade moves, each port's clip advances (held at its
//                   pause time when NeedPauseAnim), the clip's events in (p, n] are called (none in a step
//                   that wraps), starts and finishes are reported; with nothing still playing and auto
//                   switch on, the last loop-list entry plays again with its stored settings, or the layer
//                   ends
//   StopAnimation   the clip leaves the loop list; stopping the current clip plays the list's last entry or
//                   ends the layer
//
// Clip events call, in component order, the receivers of the event's function name registered on the
// player's object (engine::MessageReceivers), with the event's int, float, text or object parameter by the
// receiver's parameter kind, or none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/playable_graph.h"
#include "engine/send_message.h"

namespace Quillon {

class PlayableAnimation;

struct PlayAnimationInfo {
  std::shared_ptr<engine::AnimationClip> clip;
  float simulationSpeed = 1;
  bool autoSwitchAnimation = true;
  float fadeTime = 0;
};

class PlayableAnimationLayer {
 public:
  void Init(PlayableAnimation* player, engine::PlayableGraph graph, engine::Playable layerMixer,
            int layerInput);

  void PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip, float simulationSpeed,
                     bool autoSwitchAnimation, float fadeTime);
  void CrossAnimation(const std::shared_ptr<engine::AnimationClip>& clip, float fadeTime);
  void StopAnimation(const std::shared_ptr<engine::AnimationClip>& clip);
  void Update(float deltaTime);
  void Clear();
  void ClearLoopAnimations() { m_loopList.clear(); }
  bool IsAnimPlaying(std::string_view name) const;
  bool IsActive() const { return m_current != nullptr; }
  const std::shared_ptr<engine::AnimationClip>& currentClip() const { return m_current; }
  const std::vector<PlayAnimationInfo>& loopList() const { return m_loopList; }
  int currentPort() const { return m_currentPort; }
  engine::Playable clipMixer() const { return m_mixer; }

  void AddPauseAnimInfo(const std::string& animName, float pauseTime) { m_pauseTimes[animName] = pauseTime; }
  void RemovePauseAnimInfo(const std::string& animName) { m_pauseTimes.erase(animName); }
  void ClearPauseAnimInfos() { m_pauseTimes.clear(); }
  bool GetPauseAnimInfo(const std::string& animName, float& pauseTime) const;
  bool NeedPauseAnim = false;

  // Ends a running cross-fade at once.
  void SkipTransition();
  void StartLayerFadeIn(float fadeTime);
  void StartLayerFadeOut();
  void SkipLayerFadeIn() { m_fadingIn = false; }
  void UpdateLayerTransition(float deltaTime);

 private:
  struct EventFunctionInfo {
    engine::WeakRef<engine::Component> target;
    engine::MessageParameter parameter = engine::MessageParameter::None;
    std::function<void(engine::Component&, const engine::MessageArgument&)> call;
  };

  int PreviousPort() const { return 1 - m_currentPort; }
  void DestroyPort(int port);
  void End();
  void EndCrossFade();
  // True when a one-shot clip is finished.
  bool Advance(engine::Playable clipPlayable, double step);
  void Dispatch(const engine::AnimationClip& clip, double from, double to);
  void RegisterHandlers(const engine::AnimationClip& clip);

  PlayableAnimation* m_player = nullptr;
  engine::PlayableGraph m_graph;
  engine::Playable m_layerMixer;
  int m_layerInput = 0;
  engine::Playable m_mixer;
  int m_currentPort = 0;
  std::shared_ptr<engine::AnimationClip> m_current;
  std::vector<PlayAnimationInfo> m_loopList;
  bool m_crossFading = false;
  float m_crossTotal = 0;
  float m_crossElapsed = 0;
  bool m_fadingIn = false;
  bool m_fadingOut = false;
  float m_layerFadeTotal = 0;
  float m_layerFadeElapsed = 0;
  float m_speed = 1;
  bool m_autoSwitch = true;
  std::map<std::string, std::vector<EventFunctionInfo>, std::less<>> m_handlers;
  std::map<std::string, float, std::less<>> m_pauseTimes;
  std::map<std::string, bool, std::less<>> m_finished;
};

}  // namespace Quillon
