/*
 * Fills the loot storehouse screen from the shared state behind Union(), which the controller and
 * the rows both read and do not change here. Opening the screen queues a request for the pool, and
 * the change events then mark the data ready and call Refresh, which rebuilds the three lists
 * whichever tab is open. Refresh hands each list its data wrapped in std::any, and each row's
 * UpdateData unwraps exactly the type that Refresh or a parent row put in. Rows of suits and of
 * yesterday's loot hold a nested list of their own and fill it the same way. Switching tabs only
 * shows or hides the groups and loads nothing.
 */
#include "game/social/unionboss/rescue_town_shop_panel.h"

#include <algorithm>

#include "game/config/conf_clothing.h"
#include "game/config/conf_union_boss.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/chat_module.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/union_boss_rules.h"
#include "game/social/unionboss/union_of.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"

namespace game {

using unionboss::Union;

namespace {

// Finds the child by name and gives back its list, or null when there is no such child. The row
// template is set up only when the component is added here; a list already on the object is
// returned as it is.
template <class TRow>
UIList* NestedList(const engine::Transform* root, const char* name) {
  engine::GameObject* object = FindNamed(root, name);
  if (!object) return nullptr;
  UIList* list = object->GetComponent<UIList>();
  if (!list) {
    list = object->AddComponent<UIList>();
    list->InitTemplete<TRow>();
  }
  return list;
}

// Wraps each sn as a std::int32_t, the exact type a row must name in its any_cast; a cast to
// another integer type would yield null.
std::vector<std::any> Sns(const std::vector<std::int32_t>& sns) {
  return std::vector<std::any>(sns.begin(), sns.end());
}

// A missing toggle gives an empty connection, so the caller can add the result without a check of
// its own.
engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, std::function<void(bool)> action) {
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

}  // namespace

// One piece

void AllocationClothingItem::Bind() {
  // RegisterEvent and UpdateData both call Bind, and whichever runs first does the lookups.
  // Without the flag the second call would connect the button again and one touch would run
  // OnItemClick twice.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtDesc = FindNamedWidget<engine::ui::Text>(root, "txtDesc");
  txtCount = FindNamedWidget<engine::ui::Text>(root, "txtCount");
  goZero = FindNamed(root, "goZero");
  goMine = FindNamed(root, "goMine");
  txtNeed = FindNamedWidget<engine::ui::Text>(root, "txtNeed");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  m_clicks.Add(BindClick(btnItem, this, [this] { OnItemClick(); }));
}

void AllocationClothingItem::RegisterEvent() { Bind(); }

// The pool lists one entry per copy, so equal sns are counted: a pool of 7, 9, 7 gives 2 for sn 7
// and 0 for sn 8.
int AllocationClothingItem::getCurNum(std::int32_t sn) {
  const auto& pool = Union().BossClothings();
  return static_cast<int>(std::count(pool.begin(), pool.end(), sn));
}

void AllocationClothingItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null on a wrong type instead of throwing, and the sn then
  // falls back to 0.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_sn = sn ? *sn : 0;
  // A row may be reused from another piece; one without its record keeps its click and shows nothing.
  for (engine::ui::Text* text : {txtName, txtDesc, txtCount, txtNeed}) SetText(text, "");
  SetShown(goZero, false);
  SetShown(goMine, false);
  const auto row = ConfClothing::Get(m_sn);
  if (!row) return;
  const auto* sub = FashionModule::Instance().PlayerSubRow(*row);
  SetText(txtName, sub ? sub->name() : std::string());
  SetText(txtDesc, sub ? sub->desc() : std::string());
  if (sub) widgets::LoadSprite(imgIcon, sub->icon());
  if (!txtCount) return;
  // The count and the zero mark exclude each other: 2 copies show "2" and hide goZero, 0 copies
  // hide the number and show goZero.
  const int inPool = getCurNum(m_sn);
  SetText(txtCount, std::to_string(inPool));
  SetShown(txtCount, inPool > 0);
  SetShown(goZero, inPool == 0);
  const auto& mine = Union().MyClothings();
  SetShown(goMine, std::find(mine.begin(), mine.end(), m_sn) != mine.end());
  SetText(txtNeed, std::to_string(Union().getNeedNum(m_sn)));
}

// Reads m_sn at the moment of the touch, so a reused row opens the piece it shows now, not the one
// it had when the click was bound.
void AllocationClothingItem::OnItemClick() { widgets::OpenScreen("FactionDistributionPanel", m_sn); }

// One suit

void UnionShopClothingItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  txtTitle = FindNamedWidget<engine::ui::Text>(transform(), "txtTitle");
  lstClothing = NestedList<AllocationClothingItem>(transform(), "lstClothing");
}

void UnionShopClothingItem::RegisterEvent() { Bind(); }

void UnionShopClothingItem::UpdateData(const std::any& data) {
  Bind();
  const auto* suit = std::any_cast<std::vector<std::int32_t>>(&data);
  if (!suit) return;
  ShowRows(lstClothing, Sns(*suit));
  // front() on an empty vector is undefined, so an empty suit stops here, after its list has been
  // given no rows. Otherwise the first piece supplies the title for the whole suit.
  if (suit->empty()) return;
  const auto row = ConfClothing::Get(suit->front());
  SetText(txtTitle, row ? row->titleName() : std::string());
}

// Yesterday's loot of the boss or of a door

void PreRewardClothingItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtPro = FindNamedWidget<engine::ui::Text>(root, "txtPro");
  imgPro = FindNamedWidget<engine::ui::Image>(root, "imgPro");
  goPassed = FindNamed(root, "goPassed");
  lstClothing = NestedList<ClothingItem>(root, "lstClothing");
}

void PreRewardClothingItem::RegisterEvent() { Bind(); }

void PreRewardClothingItem::UpdateData(const std::any& data) {
  Bind();
  const auto* entry = std::any_cast<std::shared_ptr<pb::DUnionBossDoorClothing>>(&data);
  if (!entry || !*entry) return;
  const auto& before = Union().PreBossInfo();
  // The row comes from yesterday's sn and seq, not today's, since the idx of the entry is a
  // position in that boss's own door groups.
  const auto row = before ? ConfUnionBoss::Get(before->sn(), before->seq()) : nullptr;
  if (row) {
    const int idx = (*entry)->idx();
    float progress = 0.0f;
    float full = 100.0f;
    if (idx == -1) {
      SetText(txtName, row->name());
      widgets::LoadSprite(imgIcon, row->icon());
      progress = Union().getPreBossPro();
      // The boss's progress is measured against the sum over its fight doors: with 4 of them full
      // is 400, so a progress of 100 is a quarter. A single door keeps the full of 100 set above.
      full = 100.0f * static_cast<float>(union_boss::FightDoors(*row));
    } else if (const auto* group = row->confUnionBosssub2().Get(static_cast<std::size_t>(idx))) {
      SetText(txtName, group->doorName());
      widgets::LoadSprite(imgIcon, group->doorIcon());
      progress = Union().getPreDoorPro(idx);
    }
    const union_boss::Progress shown = union_boss::ProgressOf(progress, full);
    SetText(txtPro, shown.text);
    SetShown(txtPro, shown.textShown);
    SetShown(goPassed, shown.passed);
    if (imgPro) imgPro->setFillAmount(shown.fill);
  }
  // Outside the check on the row, so the dropped pieces are listed even when yesterday's boss has
  // no configuration.
  ShowRows(lstClothing, Sns((*entry)->clothingSn()));
}

// One log line or header

void AllocationLogItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  goTime = FindNamed(root, "goTime");
  txtTime = FindNamedWidget<engine::ui::Text>(root, "txtTime");
  goInfo = FindNamed(root, "goInfo");
  txtOperator = FindNamedWidget<engine::ui::Text>(root, "txtOperator");
  txtClothing = FindNamedWidget<engine::ui::Text>(root, "txtClothing");
  txtMember = FindNamedWidget<engine::ui::Text>(root, "txtMember");
}

void AllocationLogItem::RegisterEvent() { Bind(); }

void AllocationLogItem::UpdateData(const std::any& data) {
  Bind();
  const auto* found = std::any_cast<std::shared_ptr<pb::DAllocationLog>>(&data);
  if (!found || !*found) return;
  const pb::DAllocationLog& record = **found;
  // Operator id 0 marks a header made for the list. Its time is shown as an age: server time 1000
  // and record time 940 pass 60 to ShowTime.
  const bool header = record.operatorHumanId() == 0;
  SetShown(goTime, header);
  if (header) SetText(txtTime, ChatModule::ShowTime(TimeManager::Instance().ServerTime() - record.time()));
  // Decided by the piece and not by the header flag, so the info group appears only for a record
  // that names a clothing.
  SetShown(goInfo, record.clothingSn() > 0);
  SetText(txtOperator, record.operatorName());
  const auto row = ConfClothing::Get(record.clothingSn());
  const auto* sub = row ? FashionModule::Instance().PlayerSubRow(*row) : nullptr;
  if (sub) SetText(txtClothing, sub->name());
  SetText(txtMember, record.memberName());
}

// The storehouse

void RescueTownShopPanel::OnInit() {
  BasePanel::OnInit();
  tglAllocation = FindWidget<engine::ui::Toggle>("tglAllocation");
  tglPreReward = FindWidget<engine::ui::Toggle>("tglPreReward");
  tglLog = FindWidget<engine::ui::Toggle>("tglLog");
  goAllocation = FindObject("goAllocation");
  goPreReward = FindObject("goPreReward");
  goLog = FindObject("goLog");
  goAllocationTips = FindObject("goAllocationTips");
  goPreRewardTips = FindObject("goPreRewardTips");
  txtPoolCount = FindWidget<engine::ui::Text>("txtPoolCount");
  txtPreCount = FindWidget<engine::ui::Text>("txtPreCount");
  lstSuits = BindList<UnionShopClothingItem>(*this, "lstSuits");
  lstPreReward = BindList<PreRewardClothingItem>(*this, "lstPreReward");
  lstLog = BindList<AllocationLogItem>(*this, "lstLog");
  // The handlers below capture this pointer, so the controller must already be attached to the
  // panel when OnInit runs.
  auto* ctrl = static_cast<RescueTownShopCtrl*>(this->ctrl());
  for (engine::ui::Toggle* toggle : {tglAllocation, tglPreReward, tglLog})
    m_clicks.Add(OnToggle(toggle, this, [ctrl](bool on) { ctrl->OnSelectChange(on); }));
}

void RescueTownShopPanel::OnDeInit() {
  // Drops the toggle connections before the base class tears down, so no tab change reaches the
  // controller after that.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownShopCtrl::Init() {
  m_panel = static_cast<RescueTownShopPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownShopCtrl::RegMsgAndEvents() {
  // Both events share one handler, so a change of the log alone also marks the panel as ready.
  for (const GameEvent event : {GameEvent::Union_BossClothingsChange, GameEvent::Union_AllocationLogsChange})
    EHandler.RegEvent(event, MessengerCallback<>::Bind(this, [this] { OnUnion_BossClothingsChange(); }));
  EHandler.RegEvent(GameEvent::Union_BossInfoChange,
                    MessengerCallback<>::Bind(this, [this] { OnBossInfoChange(); }));
}

bool RescueTownShopCtrl::RequestPanelData(const std::any&) {
  // Lowered before the request goes out, so data from an earlier opening does not count as ready;
  // the next pool or log change raises it again.
  m_IsPanelDataReady = false;
  ConnectAPI::QueuePacket(std::make_shared<pb::CSUnionBossClothing>());
  return true;
}

void RescueTownShopCtrl::OnUnion_BossClothingsChange() {
  m_IsPanelDataReady = true;
  Refresh();
}

// Redraws without touching the ready flag: boss info alone does not answer the request for the
// pool.
void RescueTownShopCtrl::OnBossInfoChange() { Refresh(); }

void RescueTownShopCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Off and on again, so that the tab step runs even when the allocation tab stayed on.
  if (m_panel->tglAllocation) {
    m_panel->tglAllocation->setIsOn(false);
    m_panel->tglAllocation->setIsOn(true);
  }
  Refresh();
}

void RescueTownShopCtrl::OnSelectChange(bool isOn) {
  // A tab change can report twice, once for the toggle going off and once for the one going on;
  // only the latter is acted on.
  if (!isOn) return;
  // Visibility follows the present state of the toggles, not the one that reported, and a missing
  // toggle counts as off. The log tab has no tips, so both tips are hidden there.
  const auto on = [](const engine::ui::Toggle* toggle) { return toggle && toggle->isOn(); };
  SetShown(m_panel->goAllocation, on(m_panel->tglAllocation));
  SetShown(m_panel->goAllocationTips, on(m_panel->tglAllocation));
  SetShown(m_panel->goPreReward, on(m_panel->tglPreReward));
  SetShown(m_panel->goPreRewardTips, on(m_panel->tglPreReward));
  SetShown(m_panel->goLog, on(m_panel->tglLog));
}

void RescueTownShopCtrl::Refresh() {
  const auto& own = Union().MyUnion();
  // Without today's boss info or the player's union nothing is redrawn and the lists keep their
  // rows; a later event calls Refresh again.
  if (!Union().BossInfo() || !own) return;
  const auto suits = union_boss::AllocationSuits(own->level());
  ShowRows(m_panel->lstSuits, std::vector<std::any>(suits.begin(), suits.end()));
  SetText(m_panel->txtPoolCount, std::to_string(Union().BossClothings().size()));
  const auto& before = Union().PreBossInfo();
  // Sums the pieces over the boss's and the doors' entries, copies included: entries of 2, 0 and 3
  // pieces give 5.
  std::size_t dropped = 0;
  if (before) {
    for (const auto& entry : before->dUnionBossDoorClothing())
      dropped += entry ? entry->clothingSn().size() : 0;
  }
  SetText(m_panel->txtPreCount, std::to_string(dropped));

  const auto row = before ? ConfUnionBoss::Get(before->sn(), before->seq()) : nullptr;
  std::vector<std::any> loot;
  if (row) {
    // Returns the first entry with this idx. A door that dropped nothing gets an empty one
    // carrying the idx, so it still has a row with its name and progress.
    auto entryOf = [&before](int idx) {
      for (const auto& entry : before->dUnionBossDoorClothing()) {
        if (entry && entry->idx() == idx) return entry;
      }
      auto empty = std::make_shared<pb::DUnionBossDoorClothing>();
      empty->setIdx(idx);
      return empty;
    };
    loot.emplace_back(entryOf(-1));
    int i = 0;
    for (const auto& group : row->confUnionBosssub2()) {
      if (group.doorMapSn() != 0) loot.emplace_back(entryOf(i));
      // Counts the skipped groups too, because idx is the position among all groups. With map sns
      // 11, 0, 12 the rows get idx -1, 0 and 2; counting only the fight doors would give the last
      // one the name and progress of group 1.
      ++i;
    }
  }
  // With no boss yesterday loot is empty, and this call still runs so that rows from an earlier
  // refresh do not stay.
  ShowRows(m_panel->lstPreReward, loot);

  // The log does not depend on yesterday's boss: it is refilled whether or not that boss is known.
  std::vector<std::any> lines;
  if (const auto& logs = Union().AllocationLogs()) {
    for (auto& record : union_boss::LogWithHeaders(*logs, TimeManager::Instance().ServerTime()))
      lines.emplace_back(std::move(record));
  }
  ShowRows(m_panel->lstLog, lines);
}

}  // namespace game
