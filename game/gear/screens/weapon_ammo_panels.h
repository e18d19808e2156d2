// Weapon ammunition: the overview of a kind's pages, the slot screen that re-rolls one slot and keeps one of
// its two values, and the level-up show after a page was opened.
//
//   WeaponAmmoPanel           on show: the first slot with a re-rolled value waiting (single pages first,
//                             then multi) opens the slot screen and chooses its kind, else single. btnLeft
//                             (shown while multi is chosen) picks single, btnRight multi; the kind's icon,
//                             models, the worn weapon's name, maxAmmoSn, "+" ammoSumProp; the pages highest
//                             first, with a locked placeholder for maxAmmoSn + 1 while its row exists
//                             (scrolled to the top unless the slot screen is open); the unlock block of the
//                             top page (goLock below needSumAtk, the bar S / needSumAtk, full for a need of
//                             0, goBlockLock or goMaxLv, the upgrade item and count, goAmmoRed when held);
//                             Weapon_AmmoUpdate refreshes
//   btnUnlock                 CSWeaponAddLv with the kind when the upgrade item is held, else nothing; the
//                             reply opens the level-up show for its kind, or shows its sysMsg
//   WeaponAmmoItem            a page: its cells (the placeholder's num locked, empty ones), goAllFull when
//                             every slot is at the top (a row without six bands counts as all at the top);
//                             its cells' goItem tweens replayed 0.05 s after a show or a switch
//   WeaponBulletItem          a slot: goLock past maxAmmoSn, goEmpty, the icon black / white / blue, goFull
//   at the
//                             top unless the page is all at the top, "Weapon_img_0010" + 2 + the band (2
//                             outside every band), "+value"; a click opens the slot screen with its data
//   GunMagazineDetailPanel    the slot's value v and re-rolled value n side by side (laid out at x -140 /
//   140,
//                             or the left alone at 0), the re-roll cost; btnFlush sends CSWeaponAmmoFlush;
//                             the left keeps v (takes n into an empty slot), the right takes n, the lower one
//                             after dialog 16001; closing is refused with "Code_GunMagazineDetail_2" while n
//                             waits; replies count only for its kind, page and position
//   GunMagazineLvupshowPanel  the kind's worn weapon and its two skills' damage with the factor of the row of
//                             maxAmmoSn (10000 alone without the row)
//
// The slot screen edits the clicked cell's data in place; the next Weapon_AmmoUpdate rebuilds every cell.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/gear/screens/weapon_screen_parts.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/weapon_records.msg.h"

namespace pb {
class SCWeaponAddLv;
class SCWeaponAmmoFlush;
class SCWeaponAmmoPick;
}  // namespace pb

namespace game {

class DragRotate;
class RedPoint;
class RenderImage;

class WeaponBulletItem final : public engine::Cloneable<WeaponBulletItem, UIListItem> {
 public:
  struct ItemData {
    ItemData(pb::EWeaponType kind, std::int32_t page, std::int32_t position, std::int32_t value,
             std::int32_t rerolled, bool allFull, bool canOpen)
        : type(kind),
          val(value),
          newVal(rerolled),
          idx(position),
          ammoSn(page),
          canOpenDetail(canOpen),
          isAllFull(allFull) {}

    pb::EWeaponType type;
    std::int32_t val;
    std::int32_t newVal;  // a re-rolled value waiting for the choice; 0 for none
    std::int32_t idx;     // the slot's position, 0-based
    std::int32_t ammoSn;
    bool canOpenDetail;
    bool isAllFull;
  };
  using Data = std::shared_ptr<ItemData>;

  static constexpr engine::Color kLockedIcon{0, 0, 0, 1};
  static constexpr engine::Color kFilledIcon{1, 1, 1, 1};
  static constexpr engine::Color kEmptyIcon{0, 0, 1, 1};

  WeaponBulletItem() = default;
  WeaponBulletItem(const WeaponBulletItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Text* txtAttrVal = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goCanUp = nullptr;
  engine::GameObject* goLock = nullptr;
  engine::GameObject* goFull = nullptr;
  engine::GameObject* goEmpty = nullptr;
  engine::GameObject* goItem = nullptr;

  void Show(const Data& data);
  // Takes a Data.
  void UpdateData(const std::any& data) override;
  void OnItemClick();

  const Data& data() const { return m_data; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  Data m_data;
};

class WeaponAmmoItem final : public engine::Cloneable<WeaponAmmoItem, UIListItem> {
 public:
  static constexpr float kCellsDelay = 0.05f;

  WeaponAmmoItem() = default;
  WeaponAmmoItem(const WeaponAmmoItem& other) : Cloneable(other) {}

  engine::GameObject* goAllFull = nullptr;
  UIList* lstAllBullets = nullptr;

  // Takes a page (std::shared_ptr<pb::DWeaponAmmoInfo>).
  void UpdateData(const std::any& data) override;
  // Replays the cells' tweens a moment later.
  void PlayAni();

  const std::shared_ptr<pb::DWeaponAmmoInfo>& info() const { return m_info; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  void OnPlayCells(const Quillon::UserData&);

  bool m_bound = false;
  std::shared_ptr<pb::DWeaponAmmoInfo> m_info;
};

// One side of the slot screen: a slot cell with the side's own tween and a one-shot animation.
class BulletChoseItem final : public engine::Cloneable<BulletChoseItem> {
 public:
  BulletChoseItem() = default;
  BulletChoseItem(const BulletChoseItem& other) : Cloneable(other) {}

  engine::ui::Button* btnItem = nullptr;
  WeaponBulletItem* bulletItem = nullptr;
  engine::GameObject* goAni = nullptr;

  // Finds its widgets (once).
  void Bind();
  engine::ui::TweenAnimation* tween() const;
  engine::ui::TweenAnimation* aniTween() const;
  void Show(const WeaponBulletItem::Data& data);

 private:
  bool m_bound = false;
};

class WeaponAmmoPanel final : public engine::Cloneable<WeaponAmmoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponAmmoPanel";

  engine::ui::Image* imgTypeIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Text* txtAttr = nullptr;
  engine::ui::ScrollRect* srAllAmmo = nullptr;
  UIList* lstAllAmmo = nullptr;
  engine::ui::Button* btnLeft = nullptr;
  engine::ui::Button* btnRight = nullptr;
  engine::GameObject* goLock = nullptr;
  engine::ui::Image* imgUnlockPro = nullptr;
  engine::ui::Text* txtUnlockPro = nullptr;
  engine::GameObject* goBlockLock = nullptr;
  engine::GameObject* goMaxLv = nullptr;
  engine::ui::Image* imgCost = nullptr;
  engine::ui::Text* txtCostNum = nullptr;
  engine::ui::Button* btnUnlock = nullptr;
  engine::GameObject* goAmmoRed = nullptr;
  RedPoint* rpS = nullptr;
  RedPoint* rpM = nullptr;
  RenderImage* imgModel = nullptr;
  RenderImage* imgModel2 = nullptr;
  DragRotate* m_rotate = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponAmmoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnLeftClick() { Select(true, true); }
  void OnRightClick() { Select(false, true); }
  // Without the rows' animation.
  void ShowLeft() { Select(true, false); }
  void ShowRight() { Select(false, false); }
  void OnUnlockClick();

  bool singleSelected() const { return m_singleSelected; }
  const gear::WeaponModels& models() const { return m_models; }

 private:
  void Select(bool single, bool playAni);
  void Refresh();
  // Opens the slot screen for the kind's first slot with a re-rolled value waiting; false when none waits.
  bool OpenPendingChoice(pb::EWeaponType type);
  void ShowUnlock(pb::EWeaponType type);
  void OnSCWeaponAddLv(const pb::SCWeaponAddLv& reply);
  pb::EWeaponType Kind() const;

  WeaponAmmoPanel* m_panel = nullptr;
  bool m_singleSelected = true;
  std::shared_ptr<pb::DWeaponInfo> m_selectedWeapon;
  gear::WeaponModels m_models;
  bool m_playAni = false;
};

class GunMagazineDetailPanel final : public engine::Cloneable<GunMagazineDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GunMagazineDetailPanel";
  static constexpr float kSideX = 140;

  engine::ui::Button* btnClose = nullptr;
  engine::ui::Button* btnFlush = nullptr;
  BulletChoseItem* bulletChoseLeft = nullptr;
  BulletChoseItem* bulletChoseRight = nullptr;
  engine::ui::Image* costIcon = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::GameObject* goTextFlush = nullptr;
  engine::GameObject* goTextChose = nullptr;
  engine::GameObject* goTextFull = nullptr;
  engine::GameObject* goLeftUp = nullptr;
  engine::GameObject* goRightUp = nullptr;
  engine::GameObject* goMaxClose = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class GunMagazineDetailCtrl final : public BaseCtrl {
 public:
  static constexpr std::int32_t kLowerValueDialog = 16001;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Layout();
  void OnFlushClick();
  void OnLeftClick();
  void OnRightClick();
  void OnCloseClick();

  const WeaponBulletItem::Data& data() const { return m_data; }
  bool isNew() const { return m_isNew; }

 private:
  void Choose(bool isNew);
  void Send(bool isNew);
  bool IsShownSlot(pb::EWeaponType type, std::int32_t ammoSn, std::int32_t pos) const;
  void OnSCWeaponAmmoFlush(const pb::SCWeaponAmmoFlush& reply);
  void OnSCWeaponAmmoPick(const pb::SCWeaponAmmoPick& reply);
  void MoveToCentre(BulletChoseItem* side);

  GunMagazineDetailPanel* m_panel = nullptr;
  WeaponBulletItem::Data m_data;
  bool m_isNew = false;
  int m_move = 0;
};

class GunMagazineLvupshowPanel final : public engine::Cloneable<GunMagazineLvupshowPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GunMagazineLvupshowPanel";

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgSkillIcon = nullptr;
  engine::ui::Image* imgSuperSkillIcon = nullptr;
  engine::ui::Text* txtSkillDesc = nullptr;
  engine::ui::Text* txtSuperSkillDesc = nullptr;

 protected:
  void OnInit() override;
};

class GunMagazineLvupshowCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  GunMagazineLvupshowPanel* m_panel = nullptr;
};

}  // namespace game
