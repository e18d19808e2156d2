// The flying-rewards overlay (TopSec, persistent, not closed by the back key): coins and money fly out as
// piles sized by the reward, items and furniture as icons in one slot group, activity points as piles; it
// closes itself when its animation (the first icon group's tween: duration + delay, scaled time) ends.
//
//   a DProduce list    money (item sn < 100): the next free pile of the size GetIndex(num,
//                      "GetBootyMoney{sn}Split") in that money's area; items (sn >= 100): one icon per unit
//                      while slots remain; furniture: one icon; weapons and cards: nothing. The icon group is
//                      taken once, at the first icon, and its slots after the last filled are hidden
//   a PanelData        Activity: the next free pile of GetIndex(value, "GetBootyActivitySplit")
//   each showing       first hides what the last showing showed; replaces the scheduled close
//   hidden             GetBooty_OnShowEnd (116)
//
// A size index past an area's size children takes the last child (logged).
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/transform.h"
#include "framework/app/application_mgr.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace pb {
class DProduce;
}

namespace game {

class GetBootyPanel final : public engine::Cloneable<GetBootyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GetBootyPanel";

  struct MoneyItem {
    std::int32_t eMoney = 0;
    engine::Transform* rootTrans = nullptr;
  };

  std::vector<MoneyItem> m_moneyItems;  // the children of "m_moneyItems", named "Money" + the money's sn
  engine::Transform* goItem = nullptr;
  engine::Transform* m_activityTrans = nullptr;

 protected:
  void OnInit() override;
};

class GetBootyCtrl final : public BaseCtrl {
 public:
  enum class PanelDataType : std::int32_t { Activity = 0 };
  struct PanelData {
    PanelDataType type = PanelDataType::Activity;
    std::int32_t value = 0;
  };

  static constexpr std::int32_t kMoneySnEnd = 100;

  void Init() override;
  void DeInit() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  // How many of the named list's values num reaches; 0 for a missing or empty list.
  static std::int32_t GetIndex(std::int64_t num, std::string_view listName);
  // The parent's first child not shown, shown now; a copy of the last is appended when it is taken, so one
  // stays free. Every child shown: the last; no children: none.
  static engine::Transform* GetTargetTrans(engine::Transform* parent);

  float lifetime() const { return m_duration + m_delay; }

 private:
  void Prepare();
  void ShowProduces(const std::vector<std::shared_ptr<pb::DProduce>>& produces);
  void ShowPile(engine::Transform* area, std::int32_t sizeIndex);
  void HideLastShown();
  void Take(engine::Transform* shown);
  void CloseLater(const Quillon::UserData& userData);
  Quillon::ScheduledCallback CloseCallback();

  GetBootyPanel* m_panel = nullptr;
  bool m_prepared = false;
  float m_duration = 0;
  float m_delay = 0;
  std::map<std::int32_t, GetBootyPanel::MoneyItem> m_moneyItemDict;
  std::vector<engine::WeakRef<engine::GameObject>> m_shown;  // what the last showing showed
};

}  // namespace game
