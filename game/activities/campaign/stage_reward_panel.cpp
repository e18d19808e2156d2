/*
 * Builds a stage's first-pass reward list from its configuration and shows it at the marker the
 * panel was opened for. FirstPassRewards is static and touches no widget: it turns the configured
 * rewards into DProduce drops and then sorts them. OnPanelShow hands those drops on as shared
 * pointers, one for each ProduceItem row. Init has to store the panel pointer before the
 * controller is shown.
 */
#include "game/activities/campaign/stage_reward_panel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/core/general_utils.h"
#include "framework/core/text_utils.h"
#include "game/activities/campaign/stage_item.h"
#include "game/config/conf_item.h"
#include "game/config/conf_stage.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

using pb::EDropConfType;

std::shared_ptr<pb::DProduce> Drop(std::int32_t sn, std::int32_t num, EDropConfType type) {
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(sn);
  drop->setNum(num);
  drop->setType(type);
  return drop;
}

std::int32_t ItemOrder(std::int32_t sn) {
  const auto item = ConfItem::Get(sn);
  return item ? item->order() : 0;
}

}  // namespace

void StageRewardPanel::OnInit() {
  BasePanel::OnInit();
  lstRewards = BindList<ProduceItem>(*this, "lstRewards");
  goPos = FindObject("goPos");
}

void StageRewardCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<StageRewardPanel*>(Panel);
}

StageRewardCtrl::Drops StageRewardCtrl::FirstPassRewards(const ConfStage& stage) {
  Drops drops;
  if (stage.firstPassMoney() > 0)
    drops.push_back(Drop(1, stage.firstPassMoney(), EDropConfType::ConfTypeItem));
  // "12;5" becomes item 12 with count 5, "12;5;9" gives the same since a third part is ignored,
  // and "12" is skipped.
  for (const std::string& text : stage.firstPassItems()) {
    const std::vector<std::string_view> parts = Quillon::TextUtils::Split(text, ';');
    std::int32_t sn = 0;
    std::int32_t num = 0;
    if (parts.size() < 2 || !Quillon::GeneralUtils::TryParseInt(parts[0], sn) ||
        !Quillon::GeneralUtils::TryParseInt(parts[1], num))
      continue;
    drops.push_back(Drop(sn, num, EDropConfType::ConfTypeItem));
  }
  for (const std::int32_t card : stage.firstAddCardSn()) {
    if (card > 0) drops.push_back(Drop(card, 0, EDropConfType::ConfTypeCard));
  }
  for (const std::int32_t furniture : stage.firstAddFurnitureSn()) {
    if (furniture <= 0) continue;
    auto drop = Drop(furniture, 0, EDropConfType::ConfTypeFurniture);
    drop->setEQuality(pb::EQuality::QualityPurple);
    drops.push_back(std::move(drop));
  }
  // Between types the larger enum value comes first; items go by ascending configured order, where
  // an item without configuration counts as 0. The money drop is an item too and is sorted among
  // them. Stability keeps cards, furniture and equal items in the order they were added.
  std::stable_sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) {
    if (a->type() != b->type()) return a->type() > b->type();
    if (a->type() != EDropConfType::ConfTypeItem) return false;
    return ItemOrder(a->sn()) < ItemOrder(b->sn());
  });
  return drops;
}

void StageRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* target = std::any_cast<StageRewardTarget>(&data);
  if (!target || !target->stage) return;
  if (m_panel->goPos && target->marker) m_panel->goPos->transform()->setPosition(target->marker->position());
  std::vector<std::any> rows;
  for (auto& drop : FirstPassRewards(*target->stage)) rows.emplace_back(std::move(drop));
  ShowRows(m_panel->lstRewards, rows);
}

}  // namespace game
