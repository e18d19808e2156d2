// The contract screen: the season's card (picture, name, race, description) and the rewards of the normal
// and the special contract. Each reward entry of the season's row is "kind;sn;num" (kind 1 an item, any
// other a card); a malformed entry is left out. Showing it clears the pass's new-status flag (NewPermit),
// which turns the PassportNew dot off and tells the server when the flag was set.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class PassportContractPanel final : public engine::Cloneable<PassportContractPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "PassportContractPanel";

  engine::ui::Image* m_cardImg = nullptr;
  engine::ui::Text* m_cardNameLb = nullptr;
  engine::ui::Image* m_cardRaceImg = nullptr;
  engine::ui::Text* m_cardDescLb = nullptr;
  UIList* m_normalProduceList = nullptr;
  UIList* m_specialProduceList = nullptr;

 protected:
  void OnInit() override;
};

class PassportContractCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  // One reward entry "kind;sn;num"; none unless it holds three integers.
  static std::shared_ptr<pb::DProduce> ParseReward(std::string_view entry);

 private:
  PassportContractPanel* m_panel = nullptr;
};

}  // namespace game
