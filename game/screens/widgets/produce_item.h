// Cells of reward entries (DProduce) and of draw or fight results.
//
//   ProduceItem  any entry by its type: item (a chip with the small card frame), furniture, weapon, card;
//                a count only from 2 on (items and furniture); a touch opens the item tips {item, count, not
//                owned, count line}, FurnitureTipsPanel, WeaponDetailPanel or CardDetailPanel
//   RewardItem   an item entry that always shows its count, the name in the quality's colour; a touch
//                opens the item tips {item, count, not owned, count line}
//   ResultItem   a card (frame, badges, light "recruit_img_002" + (3 - quality), skill cool-down for skill
//                cards) or, for anything else, its chip cell; a touch on a card opens CardDetailPanel
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class PackageItem;

class ProduceItem final : public engine::Cloneable<ProduceItem, UIListItem> {
 public:
  ProduceItem() = default;
  ProduceItem(const ProduceItem& other) : Cloneable(other) {}

  engine::ui::Image* m_qualityImg = nullptr;
  engine::ui::Image* m_cardQualityImg = nullptr;
  engine::ui::Image* m_iconImg = nullptr;
  engine::ui::Image* m_cardImg = nullptr;
  engine::GameObject* m_cardPieceGo = nullptr;
  engine::ui::Text* m_numLb = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;

  // Takes a std::shared_ptr<pb::DProduce>.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  void ShowItem(const pb::DProduce& produce);
  void ShowFurniture(const pb::DProduce& produce);
  void ShowWeapon(const pb::DProduce& produce);
  void ShowCard(const pb::DProduce& produce);
  void OnClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DProduce> m_produce;
};

class RewardItem final : public engine::Cloneable<RewardItem, UIListItem> {
 public:
  RewardItem() = default;
  RewardItem(const RewardItem& other) : Cloneable(other) {}

  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;

  // Takes a std::shared_ptr<pb::DProduce> of an item.
  void UpdateData(const std::any& data) override;

 private:
  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DProduce> m_produce;
};

class ResultItem final : public engine::Cloneable<ResultItem, UIListItem> {
 public:
  struct ItemData {
    std::int32_t sn = 0;
    std::int32_t num = 0;
    bool isCard = false;
    bool isNew = false;
  };

  ResultItem() = default;
  ResultItem(const ResultItem& other) : Cloneable(other) {}

  engine::GameObject* goCardInfo = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgSect = nullptr;
  engine::GameObject* goIsNew = nullptr;
  engine::ui::Image* imgLight = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Button* btnItem2 = nullptr;
  PackageItem* chipItem = nullptr;
  engine::ui::Text* txtCardSkillCD = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  void ShowCard(std::int32_t cardSn, bool isNew);
  void OnClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  engine::ScopedConnection m_click2;
  ItemData m_data;
};

}  // namespace game
