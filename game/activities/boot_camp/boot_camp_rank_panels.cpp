/*
 * Fills the two ranking screens and their rows from what BootCampModule holds. A controller's
 * RequestPanelData asks for the data where needed, IsPanelDataReady tells whether the module holds
 * the message, and OnPanelShow writes the texts and passes the entries to ShowRanking. List rows
 * and the player's own row are the same component, fed through UpdateData with one ranking entry.
 * Showing a screen also marks it as seen, and yesterday's screen saves the copy's next fetch time
 * for that.
 */
#include "game/activities/boot_camp/boot_camp_rank_panels.h"

#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/conf_player_icon.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

// FormatText takes a list of arguments, so the single value is moved into an array of one that
// lives until the call returns.
std::string FormatOne(std::string_view format, Quillon::FormatArg value) {
  const Quillon::FormatArg args[] = {std::move(value)};
  return LocText::FormatText(format, args);
}

// Wraps each entry in a std::any for the list. UpdateData casts back to exactly
// std::shared_ptr<pb::DNewbieRank>, so a change of the Ranking element type must be made there as
// well or the rows stay blank.
std::vector<std::any> Rows(const BootCampModule::Ranking& ranking) {
  return std::vector<std::any>(ranking.begin(), ranking.end());
}

// The list, the count and the own row of a ranking, and its pass share.
template <class Panel>
void ShowRanking(Panel* panel, const BootCampModule::Ranking& ranking, std::shared_ptr<pb::DNewbieRank> own) {
  // The pass share is worked out from the ranking itself and not from the own entry, so a made-up
  // unranked entry does not affect it. Without an own entry the own row is left as it was.
  SetText(panel->m_numLb, std::to_string(ranking.size()));
  ShowRows(panel->m_rankList, Rows(ranking));
  if (panel->m_selfRankItem && own) panel->m_selfRankItem->UpdateData(own);
  SetText(panel->m_passPctLb, PercentText(BootCampModule::GetPassPctInRank(ranking)));
}

}  // namespace

// Reuses a component already on the object, so a repeated call adds no second one. A template
// without the holder yields null, which ShowRanking skips.
BootCampRankItem* OwnRankItemOn(engine::GameObject* holder) {
  if (!holder) return nullptr;
  auto* item = holder->GetComponent<BootCampRankItem>();
  return item ? item : holder->AddComponent<BootCampRankItem>();
}

// ---- BootCampRankItem ----

void BootCampRankItem::Bind() {
  // The copy constructor copies only the base, so a cloned row starts unbound with null widgets
  // and finds its own children here and not those of the template. Binding happens once; a widget
  // missing from a template stays null.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_rankImg = FindNamedWidget<engine::ui::Image>(root, "m_rankImg");
  m_rankLb = FindNamedWidget<engine::ui::Text>(root, "m_rankLb");
  if (engine::GameObject* head = FindNamed(root, "m_roleHeadInfo"))
    m_roleHeadInfo = head->GetComponent<RoleHeadInfo>();
  m_levelLb = FindNamedWidget<engine::ui::Text>(root, "m_levelLb");
  m_progressLb = FindNamedWidget<engine::ui::Text>(root, "m_progressLb");
  m_stageNameLb = FindNamedWidget<engine::ui::Text>(root, "m_stageNameLb");
  m_headFrameGo = FindNamed(root, "m_headFrameGo");
  m_headFrameImg = FindNamedWidget<engine::ui::Image>(root, "m_headFrameImg");
  m_progressIncrementLb = FindNamedWidget<engine::ui::Text>(root, "m_progressIncrementLb");
  m_stageIncrementLb = FindNamedWidget<engine::ui::Text>(root, "m_stageIncrementLb");
  m_selfBgGo = FindNamed(root, "m_selfBgGo");
}

// An entry with rank kUnranked is a player without a place, and a row without an entry counts the
// same. The refresh methods show dashes on this answer.
bool BootCampRankItem::InRank() const {
  return m_newbieRank && m_newbieRank->rankJoint() != BootCampModule::kUnranked;
}

void BootCampRankItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for an empty or differently typed value and does not
  // throw.
  const auto* rank = std::any_cast<std::shared_ptr<pb::DNewbieRank>>(&data);
  m_newbieRank = rank ? *rank : nullptr;
  // The refresh methods dereference the entry and its member record without checking, so they must
  // run only after this test. A row that stops here keeps its earlier texts.
  if (!m_newbieRank || !m_newbieRank->dHumanBase()) return;
  RefreshRank();
  RefreshHead();
  RefreshStage();
  RefreshIncrement();
  const auto& base = m_newbieRank->dHumanBase()->dHumanBase();
  SetShown(m_selfBgGo, base && base->humanId() == PlayerModule::Instance().HumanId());
}

void BootCampRankItem::RefreshRank() {
  const std::int32_t rank = m_newbieRank->rankJoint();
  // The image names count from zero, so rank 3 loads "rank_img_0012". Players tied on a rank get
  // the same image. The unranked value is far above 3 and so takes the text branch, where it
  // becomes "-.".
  const bool image = rank < 4;
  SetShown(m_rankImg, image);
  SetShown(m_rankLb, !image);
  if (image) {
    widgets::LoadSprite(m_rankImg, FormatOne("rank_img_001{0}", rank - 1));
  } else {
    SetText(m_rankLb, InRank() ? FormatOne("{0}.", rank) : "-.");
  }
}

void BootCampRankItem::RefreshHead() {
  const auto& member = *m_newbieRank->dHumanBase();
  if (m_roleHeadInfo) m_roleHeadInfo->ShowInfo(member);
  const auto& base = member.dHumanBase();
  // The dash also covers a ranked entry whose base record is missing.
  SetText(m_levelLb, "Lv." + (InRank() && base ? std::to_string(base->level()) : std::string("-")));
  if (!m_headFrameGo) return;
  // No base record or no icon record counts as frame 0, which hides the frame. A frame number
  // without a table row shows the object but loads no new sprite.
  const std::int32_t frame = base && base->dICON() ? base->dICON()->iconFrame() : 0;
  SetShown(m_headFrameGo, frame > 0);
  if (frame > 0) {
    if (const auto row = ConfPlayerICON::Get(frame)) widgets::LoadSprite(m_headFrameImg, row->assets());
  }
}

void BootCampRankItem::RefreshStage() {
  // An unranked record may still carry a stage, but the row shows dashes in place of it.
  if (!InRank()) {
    SetText(m_progressLb, "-");
    SetText(m_stageNameLb, "-");
    return;
  }
  const std::int32_t stage = m_newbieRank->dHumanBase()->passStageSn();
  SetText(m_progressLb, PercentText(BootCampModule::Instance().GetStageProgress(stage)));
  SetText(m_stageNameLb, StageName(stage));
}

void BootCampRankItem::RefreshIncrement() {
  const auto& info = BootCampModule::Instance().NewbieInfo();
  // Without the camp's state the total is 0, and the percentage falls back to a dash, which also
  // keeps the division below from a zero divisor.
  const std::int32_t maxStages = info && info->dNewbieInfo() ? info->dNewbieInfo()->maxStageNum() : 0;
  const std::int32_t day = m_newbieRank->dayPassStageNum();
  // Both gain labels are optional in the template. The cast keeps the fraction: 3 stages of 20
  // give "+15%", where whole-number division would give 0.
  if (m_progressIncrementLb) {
    SetText(m_progressIncrementLb, InRank() && maxStages > 0
                                       ? FormatOne("+{0:0.##}%", static_cast<double>(day) / maxStages * 100)
                                       : "-");
  }
  if (m_stageIncrementLb) SetText(m_stageIncrementLb, InRank() ? FormatOne("+{0}", day) : "-");
}

// ---- BootCampRealTimeRankPanel ----

void BootCampRealTimeRankPanel::OnInit() {
  BasePanel::OnInit();
  m_numLb = FindWidget<engine::ui::Text>("m_numLb");
  m_remainingTimeLb = FindWidget<engine::ui::Text>("m_remainingTimeLb");
  m_totalGoldLb = FindWidget<engine::ui::Text>("m_totalGoldLb");
  m_totalGoldBtn = FindWidget<engine::ui::Button>("m_totalGoldBtn");
  m_rankList = BindList<BootCampRankItem>(*this, "m_rankList");
  m_selfRankItem = OwnRankItemOn(FindObject("m_selfRankItem"));
  m_passPctLb = FindWidget<engine::ui::Text>("m_passPctLb");
  m_gotoChatBtn = FindWidget<engine::ui::Button>("m_gotoChatBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  // The connections are held in m_clicks so that OnDeInit can drop them before the base panel is
  // taken down.
  m_clicks.Add(BindClick(m_totalGoldBtn, this, [] { BootCampModule::Instance().AcceptFinalPrize(); }));
  m_clicks.Add(BindClick(m_gotoChatBtn, this, [] { OpenCampChat(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampRealTimeRankPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampRealTimeRankCtrl::Init() {
  // The cast is unchecked, so this controller must only be paired with its own panel class.
  m_panel = static_cast<BootCampRealTimeRankPanel*>(Panel);
  BaseCtrl::Init();
}

bool BootCampRealTimeRankCtrl::RequestPanelData(const std::any&) {
  BootCampModule::Instance().RequestRealTimeRank();
  return true;
}

bool BootCampRealTimeRankCtrl::IsPanelDataReady() {
  return BootCampModule::Instance().NewbieRankMsg() != nullptr;
}

void BootCampRealTimeRankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  BootCampModule& camp = BootCampModule::Instance();
  const auto& info = camp.NewbieInfo();
  SetText(m_panel->m_totalGoldLb,
          std::to_string(info && info->dNewbieInfo() ? info->dNewbieInfo()->totalGoldNum() : 0));
  if (const auto& rank = camp.NewbieRankMsg())
    ShowRanking(m_panel, rank->dNewbieRank(), BootCampModule::FindOwnEntry(rank->dNewbieRank()));
  // Writes the time left at once, so that the label does not show its template text until the next
  // frame.
  Update();
  camp.SetRealTimeRankCheckedStatus(true);
}

void BootCampRealTimeRankCtrl::Update() {
  // The module drops its state when the camp closes, which can happen while this screen is open.
  // The label then keeps its last text.
  if (m_panel && m_panel->Visible() && BootCampModule::Instance().NewbieInfo())
    SetText(m_panel->m_remainingTimeLb, RemainingTimeText());
}

// ---- BootCampYesterdayRankPanel ----

void BootCampYesterdayRankPanel::OnInit() {
  BasePanel::OnInit();
  m_numLb = FindWidget<engine::ui::Text>("m_numLb");
  m_highestStageNameLb = FindWidget<engine::ui::Text>("m_highestStageNameLb");
  m_addGoldLb = FindWidget<engine::ui::Text>("m_addGoldLb");
  m_addStageLb = FindWidget<engine::ui::Text>("m_addStageLb");
  m_rankList = BindList<BootCampRankItem>(*this, "m_rankList");
  m_selfRankItem = OwnRankItemOn(FindObject("m_selfRankItem"));
  m_passPctLb = FindWidget<engine::ui::Text>("m_passPctLb");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampYesterdayRankPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampYesterdayRankCtrl::Init() {
  m_panel = static_cast<BootCampYesterdayRankPanel*>(Panel);
  BaseCtrl::Init();
}

// The main screen's button has asked for the copy already.
bool BootCampYesterdayRankCtrl::RequestPanelData(const std::any&) { return true; }

bool BootCampYesterdayRankCtrl::IsPanelDataReady() {
  // The module lets go of the old copy when it asks for a new one, so the screen waits here until
  // the reply is in.
  return BootCampModule::Instance().NewbieRankCopyMsg() != nullptr;
}

void BootCampYesterdayRankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  BootCampModule& camp = BootCampModule::Instance();
  const auto& copy = camp.NewbieRankCopyMsg();
  if (!copy) return;
  SetText(m_panel->m_addGoldLb, std::to_string(copy->dayGoldNum()));
  SetText(m_panel->m_addStageLb,
          LocText::GetLocString("Code_BootCampYesterdayRank_1", copy->dayPassStageNum()));
  const auto& ranking = copy->dNewbieRank();
  // The highest stage is read from the first entry, which relies on the ranking arriving with its
  // leader first. An empty list clears the label.
  const bool hasLeader = !ranking.empty() && ranking[0]->dHumanBase();
  SetText(m_panel->m_highestStageNameLb, hasLeader ? StageName(ranking[0]->dHumanBase()->passStageSn()) : "");
  auto own = BootCampModule::FindOwnEntry(ranking);
  const auto& info = camp.NewbieInfo();
  if (!own && info && info->dNewbieHuman()) {
    // Absent from yesterday's list: the own record, unranked.
    own = std::make_shared<pb::DNewbieRank>();
    own->setDHumanBase(info->dNewbieHuman()->dHumanBase());
    // This value makes InRank false, so the row shows the player's head beside dashes for level,
    // progress and gains.
    own->setRankJoint(BootCampModule::kUnranked);
  }
  ShowRanking(m_panel, ranking, own);
  // The viewed mark: quiet until a newer copy exists.
  RedPointManager::Instance().UpdateStatus(RedPointType::BootCampYesterdayRank, false, 0);
  PlayerModule& player = PlayerModule::Instance();
  // Saving only a changed time means that opening the screen again on the same copy sends nothing.
  if (player.GetPlayerData<std::int64_t>(PlayerSavedData::BootCampYesterdayRankNextTime, 0) !=
      copy->timeNextGet())
    player.SavePlayerData(PlayerSavedData::BootCampYesterdayRankNextTime, copy->timeNextGet());
}

}  // namespace game
