// The combat-value popup: slides in, counts the number from the old value up to the new one in half a second
// of real time, slides out and closes. A new rise while it slides out slides it in again; one while it slides
// in or counts carries on with the new numbers.
//
//   status      until
//   None        shown with {old, new}: the "MoveDown" slide-in restarts
//   GoDowning   the slide-in completes
//   Jumping     the count reaches the new value: the "MoveUp" slide-out restarts
//   GoUping     the slide-out completes: the popup closes (None); or a new rise (GoDowning)
//
// It sits above the windows (TopSec) and counts in unscaled time, so slowed or paused fights do not slow it.
#pragma once

#include <any>
#include <cstdint>

#include "engine/callback.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class FightValUpPanel final : public engine::Cloneable<FightValUpPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FightValUpPanel";

  engine::ui::Text* txtFightVal = nullptr;
  // Carries the two tween animations ("MoveDown", "MoveUp"), its own or its children's.
  engine::GameObject* goShow = nullptr;

 protected:
  void OnInit() override;
};

enum class FightValUpStatus { None = 0, GoDowning = 1, Jumping = 2, GoUping = 3 };

class FightValUpCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override { BaseCtrl::RegMsgAndEvents(); }
  // Data: {old, new} as a std::vector<std::int32_t>; anything else is ignored.
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  FightValUpStatus status() const { return m_status; }

 private:
  FightValUpPanel* m_panel = nullptr;
  engine::ui::TweenAnimation* m_MoveUp = nullptr;
  engine::ui::TweenAnimation* m_MoveDown = nullptr;
  engine::ScopedConnection m_moveUpDone;
  engine::ScopedConnection m_moveDownDone;
  FightValUpStatus m_status = FightValUpStatus::None;
  double m_curVal = 0;
  std::int32_t m_targetVal = 0;
  std::int32_t m_diffVal = 0;
  float m_ttlTime = 0.5f;
};

}  // namespace game
