// The animator-state event emitter: beside an animator, it fires the events placed at normalised times of
// each state (MotionState) as the animator's playback of the state crosses them, on every layer and while a
// layer blends into its next state.
//
//   frame             per layer: the current-state pass, then the next-state pass; then the delayed events
//                     whose time has come, in the order they were queued (also those queued this frame)
//   looping state     a wrap fires last frame's position up to 1.00001, then 0 up to the current position
//   one-shot state    fires within its first pass; the pass that ends it fires up to 1.00001 once, and
//                     events placed after 1 wait (t − 1) × the state's length
//   leaving a state   a one-shot left in its first pass fires its critical events from where it was; a
//                     state left before the end of its first pass stops its stopByAnimator events
//   variants          index i ≥ 1 chosen by SetStateIndex, found under hash × 1000 + i; fired only with a
//                     handler, every event queued at entry, (t − entry point) × length
//   handler           hears entries and exits; OnEventStart false vetoes an event on that object
//   current()         the emitter that is updating, preloading or completing a bullet, or none
//
// Data: dataSource's stateJson (MotionStates) and variableJson (Variables); a load adds the variable
// "Owner" (the emitter's object) and binds every event's variable fields marked useVariable to the
// emitter's variable of that name and exactly that kind. Errors go to the "MotionEvent" channel.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "game/act/motion/motion_states.h"
#include "game/act/motion/variables.h"

namespace Quillon {

class IMotionEventHandler {
 public:
  virtual ~IMotionEventHandler() = default;
  virtual void OnStateEnter(const std::string& name) = 0;
  virtual void OnStateExit(const std::string& name) = 0;
  // False vetoes the event on this emitter's object.
  virtual bool OnEventStart(const MotionEvent& evt) = 0;
};

class MotionEventEmitter : public engine::Component {
 public:
  MotionEventEmitter() = default;
  // A clone takes the settings, not the loaded states.
  MotionEventEmitter(const MotionEventEmitter& other);
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<MotionEventEmitter>(*this);
  }

  static MotionEventEmitter* current();
  // Marks an emitter (or none) as current while it lives, and puts back the one before.
  class CurrentScope {
   public:
    explicit CurrentScope(MotionEventEmitter* emitter);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    MotionEventEmitter* m_before;
  };
  // Starts a timed part of an event on the firing emitter, or on the application object without one;
  // nothing runs without either.
  static engine::RoutineHandle Host(engine::Routine routine);

  bool preloadAllPrefab = true;
  bool usePool = false;   // for the editing tools
  int preloadAmount = 1;  // for the editing tools
  std::shared_ptr<MotionEventAsset> dataSource;
  std::shared_ptr<MotionEventAsset> extensionData;

  bool LoadData(bool force);
  void LoadAllPrefab() { LoadPrefab(nullptr); }
  // The states named (every state for none).
  void LoadPrefab(const std::vector<std::string>* stateNames);
  void LoadPrefab(std::string_view stateName, int stateIndex);
  void LoadExtensionData(const std::shared_ptr<MotionEventAsset>& asset);
  void SaveData();
  void SetStateIndex(std::string_view stateName, int index);
  bool HasDelayEvent(std::string_view stateName, int& stateIndex) const;
  void ClearDelayEvent() { m_delays.clear(); }
  float GetDetectRange(std::string_view stateName, int stateIndex);

  MotionStates& states() { return m_states; }
  void setStates(MotionStates states) { m_states = std::move(states); }
  Variables& variables() { return m_variables; }
  void setVariables(Variables variables) { m_variables = std::move(variables); }
  MotionState* fireingState() const { return m_fireingState.get(); }
  // Empty when none is set.
  const std::string& firingStateName() const;
  int firingStateIndex() const { return m_firingIndex; }
  const std::shared_ptr<IMotionEventHandler>& handler() const { return m_handler; }
  void setHandler(std::shared_ptr<IMotionEventHandler> handler) { m_handler = std::move(handler); }

  static constexpr float kEndOfPass = 1.00001f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What the emitter last saw of a layer's state.
  struct Snapshot {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
  };
  struct Delayed {
    float secondsLeft = 0;
    std::shared_ptr<MotionState> state;
    std::shared_ptr<MotionEvent> event;
  };

  static Snapshot Snap(const engine::AnimatorStateInfo& info);
  int VariantOf(int shortNameHash) const;
  void CurrentStatePass(const engine::Animator& animator, std::size_t layer);
  void NextStatePass(const engine::Animator& animator, std::size_t layer);
  void FireRange(int hash, float start, float end, bool criticalOnly = false);
  void FireEvent(const std::shared_ptr<MotionEvent>& event);
  void StopEvents(int hash);
  void WalkDelays(float seconds);
  void ExitState();
  void Bind(MotionEvent& event);
  void RebuildDictionary();
  void PreloadEvents(const std::function<bool(const MotionState&)>& chosen);

  engine::WeakRef<engine::Animator> m_animator;
  MotionStates m_states;
  Variables m_variables;
  std::unordered_map<int, std::shared_ptr<MotionState>> m_dictionary;
  std::vector<Snapshot> m_lastStates{1};
  std::vector<Snapshot> m_nextStates{1};
  std::vector<Delayed> m_delays;
  std::unordered_map<int, int> m_variants;  // short-name hash → variant index
  int m_firingIndex = 0;
  std::size_t m_firingLayer = 0;
  float m_firingLength = 0;
  std::optional<std::string> m_firingStateName;  // an empty text is set, none is not
  std::shared_ptr<MotionState> m_fireingState;
  std::shared_ptr<IMotionEventHandler> m_handler;
};

}  // namespace Quillon
