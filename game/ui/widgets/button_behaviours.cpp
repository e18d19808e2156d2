/*
 * Gives buttons and panel parts their timed and animated reactions, using tweens as plain timers
 * and Update for the press bounce. Both button locks go through LockFor and Unlock, and a
 * behaviour with a timer keeps the id of its one pending call, where 0 means none. Those calls
 * capture the behaviour, so its OnDestroy has to cancel them. Locks switch a button's enabled flag
 * while SetButtonEnable switches interactable, so neither undoes the other.
 */
#include "game/ui/widgets/button_behaviours.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/widgets.h"

namespace game {
namespace {

// A call after some seconds of game time that goes on while its object is hidden; its id cancels it.
int CallAfter(float seconds, std::function<void()> call) {
  engine::TweenSettings timer;
  timer.seconds = seconds;
  timer.onComplete = std::move(call);
  return engine::Tweens::Start(std::move(timer));
}

void Cancel(int& pendingCall) {
  engine::Tweens::Cancel(pendingCall);
  pendingCall = 0;
}

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Switches the button off now and asks for `enableAgain` after the lock.
void LockFor(const engine::WeakRef<engine::ui::Button>& button, float seconds, int& pendingCall,
             std::function<void()> enableAgain) {
  if (engine::ui::Button* locked = button.Get()) locked->setEnabled(false);
  // A lock that starts during another replaces its timer, so the earlier call cannot enable the
  // button too soon.
  Cancel(pendingCall);
  pendingCall = CallAfter(seconds, std::move(enableAgain));
}

void Unlock(const engine::WeakRef<engine::ui::Button>& button, int& pendingCall) {
  pendingCall = 0;
  if (engine::ui::Button* locked = button.Get()) locked->setEnabled(true);
}

}  // namespace

void SetButtonEnable(engine::ui::Button* button, bool enable) {
  if (!button) return;
  button->setInteractable(enable);
  if (auto* graphic = button->GetComponent<engine::ui::Graphic>())
    graphic->setColor(enable ? engine::Color::white() : kGrey);
}

// --- ButtonScale

void ButtonScale::Start() {
  if (!m_target) m_target = transform();
  m_thisBtn = GetComponent<engine::ui::Button>();
}

// Presses count only once Start has found the button, and not while a lock or SetButtonEnable
// holds it off.
bool ButtonScale::Pressable() const { return m_thisBtn && m_thisBtn->enabled() && m_thisBtn->interactable(); }

void ButtonScale::OnPointerDown() {
  if (!Pressable()) return;
  SetScale(m_maxScale);
  m_targetScale = m_maxScale;
}

void ButtonScale::OnPointerUp() {
  if (Pressable()) m_targetScale = m_scaleRate;
}

void ButtonScale::SetScale(float scale) {
  if (!m_target) return;
  m_target->setLocalScale(engine::Vector3(scale, scale, scale));
  // The inverse cancels the scale of a target above it: at 1.1 the excluded part gets about 0.909,
  // and the product is 1. Zero has no inverse and is skipped.
  if (m_exclude && scale != 0) m_exclude->setLocalScale(engine::Vector3(1 / scale, 1 / scale, 1 / scale));
}

// Moves one step towards the target, and min or max lands exactly on it, which lets the equality
// test stop the motion. With the defaults a release falls from 1.1 to 0.9 in 0.1 s, then rises to
// 1 in 0.05 s.
void ButtonScale::Update() {
  if (!m_target) return;
  const float now = m_target->localScale().x;
  if (now == m_targetScale) return;
  const float step = m_speed * engine::Time::unscaledDeltaTime();
  const float next =
      now < m_targetScale ? std::min(now + step, m_targetScale) : std::max(now - step, m_targetScale);
  m_target->setLocalScale(engine::Vector3(next, next, next));
  if (next <= m_scaleRate) m_targetScale = 1;
}

// Resets target and scale together without animating, so a button hidden in mid-bounce comes back
// at rest.
void ButtonScale::OnDisable() {
  m_targetScale = 1;
  if (m_target) m_target->setLocalScale(engine::Vector3(1, 1, 1));
}

void ButtonScale::RemapReferences(const engine::CloneMap& map) {
  m_target = map(m_target);
  m_exclude = map(m_exclude);
}

// --- ButtonDisableMomentary

void ButtonDisableMomentary::Awake() {
  m_btn = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = m_btn.Get())
    m_click = button->onClick.Add(engine::Callback<void()>(this, &ButtonDisableMomentary::OnClick));
}

void ButtonDisableMomentary::OnClick() {
  LockFor(m_btn, m_waitSec, m_pendingCall, [this] { SetEnbale(); });
}

void ButtonDisableMomentary::SetEnbale() { Unlock(m_btn, m_pendingCall); }

void ButtonDisableMomentary::OnDestroy() { Cancel(m_pendingCall); }

// --- ButtonDelayEnable

void ButtonDelayEnable::Awake() { m_btn = GetComponent<engine::ui::Button>(); }

// Each showing restarts the full delay: with m_delay 1, a button shown at 0 s, hidden at 0.5 s and
// shown again at 0.8 s is enabled at 1.8 s.
void ButtonDelayEnable::OnEnable() {
  LockFor(m_btn, m_delay, m_pendingCall, [this] { SetEnbale(); });
}

void ButtonDelayEnable::SetEnbale() { Unlock(m_btn, m_pendingCall); }

void ButtonDelayEnable::OnDestroy() { Cancel(m_pendingCall); }

// --- DelayShow

void DelayShow::Awake() {
  gameObject()->SetActive(false);
  ShowGameObj();
}

void DelayShow::ShowGameObj() {
  m_pendingCall = 0;
  // The flag is up only during SetActive, so OnEnable can tell this showing from one made outside
  // and lets it through.
  m_showIndeed = true;
  gameObject()->SetActive(true);
  m_showIndeed = false;
}

void DelayShow::OnEnable() {
  if (m_showIndeed) return;
  // Hiding comes before the new timer starts, because OnDisable cancels whatever is pending.
  gameObject()->SetActive(false);
  Cancel(m_pendingCall);
  m_pendingCall = CallAfter(delayTime, [this] { ShowGameObj(); });
}

void DelayShow::OnDisable() { Cancel(m_pendingCall); }

// --- ToggleGraphics

void ToggleGraphics::Awake() {
  m_tglTarget = GetComponent<engine::ui::Toggle>();
  if (m_tglTarget)
    m_change =
        m_tglTarget->onValueChanged.Add(engine::Callback<void(bool)>(this, &ToggleGraphics::OnValueChange));
}

void ToggleGraphics::OnValueChange(bool val) {
  if (goTarget) goTarget->SetActive(val);
  if (m_unselectedGo) m_unselectedGo->SetActive(!val);
}

void ToggleGraphics::RemapReferences(const engine::CloneMap& map) {
  goTarget = map(goTarget);
  m_unselectedGo = map(m_unselectedGo);
}

// --- SwitchBox

void SwitchBox::Awake() {
  if (btnPre) btnPre->onClick.Add(engine::Callback<void()>(this, &SwitchBox::OnPreClick));
  if (btnNext) btnNext->onClick.Add(engine::Callback<void()>(this, &SwitchBox::OnNextClick));
}

void SwitchBox::OnDestroy() {
  if (btnPre) btnPre->onClick.Clear();
  if (btnNext) btnNext->onClick.Clear();
}

void SwitchBox::setData(std::vector<std::string> lstItems, std::int32_t idx) {
  m_lstAllItems = std::move(lstItems);
  // Has to be set before setIdx, since Count() gives 0 without it and the text would not change.
  m_hasItems = true;
  setIdx(idx);
}

// Does not raise OnIndexChange; only the two click handlers do, after the new index and text are
// in place.
void SwitchBox::setIdx(std::int32_t idx) {
  m_idx = idx;
  if (m_hasItems && idx >= 0 && idx < Count() && txtContent)
    txtContent->setText(m_lstAllItems[static_cast<std::size_t>(idx)]);
  UpdateButtons();
}

void SwitchBox::setEditable(bool editable) {
  m_editable = editable;
  UpdateButtons();
}

void SwitchBox::UpdateButtons() {
  SetButtonEnable(btnPre, m_idx >= 1 && m_editable);
  // Count() is signed, so for an empty list index 0 is compared with -1 and the button stays off;
  // with three items it goes off at index 2.
  SetButtonEnable(btnNext, m_idx < Count() - 1 && m_editable);
}

void SwitchBox::OnNextClick() {
  if (Count() == 0 || m_idx >= Count() - 1) return;
  setIdx(m_idx + 1);
  if (OnIndexChange) OnIndexChange();
}

void SwitchBox::OnPreClick() {
  if (Count() == 0 || m_idx < 1) return;
  setIdx(m_idx - 1);
  if (OnIndexChange) OnIndexChange();
}

void SwitchBox::RemapReferences(const engine::CloneMap& map) {
  txtContent = map(txtContent);
  btnPre = map(btnPre);
  btnNext = map(btnNext);
}

}  // namespace game
