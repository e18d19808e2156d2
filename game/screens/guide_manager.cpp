/*
 * Runs two linked flows: a queue of newly unlocked functions shown one at a time, and step-by-step
 * guides laid over other screens. When an unlock show ends, CheckModUnlock records it and starts a
 * guide or pulls the next queue entry; the end of a guide pulls the next entry too if the stage
 * tab is selected. A guide in progress is held in m_curConfGuide, m_goCurGuide and m_curIdx, while
 * the controls it points at sit in two weak lists searched by tag. Init must come first, as it
 * groups the guides by trigger and connects the listener that fills the queue.
 */
#include "game/screens/guide_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/hook_call.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_function.h"
#include "game/config/conf_guide.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/screens/guide_components.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/outside/attribution_object.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

using engine::AskHook;

namespace {

// Guide rows of this triggerType start from an unlock; their triggerValue is then read as sn and
// order.
constexpr std::int32_t kUnlockTrigger = 1;
constexpr std::int32_t kStageTab = 2;
constexpr int kDialogMoveFrames = 30;
constexpr const char* kFunctionUnlockPanel = "FunctionUnlockPanel";
constexpr const char* kFunctionUnlockShowPanel = "FunctionUnlockShowPanel";
constexpr const char* kHideGuidePanel = "HideGuidePanel";

PanelManager& Panels() { return PanelManager::Instance(); }
PanelType Screen(const char* className) { return PanelRegistry::Find(className); }

// The openValue of a function's first unlock condition; none without a row or a first condition.
std::optional<std::int32_t> FirstOpenValue(const pb::DModInfo& info) {
  const auto row = ConfFunction::Get(info.sn(), info.order());
  // A missing row and a missing first condition both leave this null, which CheckNeedGuide sorts
  // behind every real value.
  const auto* first = row ? row->confFunctionsub().AtPosition(0) : nullptr;
  if (!first) return std::nullopt;
  return first->openValue();
}

// A function without a config row counts as not shown, so it never enters the queue.
bool ShowsUnlock(const pb::DModInfo& info) {
  const auto row = ConfFunction::Get(info.sn(), info.order());
  return row && row->showUnlock();
}

// Moves the dialog to a layer; a dialog still loading is moved once it is there.
void MoveDialog(PanelLayer layer, int framesLeft) {
  if (BasePanel* dialog = Panels().FindPanel(Screen("DialogPanel"))) {
    dialog->setLayer(layer);
    return;
  }
  // Ends the retries when the count runs out or no dialog is on its way. Started with 30, the
  // dialog is looked for at most 31 times, with 30, 29 and so on down to 0 frames left.
  if (framesLeft <= 0 || !Panels().IsPanelWillOpen(Screen("DialogPanel"))) return;
  if (auto* application = Quillon::ApplicationMgr::Get()) {
    application->ScheduleNextFrame(Quillon::ScheduledCallback::Bind(
        &GuideManager::Instance(),
        [layer, framesLeft](const Quillon::UserData&) { MoveDialog(layer, framesLeft - 1); }));
  }
}

}  // namespace

void GuideManager::Init() {
  m_canvas = Panels().LayerCanvas(PanelLayer::Guide);
  // Emptied first, so that a second Init does not list each guide twice.
  m_dictGuideConf.clear();
  for (const auto& row : ConfGuide::array()) {
    if (row) m_dictGuideConf[row->triggerType()].push_back(row);
  }
  // PlayUnlock broadcasts this same event, so the handler also answers the queue's own progress,
  // not just unlocks reported by the player.
  m_unlockListener = Messenger::AddListener(
      GameEvent::Player_ModUnlockChange, MessengerCallback<>::Bind(this, [this] { CheckUnlockMod(true); }));
  m_isInGuide = false;
}

std::int32_t GuideManager::runningGuideSn() const {
  // Both tests count: with guides off, PlayGuide sets m_curConfGuide while EndGuide runs but never
  // m_isInGuide, and that must read as 0.
  return m_isInGuide && m_curConfGuide ? m_curConfGuide->sn() : 0;
}

void GuideManager::DeInit() { m_unlockListener.Disconnect(); }

// Drops the state silently: unlike EndGuide it broadcasts nothing, reports nothing and starts no
// further show.
void GuideManager::Reset() {
  m_lstPlayedMods.clear();
  m_playedUnreadable = false;
  m_lstNewUnlockMod.clear();
  m_curModInfo = nullptr;
  if (engine::GameObject* copy = m_goCurGuide.Get()) engine::Object::Destroy(copy);
  m_goCurGuide = {};
  m_curConfGuide = nullptr;
  m_curIdx = -1;
  m_textIdx = 0;
  m_curGuideItemId.clear();
  m_isInGuide = false;
  // A template still loading then finds another ticket and is destroyed on arrival: requested
  // under 4, it meets 5.
  ++m_loadTicket;
}

void GuideManager::ResetSingleton() {
  // The assignment resets more than Reset does: the guide switch goes back to on and both lists of
  // tagged controls are emptied.
  DeInit();
  *this = GuideManager{};
}

// The unlock queue.

void GuideManager::CheckNeedGuide() {
  // Must precede the loop, which compares each unlock with the list read here.
  ReadPlayed();
  for (const auto& info : PlayerModule::Instance().UnlockMod()) {
    if (!info || !ShowsUnlock(*info)) continue;
    // Matched by sn and order together, so a played (6, 1) does not hold back (6, 0).
    if (std::find(m_lstPlayedMods.begin(), m_lstPlayedMods.end(), ModInfo{info->sn(), info->order()}) !=
        m_lstPlayedMods.end())
      continue;
    m_lstNewUnlockMod.push_back(info);
  }
  // Unlocks without a condition come last; equal ones keep their order.
  std::stable_sort(m_lstNewUnlockMod.begin(), m_lstNewUnlockMod.end(), [](const auto& a, const auto& b) {
    const auto first = FirstOpenValue(*a);
    const auto second = FirstOpenValue(*b);
    // Two entries without a value compare false both ways, which keeps this the strict weak
    // ordering std::stable_sort requires. Values 10, none and 5 end up as 5, 10, none.
    if (!first) return false;
    return !second || *first < *second;
  });
  PlayUnlock();
}

void GuideManager::CheckUnlockMod(bool autoPlay) {
  PlayerModule& player = PlayerModule::Instance();
  // Without this return an event with nothing to show would enter PlayUnlock and open the level-up
  // shows of an empty queue.
  if (player.newUnlockMod().empty() && m_lstNewUnlockMod.empty()) return;
  for (const auto& info : player.newUnlockMod()) {
    // Appended in arrival order; the sort by openValue is done in CheckNeedGuide alone.
    if (info && ShowsUnlock(*info)) m_lstNewUnlockMod.push_back(info);
  }
  // Emptied even when nothing plays now, since the next event would otherwise queue the same
  // entries again.
  player.clearNewUnlockMod();
  // While a guide or an unlock screen is up the entries just wait; CheckModUnlock or EndGuide can
  // pull them out later.
  if (autoPlay && !m_isInGuide && !UnlockScreenOpen()) PlayUnlock();
}

bool GuideManager::UnlockScreenOpen() const {
  return Panels().IsPanelOpen(Screen(kFunctionUnlockPanel)) ||
         Panels().IsPanelOpen(Screen(kFunctionUnlockShowPanel));
}

void GuideManager::PlayUnlock() {
  // Returns before the queue is touched, so the waiting entry is not lost.
  if (AskHook(PlayerHooks::Get().battle.isChallenge) || Panels().IsPanelOpen(Screen(kFunctionUnlockPanel)))
    return;
  PlayerModule& player = PlayerModule::Instance();
  if (m_lstNewUnlockMod.empty()) {
    if (player.Partner().NeedShowSyncInfo()) Panels().Open(Screen("SynthesizedSuccessPanel"));
    player.ShowLevelUp();
    return;
  }
  // Kept after it leaves the queue, because PlayNext records the unlock from here.
  m_curModInfo = m_lstNewUnlockMod.front();
  m_lstNewUnlockMod.erase(m_lstNewUnlockMod.begin());
  if (m_isEnableGuide) {
    Panels().Close(Screen("ChapterMapPanel"), true);
    Panels().Open(Screen(kFunctionUnlockPanel), m_curModInfo);
  } else {
    // Without a card to wait for, the show ends at once. CheckModUnlock calls PlayUnlock again
    // when no guide runs, so the queue is worked off in nested calls.
    CheckModUnlock(m_curModInfo->sn(), m_curModInfo->order());
  }
  // Sent after the entry was taken, so a listener that reads NewUnlockMod finds the shortened
  // queue.
  Messenger::Broadcast(GameEvent::Player_ModUnlockChange);
}

void GuideManager::CheckModUnlock(std::int32_t sn, std::int32_t order) {
  // Comes first so that the early return below cannot skip the record.
  RecordPlayed(sn, order);
  if (sn == kStagedFunction) {
    PlayerModule& player = PlayerModule::Instance();
    const auto row = ConfFunction::Get(sn, order);
    const auto& human = player.humanInfo();
    // Missing human data counts as level 0, and a level condition of 0 or more is then not passed.
    const std::int32_t level = human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
    // Without a row the loop runs over an empty group, and the function goes on to its guides.
    for (const auto& condition : row ? row->confFunctionsub() : ConfGroup<ConfFunction::ConfFunctionsub>{}) {
      std::int32_t reached = 0;
      if (condition.openType() == 1) {
        reached = level;
      } else if (condition.openType() == 2) {
        reached = player.CurAwardRepSn();
      } else {
        continue;
      }
      // Strictly less: at level 12 an openValue of 10 is passed and goes straight to the next
      // show, while 12 is not and leaves the guides below their turn.
      if (condition.openValue() < reached) {
        PlayUnlock();
        return;
      }
    }
  }
  const auto rows = m_dictGuideConf.find(kUnlockTrigger);
  if (rows != m_dictGuideConf.end()) {
    for (const auto& row : rows->second) {
      const auto& trigger = row->triggerValue();
      if (trigger.size() < 2 || trigger[0] != sn || trigger[1] != order) continue;
      Messenger::Broadcast(GameEvent::Guide_PlayModUnlockGuide, sn, order);
      // PlayGuide refuses a second guide while one is set, so of several matching rows the later
      // ones only broadcast as long as the first still runs.
      PlayGuide(row);
    }
  }
  if (!m_isInGuide) PlayUnlock();
}

void GuideManager::ReadPlayed() {
  const std::string text = PlayerModule::Instance().GetPlayerData<std::string>(
      PlayerSavedData::PlayerSavedData_PlayedModUnlock, "");
  auto played = played_mods::Parse(text);
  // On an error m_lstPlayedMods keeps what it held, and the flag blocks saving until a later read
  // succeeds.
  if (!played) {
    GameLog::Dev().Error("The played unlock shows cannot be read: {0}", played.error());
    m_playedUnreadable = true;
    return;
  }
  m_lstPlayedMods = std::move(played).value();
  m_playedUnreadable = false;
}

void GuideManager::RecordPlayed(std::int32_t sn, std::int32_t order) {
  const ModInfo info{sn, order};
  // PlayNext calls this for the same unlock at each advance; the return keeps that to one entry
  // and one save.
  if (std::find(m_lstPlayedMods.begin(), m_lstPlayedMods.end(), info) != m_lstPlayedMods.end()) return;
  m_lstPlayedMods.push_back(info);
  // The server's copy, which could not be read, stays as it is rather than losing what it holds.
  if (!m_playedUnreadable)
    PlayerModule::Instance().SavePlayerData(PlayerSavedData::PlayerSavedData_PlayedModUnlock,
                                            played_mods::Write(m_lstPlayedMods));
}

// Guides.

void GuideManager::PlayGuide(std::int32_t sn) { PlayGuide(ConfGuide::Get(sn)); }

void GuideManager::PlayGuide(std::shared_ptr<const ConfGuide> cfg) {
  if (!m_isEnableGuide) {
    // With guides off the guide counts as completed: it is set only so that EndGuide can report
    // it, and no template is loaded.
    if (!m_curConfGuide && cfg) {
      m_curConfGuide = std::move(cfg);
      EndGuide(true);
    }
    return;
  }
  // The guide already set wins; a later request is dropped, not queued.
  if (!cfg || m_curConfGuide) return;
  m_curConfGuide = cfg;
  m_isInGuide = true;
  Messenger::Broadcast(GameEvent::Guide_PlayGuide);
  const std::uint64_t ticket = ++m_loadTicket;
  AssetLoaderEx::LoadGuide(cfg->prefabName(), [this, cfg, ticket](engine::GameObject* instance) {
    // Both tests are needed. The ticket catches a Reset or a newer request, even for the same row;
    // the config catches a guide that ended during the load, as EndGuide leaves the ticket alone.
    if (ticket != m_loadTicket || cfg != m_curConfGuide) {
      if (instance) engine::Object::Destroy(instance);
      return;
    }
    OnGuideLoaded(cfg, instance);
  });
}

void GuideManager::OnGuideLoaded(const std::shared_ptr<const ConfGuide>& cfg, engine::GameObject* instance) {
  if (!instance) {
    // Without its template the guide has no steps to wait on; it ends, and was not completed.
    EndGuide(false);
    return;
  }
  (void)cfg;
  if (engine::ui::Canvas* canvas = m_canvas.Get())
    instance->transform()->SetParent(canvas->transform(), false);
  m_goCurGuide = instance;
  m_curIdx = 0;
  m_textIdx = 0;
  m_touchIdx = 0;
  m_touchCount = 0;
  const int steps = instance->transform()->childCount();
  // The order of the template's children is the order of the steps, and only child 0 starts
  // active.
  for (int i = 0; i < steps; ++i) Step(i)->SetActive(i == 0);
  if (steps > 0) FillTexts(Step(0));
}

engine::GameObject* GuideManager::Step(int idx) const {
  engine::GameObject* copy = m_goCurGuide.Get();
  // Null also stands for an index past the last child, which is how PlayNext notices the end.
  engine::Transform* child = copy && idx >= 0 ? copy->transform()->GetChild(idx) : nullptr;
  return child ? child->gameObject() : nullptr;
}

void GuideManager::FillTexts(engine::GameObject* step) {
  auto* texts = step ? step->GetComponent<GuideTexts>() : nullptr;
  if (!texts || texts->allTexts.empty() || !m_curConfGuide) return;
  const auto& content = m_curConfGuide->content();
  for (engine::ui::Text* text : texts->allTexts) {
    // The index runs on across steps. With two strings and one text per step, steps 0 and 1 take
    // them, and step 2 logs the shortage and keeps its template text.
    if (m_textIdx >= content.size()) {
      GameLog::Dev().Error("引导配置表中的文字内容数量不够!!");
      return;
    }
    if (text) text->setText(content[m_textIdx]);
    // Advanced for a null text too, so an empty slot uses up its string and later texts keep their
    // places.
    ++m_textIdx;
  }
}

void GuideManager::PlayNext(std::int32_t sn, int idx) {
  if (m_curConfGuide && m_curConfGuide->sn() == sn && m_curIdx == idx) PlayNext();
}

void GuideManager::PlayNext() {
  if (!m_isInGuide || !m_goCurGuide.Get()) return;
  if (m_curModInfo) RecordPlayed(m_curModInfo->sn(), m_curModInfo->order());
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // A negative time means no advance yet. A call 0.03 s after an accepted one is dropped, not
  // delayed, and does not restart the gap, because only accepted calls store their time.
  if (m_prePlayNextTime >= 0 && now - m_prePlayNextTime < kMinNextSeconds) return;
  m_prePlayNextTime = now;
  m_touchCount = 0;
  engine::GameObject* step = Step(m_curIdx);
  if (step && step->GetComponent<GuideItem>()) {
    // The next step's id goes along so that a control tagged for both steps stays as it is.
    auto* next = Step(m_curIdx + 1) ? Step(m_curIdx + 1)->GetComponent<GuideItem>() : nullptr;
    ReleaseStep(next ? next->guideItemId : std::string());
  }
  if (step) step->SetActive(false);
  ++m_curIdx;
  // Cleared so that a step without a GuideItem has no target to check.
  m_curGuideItemId.clear();
  engine::GameObject* shown = Step(m_curIdx);
  if (!shown) {
    EndGuide(true);
    return;
  }
  shown->SetActive(true);
  if (auto* item = shown->GetComponent<GuideItem>()) {
    m_curGuideItemId = item->guideItemId;
    TargetCheck();
    DisableCheck();
  }
  // Filled even if TargetCheck has just hidden the guide, so the text is ready when ShowGuide
  // brings it back.
  FillTexts(shown);
}

void GuideManager::ReleaseStep(const std::string& nextId) {
  if (m_curGuideItemId.empty()) return;
  for (GuideButton* button : EnabledButtons(m_curGuideItemId)) {
    if (nextId.empty() || !button->Tagged(nextId)) button->Lower();
  }
  for (const auto& held : m_lstAllGuideDisableButton) {
    GuideDisableButton* button = held.Get();
    if (button && button->Tagged(m_curGuideItemId) && (nextId.empty() || !button->Tagged(nextId)))
      button->SetEnabled(true);
  }
}

std::vector<GuideButton*> GuideManager::EnabledButtons(const std::string& id) const {
  // Plain pointers taken from weak references: use them within the current call and do not store
  // them.
  std::vector<GuideButton*> buttons;
  for (const auto& held : m_lstAllGuideButton) {
    GuideButton* button = held.Get();
    if (button && button->isActiveAndEnabled() && button->Tagged(id)) buttons.push_back(button);
  }
  return buttons;
}

// Runs when a step is shown and again after a control registers, so a guide hidden for want of its
// control returns once that control is there.
void GuideManager::TargetCheck() {
  if (!m_isInGuide || m_curGuideItemId.empty()) return;
  const std::vector<GuideButton*> targets = EnabledButtons(m_curGuideItemId);
  if (targets.empty()) {
    HideGuide(m_curGuideItemId != kNoBlockerStep);
    return;
  }
  for (GuideButton* target : targets) target->Raise();
  ShowGuide();
}

// Also called on registration, so a control that appears in the middle of a step is disabled too.
void GuideManager::DisableCheck() {
  for (const auto& held : m_lstAllGuideDisableButton) {
    GuideDisableButton* button = held.Get();
    if (button && button->Tagged(m_curGuideItemId)) button->SetEnabled(false);
  }
}

void GuideManager::ShowGuide() {
  if (engine::GameObject* copy = m_goCurGuide.Get()) copy->SetActive(true);
  if (Panels().IsPanelOpen(Screen(kHideGuidePanel))) Panels().Close(Screen(kHideGuidePanel), false);
}

void GuideManager::HideGuide(bool resistTouch) {
  if (engine::GameObject* copy = m_goCurGuide.Get()) copy->SetActive(false);
  if (resistTouch) Panels().Open(Screen(kHideGuidePanel));
}

void GuideManager::OnTouch() {
  if (m_touchIdx != m_curIdx) {
    m_touchIdx = m_curIdx;
    m_touchCount = 1;
  } else {
    ++m_touchCount;
  }
  // Touches 1 to 8 return here; the ninth and each later one asks again until PlayNext or
  // ClearTouchCount zeroes the count.
  if (m_touchCount < kStuckTouches) return;
  PopupManager::ShowDialog(kStuckDialog,
                           [this] {
                             // The step's controls go back to their screens before the guide ends.
                             ReleaseStep(std::string());
                             // The guide may have ended while the dialog was still open.
                             if (m_isInGuide) EndGuide(true);
                           },
                           nullptr, {});
  MoveDialog(PanelLayer::Guide, kDialogMoveFrames);
}

void GuideManager::EndGuide(bool report) {
  // Keeps the config alive for the report even if a listener of the broadcast below changes the
  // field.
  const std::shared_ptr<const ConfGuide> ended = m_curConfGuide;
  m_isInGuide = false;
  Messenger::Broadcast(GameEvent::Guide_PlayGuideEnd);
  if (engine::GameObject* copy = m_goCurGuide.Get()) engine::Object::Destroy(copy);
  if (report && ended) {
    AttributionService::Instance().TrackEvent("af_tutorial_completion",
                                              {{"af_success", "true"},
                                               {"af_tutorial_id", std::to_string(ended->sn())},
                                               {"af_tutorial_content", ended->prefabName()}});
  }
  // Must be null before PlayUnlock at the end, since PlayGuide refuses to start while it is set.
  m_curConfGuide = nullptr;
  m_goCurGuide = {};
  m_curIdx = -1;
  m_textIdx = 0;
  m_curGuideItemId.clear();
  if (Panels().IsPanelOpen(Screen(kHideGuidePanel))) Panels().Close(Screen(kHideGuidePanel), false);
  // The dialog, open or closing, goes back under the guide layer for the dialogs to come.
  if (BasePanel* dialog = Panels().FindPanel(Screen("DialogPanel"));
      dialog && dialog->Layer() == PanelLayer::Guide)
    dialog->setLayer(PanelLayer::Top);
  // Stands last because it can start the next show, which needs the state above cleared. On other
  // tabs the queue waits.
  if (PlayerModule::Instance().MainUIselectedIdx() == kStageTab) PlayUnlock();
}

// Tagged controls.

void GuideManager::AddGuideButton(GuideButton* button) {
  // Removing first keeps one entry per control and sweeps out those whose control is gone.
  RemoveGuideButton(button);
  m_lstAllGuideButton.emplace_back(button);
  ScheduleTargetCheck();
}

void GuideManager::RemoveGuideButton(GuideButton* button) {
  std::erase_if(m_lstAllGuideButton,
                [button](const auto& held) { return !held.Get() || held.Get() == button; });
}

void GuideManager::AddGuideDisableButton(GuideDisableButton* button) {
  RemoveGuideDisableButton(button);
  m_lstAllGuideDisableButton.emplace_back(button);
  DisableCheck();
}

void GuideManager::RemoveGuideDisableButton(GuideDisableButton* button) {
  std::erase_if(m_lstAllGuideDisableButton,
                [button](const auto& held) { return !held.Get() || held.Get() == button; });
}

void GuideManager::ScheduleTargetCheck() {
  if (m_targetCheckScheduled) return;
  auto* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  m_targetCheckScheduled =
      application->ScheduleNextFrame(Quillon::ScheduledCallback::Bind(this, [this](const Quillon::UserData&) {
        // Lowered before the check, so a control registered during it gets a check of its own on
        // the following frame.
        m_targetCheckScheduled = false;
        TargetCheck();
      }));
}

}  // namespace game
