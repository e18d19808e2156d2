// The rewards-received list and the level-up show.
//
//   GetProducePanel  shows a DProduce list as ProduceItem rows; on hide the overlay (GetBootyPanel) with the
//                    same list, then, when the list holds a card, CardMergeResultPanel for the first card
//                    only
//   LvUpShowPanel    the previous level (boxed int) and the player's current one; the desktop layers hide
//                    while it shows; on hide they show again and the held combat-value rise plays
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class GetProducePanel final : public engine::Cloneable<GetProducePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GetProducePanel";

  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
};

class GetProduceCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  GetProducePanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DProduce>> m_produceList;
};

class LvUpShowPanel final : public engine::Cloneable<LvUpShowPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "LvUpShowPanel";

  engine::ui::Text* txtOldLv = nullptr;
  engine::ui::Text* txtCurLv = nullptr;
  engine::ui::Text* txtLv = nullptr;

 protected:
  void OnInit() override;
};

class LvUpShowCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  LvUpShowPanel* m_panel = nullptr;
};

}  // namespace game
