/*
 * Runs the popup as a small state machine. OnPanelShow stores the old and new values and starts
 * the slide-in, the completion callbacks of the two tweens move the status on, and Update does the
 * counting while the status is Jumping. The numbers are stored before the status is looked at, so
 * a second call changes a running show without restarting its slide-in.
 */
#include "game/player/screens/fight_val_up_panel.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"

namespace game {

namespace {

void ShowNumber(engine::ui::Text* text, double value) {
  if (text) text->setText(std::to_string(std::llround(value)));
}

}  // namespace

void FightValUpPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::TopSec);
  txtFightVal = FindWidget<engine::ui::Text>("txtFightVal");
  goShow = FindObject("goShow");
}

void FightValUpCtrl::Init() {
  m_panel = static_cast<FightValUpPanel*>(Panel);
  BaseCtrl::Init();
  // The controller starts before its view has looked up its fields.
  if (engine::GameObject* goShow = m_panel->FindObject("goShow")) {
    // An animation with an id other than "MoveUp" is taken as the slide-in.
    for (auto* tween : goShow->GetComponentsInChildren<engine::ui::TweenAnimation>(true)) {
      (tween->id() == "MoveUp" ? m_MoveUp : m_MoveDown) = tween;
    }
  }
  if (m_MoveDown) {
    m_moveDownDone = m_MoveDown->onComplete.Add(
        engine::Callback<void()>::Bind(this, [this] { m_status = FightValUpStatus::Jumping; }));
  }
  if (m_MoveUp) {
    m_moveUpDone = m_MoveUp->onComplete.Add(engine::Callback<void()>::Bind(this, [this] {
      ClosePanel();
      m_status = FightValUpStatus::None;
    }));
  }
}

void FightValUpCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* values = std::any_cast<std::vector<std::int32_t>>(&data);
  if (!values || values->size() < 2) return;
  const std::int32_t oldVal = (*values)[0];
  const std::int32_t newVal = (*values)[1];
  ShowNumber(m_panel->txtFightVal, oldVal);
  m_curVal = oldVal;
  m_targetVal = newVal;
  m_diffVal = newVal - oldVal;
  switch (m_status) {
    case FightValUpStatus::GoUping:
      // A new rise interrupts the closing.
      if (m_MoveUp) m_MoveUp->Pause();
      [[fallthrough]];
    case FightValUpStatus::None:
      if (m_MoveDown) m_MoveDown->Restart();
      m_status = FightValUpStatus::GoDowning;
      break;
    case FightValUpStatus::GoDowning:
    case FightValUpStatus::Jumping:
      break;  // the running show carries on with the new numbers
  }
}

void FightValUpCtrl::Update() {
  BaseCtrl::Update();
  if (m_status != FightValUpStatus::Jumping) return;
  // The exact comparison of a double works because the step below sets the value to the target
  // once it passes it. With equal old and new values the count ends on its first frame.
  if (m_curVal == m_targetVal) {
    m_status = FightValUpStatus::GoUping;
    if (m_MoveUp) m_MoveUp->Restart();
    return;
  }
  // The speed is fixed by the whole difference: from 500 to 800 a frame of 0.05 s adds 300 / 0.5 *
  // 0.05 = 30, so ten frames reach the target.
  m_curVal += m_diffVal / m_ttlTime * engine::Time::unscaledDeltaTime();
  // The test for passing the target depends on the direction, as a value can also fall.
  if (m_diffVal >= 0 ? m_curVal > m_targetVal : m_curVal < m_targetVal) m_curVal = m_targetVal;
  ShowNumber(m_panel->txtFightVal, m_curVal);
}

}  // namespace game
