/*
 * Stores a graph of playables in one State that all copies of a PlayableGraph share. Nodes sit in
 * a vector and are addressed by index and version; Get turns such a handle into a node or null, so
 * calls with a stale handle or a bad input number do nothing or return a neutral value. Make fills
 * a freed slot or appends one, and DestroyPlayable raises the slot's version before freeing it.
 * Nothing here blends or advances time: weights, masks, clips and times are only kept for others
 * to read.
 */
#include "engine/anim/playable_graph.h"

#include <utility>

#include "engine/anim/animator.h"

namespace engine {

struct PlayableGraph::Node {
  // The one field that outlives a reuse of the slot. It starts at 1 because 0 marks an empty
  // handle.
  std::uint32_t version = 1;
  bool alive = false;
  PlayableKind kind = PlayableKind::Clip;
  struct Input {
    Playable source;
    float weight = 0;
    // Set only on inputs of layer mixers, so it is null on the other kinds.
    std::shared_ptr<AvatarMask> mask;
  };
  std::vector<Input> inputs;
  std::shared_ptr<AnimationClip> clip;
  double time = 0;
  bool paused = false;
};

struct PlayableGraph::State {
  std::string name;
  bool valid = true;
  bool playing = false;
  std::string outputName;
  WeakRef<Animator> animator;
  Playable outputSource;
  std::vector<Node> nodes;
  // Indexes of dead slots; the one freed last is reused first, before the vector grows.
  std::vector<std::uint32_t> free;
};

namespace {
// Gives the name getters something lasting to refer to when there is no graph to ask.
const std::string kNoName;
}

PlayableGraph PlayableGraph::Create(std::string name) {
  auto state = std::make_shared<State>();
  state->name = std::move(name);
  return PlayableGraph(std::move(state));
}

bool PlayableGraph::IsValid() const { return m_state && m_state->valid; }
bool PlayableGraph::IsValid(Playable playable) const { return Get(playable) != nullptr; }

// Nothing sets valid back to true, so a destroyed graph stays dead, and clearing the nodes cannot
// let an old handle match a new one. The graph's own name remains readable afterwards.
void PlayableGraph::Destroy() {
  if (!IsValid()) return;
  m_state->valid = false;
  m_state->playing = false;
  m_state->nodes.clear();
  m_state->free.clear();
  m_state->outputSource = {};
}

void PlayableGraph::Play() {
  if (IsValid()) m_state->playing = true;
}
bool PlayableGraph::IsPlaying() const { return IsValid() && m_state->playing; }
const std::string& PlayableGraph::name() const { return m_state ? m_state->name : kNoName; }

void PlayableGraph::CreateAnimationOutput(std::string outputName, Animator* animator) {
  if (!IsValid()) return;
  m_state->outputName = std::move(outputName);
  m_state->animator = animator;
}
void PlayableGraph::SetOutputSourcePlayable(Playable source) {
  if (IsValid()) m_state->outputSource = source;
}
Playable PlayableGraph::GetOutputSourcePlayable() const {
  // The stored source may have been destroyed since it was set; DestroyPlayable does not clear it,
  // so it is checked on reading.
  return IsValid(m_state ? m_state->outputSource : Playable{}) ? m_state->outputSource : Playable{};
}
const std::string& PlayableGraph::outputName() const { return IsValid() ? m_state->outputName : kNoName; }
Animator* PlayableGraph::outputAnimator() const { return IsValid() ? m_state->animator.Get() : nullptr; }

// The pointer is good only until the next Make or Destroy: Make may grow the vector and move the
// nodes. Keep the handle, not the pointer.
PlayableGraph::Node* PlayableGraph::Get(Playable playable) const {
  if (!IsValid() || playable.version == 0 || playable.index >= m_state->nodes.size()) return nullptr;
  Node& node = m_state->nodes[playable.index];
  return node.alive && node.version == playable.version ? &node : nullptr;
}

Playable PlayableGraph::Make(PlayableKind kind, int inputCount) {
  if (!IsValid()) return {};
  std::uint32_t index;
  if (!m_state->free.empty()) {
    index = m_state->free.back();
    m_state->free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_state->nodes.size());
    m_state->nodes.emplace_back();
  }
  Node& node = m_state->nodes[index];
  // Assigning a fresh Node wipes the old inputs, clip, time and pause flag but would also put the
  // version back to 1, and handles from the slot's first use would become valid again. So the
  // version is carried across.
  const std::uint32_t version = node.version;
  node = Node();
  node.version = version;
  node.alive = true;
  node.kind = kind;
  // A negative count becomes 0 instead of a huge size after conversion to unsigned.
  node.inputs.resize(inputCount > 0 ? inputCount : 0);
  return {index, version};
}

Playable PlayableGraph::CreateLayerMixer(int inputCount) {
  return Make(PlayableKind::LayerMixer, inputCount);
}
Playable PlayableGraph::CreateMixer(int inputCount) { return Make(PlayableKind::Mixer, inputCount); }
Playable PlayableGraph::CreateClipPlayable(std::shared_ptr<AnimationClip> clip) {
  Playable made = Make(PlayableKind::Clip, 0);
  // The handle is empty if the graph is invalid; then the clip is simply dropped.
  if (Node* node = Get(made)) node->clip = std::move(clip);
  return made;
}

void PlayableGraph::DestroyPlayable(Playable playable) {
  Node* node = Get(playable);
  if (!node) return;
  // Nodes do not know who uses them, so every input in the graph is searched. The weights and
  // masks of the cleared inputs stay.
  for (Node& other : m_state->nodes) {
    for (Node::Input& input : other.inputs) {
      if (input.source == playable) input.source = {};
    }
  }
  node->alive = false;
  node->inputs.clear();
  node->clip.reset();
  // From here on every handle given out for this slot is stale: one with version 1 no longer
  // matches a slot at version 2.
  ++node->version;
  if (node->version == 0) node->version = 1;  // 0 names no playable
  m_state->free.push_back(playable.index);
}

PlayableKind PlayableGraph::GetKind(Playable playable) const {
  const Node* node = Get(playable);
  // An invalid handle also reads as Clip; use IsValid to tell the two apart.
  return node ? node->kind : PlayableKind::Clip;
}

int PlayableGraph::GetInputCount(Playable playable) const {
  const Node* node = Get(playable);
  return node ? static_cast<int>(node->inputs.size()) : 0;
}

bool PlayableGraph::Connect(Playable source, Playable destination, int input, float weight) {
  Node* to = Get(destination);
  // Both ends are checked before anything is written, so a refused call leaves the input as it
  // was. On success an existing mask stays with the input.
  if (!Get(source) || !to || input < 0 || input >= static_cast<int>(to->inputs.size())) return false;
  to->inputs[input].source = source;
  to->inputs[input].weight = weight;
  return true;
}

void PlayableGraph::Disconnect(Playable destination, int input) {
  Node* to = Get(destination);
  // Only the source is cleared; weight and mask remain on the input.
  if (to && input >= 0 && input < static_cast<int>(to->inputs.size())) to->inputs[input].source = {};
}

Playable PlayableGraph::GetInput(Playable playable, int input) const {
  const Node* node = Get(playable);
  if (!node || input < 0 || input >= static_cast<int>(node->inputs.size())) return {};
  const Playable source = node->inputs[input].source;
  return IsValid(source) ? source : Playable{};
}

void PlayableGraph::SetInputWeight(Playable playable, int input, float weight) {
  Node* node = Get(playable);
  if (node && input >= 0 && input < static_cast<int>(node->inputs.size()))
    node->inputs[input].weight = weight;
}

float PlayableGraph::GetInputWeight(Playable playable, int input) const {
  const Node* node = Get(playable);
  if (!node || input < 0 || input >= static_cast<int>(node->inputs.size())) return 0;
  return node->inputs[input].weight;
}

void PlayableGraph::SetLayerMaskFromAvatarMask(Playable layerMixer, int layer,
                                               std::shared_ptr<AvatarMask> mask) {
  Node* node = Get(layerMixer);
  // Masks for other kinds of playable are ignored.
  if (node && node->kind == PlayableKind::LayerMixer && layer >= 0 &&
      layer < static_cast<int>(node->inputs.size()))
    node->inputs[layer].mask = std::move(mask);
}

std::shared_ptr<AvatarMask> PlayableGraph::GetLayerMask(Playable layerMixer, int layer) const {
  const Node* node = Get(layerMixer);
  if (!node || layer < 0 || layer >= static_cast<int>(node->inputs.size())) return nullptr;
  return node->inputs[layer].mask;
}

std::shared_ptr<AnimationClip> PlayableGraph::GetClip(Playable clipPlayable) const {
  const Node* node = Get(clipPlayable);
  // Null for mixers too, since only CreateClipPlayable fills the clip.
  return node ? node->clip : nullptr;
}

double PlayableGraph::GetTime(Playable playable) const {
  const Node* node = Get(playable);
  return node ? node->time : 0;
}

void PlayableGraph::SetTime(Playable playable, double time) {
  if (Node* node = Get(playable)) node->time = time;
}

void PlayableGraph::Pause(Playable playable) {
  // Only sets a flag; SetTime still moves a paused playable.
  if (Node* node = Get(playable)) node->paused = true;
}

void PlayableGraph::PlayPlayable(Playable playable) {
  if (Node* node = Get(playable)) node->paused = false;
}

bool PlayableGraph::IsPaused(Playable playable) const {
  const Node* node = Get(playable);
  return node && node->paused;
}

}  // namespace engine
