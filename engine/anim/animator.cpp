/*
 * Keeps each layer's current and next state with their times, and turns changes of state into
 * calls on the behaviours. Play and CrossFadeInFixedTime leave a request on a layer through Ask;
 * Update(float) takes it up, advances the times, has GatherHooks collect the calls, and makes them
 * once all layers have moved. Rebind builds layers, parameters and behaviour copies from the
 * controller, in its order, so one layer index serves both m_layers and the controller's list.
 * Parameters are stored and read back by name, and Update does not consult them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

namespace {

// Each entry is the result of eight shift steps on one byte value, lowest bit first. For 128,
// seven plain shifts leave 1, and the eighth step gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

// The running CRC-32 on from crc over text, so that a hash of joined texts needs no joined copy.
std::uint32_t Crc(std::uint32_t crc, std::string_view text) {
  for (char c : text) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
  return crc;
}

}  // namespace

int Animator::StringToHash(std::string_view text) {
  // The starting value and the final inversion sit here rather than in Crc, which lets Info chain
  // several texts before inverting once.
  return static_cast<int>(Crc(0xFFFFFFFFu, text) ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  // Info leaves all hashes 0 where there is no state, so without the first test a text that hashes
  // to 0 would match a missing state.
  return fullPathHash != 0 && (hash == fullPathHash || hash == shortNameHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return fullPathHash != 0 && Animator::StringToHash(tag) == tagHash;
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  m_controller = std::move(controller);
  Rebind();
}

void Animator::Rebind() {
  m_parameters.clear();
  m_values.clear();
  m_layers.clear();
  if (!m_controller) return;
  for (const AnimatorControllerParameter& declared : m_controller->parameters) {
    m_parameters.push_back(declared);
    // Pushed in step with m_parameters, since one index addresses both vectors. A trigger starts
    // unset even if its declaration has defaultBool true.
    m_values.push_back({declared.defaultFloat, declared.defaultInt,
                        declared.type != AnimatorControllerParameterType::Trigger && declared.defaultBool});
  }
  for (const AnimatorControllerLayer& layer : m_controller->layers) {
    Layer& state = m_layers.emplace_back();
    // The first state is the default. A layer without states keeps -1, and Update then leaves its
    // times alone.
    if (!layer.states.empty()) state.current = 0;
    for (const AnimatorState& data : layer.states) {
      // Added even for a state without behaviours, because GatherHooks indexes this list by state
      // number.
      auto& copies = state.behaviours.ofState.emplace_back();
      for (const auto& prototype : data.behaviours) {
        if (prototype) copies.push_back(prototype->Clone());
      }
      state.hasBehaviours = state.hasBehaviours || !copies.empty();
    }
  }
}

Animator::Behaviours::Behaviours(const Behaviours& other) { *this = other; }

// Clones each behaviour so that two animators never share one. The layer's entered list is copied
// as it stands, so the clones carry on with updates instead of being entered again.
Animator::Behaviours& Animator::Behaviours::operator=(const Behaviours& other) {
  // Clearing first would destroy the source when an object is assigned to itself.
  if (this == &other) return *this;
  ofState.clear();
  for (const auto& copies : other.ofState) {
    auto& mine = ofState.emplace_back();
    for (const auto& behaviour : copies) mine.push_back(behaviour->Clone());
  }
  return *this;
}

// Returns the index of the parameter, or -1 if the name is taken by another type, even with add
// set; that is how a setter of the wrong kind changes nothing.
int Animator::Find(std::string_view name, AnimatorControllerParameterType type, bool add) {
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    if (m_parameters[i].name == name) return m_parameters[i].type == type ? static_cast<int>(i) : -1;
  }
  if (!add) return -1;
  m_parameters.push_back({std::string(name), type});
  m_values.emplace_back();
  return static_cast<int>(m_parameters.size() - 1);
}

const Animator::Value* Animator::Read(std::string_view name, AnimatorControllerParameterType type) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    if (m_parameters[i].name == name) return m_parameters[i].type == type ? &m_values[i] : nullptr;
  }
  return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Find(name, AnimatorControllerParameterType::Float, true); i >= 0) m_values[i].f = value;
}
void Animator::SetInt(std::string_view name, int value) {
  if (int i = Find(name, AnimatorControllerParameterType::Int, true); i >= 0) m_values[i].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Find(name, AnimatorControllerParameterType::Bool, true); i >= 0) m_values[i].b = value;
}
// The flag stays set until ResetTrigger or Rebind; advancing the animator does not clear it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Find(name, AnimatorControllerParameterType::Trigger, true); i >= 0) m_values[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  // Passes false for add, so resetting an unknown trigger does not create it.
  if (int i = Find(name, AnimatorControllerParameterType::Trigger, false); i >= 0) m_values[i].b = false;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* value = Read(name, AnimatorControllerParameterType::Float);
  return value ? value->f : 0;
}
int Animator::GetInt(std::string_view name) const {
  const Value* value = Read(name, AnimatorControllerParameterType::Int);
  return value ? value->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* value = Read(name, AnimatorControllerParameterType::Bool);
  if (!value) value = Read(name, AnimatorControllerParameterType::Trigger);
  return value && value->b;
}

// Resolves the name to a state index and stores the request in the layer's single slot, so a later
// request before the next Update replaces an earlier one. Any negative layer searches them all and
// stops at the first match.
void Animator::Ask(std::string_view stateName, int layer, Request request) {
  if (!m_controller) return;
  const int hash = StringToHash(stateName);
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    const AnimatorControllerLayer& data = m_controller->layers[l];
    for (std::size_t s = 0; s < data.states.size(); ++s) {
      AnimatorStateInfo info = Info(l, static_cast<int>(s), 0);
      if (info.shortNameHash == hash || info.fullPathHash == hash) {
        request.state = static_cast<int>(s);
        m_layers[l].request = request;
        return;
      }
    }
  }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Ask(stateName, layer, {-1, normalizedTime, -1});
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
  // Zero or negative seconds become 0, which Update treats as playing at once.
  Ask(stateName, layer, {-1, 0, seconds > 0 ? seconds : 0});
}

void Animator::Update(float deltaTime) {
  if (!m_controller) return;
  const double step = static_cast<double>(deltaTime) * m_speed;
  std::vector<Hook> hooks;
  for (std::size_t l = 0; l < m_layers.size(); ++l) {
    Layer& layer = m_layers[l];
    const auto& states = m_controller->layers[l].states;
    bool restarted = false;
    // Taking the request empties the slot, so it is applied once. The hooks run after this loop,
    // so a request made by one waits for the next Update.
    if (Request request = std::exchange(layer.request, {}); request.state >= 0) {
      if (request.fadeSeconds > 0 && layer.current >= 0) {
        layer.next = request.state;
        layer.nextTime = 0;
        layer.fadeSeconds = request.fadeSeconds;
      } else {
        layer.current = request.state;
        // Normalised time becomes seconds: 1.5 in a state of 2 seconds starts at 3, before this
        // frame's step is added.
        layer.time = request.normalizedTime * static_cast<double>(states[request.state].length);
        layer.next = -1;
        restarted = true;
      }
    }
    if (layer.current >= 0) {
      layer.time += step;
      if (layer.next >= 0) {
        layer.nextTime += step;
        // The overshoot is kept: with a fade of 0.25 and steps of 0.1, the third step brings
        // nextTime to 0.3, and the new current state goes on from 0.3.
        if (layer.nextTime >= layer.fadeSeconds) {
          layer.current = std::exchange(layer.next, -1);
          layer.time = layer.nextTime;
        }
      }
    }
    if (layer.hasBehaviours) GatherHooks(static_cast<int>(l), restarted, hooks);
  }
  // The hooks hold their behaviours, so a hook that swaps the controller leaves the others valid.
  for (const Hook& hook : hooks) {
    switch (hook.kind) {
      case Hook::Enter:
        hook.behaviour->OnStateEnter(*this, hook.info, hook.layer);
        break;
      case Hook::Update:
        hook.behaviour->OnStateUpdate(*this, hook.info, hook.layer);
        break;
      case Hook::Exit:
        hook.behaviour->OnStateExit(*this, hook.info, hook.layer);
        break;
    }
  }
}

// Compares the states now playing with those already entered. In a fade from A to B, the first
// frame updates A and enters B; the frame that ends the fade exits A and updates B.
void Animator::GatherHooks(int layerIndex, bool restarted, std::vector<Hook>& hooks) {
  Layer& layer = m_layers[layerIndex];
  const auto& ofState = layer.behaviours.ofState;
  auto add = [&](int state, const AnimatorStateInfo& info, decltype(Hook::kind) kind) {
    if (state >= static_cast<int>(ofState.size())) return;  // a state added after binding has none
    for (const auto& behaviour : ofState[state]) hooks.push_back({behaviour, info, layerIndex, kind});
  };
  const AnimatorStateInfo current = Info(layerIndex, layer.current, layer.time);
  const AnimatorStateInfo next = Info(layerIndex, layer.next, layer.nextTime);
  // After a restart nothing counts as still playing, so replaying the current state exits it and
  // enters it again.
  auto playing = [&](int state) { return !restarted && (state == layer.current || state == layer.next); };
  // In place: a layer that plays on keeps its entered states from frame to frame.
  auto& entered = layer.entered;
  // Exits are queued before the erase, which discards the info they report, and ahead of this
  // layer's enters and updates.
  for (const Entered& e : entered) {
    if (!playing(e.state)) add(e.state, e.info, Hook::Exit);
  }
  std::erase_if(entered, [&](const Entered& e) { return !playing(e.state); });
  for (auto [state, info] : {std::pair{layer.current, current}, std::pair{layer.next, next}}) {
    if (state < 0) continue;
    // A copy to capture: clang 14 does not capture a structured binding.
    const auto playingState = state;
    auto found = std::find_if(entered.begin(), entered.end(),
                              [&](const Entered& e) { return e.state == playingState; });
    if (found == entered.end()) {
      add(state, info, Hook::Enter);
      entered.push_back({state, info});
    } else {
      add(state, info, Hook::Update);
      // Refreshed each frame because the exit call reports this last seen info, by which time the
      // layer has moved on.
      found->info = info;
    }
  }
}

void Animator::Update() {
  Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  AnimatorStateInfo info;
  // A negative state yields the all-zero info, so callers can pass current or next unchecked. Any
  // other state must be a valid index into the layer's states.
  if (!m_controller || layer < 0 || layer >= layerCount() || state < 0) return info;
  const AnimatorControllerLayer& data = m_controller->layers[layer];
  const AnimatorState& s = data.states[state];
  // "Layer.State", hashed in its three parts.
  info.fullPathHash = static_cast<int>(Crc(Crc(Crc(0xFFFFFFFFu, data.name), "."), s.name) ^ 0xFFFFFFFFu);
  info.shortNameHash = StringToHash(s.name);
  info.tagHash = StringToHash(s.tag);
  info.length = s.length;
  info.loop = s.loop;
  info.normalizedTime = static_cast<float>(time / s.length);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, m_layers[layer].current, m_layers[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, m_layers[layer].next, m_layers[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && m_layers[layer].next >= 0;
}

void Animator::OptimizeTransformHierarchy(const std::vector<std::string>& exposedNodeNames) {
  // While collapsed, a further call does nothing, so a different list of exposed names takes
  // effect only after DeoptimizeTransformHierarchy.
  if (!m_skeleton.collapsed()) m_skeleton.Collapse(*transform(), exposedNodeNames);
}

void Animator::DeoptimizeTransformHierarchy() {
  if (m_skeleton.collapsed()) m_skeleton.Expand(*transform());
}

}  // namespace engine
