#include "game/battle/screens/fight_setup_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/core/text_format.h"
#include "framework/l10n/localization.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/fight_deploy_utils.h"
#include "game/battle/fight_recommend_deploy.h"
#include "game/battle/monster_entity.h"
#include "game/battle/screens/fight_condition_item.h"
#include "game/battle/screens/fight_setup_monster_info.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_card.h"
#include "game/config/conf_function.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_union_boss.h"
#include "game/gear/weapon_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/scene/role_head_info.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

using FightSetupPanelKind = pb::ECardDeploy;

constexpr std::int32_t kEmptySlotMsg = 32003;
constexpr int kSlots = 3;
constexpr int kBadgeBase = 6;  // a monster's badge is 6 - its slot
constexpr const char* kMemberList = "RescueTownTodaySmallListPanel";

FightSetupPanelKind KindAt(FightSetupPanelKind kind, int page) {
  return static_cast<FightSetupPanelKind>(static_cast<int>(kind) + page);
}

std::shared_ptr<const ConfArena> CurrentArena() {
  const auto& currArenaSn = DeployHooks::Get().arena.currArenaSn;
  return currArenaSn ? ConfArena::Get(currArenaSn()) : nullptr;
}

std::shared_ptr<pb::DBro> ActivityBro() {
  const auto& activityBro = BattleHooks::Get().player.activityBro;
  return activityBro ? activityBro() : nullptr;
}

std::shared_ptr<pb::DBro> ArenaNpc(int page) {
  const auto& getNpc = DeployHooks::Get().arena.getNpc;
  return getNpc ? getNpc(page) : nullptr;
}

std::int64_t HumanIdOf(const pb::DBro* bro) {
  return bro && bro->dHumanBase() ? bro->dHumanBase()->humanId() : 0;
}

bool SelfSlotOpen(int order) { return PlayerModule::Instance().HasFun(pb::EMod::ModBroDeploy, order, true); }
bool TeammateSlotOpen(int order) { return PlayerModule::Instance().CpHasFun(pb::EMod::ModBroDeploy, order); }

std::int32_t CardSnOf(const CardItemSelect* slot) {
  return slot && slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0;
}

std::int32_t CardAt(const pb::DCardDeploy& group, int order) {
  const auto& sns = group.cardSns();
  return static_cast<std::size_t>(order) <= sns.size() ? sns[static_cast<std::size_t>(order) - 1] : 0;
}

template <class Weapons>
std::vector<std::any> AsRecords(const Weapons& weapons) {
  // Parentheses: braces would make a list of the two iterators.
  return std::vector<std::any>(weapons.begin(), weapons.end());
}

// The group as the editor shows it: the weapon, and per slot its card when open and filled, else 0.
template <class IsOpen>
std::shared_ptr<pb::DCardDeploy> GroupOf(const CardGroup& editor, FightSetupPanelKind kind, IsOpen isOpen) {
  auto group = std::make_shared<pb::DCardDeploy>();
  group->setECardDeploy(kind);
  group->setWeaponSn(WeaponCellHooks::WeaponSnOf(WeaponCellHooks::ShownRecord(editor.weapon())));
  for (int order = 1; order <= kSlots; ++order) {
    const auto index = static_cast<std::size_t>(order) - 1;
    const CardItemSelect* slot = index < editor.cards().size() ? editor.cards()[index] : nullptr;
    group->cardSns().push_back(isOpen(order) ? CardSnOf(slot) : 0);
  }
  return group;
}

template <class IsOpen>
bool HasEmptyOpenSlot(const CardGroup* editor, IsOpen isOpen) {
  if (!editor) return false;
  for (int order = 1; order <= kSlots; ++order) {
    const auto index = static_cast<std::size_t>(order) - 1;
    if (isOpen(order) && index < editor->cards().size() && CardSnOf(editor->cards()[index]) == 0) return true;
  }
  return false;
}

// A closed slot gives its place to its lock button.
template <class IsOpen>
void ShowSlots(const CardGroup* editor, const std::vector<engine::ui::Button*>& locks, IsOpen isOpen) {
  for (int order = 1; order <= kSlots; ++order) {
    const auto index = static_cast<std::size_t>(order) - 1;
    const bool open = isOpen(order);
    if (editor && index < editor->cards().size()) SetShown(editor->cards()[index], open);
    if (index < locks.size()) SetShown(locks[index], !open);
  }
}

// A given role's head (the activity partner, an arena opponent); without a record it keeps what it showed.
void ShowHead(RoleHeadInfo* head, const pb::DBro* bro) {
  if (!head || !bro) return;
  head->SetInfoType(RoleHeadInfo::InfoType::None);
  head->ShowInfo(*bro);
}

std::vector<engine::ui::Button*> ButtonsUnder(const BasePanel& panel, std::string_view name) {
  std::vector<engine::ui::Button*> buttons;
  if (engine::GameObject* root = panel.FindObject(name)) {
    for (engine::Transform* child : root->transform()->children())
      buttons.push_back(child->gameObject()->GetComponent<engine::ui::Button>());
  }
  return buttons;
}

}  // namespace

void FightSetupPanel::OnInit() {
  BasePanel::OnInit();
  auto* ctrl = static_cast<FightSetupCtrl*>(this->ctrl());
  m_stageFixLb = FindWidget<engine::ui::Text>("m_stageFixLb");
  m_selfCardGroup = FindWidget<CardGroup>("m_selfCardGroup");
  m_selfCardsLockBtns = ButtonsUnder(*this, "m_selfCardsLockBtns");
  teammateHead = FindWidget<RoleHeadInfo>("teammateHead");
  m_teammateDeployGo = FindObject("m_teammateDeployGo");
  m_teammateCardGroup = FindWidget<CardGroup>("m_teammateCardGroup");
  m_teammateCardsLockBtns = ButtonsUnder(*this, "m_teammateCardsLockBtns");
  m_challengeBtn = FindWidget<engine::ui::Button>("m_challengeBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_quickDeplayBtn2 = FindWidget<engine::ui::Button>("m_quickDeplayBtn2");
  goTips = FindObject("goTips");
  btnCloseTips = FindWidget<engine::ui::Button>("btnCloseTips");
  btnRaceTips = FindWidget<engine::ui::Button>("btnRaceTips");
  imgRace = FindWidget<engine::ui::Image>("imgRace");
  buff.Bind(*this);
  lstConditions = BindList<FightConditionItem>(*this, "lstConditions");
  if (engine::GameObject* badges = FindObject("m_monsterInfoRootTrans")) {
    m_monsterInfoRootTrans = badges->transform();
    for (engine::Transform* child : m_monsterInfoRootTrans->children()) {
      auto* badge = child->gameObject()->GetComponent<FightSetupMonsterInfo>();
      if (!badge) badge = child->gameObject()->AddComponent<FightSetupMonsterInfo>();
      m_monsterInfos.push_back(badge);
    }
  }
  goUnionBoss = FindObject("goUnionBoss");
  txtBossName = FindWidget<engine::ui::Text>("txtBossName");
  txtBossPro = FindWidget<engine::ui::Text>("txtBossPro");
  imgBossPro = FindWidget<engine::ui::Image>("imgBossPro");
  imgBossIcon = FindWidget<engine::ui::Image>("imgBossIcon");
  btnMemberList = FindWidget<engine::ui::Button>("btnMemberList");
  m_pageGo = FindObject("m_pageGo");
  if (engine::GameObject* pages = FindObject("m_pageToggles")) {
    for (engine::Transform* child : pages->transform()->children()) {
      auto* toggle = child->gameObject()->GetComponent<engine::ui::Toggle>();
      if (!toggle) continue;
      m_pageToggles.push_back(toggle);
      m_undeployStatusGo.push_back(FindNamed(child, "m_undeployStatusGo"));
      m_clicks.Add(toggle->onValueChanged.Add(
          engine::Callback<void(bool)>::Bind(this, [ctrl](bool isOn) { ctrl->OnPageChange(isOn); })));
    }
  }
  m_titleGo = FindObject("m_titleGo");
  m_titleLb = FindWidget<engine::ui::Text>("m_titleLb");

  m_clicks.Add(BindClick(m_challengeBtn, this, [ctrl] { ctrl->OnChallengeClick(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->OnCloseClick(); }));
  m_clicks.Add(BindClick(m_quickDeplayBtn2, this, [ctrl] { ctrl->OnQuickDeployClick(); }));
  m_clicks.Add(BindClick(btnRaceTips, this, [this] { SetShown(goTips, true); }));
  m_clicks.Add(BindClick(btnCloseTips, this, [this] { SetShown(goTips, false); }));
  m_clicks.Add(BindClick(btnMemberList, this,
                         [] { PanelManager::Instance().Open(PanelRegistry::Find(kMemberList)); }));
  for (const auto* locks : {&m_selfCardsLockBtns, &m_teammateCardsLockBtns}) {
    for (std::size_t i = 0; i < locks->size(); ++i) {
      const auto order = static_cast<std::int32_t>(i) + 1;
      m_clicks.Add(BindClick((*locks)[i], this, [ctrl, order] { ctrl->ShowLockTips(order); }));
    }
  }
}

void FightSetupPanel::OnDeInit() {
  m_clicks.Clear();
  buff.Unbind();
  BasePanel::OnDeInit();
}

void FightSetupCtrl::Init() {
  m_panel = static_cast<FightSetupPanel*>(Panel);
  m_selfCardDatas = std::make_shared<CardModule::ItemDatas>();
  m_teammateCardDatas = std::make_shared<CardModule::ItemDatas>();
  BaseCtrl::Init();
}

void FightSetupCtrl::RegMsgAndEvents() {
  // Kept while the screen is closed: a confirmed change redoes the groups of the hidden screen too.
  EHandler.RegEvent(GameEvent::Player_TeamInfoChange,
                    MessengerCallback<>::Bind(this, [this] { ShowDeploy(); }));
  EHandler.RegEvent(GameEvent::Activity_BroDeployChange,
                    MessengerCallback<>::Bind(this, [this] { ShowDeploy(); }));
}

bool FightSetupCtrl::RequestPanelData(const std::any& data) {
  const auto* opened = std::any_cast<std::pair<std::int32_t, pb::ECardDeploy>>(&data);
  m_deployType = opened ? opened->second : FightSetupPanelKind::ECD_EMPTY;
  m_cfgStage = opened ? ConfStage::Get(opened->first) : nullptr;
  m_pageIndex = 0;
  if (m_deployType != FightSetupPanelKind::activChallenge) return false;
  const DeployHooks& hooks = DeployHooks::Get();
  if (hooks.activity.clearActivityDeploy) hooks.activity.clearActivityDeploy();
  FightDeployUtils::SendActivityFightDeploy(hooks.activity.curActivity ? hooks.activity.curActivity()
                                                                       : pb::EActivity::Activ_HomeChallenge);
  return true;
}

bool FightSetupCtrl::IsPanelDataReady() {
  if (m_deployType != FightSetupPanelKind::activChallenge) return true;
  // Without the activity module no answer is awaited.
  const auto& hasActivityDeploy = DeployHooks::Get().activity.hasActivityDeploy;
  return !hasActivityDeploy || hasActivityDeploy();
}

void FightSetupCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_cfgStage) return;
  InitPage();
  RefreshInfo();
  ShowDeploy();
  PlayerModule::Instance().Partner().SendUIType(pb::EUIType::UISkill);
}

void FightSetupCtrl::OnPanelHide() {
  for (CardGroup* editor : {m_panel->m_selfCardGroup, m_panel->m_teammateCardGroup}) {
    if (editor) editor->Clear();
  }
}

pb::ECardDeploy FightSetupCtrl::DeployType() const { return KindAt(m_deployType, m_pageIndex); }

std::shared_ptr<pb::DCardDeploy> FightSetupCtrl::GetBroDeploy() const {
  return FightDeployUtils::GetBroDeploy(DeployType(), m_pageIndex);
}

int FightSetupCtrl::StageNum() const {
  // The arena's table is read for arena screens only; without its row the arena has its first page only.
  if (!IsArena()) return 1;
  const auto arena = CurrentArena();
  return arena ? arena->stageNum() : 1;
}

bool FightSetupCtrl::ShowTeammate() const {
  const int type = m_cfgStage ? m_cfgStage->type() : 0;
  const bool hasPartner = PlayerModule::Instance().BroInfo() != nullptr;
  return (!IsStageType(type, pb::EStageType::STBounty) &&
          !IsStageType(type, pb::EStageType::STUnionContest) && hasPartner) ||
         IsArena();
}

std::shared_ptr<pb::DBro> FightSetupCtrl::TeammateBro() const {
  if (m_deployType == FightSetupPanelKind::activChallenge) return ActivityBro();
  if (IsArena()) return ArenaNpc(m_pageIndex);
  return PlayerModule::Instance().BroInfo();
}

void FightSetupCtrl::InitPage() {
  m_pageIndex = 0;
  SetShown(m_panel->m_pageGo, IsArena());
  const int pages = StageNum();
  for (std::size_t i = 0; i < m_panel->m_pageToggles.size(); ++i)
    SetShown(m_panel->m_pageToggles[i], static_cast<int>(i) < pages && pages > 1);
  if (m_panel->m_pageToggles.empty()) return;
  m_ignorePageChange = true;
  m_panel->m_pageToggles[0]->setIsOn(true);
  m_ignorePageChange = false;
}

void FightSetupCtrl::OnPageChange(bool isOn) {
  if (!isOn) return;
  const auto& toggles = m_panel->m_pageToggles;
  const auto on =
      std::find_if(toggles.begin(), toggles.end(), [](const auto* toggle) { return toggle->isOn(); });
  if (on == toggles.end()) return;
  m_pageIndex = static_cast<std::int32_t>(on - toggles.begin());
  if (m_ignorePageChange || !m_cfgStage) return;
  if (const auto arena = CurrentArena()) {
    if (const auto* entry = arena->confArenasub().Get(static_cast<std::size_t>(m_pageIndex)))
      BattleDeployModule::Instance().RecreateMonstersInArena(entry->stageSn());
  }
  InitMonsterInfos();
  // The head shows the opponent of the page in view.
  ShowHead(m_panel->teammateHead, TeammateBro().get());
  ShowDeploy();
}

void FightSetupCtrl::RefreshInfo() {
  const ConfStage& stage = *m_cfgStage;
  const int type = stage.type();
  SetText(m_panel->m_stageFixLb, stage.affix());
  SetShown(m_panel->lstConditions, IsStageType(type, pb::EStageType::STHomeChallenge));
  SetShown(m_panel->m_challengeBtn,
           m_deployType != FightSetupPanelKind::mainPlace && m_deployType != FightSetupPanelKind::bounty);

  SetShown(m_panel->imgRace, stage.race() > 0);
  if (stage.race() > 0) {
    const auto& load = ShellSeams::Get().imageLoader.loadSprite;
    if (load && m_panel->imgRace) load(CardModule::GetTypeImg(stage.race()), m_panel->imgRace);
  }
  SetShown(m_panel->goTips, false);

  const bool showTeammate = ShowTeammate();
  SetShown(m_panel->m_teammateDeployGo, showTeammate);
  if (m_deployType == FightSetupPanelKind::activChallenge || IsArena()) {
    ShowHead(m_panel->teammateHead, TeammateBro().get());
  } else if (showTeammate && m_panel->teammateHead) {
    // The player's partner, followed as it changes.
    m_panel->teammateHead->SetInfoType(RoleHeadInfo::InfoType::Bro);
    m_panel->teammateHead->ShowInfo();
  }

  m_panel->buff.Refresh(stage.type(), &stage);

  SetShown(m_panel->goUnionBoss, false);
  if (IsStageType(type, pb::EStageType::STUnionBoss)) ShowUnionBoss();

  InitMonsterInfos();
  m_panel->buff.ShowDescription(false);
  SetShown(m_panel->m_titleGo, IsChapterStage(type));
  if (IsChapterStage(type)) SetText(m_panel->m_titleLb, stage.name());
}

void FightSetupCtrl::ShowUnionBoss() {
  const DeployHooks& hooks = DeployHooks::Get();
  const auto boss = hooks.unionBoss.boss ? hooks.unionBoss.boss() : std::nullopt;
  const auto row = boss ? ConfUnionBoss::Get(boss->first, boss->second) : nullptr;
  if (!row) return;
  const int doorIdx = hooks.unionBoss.doorIdx ? hooks.unionBoss.doorIdx() : 0;
  const auto& doors = row->confUnionBosssub2();
  // The same bound as the staging's: a door outside the day's boss shows no door.
  if (doorIdx < 0 || static_cast<std::size_t>(doorIdx) >= doors.size()) {
    GameLog::Logic().Error("狩猎门超出范围doorIdx:{0};Count:{1}", doorIdx, doors.size());
    return;
  }
  const auto* door = doors.Get(static_cast<std::size_t>(doorIdx));
  SetShown(m_panel->goUnionBoss, true);
  SetText(m_panel->txtBossName, door->doorName());
  const auto& load = ShellSeams::Get().imageLoader.loadSprite;
  if (load && m_panel->imgBossIcon) load(door->doorIcon(), m_panel->imgBossIcon);
  const float progress = hooks.unionBoss.doorPro ? hooks.unionBoss.doorPro(doorIdx) : 0.0f;
  const Quillon::FormatArg args[] = {progress};
  SetText(m_panel->txtBossPro,
          Quillon::CompositeFormat("{0:F2}", args, Quillon::Localization::GetCultureInfo()) + "%");
  if (m_panel->imgBossPro) m_panel->imgBossPro->setFillAmount(progress / 100);
}

void FightSetupCtrl::InitMonsterInfos() {
  auto& badges = m_panel->m_monsterInfos;
  for (FightSetupMonsterInfo* badge : badges) SetShown(badge, false);
  const bool showHp =
      m_deployType == FightSetupPanelKind::unionBoss || m_deployType == FightSetupPanelKind::homeBusiness;
  for (const auto& entity : WorldModule::Instance().EntityList()) {
    auto monster = std::dynamic_pointer_cast<MonsterEntity>(entity);
    if (!monster) continue;
    const int index = kBadgeBase - static_cast<int>(monster->PosType());
    if (index < 0 || index >= static_cast<int>(badges.size())) continue;
    FightSetupMonsterInfo* badge = badges[static_cast<std::size_t>(index)];
    SetShown(badge, true);
    badge->Init(monster, showHp);
  }
}

void FightSetupCtrl::ShowDeploy() {
  // Events reach a screen that has not been shown yet.
  if (!m_cfgStage) return;
  PlayerModule& player = PlayerModule::Instance();
  m_selfWeaponDatas = WeaponModule::Instance().AllBodyWeapons();
  m_selfCardDatas = std::make_shared<CardModule::ItemDatas>(CardModule::Instance().MyCardDatas(true, 3));
  if (m_panel->lstConditions) ShowRows(m_panel->lstConditions, FightConditionItem::Rows(m_cfgStage.get()));
  SetTeammateChoices();
  if (IsArena()) MarkArenaTeams();

  if (const auto own = player.GetCardDeploy(DeployType()); own && m_panel->m_selfCardGroup) {
    m_panel->m_selfCardGroup->InitWeaponAndCards(AsRecords(m_selfWeaponDatas), m_selfCardDatas,
                                                 own->weaponSn(), own->cardSns(),
                                                 IsArena() ? m_pageIndex + 1 : 0, [this] { SaveDeploy(); });
    ShowSlots(m_panel->m_selfCardGroup, m_panel->m_selfCardsLockBtns, SelfSlotOpen);
  }
  if (!ShowTeammate() || !m_panel->m_teammateCardGroup) return;
  if (const auto mate = GetBroDeploy()) {
    m_panel->m_teammateCardGroup->InitWeaponAndCards(AsRecords(m_teammateWeaponDatas), m_teammateCardDatas,
                                                     mate->weaponSn(), mate->cardSns(), 0,
                                                     [this] { SaveDeploy(); });
    // The arena opponent's team is shown, never edited.
    m_panel->m_teammateCardGroup->setDisableEdit(IsArena());
    ShowSlots(m_panel->m_teammateCardGroup, m_panel->m_teammateCardsLockBtns, TeammateSlotOpen);
  }
}

void FightSetupCtrl::SetTeammateChoices() {
  if (m_deployType == FightSetupPanelKind::activChallenge || IsArena()) {
    // A partner's record: its weapons and its cards of the fighting type, in the standard order.
    const auto bro = TeammateBro();
    m_teammateWeaponDatas.clear();
    auto cards = std::make_shared<CardModule::ItemDatas>();
    if (bro) {
      m_teammateWeaponDatas = bro->dWeaponDeployInfo();
      for (const auto& info : bro->dCardInfo()) {
        const auto row = info ? ConfCard::Get(cards::SnOf(*info)) : nullptr;
        if (!row || row->cardType() != 2) continue;
        auto data = std::make_shared<CardItemData>();
        data->isCanUp = true;
        data->info = info;
        cards->push_back(std::move(data));
      }
      CardModule::SortDatas(*cards, 3);
    }
    m_teammateCardDatas = std::move(cards);
    return;
  }
  if (const auto& bro = PlayerModule::Instance().BroInfo()) m_teammateWeaponDatas = bro->dWeaponDeployInfo();
  m_teammateCardDatas = std::make_shared<CardModule::ItemDatas>(CardModule::Instance().BroCardDatas(true));
}

void FightSetupCtrl::MarkArenaTeams() {
  PlayerModule& player = PlayerModule::Instance();
  for (int page = 0; page < 3; ++page) {
    const FightSetupPanelKind kind = KindAt(FightSetupPanelKind::arena1, page);
    const auto group = player.GetCardDeploy(kind);
    if (group) {
      for (const auto& card : *m_selfCardDatas) {
        if (!card || !card->info) continue;
        const auto& sns = group->cardSns();
        if (std::find(sns.begin(), sns.end(), cards::SnOf(*card->info)) != sns.end())
          card->selected = page + 1;
      }
    }
    // A team with an open slot left empty is marked on its page.
    if (static_cast<std::size_t>(page) >= m_panel->m_undeployStatusGo.size()) continue;
    bool undeployed = false;
    for (int order = 1; group && order <= kSlots; ++order)
      undeployed = undeployed || (SelfSlotOpen(order) && CardAt(*group, order) == 0);
    SetShown(m_panel->m_undeployStatusGo[static_cast<std::size_t>(page)], undeployed);
  }
}

void FightSetupCtrl::SaveDeploy() {
  SaveSelfDeploy();
  SaveTeammateDeploy();
}

void FightSetupCtrl::SaveSelfDeploy() {
  if (!m_panel->m_selfCardGroup) return;
  PlayerModule& player = PlayerModule::Instance();
  auto group = GroupOf(*m_panel->m_selfCardGroup, DeployType(), SelfSlotOpen);
  if (FightDeployUtils::IsDeployChange(player.GetCardDeploy(DeployType()).get(), *group))
    FightDeployUtils::SendCardDeploy(player.HumanId(), std::move(group));
}

void FightSetupCtrl::SaveTeammateDeploy() {
  // The arena opponent's team is never sent.
  if (!ShowTeammate() || IsArena() || !m_panel->m_teammateCardGroup) return;
  const auto bro = m_deployType == FightSetupPanelKind::activChallenge ? ActivityBro()
                                                                       : PlayerModule::Instance().BroInfo();
  if (!bro) return;
  auto group = GroupOf(*m_panel->m_teammateCardGroup, DeployType(), TeammateSlotOpen);
  if (FightDeployUtils::IsDeployChange(GetBroDeploy().get(), *group))
    FightDeployUtils::SendCardDeploy(HumanIdOf(bro.get()), std::move(group));
}

bool FightSetupCtrl::VerifyDeploy() const {
  bool failed = false;
  if (IsArena()) {
    const auto& markers = m_panel->m_undeployStatusGo;
    const auto pages = std::min(static_cast<std::size_t>(std::max(StageNum(), 0)), markers.size());
    for (std::size_t page = 0; page < pages && !failed; ++page)
      failed = markers[page] && markers[page]->activeSelf();
  } else {
    failed = HasEmptyOpenSlot(m_panel->m_selfCardGroup, SelfSlotOpen);
  }
  if (!failed && ShowTeammate()) failed = HasEmptyOpenSlot(m_panel->m_teammateCardGroup, TeammateSlotOpen);
  if (failed) PopupManager::ShowTips(kEmptySlotMsg);
  return !failed;
}

void FightSetupCtrl::OnChallengeClick() {
  if (!m_cfgStage || !VerifyDeploy()) return;
  const DeployHooks& hooks = DeployHooks::Get();
  const int type = m_cfgStage->type();
  if (IsChapterStage(type)) {
    BattleModule& battle = BattleModule::Instance();
    // A fight still running is offered for joining first.
    if (!battle.FightInfoDict().empty()) {
      battle.ShowFightInfo(battle.FightInfoDict().begin()->second, nullptr);
    } else {
      battle.EnterChallenge(m_cfgStage->sn());
    }
  } else if (IsStageType(type, pb::EStageType::STArena)) {
    if (hooks.arena.startFight) hooks.arena.startFight(true, true);
  } else if (IsStageType(type, pb::EStageType::STHomeOrderBusiness)) {
    if (hooks.startCommerceFight) hooks.startCommerceFight(true);
  } else if (IsStageType(type, pb::EStageType::STTownThief)) {
    if (hooks.startChallengeNpc) hooks.startChallengeNpc();
  } else if (IsStageType(type, pb::EStageType::STHomeChallenge)) {
    if (hooks.activity.bakActivityData && hooks.activity.homeChallengeFightIdx)
      hooks.activity.bakActivityData(hooks.activity.homeChallengeFightIdx());
    if (hooks.activity.startFight) hooks.activity.startFight(m_cfgStage->sn());
  } else if (IsStageType(type, pb::EStageType::STUnionBoss)) {
    if (hooks.unionBoss.bossFight) hooks.unionBoss.bossFight();
  } else if (IsStageType(type, pb::EStageType::STUnionContest)) {
    if (hooks.startContestFight) hooks.startContestFight();
  }
}

void FightSetupCtrl::OnCloseClick() {
  BattleDeployModule::Instance().Stop(true);
  ClosePanel();
}

void FightSetupCtrl::OnQuickDeployClick() {
  if (!m_cfgStage) return;
  FightRecommendDeploy::Instance().RecommendDeploy(*m_cfgStage, DeployType(), m_selfWeaponDatas,
                                                   *m_selfCardDatas, m_teammateWeaponDatas,
                                                   *m_teammateCardDatas);
}

void FightSetupCtrl::ShowLockTips(std::int32_t order) const {
  if (const auto row = ConfFunction::Get(static_cast<std::int32_t>(pb::EMod::ModBroDeploy), order))
    PopupManager::ShowTips(PlayerModule::GetFunUnlockDesc(*row));
}

}  // namespace game
