// The town's screens. SmallTownPanel ("SmallTown", desktop layer) carries the player control and hands it
// the town's own player when shown; its close button (when present) is hidden. NpcFunPanel ("NpcFun",
// desktop layer) shows one function button over an NPC's head: opened with the NpcEntity as data, the
// button appears 0.1 s (scaled) later, stands 1.2 units above "t_head" on the screen's canvas each frame, and
// runs the NPC's function, closing the screen. The back key closes neither.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class NpcEntity;
class PlayerControl;

class SmallTownPanel final : public engine::Cloneable<SmallTownPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SmallTownPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  PlayerControl* playCtrl = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SmallTownCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override { BaseCtrl::RegMsgAndEvents(); }
  void OnPanelShow(const std::any& data) override;

 private:
  SmallTownPanel* m_panel = nullptr;
};

class NpcFunPanel final : public engine::Cloneable<NpcFunPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NpcFunPanel";

  engine::ui::Button* btnFun = nullptr;
  engine::ui::Image* imgFun = nullptr;
  engine::ui::Text* txtName = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class NpcFunCtrl final : public BaseCtrl {
 public:
  static constexpr float kButtonDelay = 0.1f;
  static constexpr float kAboveHead = 1.2f;

  void Init() override;
  // The data is the NpcEntity (a raw pointer or a shared one).
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  void OnFunClick();

  NpcEntity* npcEntity() const { return m_npcEntity.lock().get(); }

 private:
  engine::Routine ShowButtonLater();

  NpcFunPanel* m_panel = nullptr;
  std::weak_ptr<NpcEntity> m_npcEntity;
  engine::WeakRef<engine::ui::Canvas> m_canvas;
};

void RegisterTownScreens();

}  // namespace game
