/*
 * Runs the chapter board: a scrolling list of chapter cards, one group at a time, with the clues
 * unlocked so far, and the two popups around it. GotoGroup fills the list and then either centres
 * the current card or, when the player has a new chapter, starts the unlock sequence. That
 * sequence is a chain of delayed steps: the passed mark's tweens, a scroll driven by Update, then
 * the next card's reveal. At the end of a group it detours through the new region popup, whose
 * closing event brings the board to the next group. Delays go through After, so that DeInit can
 * cancel them.
 */
#include "game/activities/campaign/chapter_board_panels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

namespace {

constexpr float kCentreDelay = 0.05f;
constexpr float kMinWait = 0.1f;
constexpr float kCardScroll = 0.4f;
constexpr float kRegionScroll = 1.2f;

// The longest delay plus duration of the tweens under the object, at least kMinWait.
float RestartTweens(engine::GameObject* object) {
  // Starting from the minimum gives callers a usable delay even for a null object or one without
  // tweens. Tweens of 0.2 + 0.3 and 0 + 0.4 seconds give 0.5, the end of the last one to finish.
  float wait = kMinWait;
  if (!object) return wait;
  for (auto* tween : object->GetComponentsInChildren<engine::ui::TweenAnimation>(true)) {
    tween->Restart();
    wait = std::max(wait, tween->delay() + tween->duration());
  }
  return wait;
}

// Looks at the object's own tweens, not its children's, and returns the first with that id, or
// null.
engine::ui::TweenAnimation* TweenById(engine::GameObject* object, std::string_view id) {
  if (!object) return nullptr;
  for (auto* tween : object->GetComponents<engine::ui::TweenAnimation>())
    if (tween->id() == id) return tween;
  return nullptr;
}

void Tint(engine::ui::Text* text, std::string_view html) {
  if (!text) return;
  // A colour string that does not parse leaves the text's colour as it was.
  if (const auto color = CommonUtils::ParseHtmlColor(html)) text->setColor(*color);
}

}  // namespace

void ChapterClueItem::UpdateData(const std::any& data) {
  if (!txtDesc) txtDesc = FindNamedWidget<engine::ui::Text>(transform(), "txtDesc");
  // The cast needs exactly a ClueRow in the any; other data leaves the row unchanged.
  const auto* row = std::any_cast<ClueRow>(&data);
  if (!row) return;
  // A clue whose stage equals the progress counts as unlocked. A locked one names the stage to
  // reach, with an empty name when the stage has no config row.
  if (row->unlockStage > BlacklistCtrl::ClueProgress()) {
    const auto stage = ConfStage::Get(row->unlockStage);
    SetText(txtDesc, LocText::GetLocString("Code_UnlockDesc_1", stage ? stage->name() : std::string()));
    Tint(txtDesc, "#898785");
  } else {
    SetText(txtDesc, row->clue);
    Tint(txtDesc, "#554532");
  }
}

void BlackListItem::Bind() {
  // RegisterEvent and UpdateData both call this, so whichever comes first does the lookups and the
  // other returns here.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtUnlock = FindNamedWidget<engine::ui::Text>(root, "txtUnlock");
  imgBG = FindNamedWidget<engine::ui::Image>(root, "imgBG");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  goInfo = FindNamed(root, "goInfo");
  goContent = FindNamed(root, "goContent");
  goPassed = FindNamed(root, "goPassed");
  goLocked = FindNamed(root, "goLocked");
  goNew = FindNamed(root, "goNew");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  if (engine::GameObject* clues = FindNamed(root, "lstAllClue")) {
    lstAllClue = clues->GetComponent<UIList>();
    // The row template is set up only together with a newly added list; a list already on the
    // object is used as it is.
    if (!lstAllClue) {
      lstAllClue = clues->AddComponent<UIList>();
      lstAllClue->InitTemplete<ChapterClueItem>();
    }
  }
}

void BlackListItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnItem, this, [this] { onClick.Invoke(this); });
}

void BlackListItem::UpdateData(const std::any& data) {
  Bind();
  // The any must hold this exact pointer type, const included, which is what GotoGroup puts in
  // from the config array.
  const auto* chapter = std::any_cast<std::shared_ptr<const ConfStageChapter>>(&data);
  if (!chapter || !*chapter) return;
  m_cfgChapter = *chapter;
  const ConfStageChapter& c = **chapter;
  const std::int32_t b = BlacklistCtrl::BoardChapter();
  SetText(txtName, c.name());
  widgets::LoadSpriteAsync(imgBG, c.imgBG());
  widgets::LoadSpriteAsync(imgIcon, c.imgBoss());
  // Clears the mark that PlayAnimation or OnNewRegionClose may have put on this card.
  SetShown(goNew, false);
  // With board chapter 3, card 2 shows its content and the passed mark, card 3 its content and the
  // button, and card 4 the lock.
  SetShown(goPassed, c.sn() < b);
  SetShown(goLocked, c.sn() > b);
  SetShown(goContent, c.sn() <= b);
  SetShown(btnItem, c.sn() == b);
  if (const auto previous = ConfStageChapter::Get(c.sn() - 1))
    SetText(txtUnlock, LocText::GetLocString("Code_UnlockDesc_1", previous->name()));
  std::vector<std::any> rows;
  const std::int32_t p = BlacklistCtrl::ClueProgress();
  for (const auto& clue : c.confStageChaptersub()) {
    rows.emplace_back(ChapterClueItem::ClueRow{clue.clue(), clue.unlockStage()});
    // The break comes after the row is added, so the list ends with the first locked clue as a
    // teaser. With progress 105 and clues at 103, 104, 106 and 108, the rows are 103, 104 and 106.
    if (clue.unlockStage() > p) break;
  }
  if (lstAllClue) {
    lstAllClue->Clear();
    ShowRows(lstAllClue, rows);
  }
}

void BlackListItem::PlayClue(int idx) {
  UIListItem* row = lstAllClue ? lstAllClue->GetItem(idx) : nullptr;
  if (!row) return;
  float wait = kMinWait;
  if (auto* scale = TweenById(row->gameObject(), "Scale")) {
    scale->Restart();
    wait = scale->delay() + scale->duration();
  }
  // The clue after the played one is hidden now and fades in when the played one's scale tween is
  // over; after the last clue there is nothing to reveal.
  UIListItem* next = lstAllClue->GetItem(idx + 1);
  if (!next) return;
  next->gameObject()->SetActive(false);
  // This callback is not among the controller's pending ones, so DeInit does not cancel it; the
  // weak reference lets it do nothing once the row is gone.
  const engine::WeakRef<UIListItem> later(next);
  auto* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  auto reveal = std::make_shared<std::function<void()>>([later] {
    UIListItem* shown = later.Get();
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    if (auto* fade = TweenById(shown->gameObject(), "Fade")) fade->Restart();
  });
  application->ScheduleCallback(wait, false, Quillon::ScheduledCallback([](const Quillon::UserData& data) {
                                  (*std::static_pointer_cast<std::function<void()>>(data))();
                                }),
                                reveal);
}

void BlacklistPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  lstAllChapters = BindList<BlackListItem>(*this, "lstAllChapters");
  slrView = FindWidget<engine::ui::ScrollRect>("slrView");
  btnLeft = FindWidget<engine::ui::Button>("btnLeft");
  btnRight = FindWidget<engine::ui::Button>("btnRight");
  btnClosePanel = FindWidget<engine::ui::Button>("btnClosePanel");
  // The scroll view moves the list itself, so CentreOf can take the view's content as the box that
  // holds the cards.
  if (slrView && lstAllChapters)
    slrView->setContent(engine::ui::RectTransform::Of(lstAllChapters->gameObject()));
  auto* ctrl = static_cast<BlacklistCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnClosePanel, this, [ctrl] { ctrl->ClosePanel(); }));
  m_clicks.Add(BindClick(btnLeft, this, [ctrl] { ctrl->GotoGroup(ctrl->curGroup() - 1, true); }));
  m_clicks.Add(BindClick(btnRight, this, [ctrl] { ctrl->GotoGroup(ctrl->curGroup() + 1, true); }));
}

void BlacklistPanel::OnDeInit() {
  // The click handlers hold the raw controller pointer, so they are dropped before the base class
  // tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// The lower of two chapters: the one of the player's current stage and the one the player's record
// has reached. If the stage lies in chapter 4 while the record says 3, the board stays at 3 until
// PlayAnimation moves the record on. A stage without a config row leaves the record alone to
// decide.
std::int32_t BlacklistCtrl::BoardChapter() {
  const PlayerModule& player = PlayerModule::Instance();
  const auto stage = ConfStage::Get(player.CurRepSn());
  return std::min(stage ? stage->stageChapterSn() : player.CurStageChapter(), player.CurStageChapter());
}

std::int32_t BlacklistCtrl::ClueProgress() {
  const PlayerModule& player = PlayerModule::Instance();
  return std::min(player.CurChallengeSn(), player.CurAwardRepSn());
}

std::optional<float> BlacklistCtrl::CentrePosition(float y, float contentHeight, float viewHeight) {
  // Content no taller than the view has nowhere to scroll (and the span would divide by zero or less).
  if (contentHeight - viewHeight <= 0) return std::nullopt;
  // Here y is the card's centre, zero at the content's top and negative below it; 1 is the top of
  // the scroll range and 0 the bottom. Content 1000, view 400 and y -500 give (-500 + 1000 - 200)
  // / 600 = 0.5. The result is not clamped: y -100 gives about 1.17.
  return (y + contentHeight - viewHeight / 2) / (contentHeight - viewHeight);
}

void BlacklistCtrl::Init() {
  m_panel = static_cast<BlacklistPanel*>(Panel);
  BaseCtrl::Init();
}

void BlacklistCtrl::DeInit() {
  if (auto* application = Quillon::ApplicationMgr::Get()) {
    // The pending actions capture this controller, so they must not outlive it. Each is cancelled
    // by the same target, method and user data it was scheduled with.
    for (const auto& pending : m_pending)
      application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &BlacklistCtrl::RunDue), pending);
  }
  m_pending.clear();
  BaseCtrl::DeInit();
}

void BlacklistCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Map_NewRegionClose,
                    MessengerCallback<>::Bind(this, [this] { OnNewRegionClose(); }));
}

void BlacklistCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* clue = std::any_cast<std::int32_t>(&data);
  // The optional argument is the index of a clue to animate, as NewClueCtrl passes it; -1 means
  // none.
  m_PlayClueAniIdx = clue ? *clue : -1;
  m_curChapter = BoardChapter();
  const auto chapter = ConfStageChapter::Get(m_curChapter);
  // The opening group is also the last one the right button can reach, so later regions cannot be
  // paged to.
  m_curGroup = m_maxGroup = chapter ? chapter->group() : 1;
  if (m_panel->lstAllChapters) {
    m_panel->lstAllChapters->onItemClick = [this](UIListItem*) {
      ClosePanel();
      widgets::OpenScreen("ChapterMapPanel");
    };
  }
  GotoGroup(m_curGroup, true);
}

// Returns null when there is no card at the index; PlayAnimation uses this to detect the end of
// the group and to end its loop.
BlackListItem* BlacklistCtrl::Card(int index) const {
  return m_panel->lstAllChapters ? dynamic_cast<BlackListItem*>(m_panel->lstAllChapters->GetItem(index))
                                 : nullptr;
}

void BlacklistCtrl::GotoGroup(std::int32_t group, bool autoPos) {
  m_curGroup = group;
  std::vector<std::any> rows;
  // Stays -1 when the group does not contain the chapter the board opened on; then there is no
  // centring and no unlock sequence.
  int index = -1;
  std::string regionName;
  for (const auto& chapter : ConfStageChapter::array()) {
    if (chapter->group() != m_curGroup) continue;
    if (rows.empty()) regionName = chapter->groupName();
    if (chapter->sn() == m_curChapter) index = static_cast<int>(rows.size());
    rows.emplace_back(chapter);
  }
  SetText(m_panel->txtName, regionName);
  if (m_panel->lstAllChapters) {
    m_panel->lstAllChapters->Clear();
    ShowRows(m_panel->lstAllChapters, rows);
  }
  SetShown(m_panel->btnLeft, m_curGroup > 1);
  SetShown(m_panel->btnRight, m_curGroup < m_maxGroup);
  BlackListItem* card = index >= 0 && autoPos ? Card(index) : nullptr;
  if (card) {
    if (m_PlayClueAniIdx >= 0) card->PlayClue(m_PlayClueAniIdx);
    // The card is held weakly because it may be gone when the delay ends.
    const engine::WeakRef<BlackListItem> target(card);
    After(kCentreDelay, [this, target] {
      if (BlackListItem* centred = target.Get(); centred && m_panel->slrView) {
        if (const auto position = CentreOf(centred))
          m_panel->slrView->setNormalizedPosition({m_panel->slrView->normalizedPosition().x, *position});
      }
    });
  } else if (m_panel->slrView) {
    // With no card to centre on, the view starts at the top.
    m_panel->slrView->setNormalizedPosition({m_panel->slrView->normalizedPosition().x, 1});
  }
  // Hidden first and shown again only when no unlock sequence is started.
  SetShown(m_panel->btnClosePanel, false);
  if (index >= 0 && PlayerModule::Instance().HasNewChapter()) {
    PlayAnimation(index);
  } else {
    SetShown(m_panel->btnClosePanel, true);
  }
}

// Measures the card against the scrolled content in world rectangles, which needs the list to be
// laid out. A box top at 100 and a card at 250 with height 100 give y -200. The card must not be
// null.
std::optional<float> BlacklistCtrl::CentreOf(BlackListItem* card) const {
  engine::ui::ScrollRect* view = m_panel->slrView;
  engine::ui::RectTransform* content = view ? view->content() : nullptr;
  const auto* viewRect = view ? engine::ui::RectTransform::Of(view->gameObject()) : nullptr;
  const auto* cardRect = engine::ui::RectTransform::Of(card->gameObject());
  if (!content || !viewRect || !cardRect) return std::nullopt;
  const engine::Rect box = content->WorldRect();
  const engine::Rect at = cardRect->WorldRect();
  // The canvas grows downwards; the card's height in the content counts upwards from its top.
  const float y = -(at.y + at.height / 2 - box.y);
  return CentrePosition(y, box.height, viewRect->WorldRect().height);
}

void BlacklistCtrl::PlayAnimation(int curIdx) {
  BlackListItem* card = Card(curIdx);
  if (!card) return;
  SetShown(card->btnItem, false);
  SetShown(card->goPassed, true);
  // The mark is activated before its tweens restart, and their length sets when the next step
  // begins.
  const float wait = RestartTweens(card->goPassed);
  if (BlackListItem* next = Card(curIdx + 1)) {
    m_AniItem = next;
    // The next card shows its content and new mark at once, but its info stays hidden until
    // PlayUnlock, after the scroll.
    SetShown(next->goContent, true);
    SetShown(next->goNew, true);
    SetShown(next->goInfo, false);
    const engine::WeakRef<BlackListItem> target(next);
    After(wait, [this, target] {
      if (BlackListItem* shown = target.Get()) {
        const auto position = CentreOf(shown);
        // When the position cannot be computed, the scroll runs in place, so its end still
        // triggers the unlock.
        ScrollTo(position.value_or(m_panel->slrView ? m_panel->slrView->normalizedPosition().y : 1),
                 kCardScroll, true);
      }
    });
  } else {
    // The passed card was the group's last: the marks are cleared and the new region popup takes
    // over, with OnNewRegionClose continuing the sequence.
    After(wait, [this] {
      for (int i = 0; BlackListItem* each = Card(i); ++i) SetShown(each->goPassed, false);
      widgets::OpenScreen("NewRegionPanel");
    });
  }
  PlayerModule& player = PlayerModule::Instance();
  // The record moves on at once, not when the animation ends, so closing the board halfway does
  // not undo it. m_curChapter keeps the chapter the board opened on.
  player.setCurStageChapter(player.CurStageChapter() + 1);
}

void BlacklistCtrl::OnNewRegionClose() {
  // The event is a broadcast, so a board that is not visible ignores it.
  if (!m_panel->Visible()) return;
  // Without autoPos the new group starts at the top, from where the slow scroll below runs to the
  // bottom before the first card unlocks.
  GotoGroup(m_curGroup + 1, false);
  BlackListItem* first = Card(0);
  if (!first) return;
  m_AniItem = first;
  SetShown(first->goContent, true);
  SetShown(first->goNew, true);
  SetShown(first->goInfo, false);
  ScrollTo(0, kRegionScroll, true);
}

void BlacklistCtrl::ScrollTo(float to, float seconds, bool thenUnlock) {
  const float from = m_panel->slrView ? m_panel->slrView->normalizedPosition().y : to;
  // Replaces a scroll still under way, whose unlock step then never runs. Without a scroll view,
  // start and end are equal and only the time passes.
  m_tween = ScrollTween{from, to, seconds, 0, thenUnlock};
}

void BlacklistCtrl::Update() {
  if (!m_tween) return;
  m_tween->elapsed += engine::Time::deltaTime();
  // The scroll is linear: from 1 to 0 in 1.2 seconds, 0.3 seconds give a share of 0.25 and
  // position 0.75. A duration of zero finishes on the first update.
  const float share = m_tween->seconds > 0 ? std::min(1.0f, m_tween->elapsed / m_tween->seconds) : 1.0f;
  if (m_panel->slrView) {
    m_panel->slrView->setNormalizedPosition(
        {m_panel->slrView->normalizedPosition().x, m_tween->from + (m_tween->to - m_tween->from) * share});
  }
  if (share < 1.0f) return;
  // The flag is copied out because the reset destroys the tween that holds it.
  const bool unlock = m_tween->thenUnlock;
  m_tween.reset();
  if (unlock) OnMoved();
}

void BlacklistCtrl::OnMoved() { PlayUnlock(m_AniItem); }

void BlacklistCtrl::PlayUnlock(BlackListItem* card) {
  if (!card) return;
  SetShown(card->goInfo, true);
  SetShown(card->goLocked, false);
  const float wait = RestartTweens(card->goInfo);
  const engine::WeakRef<BlackListItem> target(card);
  // The card becomes clickable only after its info tweens have finished.
  After(wait, [target] {
    if (BlackListItem* unlocked = target.Get()) SetShown(unlocked->btnItem, true);
  });
}

void BlacklistCtrl::After(float seconds, std::function<void()> action) {
  auto* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  // The list entry is the same shared pointer as the scheduled user data, so RunDue and DeInit can
  // identify the action by it.
  m_pending.push_back(pending);
  application->ScheduleCallback(seconds, false, Quillon::ScheduledCallback(this, &BlacklistCtrl::RunDue),
                                pending);
}

void BlacklistCtrl::RunDue(const Quillon::UserData& userData) {
  auto action = std::static_pointer_cast<std::function<void()>>(userData);
  // The action leaves the list before it runs, so it may call After itself; the local pointer
  // keeps it alive meanwhile.
  std::erase(m_pending, action);
  if (action && *action) (*action)();
}

void NewCluePanel::OnInit() {
  BasePanel::OnInit();
  btnGoto = FindWidget<engine::ui::Button>("btnGoto");
  auto* ctrl = static_cast<NewClueCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnGoto, this, [ctrl] { ctrl->OnGotoClick(); }));
}

void NewCluePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void NewClueCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* clue = std::any_cast<std::int32_t>(&data);
  m_clueIdx = clue ? *clue : -1;
}

void NewClueCtrl::OnGotoClick() {
  // The board opens with the clue's index before the close event goes out and this popup closes.
  widgets::OpenScreen("BlacklistPanel", m_clueIdx);
  Messenger::Broadcast(GameEvent::Map_NewClueClose);
  ClosePanel();
}

void NewRegionPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* ctrl = this->ctrl();
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void NewRegionPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Sent on hiding rather than from the button, so the board's sequence goes on however the popup is
// hidden.
void NewRegionCtrl::OnPanelHide() { Messenger::Broadcast(GameEvent::Map_NewRegionClose); }

}  // namespace game
