// The union boss's loot storehouse, on three tabs, and its rows.
//
//   RescueTownShopPanel      asks for the pool (1765) on every opening and shows on the pool's or the log's
//                            change (153, 154); refreshes on 151, 153 and 154 while it exists. Tabs: every
//                            clothing the bosses of the union's level and below drop, in suits of four;
//                            yesterday's loot of the boss then of each fight door; the allocation log
//                            newest first under relative-time headers (refilled even without yesterday's
//                            boss)
//   UnionShopClothingItem    one suit: its title, an AllocationClothingItem per piece
//   AllocationClothingItem   one piece: name, description, icon; the copies in the pool (or the zero mark),
//                            the mark of a copy waiting for the player and the members lacking it. A touch
//                            opens FactionDistributionPanel with the sn
//   PreRewardClothingItem    yesterday's boss (idx -1) or a door: name, icon, progress, its dropped pieces
//   AllocationLogItem        a time header (operatorHumanId 0) or who gave which piece to whom
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class AllocationClothingItem final : public engine::Cloneable<AllocationClothingItem, UIListItem> {
 public:
  AllocationClothingItem() = default;
  AllocationClothingItem(const AllocationClothingItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::GameObject* goZero = nullptr;
  engine::GameObject* goMine = nullptr;
  engine::ui::Text* txtNeed = nullptr;
  engine::ui::Button* btnItem = nullptr;

  // Takes a std::int32_t sn.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  std::int32_t clothingSn() const { return m_sn; }
  static int getCurNum(std::int32_t sn);
  void OnItemClick();

 private:
  void Bind();
  bool m_bound = false;
  PanelConnections m_clicks;
  std::int32_t m_sn = 0;
};

class UnionShopClothingItem final : public engine::Cloneable<UnionShopClothingItem, UIListItem> {
 public:
  UnionShopClothingItem() = default;
  UnionShopClothingItem(const UnionShopClothingItem& other) : Cloneable(other) {}

  engine::ui::Text* txtTitle = nullptr;
  UIList* lstClothing = nullptr;

  // Takes a std::vector<std::int32_t> of up to four sns.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
};

class PreRewardClothingItem final : public engine::Cloneable<PreRewardClothingItem, UIListItem> {
 public:
  PreRewardClothingItem() = default;
  PreRewardClothingItem(const PreRewardClothingItem& other) : Cloneable(other) {}

  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::GameObject* goPassed = nullptr;
  UIList* lstClothing = nullptr;

  // Takes a std::shared_ptr<pb::DUnionBossDoorClothing>.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
};

class AllocationLogItem final : public engine::Cloneable<AllocationLogItem, UIListItem> {
 public:
  AllocationLogItem() = default;
  AllocationLogItem(const AllocationLogItem& other) : Cloneable(other) {}

  engine::GameObject* goTime = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::ui::Text* txtOperator = nullptr;
  engine::ui::Text* txtClothing = nullptr;
  engine::ui::Text* txtMember = nullptr;

  // Takes a std::shared_ptr<pb::DAllocationLog>.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
};

class RescueTownShopPanel final : public engine::Cloneable<RescueTownShopPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownShopPanel";

  engine::ui::Toggle* tglAllocation = nullptr;
  engine::ui::Toggle* tglPreReward = nullptr;
  engine::ui::Toggle* tglLog = nullptr;
  engine::GameObject* goAllocation = nullptr;
  engine::GameObject* goPreReward = nullptr;
  engine::GameObject* goLog = nullptr;
  engine::GameObject* goAllocationTips = nullptr;
  engine::GameObject* goPreRewardTips = nullptr;
  engine::ui::Text* txtPoolCount = nullptr;
  engine::ui::Text* txtPreCount = nullptr;
  UIList* lstSuits = nullptr;
  UIList* lstPreReward = nullptr;
  UIList* lstLog = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownShopCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_IsPanelDataReady; }
  void OnPanelShow(const std::any& data) override;
  void OnUnion_BossClothingsChange();
  void OnBossInfoChange();
  void OnSelectChange(bool isOn);

 private:
  void Refresh();

  RescueTownShopPanel* m_panel = nullptr;
  bool m_IsPanelDataReady = false;
};

}  // namespace game
