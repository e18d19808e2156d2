// The bag, the item tips and the use dialog.
//
//   BagPanel         every held item in ConfItem.order, one owned cell each with its dot; refilled on
//                    Card_OnItemUpdate; scrolled to the top when shown
//   ItemTipsPanel    an ItemTipsData: the cell without a count, name in the quality's colour, description,
//                    the count line (show count), the held line (not for type 2); merge (owned chips) sends
//                    CSCardMerge and closes on a successful SCCardMerge; use (owned usable items) opens the
//                    use dialog and closes; the sources (resourceSn, 1), (resourceSn, 2)... up to the first
//                    missing index, types 2, 3, 4 and 6 only with their functions, in `order`
//   UseItemPanel     a ConfItem: plus up to the held count, minus down to 1; a stamina item's count is capped
//                    at ceil(max(0, "bountyActBuyMax" - stamina) / addValue) (0, logged, for addValue 0 or
//                    below); OK sends CSItemUse only for a count above 0 and closes
//   TreasureBoxPreviewPanel  a DProduce list as reward rows
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/screens/widgets/widget_support.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfItem;
class PackageItem;

class BagPanel final : public engine::Cloneable<BagPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BagPanel";

  UIList* m_list = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;

 protected:
  void OnInit() override;
};

class BagCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

 private:
  void Refill();

  BagPanel* m_panel = nullptr;
};

class ItemTipsPanel final : public engine::Cloneable<ItemTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ItemTipsPanel";

  PackageItem* item = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Text* txtMyNum = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Button* btnMerge = nullptr;
  engine::ui::Button* btnUse = nullptr;
  engine::GameObject* goResource = nullptr;
  UIList* lstAllResources = nullptr;
  engine::GameObject* goNum = nullptr;
  engine::GameObject* goMy = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ItemTipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnMerge();
  void OnUse();

 private:
  void ShowSources(const ConfItem& item);

  ItemTipsPanel* m_panel = nullptr;
  std::shared_ptr<const ConfItem> m_item;
};

class UseItemPanel final : public engine::Cloneable<UseItemPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UseItemPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Text* m_ownNumLb = nullptr;
  engine::ui::Text* m_descLb = nullptr;
  engine::ui::Text* m_useNumLb = nullptr;
  engine::ui::Button* m_incBtn = nullptr;
  engine::ui::Button* m_decBtn = nullptr;
  engine::ui::Button* m_okBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class UseItemCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  void SetCount(std::int32_t count);
  void OnInc();
  void OnDec();
  void OnOk();
  std::int32_t count() const { return m_count; }

  // How many stamina items may be used at that stamina; 0 for an addValue of 0 or below.
  static std::int32_t StaminaCap(const ConfItem& item, std::int64_t stamina);

 private:
  UseItemPanel* m_panel = nullptr;
  std::shared_ptr<const ConfItem> m_item;
  std::int32_t m_held = 0;
  std::int32_t m_count = 0;
};

class TreasureBoxPreviewPanel final : public engine::Cloneable<TreasureBoxPreviewPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureBoxPreviewPanel";

  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
};

class TreasureBoxPreviewCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
};

}  // namespace game
