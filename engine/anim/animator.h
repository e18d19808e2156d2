// An animator plays the states of its controller (animator_controller.h) on each layer and keeps the
// parameters that game code sets by name. Recorded state: nothing is posed, but every layer's current state,
// its normalised time (whole part = completed passes), a running cross-fade and its next state are kept as
// a real animator reports them. Each animator plays its own copies of its states' behaviours.
//
//   Play / CrossFadeInFixedTime   take effect at the next advance (Update(dt), or the frame's own)
//   Update(dt)                    applies what was asked, then moves every layer by dt × speed
//   frame update                  Update with the frame's scaled time, or its unscaled time (updateMode)
//   disable, controller swap      back to the default states and the declared parameters' defaults
//
// A parameter the controller does not declare is added by its first setter, of that setter's kind; a setter
// of another kind than the parameter's changes nothing. The skeleton collapse takes the bone nodes out of
// the scene, keeping the nodes asked for and every node that carries a component, and restores them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/collapsed_skeleton.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/component.h"
#include "engine/instance_count.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// One layer's state as the animator reports it; all zero where there is none.
struct AnimatorStateInfo {
  int fullPathHash = 0;  // of "Layer.State"
  int shortNameHash = 0;
  int tagHash = 0;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;

  // By short name or full path.
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

class Animator : public Cloneable<Animator> {
 public:
  // The hash the animator keys states, tags and parameters by (CRC-32 of the text).
  static int StringToHash(std::string_view text);

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_controller; }
  void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // 1 plays at normal speed, 0 holds.
  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }

  // Declared parameters first, then those added by setters.
  const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // 0 or false for a parameter that does not exist or is of another kind; GetBool reads triggers too.
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  int layerCount() const { return static_cast<int>(m_layers.size()); }
  // A state by short name or full path; layer -1 takes the first layer that has it. A name no layer has is
  // ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Blends into the state over `seconds` of animator time; the state is the next state until then.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);
  void Update(float deltaTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Default states from their start, parameters at their defaults.
  void Rebind();

  // False while the skeleton is collapsed.
  bool hasTransformHierarchy() const { return !m_skeleton.collapsed(); }
  void OptimizeTransformHierarchy(const std::vector<std::string>& exposedNodeNames);
  void DeoptimizeTransformHierarchy();

  void RemapReferences(const CloneMap& map) override { m_skeleton.RemapReferences(map); }

 protected:
  void Update() override;
  void OnDisable() override { Rebind(); }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Request {
    int state = -1;
    float normalizedTime = 0;
    float fadeSeconds = -1;  // below 0: play at once
  };
  // This animator's copies of one layer's behaviours, per state; a copy of the animator copies them anew.
  struct Behaviours {
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> ofState;
    Behaviours() = default;
    Behaviours(const Behaviours& other);
    Behaviours& operator=(const Behaviours& other);
  };
  // A state whose behaviours were entered, with its info as last seen.
  struct Entered {
    int state = -1;
    AnimatorStateInfo info;
  };
  // What every frame's update reads comes first, so that with the animator's fields before the first layer
  // it spans one line past the component's own, at either place of a block in the storage: the fade's
  // fields, read only while fading, come after.
  struct Layer {
    int current = -1;
    int next = -1;
    Request request;
    bool hasBehaviours = false;  // none: nothing to enter, update or exit, so the entered states go unkept
    double time = 0;             // seconds into the current state
    double nextTime = 0;
    float fadeSeconds = 0;
    Behaviours behaviours;
    std::vector<Entered> entered;
  };
  // The layers in order, the first (most controllers have one) inside the animator, so that a frame of many
  // animators reads no block of each one's own.
  class Layers {
   public:
    std::size_t size() const { return m_count; }
    Layer& operator[](std::size_t i) { return i == 0 ? m_first : m_more[i - 1]; }
    const Layer& operator[](std::size_t i) const { return i == 0 ? m_first : m_more[i - 1]; }
    Layer& emplace_back() { return m_count++ == 0 ? m_first : m_more.emplace_back(); }
    void clear() {
      m_first = Layer();
      m_more.clear();
      m_count = 0;
    }

   private:
    std::size_t m_count = 0;
    Layer m_first;
    std::vector<Layer> m_more;
  };
  struct Hook {
    std::shared_ptr<StateMachineBehaviour> behaviour;
    AnimatorStateInfo info;
    int layer = 0;
    enum { Enter, Update, Exit } kind = Enter;
  };

  int Find(std::string_view name, AnimatorControllerParameterType type, bool add);
  const Value* Read(std::string_view name, AnimatorControllerParameterType type) const;
  void Ask(std::string_view stateName, int layer, Request request);
  AnimatorStateInfo Info(int layer, int state, double time) const;
  void GatherHooks(int layerIndex, bool restarted, std::vector<Hook>& hooks);

  // What a frame reads first, next to the component's own fields: each animator's frame reads memory of
  // its own.
  float m_speed = 1;
  std::shared_ptr<AnimatorController> m_controller;
  Layers m_layers;
  CollapsedSkeleton m_skeleton;  // its collapsed mark first
  std::vector<AnimatorControllerParameter> m_parameters;
  std::vector<Value> m_values;                              // beside m_parameters
  [[no_unique_address]] InstanceCount<Animator> m_counted;  // for the widgets that keep one
};

}  // namespace engine
