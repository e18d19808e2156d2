// The first-pass reward preview of a stage, over its marker: the stage's first-pass money and items, the
// cards and furniture it adds, cards first, then furniture, then items by their order.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class ConfStage;

class StageRewardPanel final : public engine::Cloneable<StageRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "StageRewardPanel";

  UIList* lstRewards = nullptr;
  engine::GameObject* goPos = nullptr;

 protected:
  void OnInit() override;
};

class StageRewardCtrl final : public BaseCtrl {
 public:
  using Drops = std::vector<std::shared_ptr<pb::DProduce>>;

  void Init() override;
  // Takes a StageRewardTarget.
  void OnPanelShow(const std::any& data) override;

  // The stage's first-pass rewards in the preview's order; a "sn;count" item text with fewer than two
  // parts, or parts that are no numbers, is left out.
  static Drops FirstPassRewards(const ConfStage& stage);

 private:
  StageRewardPanel* m_panel = nullptr;
};

}  // namespace game
