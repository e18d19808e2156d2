// The function-unlock show: the card that announces a newly unlocked function, then the fly-in of its icon
// to where the function lives on the main screen or the function bar; and the info screen of a function
// still locked.
//
//   FunctionUnlockPanel      a DModInfo: the big icon and name, the Window layer hidden; closable after
//                            0.3 s of real time; hidden: the Window layer back, and 0.3 s of game time
//                            later the fly-in with the same unlock
//   FunctionUnlockShowPanel  a DModInfo: the icon at its start; "StartScale", then the flight to the
//                            target over "ScaleIcon"'s duration; its end closes the show and tells the
//                            tutorial (CheckModUnlock)
//   FunctioninfoPanel        a ConfFunction: icon, name, description and the unlock condition
//
// Fly-in targets by positonType: 1 the tab row position - 1, 2 the bar's show button, 3 the partner object
// (position 1) or the role head, 4 the target-achievement (0), newbie (1) or money-reward (2) object, 5 the
// quick place button. Anything else, or a screen not open, keeps the last target, unless its object is gone.
#pragma once

#include <any>
#include <memory>

#include "engine/ui/layout.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace pb {
class DModInfo;
}

namespace game {

class ConfFunction;

// Where the fly-in of that function lands; null for none.
engine::GameObject* FlyInTarget(const ConfFunction& cfg);

// The icon, name and aspect of the three screens.
class FunctionIconPanel : public engine::Cloneable<FunctionIconPanel, BasePanel> {
 public:
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::AspectRatioFitter* arfIcon = nullptr;

  // The sprite on the icon (at once), its aspect on the fitter, the function's name.
  void ShowFunction(const ConfFunction& cfg, const std::string& sprite);

 protected:
  void OnInit() override;
};

class FunctionUnlockPanel final : public engine::Cloneable<FunctionUnlockPanel, FunctionIconPanel> {
 public:
  static constexpr const char* kClassName = "FunctionUnlockPanel";

  engine::ui::Button* btnClose = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FunctionUnlockCtrl final : public BaseCtrl {
 public:
  static constexpr double m_ClickTime = 0.3;
  static constexpr float kShowDelay = 0.3f;

  void Init() override;
  void DeInit() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnClose();

 private:
  void OpenShow(const std::shared_ptr<void>& info);

  FunctionUnlockPanel* m_panel = nullptr;
  std::shared_ptr<pb::DModInfo> m_info;
  std::shared_ptr<void> m_pendingShow;
  double m_shownAt = 0;
};

class FunctionUnlockShowPanel final : public engine::Cloneable<FunctionUnlockShowPanel, FunctionIconPanel> {
 public:
  static constexpr const char* kClassName = "FunctionUnlockShowPanel";
};

class FunctionUnlockShowCtrl final : public BaseCtrl {
 public:
  static constexpr const char* kStartScale = "StartScale";
  static constexpr const char* kScaleIcon = "ScaleIcon";

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  engine::GameObject* target() const { return m_target.Get(); }

 private:
  void Start();
  void OnStartScaleEnd();
  void OnScaleIconEnd();

  FunctionUnlockShowPanel* m_panel = nullptr;
  bool m_started = false;
  std::shared_ptr<pb::DModInfo> m_info;
  engine::Vector2 m_startPosition{0, 0};
  engine::ui::TweenAnimation* m_startScale = nullptr;
  engine::ui::TweenAnimation* m_scaleIcon = nullptr;
  engine::WeakRef<engine::GameObject> m_target;
  bool m_flying = false;
  engine::Vector2 m_flightTo{0, 0};
  engine::ScopedConnection m_startScaleEnd;
  engine::ScopedConnection m_scaleIconEnd;
};

class FunctioninfoPanel final : public engine::Cloneable<FunctioninfoPanel, FunctionIconPanel> {
 public:
  static constexpr const char* kClassName = "FunctioninfoPanel";

  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Text* txtUnlock = nullptr;

 protected:
  void OnInit() override;
};

class FunctioninfoCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
};

// The empty screen that takes every touch while a guide waits for its target.
class HideGuidePanel final : public engine::Cloneable<HideGuidePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HideGuidePanel";

 protected:
  void OnInit() override;
};

class HideGuideCtrl final : public BaseCtrl {
 public:
  void CancelPanel() override {}
};

}  // namespace game
