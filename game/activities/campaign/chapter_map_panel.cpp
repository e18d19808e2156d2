/*
 * Draws the current chapter as a scrolling map of stage items and turns its buttons into fights,
 * award requests and other screens. Showing the panel and stage data changes both go through
 * OnStageDataChange, which picks the chapter and calls ShowChapter, the one place that builds and
 * refreshes the map. The rank and friend replies arrive later, store their lists and call
 * ShowChapter again with the same chapter number, so the loaded map is kept and its items are
 * refilled. ShowChapter also leaves the item to scroll to in m_scrollTarget, and a delayed
 * GotoItem reads it.
 */
#include "game/activities/campaign/chapter_map_panel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/hook_call.h"
#include "engine/ui/rect_transform.h"
#include "game/activities/campaign/campaign_hooks.h"
#include "game/activities/campaign/stage_item.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/loc_text.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/player_saved_data.h"
#include "game/player/typed_handler.h"
#include "game/screens/guide_manager.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"

namespace game {

namespace {

// The progress request lists stages whose type is above this value, while the scroll target needs
// a type of at least kNodeStage.
constexpr auto kSmallStage = static_cast<std::int32_t>(pb::EStageType::STSmall);
constexpr auto kNodeStage = static_cast<std::int32_t>(pb::EStageType::STNode);
constexpr int kLastStageTip = 33501;
constexpr int kLevelTip = 32504;
constexpr std::int32_t kNewChapterGuide = 5;
constexpr std::int32_t kSecondStageGuide = 16;
// A stage number compared with CurChallengeSn, unlike the two guide numbers above it.
constexpr std::int32_t kSecondStage = 1002;
constexpr float kScrollDelay = 0.1f;
// The marker's place in the view: its distance from the content's bottom, less this, over the scroll span.
constexpr float kScrollOffset = 800;
constexpr const char* kFriendsPath = "Newbie/GetRoleInfoAsFriend";

// Takes a fraction, not a percentage: 0.1234 gives "12.34%" and 0.5 gives "50%", since the format
// drops trailing zeros.
std::string Percent(float fraction) {
  const Quillon::FormatArg args[] = {static_cast<double>(fraction) * 100};
  return CommonUtils::FormatText("{0:0.##}%", args);
}

// The player's level, or the partner's when higher.
std::int32_t FightLevel() {
  const PlayerModule& player = PlayerModule::Instance();
  std::int32_t level = 0;
  // Data that has not arrived counts as level 0, so with neither character known OnFightClick
  // refuses any stage that asks for a positive level.
  if (const auto& human = player.humanInfo(); human && human->dHumanBase())
    level = human->dHumanBase()->level();
  if (const auto& bro = player.BroInfo(); bro && bro->dHumanBase())
    level = std::max(level, bro->dHumanBase()->level());
  return level;
}

bool BootCampActive() { return engine::AskHook(PlayerHooks::Get().bootCamp.isActive); }

// A panel that is absent or not visible is left alone, so a bar opened later keeps its own layer
// until the next call.
void SetLayerOf(const char* className, PanelLayer layer) {
  BasePanel* panel = PanelManager::Instance().FindPanel(PanelRegistry::Find(className));
  if (panel && panel->Visible()) panel->setLayer(layer);
}

}  // namespace

void ChapterMapPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  goMyPos = FindObject("goMyPos");
  goMyRewardPos = FindObject("goMyRewardPos");
  btnReward = FindWidget<engine::ui::Button>("btnReward");
  txtChapterName = FindWidget<engine::ui::Text>("txtChapterName");
  btnFight = FindWidget<engine::ui::Button>("btnFight");
  transContent = FindObject("transContent");
  slrView = FindWidget<engine::ui::ScrollRect>("slrView");
  btnItem = FindWidget<engine::ui::Button>("btnItem");
  goNewChapter = FindObject("goNewChapter");
  m_newbieRankGo = FindObject("m_newbieRankGo");
  m_newbieRankPctLb = FindWidget<engine::ui::Text>("m_newbieRankPctLb");
  btnRank = FindWidget<engine::ui::Button>("btnRank");
  m_stageRankGo = FindObject("m_stageRankGo");
  m_stageRankBtn = FindWidget<engine::ui::Button>("m_stageRankBtn");
  m_stageRankPctLb = FindWidget<engine::ui::Text>("m_stageRankPctLb");
  // The map scrolls as a whole: the chapter's template is put under transContent.
  if (slrView && transContent) slrView->setContent(engine::ui::RectTransform::Of(transContent));
  // The click handlers below hold this raw pointer, which is why OnDeInit drops the connections.
  auto* ctrl = static_cast<ChapterMapCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  m_clicks.Add(BindClick(btnFight, this, [ctrl] { ctrl->OnFightClick(); }));
  m_clicks.Add(BindClick(btnReward, this, [ctrl] { ctrl->OnRewardClick(); }));
  m_clicks.Add(BindClick(btnItem, this, [] { widgets::OpenScreen("BlacklistPanel"); }));
  // The friends list exists only after a successful reply to the camp mates request; before that
  // the ranking opens without data.
  m_clicks.Add(BindClick(btnRank, this, [ctrl] {
    if (ctrl->friends()) {
      widgets::OpenScreen("MapRankingPanel", *ctrl->friends());
    } else {
      widgets::OpenScreen("MapRankingPanel");
    }
  }));
  m_clicks.Add(BindClick(m_stageRankBtn, this, [] { widgets::OpenScreen("MapRankingPanel"); }));
}

void ChapterMapPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

std::optional<float> ChapterMapCtrl::ScrollPosition(float y, float contentHeight, float viewHeight) {
  // Content no taller than the view has nowhere to scroll (and the span would divide by zero or less).
  if (contentHeight - viewHeight <= 0) return std::nullopt;
  // y counts upwards from the content's top, so items have negative values, and a result of 1 is
  // the top of the map. With a content height of 3000 and a view of 1000, y = -500 gives (-500 +
  // 3000 - 800) / 2000 = 0.85. Near the ends the clamp takes over: y = -100 gives 1.05, cut to 1,
  // and y = -2500 gives -0.15, raised to 0.
  return std::clamp((y + contentHeight - kScrollOffset) / (contentHeight - viewHeight), 0.0f, 1.0f);
}

// The map stays on the chapter of the first stage whose award is not yet collected, even when the
// player has moved on. With CurRepSn 5 and CurAwardRepSn 3 it looks up stage 4, so a chapter
// ending at stage 4 remains shown until that award is taken.
std::int32_t ChapterMapCtrl::GetCurrChapterSn() {
  const PlayerModule& player = PlayerModule::Instance();
  std::int32_t sn = player.CurRepSn();
  // With no award collected yet (0) the cap is skipped and CurRepSn decides alone.
  if (player.CurAwardRepSn() > 0) sn = std::min(sn, player.CurAwardRepSn() + 1);
  const auto stage = ConfStage::Get(sn);
  const std::int32_t chapter = stage ? stage->stageChapterSn() : player.CurStageChapter();
  // A chapter the board has not opened yet is not shown, even if the stage found above belongs to
  // it.
  return std::min(chapter, player.CurStageChapter());
}

// Finds the clue whose unlock stage equals the progress exactly; one that progress has already
// passed is not reported. With clues at stages 3 and 4, progress 3 and saved stage 0 the result is
// index 0; once 3 is saved it is empty, and progress 4 then gives index 1. The index counts rows
// of confStageChaptersub, and the clue popup receives it in that form.
std::optional<std::size_t> ChapterMapCtrl::NewClueIndex(const ConfStageChapter& chapter,
                                                        std::int32_t savedStage) {
  const PlayerModule& player = PlayerModule::Instance();
  const std::int32_t progress = std::min(player.CurAwardRepSn(), player.CurChallengeSn());
  std::size_t index = 0;
  for (const auto& clue : chapter.confStageChaptersub()) {
    if (clue.unlockStage() == progress && clue.unlockStage() > savedStage) return index;
    ++index;
  }
  return std::nullopt;
}

std::optional<ChapterMapCtrl::CampMates> ChapterMapCtrl::CampMatesToAsk() {
  const std::int64_t self = PlayerModule::Instance().HumanId();
  CampMates mates;
  for (const NewbieRankRole& role : engine::AskHook(CampaignHooks::Get().bootCamp.rankRoles)) {
    if (role.humanId == self) continue;
    if (FriendModule::Instance().getFriend(FriendItemType::Friend, role.humanId)) continue;
    // Chosen before either string grows, so both lists get the same separators and stay parallel:
    // accounts 11 and 12 with roles 21 and 22 give "11|12" and "21|22".
    const char* separator = mates.humanIds.empty() ? "" : "|";
    mates.accountIds += separator + std::to_string(role.accountId);
    mates.humanIds += separator + std::to_string(role.humanId);
  }
  // With nobody left after skipping the player and existing friends, the caller sends no web
  // request.
  if (mates.humanIds.empty()) return std::nullopt;
  return mates;
}

void ChapterMapCtrl::Init() {
  m_panel = static_cast<ChapterMapPanel*>(Panel);
  BaseCtrl::Init();
}

// Two callbacks can come due after this point: the web reply, which tests the flag cleared here
// before it touches the controller, and the scheduled scroll, which holds a plain pointer to the
// controller and so has to be cancelled.
void ChapterMapCtrl::DeInit() {
  *m_alive = false;
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(GotoCallback());
  BaseCtrl::DeInit();
}

void ChapterMapCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCGetStageSnAward,
                  On<pb::SCGetStageSnAward>(this, [this](const auto& msg) { OnSCGetStageSnAward(*msg); }));
  EHandler.RegMsg(
      pb::MsgDef::SCRankChapterProgress,
      On<pb::SCRankChapterProgress>(this, [this](const auto& msg) { OnSCRankChapterProgress(msg); }));
  EHandler.RegEvent(GameEvent::Player_StageDataChange,
                    MessengerCallback<>::Bind(this, [this] { OnStageDataChange(); }));
}

// The unlocked stage rank takes precedence over the boot camp, so at most one of the two sets of
// requests goes out. Nothing here waits for the answers; their handlers redraw the map.
bool ChapterMapCtrl::RequestPanelData(const std::any&) {
  PlayerModule& player = PlayerModule::Instance();
  if (player.IsStageRankUnlock()) {
    player.RequestRankStageProgressRate();
    auto request = std::make_shared<pb::CSRankChapterProgress>();
    if (const auto chapter = ConfStageChapter::Get(GetCurrChapterSn())) {
      // Both ends of the range belong to the chapter, and numbers without a stage record are
      // skipped. An unknown chapter leaves the list empty, but the request is still sent.
      for (std::int32_t sn = chapter->startStageSN(); sn <= chapter->endStageSN(); ++sn) {
        const auto stage = ConfStage::Get(sn);
        if (stage && stage->type() > kSmallStage) request->stageSnList().push_back(sn);
      }
    }
    ConnectAPI::QueuePacket(std::move(request));
  } else if (BootCampActive()) {
    engine::RunHook(PlayerHooks::Get().bootCamp.requestStageProgressRate);
    if (const auto mates = CampMatesToAsk()) {
      const retRoleInfo& role = GameCenterModule::Instance().roleInfo();
      // The reply may come after the controller is gone, so the handler gets a weak reference and
      // uses the controller only if the flag still exists and is true.
      std::weak_ptr<bool> alive = m_alive;
      NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + kFriendsPath,
                            {"aid", "rid", "accountIds", "humanIds"},
                            {std::int64_t{role.gm_account_id}, std::int64_t{role.gm_account_role_id},
                             mates->accountIds, mates->humanIds},
                            [this, alive](const std::string& reply) {
                              if (const auto live = alive.lock(); live && *live) OnGetResult(reply);
                            });
    }
  }
  return false;
}

// A failed transfer and a reply that does not parse give the same tip, while a non-zero retcode
// gives one that shows the code. In each of these cases the earlier friends list stays in use.
void ChapterMapCtrl::OnGetResult(const std::string& reply) {
  const std::optional<retGetFriend> result =
      reply == NetWorkUtils::ERROR ? std::nullopt : ParseRecord<retGetFriend>(reply);
  if (!result) {
    PopupManager::ShowTips(LocText::GetLocString("UI_FriendModule_1"));
    return;
  }
  if (result->retcode != 0) {
    PopupManager::ShowTips(LocText::GetLocString("UI_FriendModule_2", result->retcode));
    return;
  }
  m_friends = result->friends;
  ShowChapter(m_curStageChapterSn);
}

void ChapterMapCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  PlayerModule& player = PlayerModule::Instance();
  // At most one guide is started per showing, and the new chapter guide is tested first.
  if (player.HasNewChapter() && player.CurStageChapter() == 1) {
    GuideManager::Instance().PlayGuide(kNewChapterGuide);
  } else if (player.CurChallengeSn() == kSecondStage) {
    GuideManager::Instance().PlayGuide(kSecondStageGuide);
  }
  // Both resets must precede OnStageDataChange: -1 differs from the chapter's number, so
  // ShowChapter loads a fresh map, and a negative m_aniItemIdx makes it take over the current
  // award index.
  m_curStageChapterSn = -1;
  m_aniItemIdx = -1;
  OnStageDataChange();
  SetSideBarsLayer(true);
}

// The map object is destroyed on hiding, not just hidden, and the clue popup opened over it is
// closed as well.
void ChapterMapCtrl::OnPanelHide() {
  PanelManager::Instance().Close(PanelRegistry::Find("NewCluePanel"), true);
  UnloadMap();
  SetSideBarsLayer(false);
}

void ChapterMapCtrl::SetSideBarsLayer(bool onMap) {
  const PanelLayer layer = onMap ? m_panel->Layer() : PanelLayer::Desktop;
  SetLayerOf("ChatPanel", layer);
  SetLayerOf("RightFunPanel", layer);
}

void ChapterMapCtrl::OnStageDataChange() {
  // Stage data can change while the map is closed; nothing is lost by returning, because
  // OnPanelShow makes this same call.
  if (!m_panel->Visible()) return;
  SetShown(m_panel->goNewChapter, PlayerModule::Instance().HasNewChapter());
  const auto chapter = ConfStageChapter::Get(GetCurrChapterSn());
  if (!chapter) return;
  SetText(m_panel->txtChapterName, chapter->name());
  ShowChapter(chapter->sn());
}

void ChapterMapCtrl::ShowChapter(std::int32_t stageChapterSn) {
  m_curStageChapter = ConfStageChapter::Get(stageChapterSn);
  if (!m_curStageChapter) return;
  const ConfStageChapter& chapter = *m_curStageChapter;
  // Reads m_curStageChapter, so it has to follow the assignment and null test above.
  CheckClue();
  // Repeated calls for the same chapter keep the loaded map and refresh only what lies below this
  // block. The number is recorded near the end of the method, once the items are filled.
  if (stageChapterSn != m_curStageChapterSn) {
    UnloadMap();
    m_tChapter =
        PrefabLoader::Load(AssetLoaderEx::GetBundleName(chapter.res(), BundleType::Panel), chapter.res());
    if (m_tChapter) {
      engine::Transform* trans = m_tChapter->transform();
      trans->SetParent(m_panel->transContent ? m_panel->transContent->transform() : nullptr, false);
      trans->setLocalPosition({0, 0, 0});
      trans->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
      m_tChapter->SetActive(true);
      std::vector<SmallStageName*> names;
      for (SmallStageName* name : m_tChapter->GetComponentsInChildren<SmallStageName>(false))
        names.push_back(name);
      const auto& stageNames = chapter.stageNames();
      const std::int64_t n = static_cast<std::int64_t>(names.size());
      for (std::int64_t i = 0; i < n; ++i) {
        // Labels are filled in reverse: with three labels and three names, the first label found
        // gets the third name and the last gets the first.
        const std::int64_t at = n - 1 - i;
        if (at < 0 || at >= static_cast<std::int64_t>(stageNames.size())) break;
        SetText(names[static_cast<std::size_t>(i)]->txtName(), stageNames[static_cast<std::size_t>(at)]);
      }
    }
  }
  // Without a loaded map this list is empty, and the range tests against m then hide both marks
  // and place neither.
  const std::vector<StageItem*> items = StageItems();
  const auto m = static_cast<std::int32_t>(items.size());
  const PlayerModule& player = PlayerModule::Instance();
  // The index of the first stage whose award is not collected: in a chapter starting at stage 3,
  // CurAwardRepSn 2 gives 0 and 3 gives 1. It can be negative or reach m when that stage lies
  // outside the chapter, hence the range tests below.
  m_awardItemIdx = player.CurAwardRepSn() - chapter.startStageSN() + 1;
  // Kept across redraws on purpose of the award animation: if stage data changes before the award
  // reply, this still points at the item being collected while m_awardItemIdx has moved on.
  if (m_aniItemIdx < 0) m_aniItemIdx = m_awardItemIdx;
  RefreshRankBtns();
  m_scrollTarget = RefreshStageItems(items);
  const std::int32_t p = player.CurRepSn() - chapter.startStageSN();
  // The two marks exclude each other: a waiting award shows the reward mark, otherwise the
  // position mark appears.
  SetShown(m_panel->goMyPos, 0 <= p && p < m && !player.HasRepAward());
  SetShown(m_panel->goMyRewardPos, player.HasRepAward() && 0 <= m_awardItemIdx && m_awardItemIdx < m);
  if (0 <= m_awardItemIdx && m_awardItemIdx < m)
    PlaceMark(m_panel->goMyRewardPos, items[static_cast<std::size_t>(m_awardItemIdx)]);
  if (0 <= p && p < m) PlaceMark(m_panel->goMyPos, items[static_cast<std::size_t>(p)]);
  m_curStageChapterSn = stageChapterSn;
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    // Cancelling first leaves a single pending scroll when several redraws follow each other
    // closely, and the delay counts from the last one.
    application->CancelScheduledCallback(GotoCallback());
    application->ScheduleCallback(kScrollDelay, false, GotoCallback());
  }
}

// Item i stands for stage startStageSN + i wherever this list is used, so the items in the
// chapter's prefab must follow stage order.
std::vector<StageItem*> ChapterMapCtrl::StageItems() const {
  if (!m_tChapter) return {};
  return m_tChapter->GetComponentsInChildren<StageItem>(true);
}

void ChapterMapCtrl::PlaceMark(engine::GameObject* mark, StageItem* item) {
  if (!mark || !item || !m_tChapter) return;
  // Under the map's root the mark scrolls along with the stages; UnloadMap has to take it out
  // again.
  mark->transform()->SetParent(m_tChapter->transform(), false);
  auto* markRect = engine::ui::RectTransform::Of(mark);
  auto* itemRect = engine::ui::RectTransform::Of(item->gameObject());
  auto* rootRect = engine::ui::RectTransform::Of(m_tChapter);
  if (markRect && itemRect && rootRect) {
    // The marker's centre, as the mark's centre in the map root's rectangle.
    const engine::Rect root = rootRect->WorldRect();
    const engine::Rect at = itemRect->WorldRect();
    const engine::Vector2 size = markRect->size();
    // Centres the mark on the item, relative to the root. An item at (260, 450) sized 80 by 100
    // has its centre at (300, 500); with the root at (100, 200) and a 40 by 60 mark, the top left
    // corner is (180, 270).
    markRect->SetTopLeftRect(engine::Rect{at.x + at.width / 2 - root.x - size.x / 2,
                                          at.y + at.height / 2 - root.y - size.y / 2, size.x, size.y});
  } else {
    mark->transform()->setPosition(item->transform()->position());
  }
}

// The marks belong to the panel but may sit under the map, so they go back to transContent before
// the map is destroyed; otherwise they would go with it. Calling this with no map loaded does
// nothing.
void ChapterMapCtrl::UnloadMap() {
  if (!m_tChapter) return;
  for (engine::GameObject* mark : {m_panel->goMyPos, m_panel->goMyRewardPos}) {
    if (mark && mark->transform()->parent() == m_tChapter->transform() && m_panel->transContent)
      mark->transform()->SetParent(m_panel->transContent->transform(), false);
  }
  PrefabLoader::Destroy(std::exchange(m_tChapter, nullptr));
}

void ChapterMapCtrl::RefreshRankBtns() {
  const PlayerModule& player = PlayerModule::Instance();
  const bool ranked = player.IsStageRankUnlock();
  // The same precedence as in RequestPanelData, so the percentage shown belongs to the data that
  // was asked for, and the two rank blocks are not shown together.
  const bool camp = !ranked && BootCampActive();
  SetShown(m_panel->m_stageRankGo, ranked);
  SetShown(m_panel->m_newbieRankGo, camp);
  if (ranked) SetText(m_panel->m_stageRankPctLb, Percent(player.StageRankPct()));
  if (camp) {
    SetText(m_panel->m_newbieRankPctLb, Percent(engine::AskHook(CampaignHooks::Get().bootCamp.stageRankPct)));
  }
}

StageItem* ChapterMapCtrl::RefreshStageItems(const std::vector<StageItem*>& items) {
  const ConfStageChapter& chapter = *m_curStageChapter;
  const PlayerModule& player = PlayerModule::Instance();
  const bool ranked = player.IsStageRankUnlock();
  std::optional<std::map<std::int32_t, std::vector<retFriend>>> byStage;
  if (!ranked && BootCampActive()) byStage = FriendModule::Instance().GetFriends4Stage(false, m_friends);
  // While an award waits, the map aims at the stage to collect from, otherwise at the player's
  // current stage.
  const std::int32_t target = player.HasRepAward() ? player.CurAwardRepSn() + 1 : player.CurRepSn();
  StageItem* scrollTo = nullptr;
  for (std::int32_t sn = chapter.startStageSN(); sn <= chapter.endStageSN(); ++sn) {
    const auto index = static_cast<std::size_t>(sn - chapter.startStageSN());
    if (index >= items.size()) break;
    StageItem* item = items[index];
    const auto stage = ConfStage::Get(sn);
    item->ShowInfo(stage);
    // While the rank is unlocked but its reply is still missing, neither branch runs and the
    // items' player infos are left as they are. After the reply, a stage without an entry gets a
    // null one.
    if (ranked && m_chapterProgressList) {
      std::shared_ptr<pb::DChapterProgress> here;
      for (const auto& entry : *m_chapterProgressList) {
        if (entry && entry->stageSn() == sn) {
          here = entry;
          break;
        }
      }
      item->SetPlayerInfos(here);
    } else if (byStage) {
      const auto group = byStage->find(sn);
      item->SetPlayerInfos(group == byStage->end() ? std::nullopt
                                                   : std::optional<std::vector<retFriend>>(group->second));
    }
    // Takes the first item at or after the target whose type is high enough: for target 7, with 7
    // and 8 below kNodeStage and 9 not, the map scrolls to 9. The loop goes on afterwards, because
    // the remaining items still need refreshing.
    if (!scrollTo && stage && sn >= target && stage->type() >= kNodeStage) scrollTo = item;
  }
  return scrollTo;
}

// Scheduling and cancelling both build their callback here, so that they name the same object and
// method.
Quillon::ScheduledCallback ChapterMapCtrl::GotoCallback() {
  return Quillon::ScheduledCallback(this, &ChapterMapCtrl::GotoItem, "ChapterMapCtrl.GotoItem");
}

void ChapterMapCtrl::GotoItem(const Quillon::UserData&) {
  engine::ui::ScrollRect* view = m_panel->slrView;
  if (!view) return;
  StageItem* target = m_scrollTarget.Get();
  engine::ui::RectTransform* content = view->content();
  // With no stage to aim at, the map goes to its top and keeps its horizontal position.
  if (!target || !content) {
    view->setNormalizedPosition({view->normalizedPosition().x, 1});
    return;
  }
  const auto* viewRect = engine::ui::RectTransform::Of(view->gameObject());
  const auto* itemRect = engine::ui::RectTransform::Of(target->gameObject());
  if (!viewRect || !itemRect) return;
  const engine::Rect box = content->WorldRect();
  const engine::Rect at = itemRect->WorldRect();
  // The canvas grows downwards; the marker's height in the content counts upwards from its top.
  const float y = -(at.y + at.height / 2 - box.y);
  if (const auto position = ScrollPosition(y, box.height, viewRect->WorldRect().height))
    view->setNormalizedPosition({view->normalizedPosition().x, *position});
}

void ChapterMapCtrl::CheckClue() {
  PlayerModule& player = PlayerModule::Instance();
  const auto saved = player.GetPlayerData<std::int32_t>(PlayerSavedData::PlayerSavedData_LastPlayedStageClue,
                                                        std::int32_t{0});
  const auto index = NewClueIndex(*m_curStageChapter, saved);
  if (!index) return;
  widgets::OpenScreen("NewCluePanel", static_cast<std::int32_t>(*index));
  // Saved as soon as the popup is opened, so the redraws that follow in the same visit do not open
  // it again for this clue.
  player.SavePlayerData(PlayerSavedData::PlayerSavedData_LastPlayedStageClue,
                        m_curStageChapter->confStageChaptersub().Get(*index)->unlockStage());
}

void ChapterMapCtrl::OnFightClick() {
  const PlayerModule& player = PlayerModule::Instance();
  const auto stage = ConfStage::Get(player.CurRepSn());
  if (!stage) return;
  // A stage with no successor cannot be started from here; the player gets a tip and the map stays
  // open.
  if (stage->nextSN() == 0) {
    PopupManager::ShowTips(kLastStageTip);
    return;
  }
  // The higher of the two characters' levels is enough to meet the requirement.
  if (FightLevel() < stage->level()) {
    PopupManager::ShowTips(kLevelTip, {std::to_string(stage->level())});
    return;
  }
  ClosePanel();
  BattleDeployModule::Instance().Start(player.CurRepSn(), pb::ECardDeploy::mainChallenge, -1);
}

void ChapterMapCtrl::OnRewardClick() {
  auto request = std::make_shared<pb::CSGetStageSnAward>();
  // Awards are collected in order, one stage per request: with CurAwardRepSn 3 this asks for stage
  // 4.
  request->setStageSn(PlayerModule::Instance().CurAwardRepSn() + 1);
  ConnectAPI::QueuePacket(std::move(request));
}

void ChapterMapCtrl::OnSCGetStageSnAward(const pb::SCGetStageSnAward& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  const std::vector<StageItem*> items = StageItems();
  // Uses the index remembered from before the award, then moves it on to the next uncollected item
  // for the following reply. The range test covers an index outside the map and a map that is not
  // loaded.
  if (0 <= m_aniItemIdx && m_aniItemIdx < static_cast<std::int32_t>(items.size())) {
    StageItem* item = items[static_cast<std::size_t>(m_aniItemIdx)];
    item->PlayAni(item->gameObject()->activeSelf());
  }
  m_aniItemIdx = m_awardItemIdx;
  widgets::OpenScreen("GetBootyPanel", msg.drops());
  // Only the first card among the drops gets a result panel of its own, opened after the panel
  // listing all drops.
  const auto card = std::find_if(msg.drops().begin(), msg.drops().end(), [](const auto& drop) {
    return drop && drop->type() == pb::EDropConfType::ConfTypeCard;
  });
  if (card != msg.drops().end()) {
    // This message is built locally to feed the result panel and carries just the card's number.
    auto merge = std::make_shared<pb::SCCardMerge>();
    merge->setCardSn((*card)->sn());
    widgets::OpenScreen("CardMergeResultPanel", merge);
  }
}

void ChapterMapCtrl::OnSCRankChapterProgress(const std::shared_ptr<pb::SCRankChapterProgress>& msg) {
  // A reply that arrives while the map is hidden is dropped; RequestPanelData is where a new one
  // is asked for.
  if (!m_panel->Visible()) return;
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    return;
  }
  m_chapterProgressList = msg->dChapterProgress();
  ShowChapter(m_curStageChapterSn);
}

}  // namespace game
