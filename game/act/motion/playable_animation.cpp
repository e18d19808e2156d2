/*
 * Owns the graph of one animated object and passes requests on to its layer, which does the actual
 * blending and timing. Awake builds the graph, the mixer and the layer, in that order, before any
 * clip can play. Requests to play, stop, pause, clear or advance go first to this player's layer
 * and then to those of the players Chained() lists, each using its own clip of the same name.
 * Masks and common clips stay with the one player.
 */
#include "game/act/motion/playable_animation.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {
constexpr float kDefaultFade = 0.1f;
}

void PlayableAnimation::Awake() {
  m_animator = GetComponent<engine::Animator>();
  m_graph = engine::PlayableGraph::Create(gameObject()->name());
  m_graph.CreateAnimationOutput("Animation", m_animator);
  m_layerMixer = m_graph.CreateLayerMixer(1);
  m_graph.SetOutputSourcePlayable(m_layerMixer);
  // The layer connects its own mixer to m_layerMixer, so both the graph and that mixer must exist
  // by now.
  m_layer.Init(this, m_graph, m_layerMixer, 0);
  if (m_allBodyMask) m_graph.SetLayerMaskFromAvatarMask(m_layerMixer, 0, m_allBodyMask);
  // Passes the list to itself to build the name map. It also empties the layer's loop list, so it
  // has to come before the default clip plays, or a looping default would lose its entry.
  UpdateCommonClips(m_commonClips);
  if (m_defaultClip) PlayOwn(m_defaultClip, 1, true, kDefaultFade);
  m_graph.Play();
}

void PlayableAnimation::Update() {
  if (m_updateMode == UpdateMode::Auto) Evaluate(engine::Time::deltaTime());
}

void PlayableAnimation::OnDestroy() {
  if (m_graph.IsValid()) m_graph.Destroy();
}

// Walks m_relativePA from player to player and gives a flat list without this player. With A to B
// to C and back to B, A gets B, C; with A to B and back to A, A gets only B. An unset or expired
// link ends the walk.
std::vector<PlayableAnimation*> PlayableAnimation::Chained() const {
  std::vector<PlayableAnimation*> chain;
  const PlayableAnimation* at = this;
  while (PlayableAnimation* next = at->m_relativePA.Get()) {
    if (next == this || std::find(chain.begin(), chain.end(), next) != chain.end()) {
      // A chain that comes back would be followed for ever.
      if (!m_chainLoopLogged) {
        m_chainLoopLogged = true;
        Log::System().Error("PlayableAnimation - the chain of {0} comes back to {1}", gameObject()->name(),
                            next->gameObject()->name());
      }
      break;
    }
    chain.push_back(next);
    at = next;
  }
  return chain;
}

void PlayableAnimation::PlayOwn(const std::shared_ptr<engine::AnimationClip>& clip, float simulationSpeed,
                                bool autoSwitch, float fadeTime) {
  if (m_graph.IsValid()) m_layer.PlayAnimation(clip, simulationSpeed, autoSwitch, fadeTime);
}

void PlayableAnimation::PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip,
                                      float simulationSpeed, bool autoSwitchAnimation, bool isMainLayer,
                                      float fadeTime) {
  (void)isMainLayer;  // passed on only
  if (!m_graph.IsValid() || !clip) return;
  // Chained players get PlayOwn and not PlayAnimation: the list already holds the whole chain, and
  // PlayAnimation would walk it again from each member.
  PlayOwn(clip, simulationSpeed, autoSwitchAnimation, fadeTime);
  for (PlayableAnimation* chained : Chained()) {
    // The clip is matched by name because a chained player has its own clips; one without that
    // name keeps what it is playing.
    if (auto own = chained->GetClip(clip->name()))
      chained->PlayOwn(own, simulationSpeed, autoSwitchAnimation, fadeTime);
  }
}

void PlayableAnimation::PlayAnimation(std::string_view name, float simulationSpeed, bool autoSwitchAnimation,
                                      bool isMainLayer, float fadeTime) {
  if (auto clip = GetClip(name))
    PlayAnimation(clip, simulationSpeed, autoSwitchAnimation, isMainLayer, fadeTime);
}

void PlayableAnimation::StopAnimation(const std::shared_ptr<engine::AnimationClip>& clip) {
  if (!m_graph.IsValid() || !clip) return;
  m_layer.StopAnimation(clip);
  for (PlayableAnimation* chained : Chained()) {
    if (auto own = chained->GetClip(clip->name()); own && chained->m_graph.IsValid())
      chained->m_layer.StopAnimation(own);
  }
}

void PlayableAnimation::StopAnimation(std::string_view name) {
  if (auto clip = GetClip(name)) StopAnimation(clip);
}

std::shared_ptr<engine::AnimationClip> PlayableAnimation::GetClip(std::string_view name) const {
  // The map answers first. The scan after it finds clips put into the public m_commonClips since
  // the map was last built.
  if (auto found = m_clipsByName.find(name); found != m_clipsByName.end()) return found->second;
  for (const auto& clip : m_commonClips) {
    if (clip && clip->name() == name) return clip;
  }
  return nullptr;
}

void PlayableAnimation::UpdateCommonClips(const std::vector<std::shared_ptr<engine::AnimationClip>>& anims) {
  m_commonClips = anims;
  m_clipsByName.clear();
  for (const auto& clip : m_commonClips) {
    // With two clips of one name the later one takes the entry; null clips are passed over.
    if (clip) m_clipsByName[clip->name()] = clip;
  }
  m_layer.ClearLoopAnimations();
}

void PlayableAnimation::EnableUpBodyMask(bool enable) {
  const auto& mask = enable ? m_upBodyMask : m_allBodyMask;
  // A mask that is not set leaves the present one in place.
  if (mask) m_graph.SetLayerMaskFromAvatarMask(m_layerMixer, 0, mask);
  m_layer.SkipLayerFadeIn();
}

void PlayableAnimation::Evaluate(float deltaTime) {
  if (!m_graph.IsValid()) return;
  // Passes plain seconds; each layer multiplies them by the speed of its own last play.
  m_layer.Update(deltaTime);
  for (PlayableAnimation* chained : Chained()) {
    if (chained->m_graph.IsValid()) chained->m_layer.Update(deltaTime);
  }
}

void PlayableAnimation::AddPauseAnimInfo(const std::string& animName, float pauseTime) {
  // The time is only stored; it holds the clip once NeedPauseAnim is set as well.
  m_layer.AddPauseAnimInfo(animName, pauseTime);
  for (PlayableAnimation* chained : Chained()) chained->m_layer.AddPauseAnimInfo(animName, pauseTime);
}

void PlayableAnimation::RemovePauseAnimInfo(const std::string& animName) {
  m_layer.RemovePauseAnimInfo(animName);
  for (PlayableAnimation* chained : Chained()) chained->m_layer.RemovePauseAnimInfo(animName);
}

void PlayableAnimation::ClearPauseAnimInfos() {
  m_layer.ClearPauseAnimInfos();
  for (PlayableAnimation* chained : Chained()) chained->m_layer.ClearPauseAnimInfos();
}

void PlayableAnimation::setNeedPauseAnim(bool need) {
  m_layer.NeedPauseAnim = need;
  for (PlayableAnimation* chained : Chained()) chained->m_layer.NeedPauseAnim = need;
}

void PlayableAnimation::Clear() {
  m_layer.Clear();
  for (PlayableAnimation* chained : Chained()) chained->m_layer.Clear();
}

void PlayableAnimation::Restart(bool isMainLayer) {
  (void)isMainLayer;
  // Restarts this player and then the chained ones, each with its own default clip rather than a
  // clip of the same name. Clear() follows the chain itself, but a player is cleared before its
  // default starts.
  std::vector<PlayableAnimation*> players{this};
  for (PlayableAnimation* chained : Chained()) players.push_back(chained);
  for (PlayableAnimation* player : players) {
    player->Clear();
    if (player->m_defaultClip) player->PlayOwn(player->m_defaultClip, 1, true, kDefaultFade);
  }
}

}  // namespace Quillon
