// The result of a won bounty fight: the player's drops and each member's share of the team's damage.
//
//   opened with (SCTeamBountyFightEnd, SCTeamBountyAward)
//                  the drops; the damage entries ordered by −hurt, largest first (in the message itself);
//                  a row for each member still in the fight's world, the total counting every entry; the
//                  close 5 s later (scaled time)
//   row            ranks 1 to 3 "bounty_img_003{rank}", from 4 "{rank}th"; the share hurt × 100 ÷ total in
//                  32-bit floats with two decimals and "%", its bar; a total of 0 shows 0.00% and an empty
//                  bar
//   OnCloseClick   (the button, the timer, the back key) once while shown: closed, the drops fly in the
//                  reward overlay, then the bounty is left when the team went during the fight
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DFightHuman;
class DProduce;
}  // namespace pb

namespace game {

class RoleHeadInfo;

class BountyFightResultPanel final : public engine::Cloneable<BountyFightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyFightResultPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_dropsList = nullptr;
  UIList* m_hurtList = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyFightResultCtrl final : public BaseCtrl {
 public:
  static constexpr float kCloseSeconds = 5;

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { OnCloseClick(); }
  void OnCloseClick();

 private:
  BountyFightResultPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DProduce>> m_dropsList;
};

class BountyFightResultHurtItem final : public engine::Cloneable<BountyFightResultHurtItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<pb::DFightHuman> human;
    std::int64_t hurt = 0;
    std::int64_t ttlHurt = 0;
    bool isSelf = false;
  };

  BountyFightResultHurtItem() = default;
  BountyFightResultHurtItem(const BountyFightResultHurtItem& other) : Cloneable(other) {}

  engine::ui::Image* m_rankImg = nullptr;
  engine::ui::Text* m_rankLb = nullptr;
  engine::GameObject* goIsSelf = nullptr;
  engine::ui::Image* imgPro = nullptr;
  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* m_hurtLb = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void RefreshRank(std::int32_t rank);

  // The share as the row writes it: "60.00%".
  static std::string ShareText(std::int64_t hurt, std::int64_t ttlHurt);

 private:
  void Bind();
  bool m_bound = false;
};

}  // namespace game
