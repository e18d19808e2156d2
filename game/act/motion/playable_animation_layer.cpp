/*
 * Blends clips on a mixer with two ports, one for the current clip and one for the clip it
 * replaces. PlayAnimation records looping clips and hands over to CrossAnimation, which fills a
 * port; Update then moves the weights and the clip times, calls event handlers and picks the next
 * clip when nothing is left playing. Init must come first, since the work on ports goes through
 * the mixer it creates. Clip playables are paused in the graph, so a clip stands still unless
 * Update is called.
 */
#include "game/act/motion/playable_animation_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "game/act/motion/playable_animation.h"

namespace Quillon {

void PlayableAnimationLayer::Init(PlayableAnimation* player, engine::PlayableGraph graph,
                                  engine::Playable layerMixer, int layerInput) {
  m_player = player;
  m_graph = std::move(graph);
  m_layerMixer = layerMixer;
  m_layerInput = layerInput;
  // Two inputs are enough: a third clip arriving during a fade takes the port of the one fading
  // out.
  m_mixer = m_graph.CreateMixer(2);
  m_graph.Connect(m_mixer, m_layerMixer, m_layerInput, 1);
}

void PlayableAnimationLayer::PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip,
                                           float simulationSpeed, bool autoSwitchAnimation, float fadeTime) {
  if (!clip) return;
  // Speed and auto switch belong to the layer, not to a clip, so during a fade the outgoing clip
  // also moves at the new clip's speed.
  m_speed = simulationSpeed;
  m_autoSwitch = autoSwitchAnimation;
  if (clip->isLooping) {
    // A known clip is updated in place and does not move to the end. With idle, walk in the list,
    // playing idle again leaves walk last, and walk is what follows the next one-shot.
    auto entry = std::find_if(m_loopList.begin(), m_loopList.end(),
                              [&](const auto& info) { return info.clip == clip; });
    if (entry != m_loopList.end()) {
      *entry = {clip, simulationSpeed, autoSwitchAnimation, fadeTime};
    } else {
      m_loopList.push_back({clip, simulationSpeed, autoSwitchAnimation, fadeTime});
    }
  }
  CrossAnimation(clip, fadeTime);
}

void PlayableAnimationLayer::DestroyPort(int port) {
  const engine::Playable input = m_graph.GetInput(m_mixer, port);
  // An empty port is left alone, so callers need not know which ports are filled.
  if (m_graph.IsValid(input)) m_graph.DestroyPlayable(input);
}

void PlayableAnimationLayer::CrossAnimation(const std::shared_ptr<engine::AnimationClip>& clip,
                                            float fadeTime) {
  if (!m_graph.IsValid(m_mixer) || !clip) {
    m_current = nullptr;
    return;
  }
  const engine::Playable playable = m_graph.CreateClipPlayable(clip);
  m_graph.Pause(playable);  // only the layer moves its time
  // Playing the current clip again restarts it without a fade. Ruling out a fade time of 0 or less
  // here also keeps m_crossTotal above 0 for the division in Update.
  const bool atOnce = !m_current || fadeTime <= 0 || clip == m_current ||
                      !m_graph.IsValid(m_graph.GetInput(m_mixer, m_currentPort));
  if (atOnce) {
    DestroyPort(0);
    DestroyPort(1);
    m_graph.Connect(playable, m_mixer, m_currentPort, 1);
    m_graph.SetInputWeight(m_mixer, PreviousPort(), 0);
    m_crossFading = false;
  } else {
    // The ports swap roles: with port 0 current, port 1 becomes current, is emptied and gets the
    // new clip at weight 0, while port 0 keeps the old clip at weight 1.
    m_currentPort = PreviousPort();
    DestroyPort(m_currentPort);
    m_graph.Connect(playable, m_mixer, m_currentPort, 0);
    m_graph.SetInputWeight(m_mixer, PreviousPort(), 1);
    m_crossFading = true;
    m_crossTotal = fadeTime;
    m_crossElapsed = 0;
  }
  RegisterHandlers(*clip);
  // Rearms the finish report, which Advance gives once per play.
  m_finished[clip->name()] = false;
  m_current = clip;
}

// Gives the current port full weight and empties the other. It also works when no fade is running,
// which Update relies on when a clip finishes.
void PlayableAnimationLayer::EndCrossFade() {
  m_crossFading = false;
  m_graph.SetInputWeight(m_mixer, m_currentPort, 1);
  m_graph.SetInputWeight(m_mixer, PreviousPort(), 0);
  DestroyPort(PreviousPort());
}

void PlayableAnimationLayer::SkipTransition() {
  if (m_crossFading) EndCrossFade();
}

void PlayableAnimationLayer::End() {
  m_current = nullptr;
  m_crossFading = false;
  if (!m_graph.IsValid(m_mixer)) return;
  DestroyPort(0);
  DestroyPort(1);
}

void PlayableAnimationLayer::Update(float deltaTime) {
  if (!m_graph.IsValid(m_mixer) || !m_current) return;
  // Fades count in this scaled time too: at speed 2 and 0.05 s a frame the step is 0.1, so a fade
  // of 0.4 reaches weight 0.25 after one frame and ends after 0.2 s.
  const float step = m_speed * deltaTime;
  if (m_crossFading) {
    m_crossElapsed += step;
    const float weight = std::clamp(m_crossElapsed / m_crossTotal, 0.0f, 1.0f);
    m_graph.SetInputWeight(m_mixer, m_currentPort, weight);
    m_graph.SetInputWeight(m_mixer, PreviousPort(), 1 - weight);
    if (weight >= 1) EndCrossFade();
  }
  bool playing = false;
  for (int port = 0; port < 2; ++port) {
    const engine::Playable input = m_graph.GetInput(m_mixer, port);
    if (!m_graph.IsValid(input)) continue;
    if (Advance(input, step)) {
      // Any finished clip ends the fade. If the outgoing one finishes, the new clip takes full
      // weight at once; if the current one finishes, its port stays filled, so the next play can
      // still fade from it.
      EndCrossFade();
      if (port != m_currentPort) DestroyPort(port);
    } else {
      playing = true;
    }
  }
  if (playing || !m_autoSwitch) return;
  if (m_loopList.empty()) return End();
  // Copied because PlayAnimation rewrites this clip's entry in the list while still using the clip
  // it was given.
  const PlayAnimationInfo last = m_loopList.back();
  PlayAnimation(last.clip, last.simulationSpeed, last.autoSwitchAnimation, last.fadeTime);
}

bool PlayableAnimationLayer::Advance(engine::Playable clipPlayable, double step) {
  // This local pointer keeps the clip alive while handlers and listeners run, even if one of them
  // ends the layer.
  const std::shared_ptr<engine::AnimationClip> clip = m_graph.GetClip(clipPlayable);
  if (!clip) return false;
  const double before = m_graph.GetTime(clipPlayable);
  double after = before + step;
  if (NeedPauseAnim) {
    if (auto pause = m_pauseTimes.find(clip->name()); pause != m_pauseTimes.end()) {
      // False counts as still playing, so a held clip keeps the layer from switching to the next
      // one.
      if (before >= pause->second) return false;  // held: no time, no finish
      // Stops exactly on the pause time: from 0.4 with a step of 0.2 and a pause at 0.5 the clip
      // lands on 0.5, and the next advance finds it held. Events up to and including 0.5 are still
      // called.
      after = std::min(after, static_cast<double>(pause->second));
    }
  }
  m_graph.SetTime(clipPlayable, after);
  Dispatch(*clip, before, after);
  const double length = clip->length;
  const double a = std::fmod(before, length);
  const double b = std::fmod(after, length);
  // The first advance of a clip and every wrap of it.
  if ((a == 0 || b < a) && m_player) m_player->NotifyStarted(clip->name());
  // Judged by the time before the step. With length 1 and steps of 0.4 the time goes 0.4, 0.8,
  // 1.2, and the fourth advance, starting at 1.2, reports the finish.
  if (clip->isLooping || before < length) return false;
  if (bool& finished = m_finished[clip->name()]; !finished) {
    finished = true;
    if (m_player) m_player->NotifyFinished(clip->name());
  }
  return true;
}

void PlayableAnimationLayer::Dispatch(const engine::AnimationClip& clip, double from, double to) {
  const double length = clip.length;
  from = std::fmod(from, length);
  to = std::fmod(to, length);
  for (const engine::AnimationEvent& event : clip.events) {
    // Open at the start and closed at the end, so an event at 0.5 belongs to the step from 0.2 to
    // 0.5 and is not called again by the step that starts at 0.5.
    if (!(from < event.time && event.time <= to)) continue;
    auto handlers = m_handlers.find(event.functionName);
    if (handlers == m_handlers.end()) continue;
    const std::vector<EventFunctionInfo> calls = handlers->second;  // a handler may play another clip
    for (const EventFunctionInfo& handler : calls) {
      engine::Component* target = handler.target.Get();
      // The target is held weakly, so a receiver destroyed since registration is passed over.
      if (!target) continue;
      switch (handler.parameter) {
        case engine::MessageParameter::None:
          handler.call(*target, {});
          break;
        case engine::MessageParameter::Int:
          handler.call(*target, event.intParameter);
          break;
        case engine::MessageParameter::Float:
          handler.call(*target, event.floatParameter);
          break;
        case engine::MessageParameter::String:
          handler.call(*target, event.stringParameter);
          break;
        case engine::MessageParameter::Object:
          handler.call(*target, event.objectReferenceParameter.Get());
          break;
        case engine::MessageParameter::GameObject:
          // An object of another class arrives as null.
          handler.call(*target, dynamic_cast<engine::GameObject*>(event.objectReferenceParameter.Get()));
          break;
        case engine::MessageParameter::Long:
        case engine::MessageParameter::Bool:
          break;  // an event carries no such parameter
      }
    }
  }
}

void PlayableAnimationLayer::RegisterHandlers(const engine::AnimationClip& clip) {
  if (!m_player) return;
  for (const engine::AnimationEvent& event : clip.events) {
    // Receivers are looked up once per function name and kept until Clear, even when none were
    // found. Clips that share an event name share the entry.
    if (m_handlers.contains(event.functionName)) continue;
    std::vector<EventFunctionInfo>& list = m_handlers[event.functionName];
    for (auto& bound : engine::MessageReceivers::ReceiversOn(*m_player->gameObject(), event.functionName))
      list.push_back({bound.target, bound.parameter, std::move(bound.call)});
  }
}

void PlayableAnimationLayer::StopAnimation(const std::shared_ptr<engine::AnimationClip>& clip) {
  if (!clip) return;
  // Removed before the list is consulted, so the stopped clip cannot be chosen as its own
  // successor.
  std::erase_if(m_loopList, [&](const auto& info) { return info.clip == clip; });
  // Stopping a clip that is not current changes only the list; the playing clip goes on.
  if (clip != m_current) return;
  if (m_loopList.empty()) return End();
  const PlayAnimationInfo last = m_loopList.back();
  PlayAnimation(last.clip, last.simulationSpeed, last.autoSwitchAnimation, last.fadeTime);
}

// Empties the ports and forgets loops, handlers and pause times, but leaves the mixer connected,
// so the layer can play again without Init.
void PlayableAnimationLayer::Clear() {
  End();
  m_loopList.clear();
  m_handlers.clear();
  m_pauseTimes.clear();
  NeedPauseAnim = false;
}

bool PlayableAnimationLayer::IsAnimPlaying(std::string_view name) const {
  return m_current && m_current->name() == name;
}

bool PlayableAnimationLayer::GetPauseAnimInfo(const std::string& animName, float& pauseTime) const {
  auto found = m_pauseTimes.find(animName);
  // On a miss pauseTime keeps the caller's value.
  if (found == m_pauseTimes.end()) return false;
  pauseTime = found->second;
  return true;
}

void PlayableAnimationLayer::StartLayerFadeIn(float fadeTime) {
  // A fade out that has begun is not turned back; with no current clip there is nothing to fade.
  if (!m_current || m_fadingOut) return;
  m_fadingIn = true;
  m_layerFadeTotal = fadeTime;
  m_layerFadeElapsed = 0;
}

void PlayableAnimationLayer::StartLayerFadeOut() {
  if (!m_current || m_fadingOut) return;
  m_fadingIn = false;
  // Uses the duration last given to StartLayerFadeIn. If none was given it is 0, and the next
  // UpdateLayerTransition completes the fade.
  m_fadingOut = true;
  m_layerFadeElapsed = 0;
}

void PlayableAnimationLayer::UpdateLayerTransition(float deltaTime) {
  if (!m_fadingIn && !m_fadingOut) return;
  // Runs on the time passed in, without the clip speed that scales cross-fades. With a total of
  // 0.5 and 0.2 elapsed, progress is 0.4: weight 0.4 fading in, 0.6 fading out.
  m_layerFadeElapsed += deltaTime;
  const float progress =
      m_layerFadeTotal > 0 ? std::clamp(m_layerFadeElapsed / m_layerFadeTotal, 0.0f, 1.0f) : 1.0f;
  m_graph.SetInputWeight(m_layerMixer, m_layerInput, m_fadingIn ? progress : 1 - progress);
  if (progress < 1) return;
  // The clips go only once the weight has reached 0, so the layer does not vanish in the middle of
  // a fade.
  if (m_fadingOut) End();
  m_fadingIn = false;
  m_fadingOut = false;
}

}  // namespace Quillon
