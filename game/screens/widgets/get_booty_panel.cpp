/*
 * Shows rewards as flying piles and icons, then closes itself after a set time. The panel collects
 * the scene's areas once and hides what they hold; the controller then switches on hidden children
 * as rewards need them. A showing first releases what the previous one took, then picks its piles
 * and icon group through GetTargetTrans and records them in m_shown. That release has to come
 * first, because only inactive children count as free. One scheduled callback ends the showing,
 * and a new showing replaces it.
 */
#include "game/screens/widgets/get_booty_panel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

constexpr std::string_view kMoneyPrefix = "Money";

// An area has two levels: its children are the sizes and their children are the piles. Only the
// piles are switched off, so a size stays active and a pile taken from it can appear.
void HidePiles(engine::Transform* area) {
  if (!area) return;
  for (engine::Transform* size : area->children()) {
    for (engine::Transform* pile : size->children()) pile->gameObject()->SetActive(false);
  }
}

engine::ui::Image* SlotImage(engine::Transform* slot, int index) {
  engine::Transform* child = slot->GetChild(index);
  return child ? child->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void GetBootyPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::TopSec);
  if (engine::GameObject* money = FindObject("m_moneyItems")) {
    for (engine::Transform* area : money->transform()->children()) {
      const std::string& name = area->gameObject()->name();
      if (!name.starts_with(kMoneyPrefix)) continue;
      // The number after the prefix becomes the key that a reward's sn is matched with: "Money3"
      // gives 3. A bare "Money" gives 0.
      m_moneyItems.push_back({std::atoi(name.c_str() + kMoneyPrefix.size()), area});
    }
  }
  engine::GameObject* items = FindObject("goItem");
  goItem = items ? items->transform() : nullptr;
  engine::GameObject* activity = FindObject("m_activityTrans");
  m_activityTrans = activity ? activity->transform() : nullptr;
  // GetTargetTrans treats an inactive child as free, so whatever the scene left switched on has to
  // be hidden before the first showing.
  for (const MoneyItem& money : m_moneyItems) HidePiles(money.rootTrans);
  if (goItem && goItem->GetChild(0)) goItem->GetChild(0)->gameObject()->SetActive(false);
  HidePiles(m_activityTrans);
}

void GetBootyCtrl::Init() {
  // The cast is unchecked, so this controller must be paired with a GetBootyPanel.
  m_panel = static_cast<GetBootyPanel*>(Panel);
  BaseCtrl::Init();
}

void GetBootyCtrl::Prepare() {
  // Read once, at the first showing: the view binds its widgets after the controller starts.
  if (m_prepared) return;
  m_prepared = true;
  engine::Transform* firstGroup = m_panel->goItem ? m_panel->goItem->GetChild(0) : nullptr;
  // Without a first group or a tween on it, duration and delay stay 0, and lifetime() is then 0 as
  // well.
  if (auto* tween =
          firstGroup ? firstGroup->gameObject()->GetComponent<engine::ui::TweenAnimation>() : nullptr) {
    m_duration = tween->duration();
    m_delay = tween->delay();
  }
  // emplace keeps the first entry, so of two areas with the same number the earlier child is used.
  for (const GetBootyPanel::MoneyItem& money : m_panel->m_moneyItems)
    m_moneyItemDict.emplace(money.eMoney, money);
}

void GetBootyCtrl::DeInit() {
  // A close still pending must not reach this controller after it is torn down. CloseCallback()
  // builds the same target, method and name for scheduling and cancelling, which is how the
  // pending entry is identified.
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(CloseCallback());
  BaseCtrl::DeInit();
}

Quillon::ScheduledCallback GetBootyCtrl::CloseCallback() {
  return Quillon::ScheduledCallback(this, &GetBootyCtrl::CloseLater, "CloseLater");
}

void GetBootyCtrl::CloseLater(const Quillon::UserData&) { ClosePanel(); }

std::int32_t GetBootyCtrl::GetIndex(std::int64_t num, std::string_view listName) {
  const auto values = ParamConfig::GetValue<std::vector<std::int32_t>>(listName);
  if (!values) return 0;
  std::int32_t index = 0;
  // The list has to be ascending, since counting stops at the first larger value. With {10, 50,
  // 100}, num 50 passes 10 and 50 and gives 2, num 9 gives 0 and num 100 gives 3. A list of n
  // values therefore needs n + 1 sizes.
  for (const std::int32_t value : *values) {
    if (value > num) break;
    ++index;
  }
  return index;
}

engine::Transform* GetBootyCtrl::GetTargetTrans(engine::Transform* parent) {
  if (!parent || parent->childCount() == 0) return nullptr;
  const int count = parent->childCount();
  for (int index = 0; index < count; ++index) {
    engine::Transform* child = parent->GetChild(index);
    if (child->gameObject()->activeSelf()) continue;
    // Taking the last child uses up the spare, so a copy is made first, while the child is still
    // inactive. With three children and two shown, the third is copied, the copy is named after
    // the parent plus "3", and the third is then shown.
    if (index == count - 1) {
      engine::GameObject* copy = engine::Object::Instantiate(child->gameObject(), parent);
      copy->setName(parent->gameObject()->name() + std::to_string(count));
    }
    child->gameObject()->SetActive(true);
    return child;
  }
  return parent->GetChild(count - 1);
}

void GetBootyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Prepare();
  // Frees the earlier piles and icon group before new ones are chosen; otherwise they would count
  // as taken and the pools would grow with each showing.
  HideLastShown();
  if (const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&data)) {
    ShowProduces(*produces);
  } else if (const auto* panelData = std::any_cast<PanelData>(&data)) {
    if (panelData->type == PanelDataType::Activity)
      ShowPile(m_panel->m_activityTrans, GetIndex(panelData->value, ParamKey::GetBootyActivitySplit));
  }
  if (auto* application = Quillon::ApplicationMgr::Get()) {
    // Without this, the timer of an earlier showing would close the panel in the middle of the new
    // one.
    application->CancelScheduledCallback(CloseCallback());
    application->ScheduleCallback(lifetime(), false, CloseCallback());
  }
}

void GetBootyCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  Messenger::Broadcast(GameEvent::GetBooty_OnShowEnd);
}

void GetBootyCtrl::HideLastShown() {
  for (const auto& shown : m_shown) {
    // The reference is weak, so an object destroyed since the last showing yields null and is
    // skipped.
    if (engine::GameObject* object = shown.Get()) object->SetActive(false);
  }
  m_shown.clear();
}

void GetBootyCtrl::Take(engine::Transform* shown) {
  if (shown) m_shown.emplace_back(shown->gameObject());
}

void GetBootyCtrl::ShowPile(engine::Transform* area, std::int32_t sizeIndex) {
  if (!area || area->childCount() == 0) return;
  // With four sizes the valid indexes are 0 to 3, so an index of 4 is logged and becomes 3. The
  // empty-area test above keeps the fallback from becoming -1.
  if (sizeIndex >= area->childCount()) {
    GameLog::Dev().Warning("GetBootyPanel: pile size {0} past the {1} sizes of {2}; the largest is shown",
                           sizeIndex, area->childCount(), area->gameObject()->name());
    sizeIndex = area->childCount() - 1;
  }
  Take(GetTargetTrans(area->GetChild(sizeIndex)));
}

void GetBootyCtrl::ShowProduces(const std::vector<std::shared_ptr<pb::DProduce>>& produces) {
  engine::Transform* group = nullptr;
  int nextSlot = 0;
  // The group is taken at the first icon; a slot is filled with a frame and an icon while slots remain.
  auto fillSlot = [&](const std::string& frame, const std::string& icon) {
    if (!group) {
      group = GetTargetTrans(m_panel->goItem);
      Take(group);
    }
    // False means there is no group or no slot left, which lets the caller stop early.
    if (!group || nextSlot >= group->childCount()) return false;
    engine::Transform* slot = group->GetChild(nextSlot++);
    widgets::LoadSprite(SlotImage(slot, 0), frame);
    widgets::LoadSprite(SlotImage(slot, 1), icon);
    slot->gameObject()->SetActive(true);
    return true;
  };
  for (const auto& produce : produces) {
    if (!produce) continue;
    switch (produce->type()) {
      case pb::EDropConfType::ConfTypeItem: {
        if (produce->sn() < kMoneySnEnd) {
          // A money sn without an area in the scene shows nothing.
          const auto money = m_moneyItemDict.find(produce->sn());
          if (money == m_moneyItemDict.end()) break;
          const std::string list = "GetBootyMoney" + std::to_string(produce->sn()) + "Split";
          ShowPile(money->second.rootTrans, GetIndex(produce->num(), list));
          break;
        }
        const auto item = ConfItem::Get(produce->sn());
        if (!item) break;
        for (std::int32_t unit = 0; unit < produce->num(); ++unit) {
          // This break leaves only the unit loop. An item with a count of 500 stops at the first
          // refused slot instead of running through all 500 units.
          if (!fillSlot(widgets::ItemFrame(item->quality()), item->icon())) break;
        }
        break;
      }
      case pb::EDropConfType::ConfTypeFurniture: {
        const auto furniture = ConfHomeFurniture::Get(produce->sn());
        // The frame comes from the reward's own quality, so furniture without a row still takes a
        // slot, with an empty icon name.
        fillSlot(widgets::FurnitureFrame(static_cast<std::int32_t>(produce->eQuality())),
                 furniture ? furniture->icon() : std::string());
        break;
      }
      case pb::EDropConfType::ConfTypeWeapon:
      case pb::EDropConfType::ConfTypeCard:
        break;
    }
  }
  if (!group) return;
  // The group may still have slots switched on from an earlier showing. With eight slots and three
  // icons, slots 3 to 7 are hidden.
  for (int slot = nextSlot; slot < group->childCount(); ++slot)
    group->GetChild(slot)->gameObject()->SetActive(false);
}

}  // namespace game
