// The bounty map: the bounties of the table with their cost, their lock and up to eight of the player's cards
// whose next passive upgrade needs an item the bounty drops.
//
//   opened        the title before the first "|" of "bountyTypeNames"; the rows listed in table order (a row
//                 whose unlockStageSn names no stage is left out); a bounty the navigation pointed at
//                 (GuideBountySn, consumed here) is scrolled to 0.1 s later, at (N − index) ÷ N of the whole
//                 table, and marked
//   bounty row    locked while CurAwardRepSn is below unlockStageSn: the lock mark, a grey background, and
//                 only the first locked bounty of the table tells its condition ("Code_BountyMapItem_1");
//                 pressed unlocked, the bounty's detail opens
//   card row      the card's icon and frame, its first passive's level; grey when the player lacks the card
//                 or the passive is at its top (pressed then: the tip "Code_BountyMapCardItem_1" before the
//                 card's detail)
//
// The grey look is the tint (0, 0, 1, 1) of every active image under the row.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DCardInfo;
}

namespace game {

class ConfBounty;

class BountyMapPanel final : public engine::Cloneable<BountyMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyMapPanel";
  static constexpr float kGuideDelay = 0.1f;
  static constexpr std::size_t kMaxCards = 8;

  UIList* m_mapList = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::ScrollRect* srMap = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyMapCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  // The cards of the player a bounty row shows, in its order: at most eight.
  static std::vector<std::shared_ptr<pb::DCardInfo>> MatchingCards(const ConfBounty& bounty);

 private:
  BountyMapPanel* m_panel = nullptr;
};

class BountyMapItem final : public engine::Cloneable<BountyMapItem, UIListItem> {
 public:
  BountyMapItem() = default;
  BountyMapItem(const BountyMapItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  UIList* m_cardList = nullptr;
  engine::ui::Button* m_btn = nullptr;
  engine::GameObject* m_lockGo = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Image* imgBg = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::GameObject* goGuide = nullptr;
  engine::ui::Text* txtUnlock = nullptr;
  engine::ui::Image* imgCost = nullptr;

  // Takes a std::shared_ptr<const ConfBounty>.
  void UpdateData(const std::any& data) override;
  bool Locked() const { return m_lock; }
  static bool IsLocked(const ConfBounty& bounty);

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnClick();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfBounty> m_cfgBounty;
  bool m_lock = false;
};

class BountyMapCardItem final : public engine::Cloneable<BountyMapCardItem, UIListItem> {
 public:
  BountyMapCardItem() = default;
  BountyMapCardItem(const BountyMapCardItem& other) : Cloneable(other), isUpgerad(other.isUpgerad) {}

  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* txtPassiveLv = nullptr;
  bool isUpgerad = false;  // the template's: the passive level neither shown nor greying

  // Takes a std::shared_ptr<pb::DCardInfo>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DCardInfo>& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnItemClick();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DCardInfo> m_data;
};

}  // namespace game
