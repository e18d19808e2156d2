// The card info screen: one own card with its portrait, turnable model, badges, skill and two tabs, star-up
// and the passive. Opened by the card list with the cell's datum (the same object, which the screen updates
// in place when the card's record changes); a second open steps to another card.
//
//   show                 the card's rows, the model (a UIShowEntity in the world, turned by DragRotate), both
//                        tabs; a new datum resets to the star tab and picks the passive tab 0.1 s of game
//                        time later when only its dot shows
//   Card_OnCardItemUpdate its card: the new record in place, shown again with the same datum (tab kept)
//   Card_OnItemUpdate    the passive tab again
//   SCCardAddStar (3714) result: PartnerrLVupShowPanel (1, datum)
//   SCCardPassiveAddLv (3712), SCCardWeaponPassiveAddLv (3710)
//                        refusal: its tip; a passive level at a multiple of 10: PartnerrLVupShowPanel
//                        (2, datum); else the level text floats for 1.3 s; experience without a level floats
//                        "+n" (message 182 first and golden for a crit) for 3 s
//
// A success reply that comes while the screen waits for the record of its own request (sent and no card
// update since) is judged on the record the next card update brings. The handlers live as long as the
// controller, so they act while the screen is closed but kept; without a card they do nothing.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/player/card_item_data.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class SCCardAddStar;
class SCCardPassiveAddLv;
class SCCardWeaponPassiveAddLv;
}  // namespace pb

namespace game {

class BaseEntity;
class CardPassiveItem;
class ConfCard;
class CurrencyItem;
class DragRotate;
class RenderImage;
class UIShowEntity;

class CardInfoPanel final : public engine::Cloneable<CardInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardInfoPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtStar = nullptr;
  engine::ui::Image* imgLiHui = nullptr;
  RenderImage* imgModel = nullptr;
  DragRotate* m_rotate = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgSect = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Text* txtCombat = nullptr;
  engine::ui::Image* imgSkillIcon = nullptr;
  engine::ui::Text* txtSkillCD = nullptr;
  engine::GameObject* goSkillCD = nullptr;
  engine::ui::Button* btnSect = nullptr;
  engine::ui::Button* btnCloseSect = nullptr;
  engine::GameObject* goSect = nullptr;
  engine::ui::Text* txtSectName = nullptr;
  engine::ui::Text* txtSectDesc = nullptr;
  engine::ui::Button* btnAllInfo = nullptr;
  engine::ui::Button* btnPreCard = nullptr;
  engine::ui::Button* btnNextCard = nullptr;
  engine::ui::Toggle* tglStar = nullptr;
  engine::ui::Toggle* tglPassive = nullptr;
  engine::ui::Text* txtUpStar = nullptr;
  engine::ui::Image* imgUpStar = nullptr;
  engine::ui::Text* txtUpPassive = nullptr;
  engine::ui::Image* imgUpPassive = nullptr;
  engine::GameObject* goStarUpRed = nullptr;
  engine::GameObject* goPassiveUpRed = nullptr;
  engine::GameObject* goStarInfo = nullptr;
  engine::GameObject* goPassiveInfo = nullptr;
  engine::GameObject* goWeaponPassive = nullptr;
  CurrencyItem* currencyItem = nullptr;
  engine::GameObject* goCard = nullptr;
  engine::GameObject* consumeItem = nullptr;
  engine::GameObject* goMaxStar = nullptr;
  engine::GameObject* goNoMaxStar = nullptr;
  UIList* allSpecials = nullptr;
  engine::ui::Button* btnStarUp = nullptr;
  engine::ui::Text* txtStarPro = nullptr;
  UIList* lstCardBgs = nullptr;
  UIList* lstCards = nullptr;
  // The passive tab.
  engine::ui::Text* txtPassiveLv = nullptr;
  UIList* lstPassiveItems = nullptr;
  UIList* allPassives = nullptr;
  UIList* allWeaponPassives = nullptr;
  engine::ui::Button* btnPassiveLvUp = nullptr;
  engine::ui::Button* btnMergeAll = nullptr;
  engine::GameObject* goBtnMergeRed = nullptr;
  engine::GameObject* goBtnPassiveRed = nullptr;
  engine::ui::Text* txtCantUpCardDesc = nullptr;
  engine::ui::Button* btnCardDescGo = nullptr;
  engine::GameObject* goMergeInfo = nullptr;
  engine::ui::Button* btnCloseMerge = nullptr;
  engine::ui::Text* txtItemName = nullptr;
  engine::ui::Text* txtItemDesc = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  UIList* allItems = nullptr;
  engine::ui::Text* txtAddScore = nullptr;
  engine::ui::Button* btnMerge = nullptr;
  engine::ui::Button* btnGoToBounty = nullptr;
  engine::ui::Button* btnAddPassiveExp = nullptr;
  engine::ui::Button* btnWeaponDescGo = nullptr;
  engine::ui::Text* txtAddPassiveExp = nullptr;
  engine::ui::Text* txtAni = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardInfoCtrl final : public BaseCtrl {
 public:
  static constexpr float kTabPickDelay = 0.1f;
  static constexpr float kLevelTextSeconds = 1.3f;
  static constexpr float kExpTextSeconds = 3;
  static constexpr std::int32_t kShortTip = 31003;
  static constexpr std::int32_t kUnmergedTip = 31004;
  static constexpr std::int32_t kUnaffordableTip = 31005;
  static constexpr std::int32_t kLastLevelTip = 31503;
  static constexpr std::int32_t kCritMsg = 182;

  ~CardInfoCtrl() override;

  void Init() override;
  void RegMsgAndEvents() override;
  // Data: a std::shared_ptr<CardItemData>; anything else leaves the screen without a card.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  const std::shared_ptr<CardItemData>& data() const { return m_data; }
  const std::shared_ptr<UIShowEntity>& entity() const { return m_UIEntity; }

  // The view's bindings.
  void OnTabChanged(bool isOn);
  void OnStarUpClick();
  void OnAllInfoClick();
  void OnSectClick();
  void OnCloseSectClick();
  void OnPreCardClick();
  void OnNextCardClick();
  void OnPassiveItemClick(UIListItem* item);
  void OnMergeClick();
  void OnCloseMerge();
  void OnPassiveLvUpClick();
  void OnAddPassiveExpClick();
  void OnMergeAllClick();
  void OnWeaponGoClick();
  void OnCardGoClick();
  void OnGoToBountyClick();

 private:
  std::int32_t CardSn() const;
  void ShowStarInfo();
  void ShowPassiveInfo(const ConfCard& cfgCard);
  void ShowModel(const std::string& modelSn);
  void RemoveModel();
  void OnEntityLoaded(BaseEntity* entity);
  void PickTab(const Quillon::UserData& userData);
  void OnCardItemUpdate(std::int32_t cardSn);
  void OnItemUpdate();
  // A success is judged on the record its request brings when that has not come yet.
  void Judge(std::function<void()> judge);
  void OnSCCardAddStar(const pb::SCCardAddStar& msg);
  void OnSCCardPassiveAddLv(const pb::SCCardPassiveAddLv& msg);
  void OnSCCardWeaponPassiveAddLv(const pb::SCCardWeaponPassiveAddLv& msg);
  // After a level came: the show at a multiple of 10, else the level text.
  void OnPassiveLevel();
  void PlayAniDesc();
  void Sent();

  CardInfoPanel* m_panel = nullptr;
  std::shared_ptr<CardItemData> m_data;
  std::shared_ptr<UIShowEntity> m_UIEntity;
  engine::ScopedConnection m_entityLoaded;
  CardPassiveItem* m_selectItem = nullptr;
  bool m_isCanUp = false;
  bool m_isCanMerge = false;
  bool m_awaitingRecord = false;
  std::vector<std::function<void()>> m_waitingReplies;
};

}  // namespace game
