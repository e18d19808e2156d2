// The honour rules the role panel and the rank-up show share, and the rank-up show itself.
//
//   BonusRows(from, to)     HpMax, Atk, Def rows "+" (to's bonus − from's); a missing `from` counts as 0
//   CapRiseText(from, to)   of "UI_RoleInfo_Code_3" (card star), "_4" (weapon star), "_6" (card passive),
//                           "_7" (weapon passive) the last whose cap rises from `from` to `to`, with to's
//                           value; "" when none rises (a missing `from` has every cap at 0)
//
//   HonorLVupShowPanel      opened without data after an advance: the new rank's icon, its name in its
//                           colour, and four rows: the three bonuses against the rank before, then
//                           "UI_RoleInfo_8" with the cap text. A rank without a row shows nothing (logged)
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/config/conf_honour_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

namespace honour {

// The attribute bonus of a rank or of a level row.
struct Bonus {
  std::int32_t hp = 0;
  std::int32_t atk = 0;
  std::int32_t def = 0;
};
Bonus BonusOf(const ConfHonourPromote* rank);
Bonus BonusOf(const ConfHonourLevel* level);

// FetterAttrItemData rows.
std::vector<std::any> BonusRows(const Bonus& from, const Bonus& to);
std::string CapRiseText(const ConfHonourPromote* from, const ConfHonourPromote& to);

}  // namespace honour

// One row of the rank-up show.
class HonourLvUpItem final : public engine::Cloneable<HonourLvUpItem, UIListItem> {
 public:
  struct ItemData {
    std::string title;
    std::string desc;
  };

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
};

class HonorLVupShowPanel final : public engine::Cloneable<HonorLVupShowPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HonorLVupShowPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  UIList* lstItems = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HonorLVupShowCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  HonorLVupShowPanel* m_panel = nullptr;
};

}  // namespace game
