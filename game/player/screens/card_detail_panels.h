// The card screens every card cell and show opens:
//
//   CardDetailPanel         a card record (std::shared_ptr<pb::DCardInfo>): portrait and frames, star and
//                           passive level (only for a card the player owns), both skills with the rate
//                           (addProb x hurtPCT, in single precision, "F0" and "%"), the trait rows of star
//                           and passive, the card's text (skill card) or its two cool-down gauges (weapon
//                           card)
//   CardPassiveItemPanel    a CardPassiveItemData: the slot item's name, text and score
//   PartnerrLVupShowPanel   {1 star-up or 2 passive level, std::shared_ptr<CardItemData>}: the card cell and
//                           what the star or passive level just reached brings
#pragma once

#include <any>
#include <memory>
#include <optional>

#include "engine/ui/widgets.h"
#include "game/player/card_item_data.h"
#include "game/player/screens/card_screens_support.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class CardItemSelect;

class CardDetailPanel final : public engine::Cloneable<CardDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::GameObject* goStar = nullptr;
  engine::ui::Text* txtStarLv = nullptr;
  engine::GameObject* goPassive = nullptr;
  engine::ui::Text* txtPassiveLv = nullptr;
  engine::ui::Image* imgSkillIcon = nullptr;
  engine::ui::Text* txtSkillName = nullptr;
  engine::ui::Text* txtSkillDesc = nullptr;
  engine::ui::Text* txtCardSkillCD = nullptr;
  engine::GameObject* goSkillItem = nullptr;
  engine::ui::Image* imgSuperSkillIcon = nullptr;
  engine::ui::Text* txtSuperSkillName = nullptr;
  engine::ui::Text* txtSuperSkillDesc = nullptr;
  engine::GameObject* goWeaponSkillItem = nullptr;
  UIList* allSpecials = nullptr;
  UIList* allPassives = nullptr;
  engine::GameObject* goCardInfo = nullptr;
  engine::GameObject* goWeaponInfo = nullptr;
  engine::ui::Image* imgWeaponAtkCD = nullptr;
  engine::ui::Image* imgWeaponSkillCD = nullptr;
  engine::ui::Text* m_cardDescLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  const std::shared_ptr<pb::DCardInfo>& data() const { return m_data; }
  // The skill's rate at a star row's skill level: addProb / 10000 x 100 x hurtPCT / 10000, in single
  // precision; 0 (logged) without the skill level row.
  static float Rate(std::int32_t skillLevelSn, std::int32_t skillSn);
  // "F0" followed by "%".
  static std::string RateText(float rate);

 private:
  CardDetailPanel* m_panel = nullptr;
  std::shared_ptr<pb::DCardInfo> m_data;
};

class CardPassiveItemPanel final : public engine::Cloneable<CardPassiveItemPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardPassiveItemPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Text* txtScore = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardPassiveItemCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  CardPassiveItemPanel* m_panel = nullptr;
  std::optional<CardPassiveItemData> m_data;
};

class PartnerrLVupShowPanel final : public engine::Cloneable<PartnerrLVupShowPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "PartnerrLVupShowPanel";

  CardItemSelect* cardItem = nullptr;
  engine::GameObject* goStar = nullptr;
  UIList* allSpecials = nullptr;
  engine::GameObject* goPassive = nullptr;
  UIList* allPassives = nullptr;

 protected:
  void OnInit() override;
};

class PartnerrLVupShowCtrl final : public BaseCtrl {
 public:
  static constexpr int kStarUp = 1;
  static constexpr int kPassiveLevel = 2;

  void Init() override;
  // Data: std::pair<int, std::shared_ptr<CardItemData>>.
  void OnPanelShow(const std::any& data) override;

  int type() const { return m_type; }
  const std::shared_ptr<CardItemData>& data() const { return m_data; }

 private:
  PartnerrLVupShowPanel* m_panel = nullptr;
  std::shared_ptr<CardItemData> m_data;
  int m_type = 0;
};

}  // namespace game
