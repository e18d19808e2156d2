// One bounty before its team is made: name, description, action points per fight, the rewards it shows (the
// rare ones marked), and the two ways to start: alone (the screen stays open for the team's arrival) or with
// invited players through the friend picker.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfBounty;
class ConfItem;

class BountyMapDetailPanel final : public engine::Cloneable<BountyMapDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyMapDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Text* labDesc = nullptr;
  UIList* m_awardList = nullptr;
  engine::ui::Text* m_actLb = nullptr;
  engine::ui::Button* m_singleBtn = nullptr;
  engine::ui::Button* m_friendBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyMapDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Takes the std::shared_ptr<const ConfBounty>.
  void OnPanelShow(const std::any& data) override;
  void OnSingleClick();
  void OnFriendClick();

 private:
  BountyMapDetailPanel* m_panel = nullptr;
  std::shared_ptr<const ConfBounty> m_cfgBounty;
};

// One showAward entry, "itemSn;flag": the item's icon in its quality's frame, "1" marking a rare reward.
class BountyMapAwardItem final : public engine::Cloneable<BountyMapAwardItem, UIListItem> {
 public:
  BountyMapAwardItem() = default;
  BountyMapAwardItem(const BountyMapAwardItem& other) : Cloneable(other) {}

  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* m_icon = nullptr;
  engine::GameObject* goUnusual = nullptr;
  engine::ui::Button* btnItem = nullptr;

  // Takes the entry as a std::string.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<const ConfItem>& Item() const { return m_cfgItem; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnItemClick();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfItem> m_cfgItem;
};

}  // namespace game
