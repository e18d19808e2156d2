/*
 * Runs the hunt's entrance, a list of levels to enter, and the short notice shown for a new task.
 * On each show the entrance controller turns the dig configuration into list entries, and every
 * list item then draws itself from its ItemData and handles its own Go button. Whether a level is
 * unlocked is worked out from the player's current stage both when the item is drawn and when Go
 * is pressed. The notice has no input of its own here: its controller counts time in Update, may
 * send the leader walking, and then closes the panel.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_select_map_panel.h"

#include <vector>

#include "engine/time.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/scene_item.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/team/team_module.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

// Wraps a configured sn as a single piece of the given type, the form in which the reward list
// takes its rows.
std::shared_ptr<pb::DProduce> Preview(std::int32_t sn, pb::EDropConfType type) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(sn);
  produce->setNum(1);
  produce->setType(type);
  return produce;
}

}  // namespace

void TreasureHuntSelectMapPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<TreasureHuntSelectMapItem>(*this, "m_list");
  auto* select = static_cast<TreasureHuntSelectMapCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [select] { select->ClosePanel(); }));
}

void TreasureHuntSelectMapPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntSelectMapCtrl::Init() {
  m_panel = static_cast<TreasureHuntSelectMapPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntSelectMapCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& rows = ConfDig::array();
  std::vector<DigLevel> levels;
  // Add one level per row and in the same order, because entry.row below is used as an index into
  // rows. Skipping a row here would pair entries with the wrong configuration.
  for (const auto& row : rows) levels.push_back({row->sn(), row->unlockStageSn()});
  std::vector<std::any> items;
  for (const SelectMapEntry& entry : SelectMapEntries(levels, PlayerModule::Instance().CurAwardRepSn()))
    items.emplace_back(TreasureHuntSelectMapItem::ItemData{rows[entry.row], entry.isLatest});
  if (m_panel) ShowRows(m_panel->m_list, items);
}

// Runs its lookups once, from RegisterEvent or UpdateData, whichever comes first. The item's copy
// constructor copies the base alone, so a cloned item starts with m_bound false and finds the
// widgets under its own root instead of keeping those of its template.
void TreasureHuntSelectMapItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_mapImg = FindNamedWidget<engine::ui::Image>(root, "m_mapImg");
  m_gotoBtn = FindNamedWidget<engine::ui::Button>(root, "m_gotoBtn");
  m_infoGo = FindNamed(root, "m_infoGo");
  m_lockGo = FindNamed(root, "m_lockGo");
  m_unlockInfoLb = FindNamedWidget<engine::ui::Text>(root, "m_unlockInfoLb");
  m_redPointGo = FindNamed(root, "m_redPointGo");
  if (engine::GameObject* list = FindNamed(root, "m_dropList")) {
    m_dropList = list->GetComponent<UIList>();
    // Uses the list component already on the object and adds one only when there is none; the
    // reward template is set before UpdateData fills any rows.
    if (!m_dropList) m_dropList = list->AddComponent<UIList>();
    m_dropList->InitTemplete<ProduceItem>();
  }
}

void TreasureHuntSelectMapItem::RegisterEvent() {
  Bind();
  m_click = BindClick(m_gotoBtn, this, [this] { OnGotoClick(); });
}

void TreasureHuntSelectMapItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  // Data of another type, or without a configuration row, leaves the item as it was last drawn.
  if (!item || !item->cfgDig) return;
  m_data = *item;
  const ConfDig& dig = *m_data.cfgDig;
  SetText(m_nameLb, dig.mapName());
  widgets::LoadSprite(m_mapImg, dig.showImage());
  // Reaching the unlock stage is enough: with an unlock stage of 20, a player at 20 sees the
  // rewards and one at 19 sees the lock. OnGotoClick tests the exact opposite, so change the two
  // together.
  const bool unlocked = PlayerModule::Instance().CurAwardRepSn() >= dig.unlockStageSn();
  SetShown(m_infoGo, unlocked);
  SetShown(m_lockGo, !unlocked);
  if (unlocked) {
    std::vector<std::any> rewards;
    for (std::int32_t sn : dig.showWeapons())
      rewards.emplace_back(Preview(sn, pb::EDropConfType::ConfTypeWeapon));
    for (std::int32_t sn : dig.showItems())
      rewards.emplace_back(Preview(sn, pb::EDropConfType::ConfTypeItem));
    ShowRows(m_dropList, rewards);
  } else {
    const auto stage = ConfStage::Get(dig.unlockStageSn());
    // If the stage is not in the configuration, the text is built with an empty name.
    SetText(m_unlockInfoLb,
            LocText::GetLocString("Code_TreasureHunt_1", stage ? stage->name() : std::string()));
  }
  SetShown(m_redPointGo,
           m_data.isLatest && RedPointManager::Instance().IsShowRed(RedPointType::TreasureHunt));
}

void TreasureHuntSelectMapItem::OnGotoClick() const {
  // The entrance enters only what the player has unlocked, whatever the template lets a player press.
  if (!m_data.cfgDig || PlayerModule::Instance().CurAwardRepSn() < m_data.cfgDig->unlockStageSn()) return;
  TreasureHuntModule::Instance().Enter(m_data.cfgDig->sn(), true);
}

void TreasureHuntAcceptTaskCtrl::Init() {
  m_panel = static_cast<TreasureHuntAcceptTaskPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntAcceptTaskCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_time = 0;
  m_moveToNext = false;
}

void TreasureHuntAcceptTaskCtrl::Update() {
  if (!m_panel || !m_panel->Visible()) return;
  // Time adds up only while the panel is visible, and unscaled time keeps the notice running at
  // the same pace when the game is slowed or paused.
  m_time += engine::Time::unscaledDeltaTime();
  const TeamModule& team = TeamModule::Instance();
  // m_moveToNext limits the walk to once per show, since this condition stays true on later
  // frames. A player who becomes leader after m_autoMoveTime but before the close still sets off.
  if (!m_moveToNext && team.HasTeam() && team.SelfIsLeader() && m_time >= m_panel->m_autoMoveTime) {
    m_moveToNext = true;
    TreasureHuntModule::Instance().MoveToSceneItem(SceneItemType::TreasureHuntDigMapEntry);
  }
  // Checked after the walk, so one long frame that jumps from 1.9 s to 3.2 s still starts the
  // leader's walk before the notice closes.
  if (m_time >= m_panel->m_closeTime) ClosePanel();
}

}  // namespace game
