/*
 * Reacts to animator state callbacks by mixing idle variants through float weights, announcing run
 * loops and firing run triggers at random. Entering a state resets the counters that the updates
 * then work from. The listener of run animations is looked up anew for each notification, so an
 * owner set while the state plays is told from then on.
 */
#include "game/scene/animator_behaviours.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/scene/animator_param.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_transform_mgr.h"

namespace game {

namespace {

// Counts on the numbered parameters being consecutive enumerators; callers skip an empty name.
std::string_view ParamAfter(AnimatorParam first, int offset) {
  return AnimatorParamName(static_cast<AnimatorParam>(static_cast<int>(first) + offset));
}

void SetIdleWeight(engine::Animator& animator, int index, float weight) {
  if (std::string_view name = ParamAfter(AnimatorParam::RandomIdle1, index); !name.empty())
    animator.SetFloat(name, weight);
}

// Null when nobody listens. Once a proxy exists its owner alone decides, and the model's own
// components are not asked.
RunAnimationListener* RunListenerOf(engine::Animator& animator) {
  if (auto* proxy = animator.gameObject()->GetComponent<EntityProxy>())
    return dynamic_cast<RunAnimationListener*>(proxy->Owner());
  // A model without an entity (the act preview stage's) carries a component that hears its runs.
  return animator.gameObject()->GetComponent<RunAnimationListener>();
}

}  // namespace

void RandomIdleBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  m_prevNormalizedTime = 0;
  m_currRandomIndex = 0;
  m_nextRandomIndex = 0;
  m_count = 0;
  SetIdleWeight(animator, 0, 1);
  // The state may have been left in mid-blend, so each variant's weight is cleared too.
  for (int i = 1; i < m_randomCount; ++i) SetIdleWeight(animator, i, 0);
}

void RandomIdleBehaviour::OnStateUpdate(engine::Animator& animator,
                                        const engine::AnimatorStateInfo& stateInfo, int) {
  if (m_randomCount < 2) return;
  const float t = stateInfo.normalizedTime;
  const float n = std::ceil(t);
  const float length = stateInfo.length > 0 ? stateInfo.length : 1;
  if (m_currRandomIndex == m_nextRandomIndex) {
    // Normalized time counts loops, so the seconds are divided by the state's length: at t = 2.9
    // with 0.125 s of a 1 s state, the blend starts at 2.875.
    const float blendStart = n - m_transitionDuration / length;
    // Passes only on the frame that crosses the blend start, which limits the draw to one per
    // loop.
    if (!(t >= blendStart && m_prevNormalizedTime < blendStart)) {
      m_prevNormalizedTime = t;
      return;
    }
    ++m_count;
    // Index 0 is the main idle: a playing variant always heads back to it, and a main idle without
    // a successful draw stays put, as current and next remain equal.
    m_nextRandomIndex = 0;
    if (m_currRandomIndex == 0 && m_count >= m_intervalCount &&
        engine::Random::Shared().Value() <= m_probability) {
      m_nextRandomIndex = engine::Random::Shared().Range(1, m_randomCount);
      // The variant's own loop end raises this to 0, so only main loops count towards the next
      // interval.
      m_count = -1;
    }
    m_startTransitionTime = blendStart;
    m_endTransitionTime = std::ceil(blendStart);
  }
  // Tested again rather than as an else, so a blend chosen just above sets its first weights in
  // the same frame.
  if (m_currRandomIndex != m_nextRandomIndex) {
    // A blend of no length (no transition time) jumps straight to the variant.
    const float span = m_endTransitionTime - m_startTransitionTime;
    const float w = span > 0 ? std::clamp((t - m_startTransitionTime) / span, 0.0f, 1.0f) : 1.0f;
    SetIdleWeight(animator, m_currRandomIndex, 1 - w);
    SetIdleWeight(animator, m_nextRandomIndex, w);
    // Until the indices match again, the branch above is skipped and no new draw can interrupt the
    // blend.
    if (w >= 1) m_currRandomIndex = m_nextRandomIndex;
  }
  m_prevNormalizedTime = t;
}

void StartRunBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  m_loopCount = 0;
  StartRunAnim(animator);
}

void StartRunBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                      int) {
  // The whole part is the number of finished loops. Entry already announced loop 0, and a frame
  // that spans several loops announces one start.
  const int loops = static_cast<int>(stateInfo.normalizedTime);
  if (loops == m_loopCount) return;
  m_loopCount = loops;
  StartRunAnim(animator);
}

void StartRunBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (RunAnimationListener* listener = RunListenerOf(animator)) listener->OnEndRunAnimation();
}

void StartRunBehaviour::StartRunAnim(engine::Animator& animator) {
  if (RunAnimationListener* listener = RunListenerOf(animator)) listener->OnStartRunAnimation();
}

void RandomRunBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  m_elapseTime = 0;
}

void RandomRunBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  m_elapseTime += engine::Time::deltaTime();
  if (m_elapseTime < m_interval) return;
  // Time beyond the interval is dropped: with 0.5 s and frames of 0.2 s, draws come every 0.6 s. A
  // failed draw also waits a full interval.
  m_elapseTime = 0;
  if (engine::Random::Shared().Value() > m_probability) return;
  const int variant = engine::Random::Shared().Range(0, m_randomRunCount);
  if (std::string_view name = ParamAfter(AnimatorParam::Run1, variant); !name.empty())
    animator.SetTrigger(name);
}

}  // namespace game
