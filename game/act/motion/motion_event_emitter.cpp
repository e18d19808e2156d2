/*
 * Fires events at set times of animator states. LoadData reads states and variables from JSON and
 * binds them; Update then compares a layer's state with the snapshot of the frame before and fires
 * what lies between. CurrentStatePass follows the playing state and NextStatePass the destination
 * of a transition, both through FireRange and FireEvent, while later events wait in m_delays for
 * WalkDelays. The passes hand the variant and state length to FireRange in m_firingIndex and
 * m_firingLength, which therefore must be set before the call.
 */
#include "game/act/motion/motion_event_emitter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/game_object.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/core/log.h"
#include "game/act/motion/motion_event_kinds.h"

namespace Quillon {
namespace {

// The emitter whose events are being run, so that Host can find it without being passed one; null
// outside a CurrentScope.
MotionEventEmitter* g_current = nullptr;

// Gives firingStateName something to return by reference when no state is firing.
const std::string kNoName;

// Binds an event's variable fields marked useVariable to the emitter's variable of that name and exactly
// that kind; an owner's list is bound too, an event held inside an event is not.
class VariableBinder final : public game::FieldVisitor {
 public:
  explicit VariableBinder(const Variables& variables) : m_variables(variables) {}

  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, std::int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, engine::Vector2&) override {}
  void Field(std::string_view, engine::Vector3&) override {}
  void Field(std::string_view, engine::Quaternion&) override {}
  void Field(std::string_view, engine::Color&) override {}
  void Field(std::string_view, engine::Rect&) override {}
  void Field(std::string_view, engine::AnimationCurve&) override {}
  void Field(std::string_view, ABObject&) override {}
  void Reference(std::string_view, const std::function<void()>&) override {}
  void ReferenceList(std::string_view,
                     std::shared_ptr<std::vector<engine::WeakRef<engine::GameObject>>>&) override {}
  void Enumeration(std::string_view, int&, std::span<const game::EnumName>) override {}
  void Nested(std::string_view, game::Tagged& value) override {
    if (dynamic_cast<VarOwnerDefault*>(&value)) value.VisitFields(*this);
  }
  void Objects(std::string_view, game::ObjectList& list) override {
    // Only a field for a single object is bound, and an empty one has no variable name to look up.
    if (!list.single() || list.size() == 0) return;
    auto* variable = dynamic_cast<NamedVariable*>(&list.at(0));
    if (!variable || !variable->useVariable) return;
    for (const auto& candidate : m_variables.variables) {
      const NamedVariable& exact = *candidate;
      if (exact.name == variable->name && typeid(exact) == typeid(*variable)) {
        // The event now shares the emitter's variable instead of its own copy, so a list one event
        // fills is the list another event reads.
        list.Replace(0, candidate);
        return;
      }
    }
  }

 private:
  const Variables& m_variables;
};

}  // namespace

// The emitter before is put back at the end, so scopes can nest when one event sets off another.
MotionEventEmitter::CurrentScope::CurrentScope(MotionEventEmitter* emitter)
    : m_before(std::exchange(g_current, emitter)) {}
MotionEventEmitter::CurrentScope::~CurrentScope() { g_current = m_before; }

// Copies the settings and shares the assets. Loaded states and variables are not taken over, since
// bound variables such as Owner refer to the other emitter's object; the copy needs its own
// LoadData.
MotionEventEmitter::MotionEventEmitter(const MotionEventEmitter& other)
    : engine::Component(other),
      preloadAllPrefab(other.preloadAllPrefab),
      usePool(other.usePool),
      preloadAmount(other.preloadAmount),
      dataSource(other.dataSource),
      extensionData(other.extensionData) {}

MotionEventEmitter* MotionEventEmitter::current() { return g_current; }

// An inactive emitter is passed over in favour of the application. With neither, the routine is
// dropped and the handle is empty.
engine::RoutineHandle MotionEventEmitter::Host(engine::Routine routine) {
  if (MotionEventEmitter* emitter = g_current; emitter && emitter->gameObject()->activeInHierarchy())
    return emitter->StartRoutine(std::move(routine));
  if (ApplicationMgr* application = ApplicationMgr::Get())
    return application->StartRoutine(std::move(routine));
  return {};
}

const std::string& MotionEventEmitter::firingStateName() const {
  return m_firingStateName ? *m_firingStateName : kNoName;
}

void MotionEventEmitter::Awake() {
  m_animator = GetComponent<engine::Animator>();
  if (preloadAllPrefab) LoadData(false);
}

// Returns true only when data was read in this call, so false can also mean that it was loaded
// already.
bool MotionEventEmitter::LoadData(bool force) {
  if (!dataSource) {
    m_states.Clear();
    m_variables.Clear();
    m_dictionary.clear();
    return false;
  }
  if (!force && m_states.Count() > 0) return false;
  engine::Result<MotionStates> read = MotionStates::FromJson(dataSource->stateJson);
  if (!read) {
    Log::MotionEvent().Error("Failed to Load MotionStates on {0}.", dataSource->name());
    m_states.Clear();
    m_dictionary.clear();
    return false;
  }
  m_states = std::move(read.value());
  engine::Result<Variables> variables = Variables::FromJson(dataSource->variableJson);
  // Unreadable variables do not fail the load; the states go on with an empty set.
  m_variables = variables ? std::move(variables.value()) : Variables();
  if (preloadAllPrefab) {
    CurrentScope scope(this);
    m_states.Preload();
  }
  // The extension's states must be in before the dictionary is built and the events are bound, or
  // they would neither be found nor share variables.
  LoadExtensionData(extensionData);
  RebuildDictionary();
  // Added before binding, so events can refer to Owner without the data defining it; a variable of
  // that name from the data takes precedence.
  if (!m_variables.GetVariable("Owner")) {
    auto owner = std::make_shared<VarGameObject>("Owner");
    owner->useVariable = true;
    owner->value = gameObject();
    m_variables.variables.push_back(std::move(owner));
  }
  for (const auto& state : m_states.states) {
    for (const auto& event : state->events) Bind(*event);
  }
  return true;
}

// When two states share a hash the first is kept; the later one stays in m_states, but FireRange
// cannot find it.
void MotionEventEmitter::RebuildDictionary() {
  m_dictionary.clear();
  for (const auto& state : m_states.states) {
    auto [kept, added] = m_dictionary.emplace(state->stateNameHash, state);
    if (!added) {
      Log::MotionEvent().Error("{0} - {1}({2}) and {3}({4}) has same hash!", gameObject()->name(),
                               state->name, state->index, kept->second->name, kept->second->index);
    }
  }
}

void MotionEventEmitter::Bind(MotionEvent& event) {
  VariableBinder binder(m_variables);
  event.VisitFields(binder);
}

// An unreadable extension leaves the main data as it was, without a message.
void MotionEventEmitter::LoadExtensionData(const std::shared_ptr<MotionEventAsset>& asset) {
  if (!asset) return;
  engine::Result<MotionStates> read = MotionStates::FromJson(asset->stateJson);
  if (!read) return;
  for (auto& state : read.value().states) m_states.Add(std::move(state));
  engine::Result<Variables> variables = Variables::FromJson(asset->variableJson);
  if (!variables) return;
  for (auto& variable : variables.value().variables) {
    const NamedVariable& added = *variable;
    // Name and type must both match, as in binding. The main data's variable wins over an equal
    // one, while the same name with another type is added beside it.
    const bool present =
        std::any_of(m_variables.variables.begin(), m_variables.variables.end(), [&](const auto& v) {
          const NamedVariable& existing = *v;
          return existing.name == added.name && typeid(existing) == typeid(added);
        });
    if (!present) m_variables.variables.push_back(std::move(variable));
  }
}

void MotionEventEmitter::PreloadEvents(const std::function<bool(const MotionState&)>& chosen) {
  // Does nothing when states are loaded already, so preloading can be asked for before or after
  // Awake.
  LoadData(false);
  if (m_states.Count() == 0) {
    Log::MotionEvent().Error("event data is null!");
    return;
  }
  CurrentScope scope(this);
  for (const auto& state : m_states.states) {
    if (state->events.empty()) {
      Log::MotionEvent().Error("LoadPrefab - event load failed. ({0})", state->name);
      continue;
    }
    if (!chosen(*state)) continue;
    for (const auto& event : state->events) {
      if (event->isEnable) event->LoadPrefab();
    }
  }
}

void MotionEventEmitter::LoadPrefab(const std::vector<std::string>* stateNames) {
  PreloadEvents([stateNames](const MotionState& state) {
    // A null list selects all states, an empty list none.
    return !stateNames || std::find(stateNames->begin(), stateNames->end(), state.name) != stateNames->end();
  });
}

void MotionEventEmitter::LoadPrefab(std::string_view stateName, int stateIndex) {
  PreloadEvents(
      [&](const MotionState& state) { return state.name == stateName && state.index == stateIndex; });
}

void MotionEventEmitter::SaveData() {
  RegisterMotionTypes();
  if (!dataSource) return;
  std::shared_ptr<NamedVariable> owner;
  auto found = std::find_if(m_variables.variables.begin(), m_variables.variables.end(),
                            [](const auto& variable) { return variable->name == "Owner"; });
  if (found != m_variables.variables.end()) {
    // Owner refers to a live object and LoadData supplies it again, so it is kept out of the saved
    // text and put back afterwards.
    owner = *found;
    m_variables.variables.erase(found);
  }
  for (const auto& state : m_states.states) {
    // The sort is stable because events of equal time fire in list order, which saving must not
    // change.
    std::stable_sort(state->events.begin(), state->events.end(),
                     [](const auto& a, const auto& b) { return a->normalizedTime < b->normalizedTime; });
  }
  dataSource->stateJson = m_states.ToJson();
  dataSource->variableJson = m_variables.ToJson();
  if (owner) m_variables.AddVariables(std::move(owner));
}

// Chooses the variant whose events a state uses; FireRange looks states up by hash and this index,
// 0 when none was set. The check for a playing state covers layer 0 alone.
void MotionEventEmitter::SetStateIndex(std::string_view stateName, int index) {
  const int hash = engine::Animator::StringToHash(stateName);
  engine::Animator* animator = m_animator.Get();
  // A playing state keeps its variant.
  if (animator && animator->GetCurrentAnimatorStateInfo(0).shortNameHash == hash) return;
  m_variants[hash] = index;
}

// Reports the first waiting event of that state; stateIndex is left untouched when there is none.
bool MotionEventEmitter::HasDelayEvent(std::string_view stateName, int& stateIndex) const {
  for (const Delayed& delayed : m_delays) {
    if (delayed.state->name == stateName) {
      stateIndex = delayed.state->index;
      return true;
    }
  }
  return false;
}

float MotionEventEmitter::GetDetectRange(std::string_view stateName, int stateIndex) {
  const MotionState* chosen = nullptr;
  for (const auto& state : m_states.states) {
    if (state->events.empty()) {
      Log::MotionEvent().Error("LoadPrefab - event load failed. ({0})", state->name);
      continue;
    }
    if (!chosen && state->name == stateName && state->index == stateIndex) chosen = state.get();
  }
  if (!chosen) return 0;
  // The first enabled hit detection decides, and later ones are not considered. A result of 0 can
  // also mean an unknown state or one without such an event.
  for (const auto& event : chosen->events) {
    if (auto* hit = dynamic_cast<const HitDetectEvent*>(event.get()); hit && hit->isEnable)
      return hit->GetRange();
  }
  return 0;
}

MotionEventEmitter::Snapshot MotionEventEmitter::Snap(const engine::AnimatorStateInfo& info) {
  return {info.fullPathHash, info.shortNameHash, info.normalizedTime, info.length, info.loop};
}

int MotionEventEmitter::VariantOf(int shortNameHash) const {
  auto found = m_variants.find(shortNameHash);
  return found == m_variants.end() ? 0 : found->second;
}

void MotionEventEmitter::Update() {
  const engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  CurrentScope scope(this);
  const auto layers = static_cast<std::size_t>(std::max(animator->layerCount(), 0));
  if (m_lastStates.size() < layers) {
    m_lastStates.resize(layers);
    m_nextStates.resize(layers);
  }
  for (std::size_t layer = 0; layer < layers; ++layer) {
    m_firingLayer = layer;
    // The current state goes first: it needs the destination stored in the frame before, which
    // NextStatePass overwrites.
    CurrentStatePass(*animator, layer);
    NextStatePass(*animator, layer);
  }
  WalkDelays(engine::Time::deltaTime());
}

void MotionEventEmitter::ExitState() {
  if (m_handler && m_firingStateName) m_handler->OnStateExit(*m_firingStateName);
  // With the name gone, FireRange can report the next state to the handler as entered.
  m_firingStateName.reset();
}

void MotionEventEmitter::CurrentStatePass(const engine::Animator& animator, std::size_t layer) {
  const Snapshot current = Snap(animator.GetCurrentAnimatorStateInfo(static_cast<int>(layer)));
  const Snapshot last = m_lastStates[layer];
  m_firingLength = current.length;
  m_firingIndex = VariantOf(current.shortNameHash);
  // The whole part counts finished passes and the fraction is the place in the running one: 2.3 is
  // 0.3 into the third pass.
  const float passesBefore = std::trunc(last.normalizedTime);
  const float passesNow = std::trunc(current.normalizedTime);
  const float fractionBefore = last.normalizedTime - passesBefore;
  const float fractionNow = current.normalizedTime - passesNow;

  if (current.fullPathHash == last.fullPathHash) {
    if (current.loop) {
      // The loop wrapped round, so the rest of the old pass comes before the start of the new one:
      // from 0.9 to 1.2 the second range is 0 to 0.2.
      if (passesBefore != passesNow) {
        FireRange(current.fullPathHash, fractionBefore, kEndOfPass);
        FireRange(current.fullPathHash, 0, fractionNow);
      } else {
        FireRange(current.fullPathHash, fractionBefore, fractionNow);
      }
    } else {
      const float before = std::clamp(last.normalizedTime, 0.0f, 1.0f);
      const float now = std::clamp(current.normalizedTime, 0.0f, 1.0f);
      if (passesBefore == 0 && passesNow == 0) {
        if (before != now) FireRange(current.fullPathHash, before, now);
      } else if (passesBefore == 0 && passesNow >= 1) {
        m_firingLength = last.length;
        m_firingIndex = VariantOf(last.shortNameHash);
        FireRange(current.fullPathHash, before, kEndOfPass);
      }
    }
  } else {
    if (passesBefore == 0 && !last.loop) {
      // Left in its first pass: what must not be missed still fires.
      m_firingLength = last.length;
      m_firingIndex = VariantOf(last.shortNameHash);
      // Left at 0.6, a critical event at 0.8 fires now, while an ordinary one at 0.8 is lost.
      FireRange(last.fullPathHash, fractionBefore, kEndOfPass, true);
    }
    float start = 0;
    if (m_nextStates[layer].fullPathHash == current.fullPathHash) {
      // Already followed as the destination of the transition.
      m_firingStateName.reset();
      m_firingLength = current.length;
      // Continues where the transition got to: if it was followed up to 0.15, events before that
      // have fired and must not fire twice.
      start = m_nextStates[layer].normalizedTime;
    } else {
      ExitState();
      m_firingLength = current.length;
      // StopEvents looks the state up by m_firingIndex, so the old state's variant has to be set
      // first.
      m_firingIndex = VariantOf(last.shortNameHash);
      if (last.normalizedTime < 1) StopEvents(last.fullPathHash);
    }
    m_firingIndex = VariantOf(current.shortNameHash);
    FireRange(current.fullPathHash, start, fractionNow);
    // Stored after FireRange, whose test for a newly entered state compares the hash with both
    // stored snapshots.
    m_nextStates[layer] = current;
  }
  m_lastStates[layer] = current;
}

void MotionEventEmitter::NextStatePass(const engine::Animator& animator, std::size_t layer) {
  if (!animator.IsInTransition(static_cast<int>(layer))) return;
  const Snapshot next = Snap(animator.GetNextAnimatorStateInfo(static_cast<int>(layer)));
  m_firingLength = next.length;
  float start = 0;
  if (m_nextStates[layer].fullPathHash == next.fullPathHash) {
    m_firingIndex = VariantOf(next.shortNameHash);
    start = m_nextStates[layer].normalizedTime;
  } else {
    // The first frame of a transition already counts as leaving the old state: its handler exit
    // and stops run here, not when the blend ends.
    ExitState();
    const Snapshot& last = m_lastStates[layer];
    m_firingIndex = VariantOf(last.shortNameHash);
    if (last.normalizedTime < 1) StopEvents(last.fullPathHash);
    m_firingIndex = VariantOf(next.shortNameHash);
  }
  FireRange(next.fullPathHash, start, next.normalizedTime);
  m_nextStates[layer] = next;
}

void MotionEventEmitter::FireRange(int hash, float start, float end, bool criticalOnly) {
  // The variant is part of the key, so a state without data for the chosen variant fires nothing.
  auto found = m_dictionary.find(MotionState::KeyOf(hash, m_firingIndex));
  if (found == m_dictionary.end() || found->second->events.empty()) return;
  const std::shared_ptr<MotionState> state = found->second;
  const bool entered = m_handler && !m_firingStateName && hash != m_lastStates[m_firingLayer].fullPathHash &&
                       hash != m_nextStates[m_firingLayer].fullPathHash;
  if (entered) m_handler->OnStateEnter(state->name);
  m_firingStateName = state->name;
  m_fireingState = state;
  // By index, with the state held: an event may reload the emitter's data or empty the list.
  for (std::size_t at = 0; at < state->events.size(); ++at) {
    const std::shared_ptr<MotionEvent> event = state->events[at];
    if (!event->isEnable || (criticalOnly && !event->critical)) continue;
    const float t = event->normalizedTime;
    if (m_firingIndex < 1) {
      // The start is included and the end is not, so an event at 0.5 is skipped by 0.4 to 0.5 and
      // fired by 0.5 to 0.6, once in all.
      if (start <= t && t < end) {
        FireEvent(event);
      } else if (end > 1 && t > 1) {
        // Times above 1 are counted in state lengths from the end of the first pass: 1.5 in a
        // state of 2 seconds waits 1 second.
        m_delays.push_back({(t - 1) * m_firingLength, state, event});
      }
    } else if (entered) {
      // Other variants do not compare ranges; their events are queued together when the entry was
      // just reported. An event at 0.5, with the state at 0.1 and 2 seconds long, waits 0.8
      // seconds.
      m_delays.push_back({(t - end) * m_firingLength, state, event});
    }
  }
  m_fireingState = nullptr;
}

void MotionEventEmitter::FireEvent(const std::shared_ptr<MotionEvent>& event) {
  const engine::Animator* animator = m_animator.Get();
  // Without an animator the condition is not asked and the event goes ahead.
  if (animator && !event->condition.Holds(*animator)) return;
  if (event->owner.ownerOption == OwnerDefaultOption::UseOwner) {
    // A handler can refuse the event by returning false; without one it starts.
    if (!m_handler || m_handler->OnEventStart(*event)) event->Start(gameObject());
    return;
  }
  // Holding the list keeps it alive if an event replaces it while the loop runs.
  const std::shared_ptr<VarGameObjects> owners = event->owner.gameObject;
  for (int index = 0; owners && index < owners->Count(); ++index) {
    engine::GameObject* object = owners->At(index);
    if (!object) continue;
    auto* emitter = object->GetComponent<MotionEventEmitter>();
    // The handler asked is that of the target object's own emitter. A refusal skips this object
    // and the others still get the event.
    if (emitter && emitter->m_handler && !emitter->m_handler->OnEventStart(*event)) continue;
    event->Start(object);
  }
}

// Runs Stop on enabled events marked stopByAnimator, whether or not they had started.
void MotionEventEmitter::StopEvents(int hash) {
  auto found = m_dictionary.find(MotionState::KeyOf(hash, m_firingIndex));
  if (found == m_dictionary.end()) return;
  const std::shared_ptr<MotionState> state = found->second;
  for (std::size_t at = 0; at < state->events.size(); ++at) {
    const std::shared_ptr<MotionEvent> event = state->events[at];
    if (event->isEnable && event->stopByAnimator) event->Stop();
  }
}

void MotionEventEmitter::WalkDelays(float seconds) {
  for (std::size_t index = 0; index < m_delays.size();) {
    Delayed& delayed = m_delays[index];
    delayed.secondsLeft -= seconds;
    if (delayed.secondsLeft > 0) {
      ++index;
      continue;
    }
    Delayed due = std::move(delayed);
    // Taken out before it fires, because the event may add to or empty m_delays and leave the
    // reference dangling. The index stays, as the next entry has moved into its place.
    m_delays.erase(m_delays.begin() + static_cast<std::ptrdiff_t>(index));
    m_fireingState = due.state;
    m_firingStateName = due.state->name;
    m_firingIndex = due.state->index;
    FireEvent(due.event);
    m_fireingState = nullptr;
    m_firingIndex = 0;
    m_firingStateName = std::string();
  }
}

void MotionEventEmitter::OnDestroy() {
  dataSource.reset();
  extensionData.reset();
  m_animator = nullptr;
  m_states.Clear();
  m_variables.Clear();
  // The dictionary shares ownership of its states, so their events can still be reached after
  // m_states was cleared.
  for (auto& [key, state] : m_dictionary) {
    for (const auto& event : state->events) event->Destroy();
    state->events.clear();
  }
  m_dictionary.clear();
  m_delays.clear();
}

}  // namespace Quillon
