/*
 * Finds the banner's widgets and plays the queued notices on them, one chain of tweens per notice.
 * OnPanelShow builds the controller's lanes over the module's own queues; ShowNextNotice then pops
 * a head, starts its tweens and lets the end of the fade-out call it again, so a lane keeps going
 * until its queue is empty. Events from the module wake an idle lane or cut a busy one short. The
 * lane list is empty while the banner is hidden, so callbacks check their index first.
 */
#include "game/social/notice/notice_panel.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_tweens.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_layer.h"

namespace game {

namespace {

constexpr const char* kLaneNames[NoticePanel::kLanes] = {"System", "Business"};

std::size_t LaneOf(std::int32_t type) { return type == NoticeModule::kSystemType ? 0 : 1; }

// Measures the viewport when there is one, else the scroll object itself. Without a rect the
// height is 0, and the whole text then counts as overflow.
float ViewHeight(const engine::ui::ScrollRect& scroll) {
  const engine::GameObject* view = scroll.viewport() ? scroll.viewport()->gameObject() : scroll.gameObject();
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(view);
  return rect ? rect->size().y : 0;
}

}  // namespace

void NoticePanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::TopSec);
  for (int i = 0; i < kLanes; ++i) {
    const std::string name = kLaneNames[i];
    Lane& lane = lanes[i];
    lane.text = FindWidget<engine::ui::Text>("txt" + name);
    lane.scrollRect = FindWidget<engine::ui::ScrollRect>("scr" + name);
    // The lane's alpha; a template without the lane object fades the text alone.
    engine::GameObject* object = FindObject("go" + name);
    if (!object && lane.text) object = lane.text->gameObject();
    if (object) {
      lane.canvasGroup = object->GetComponent<engine::ui::CanvasGroup>();
      if (!lane.canvasGroup) lane.canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    }
  }
  btnClose = FindWidget<engine::ui::Button>("btnClose");
  if (btnClose) m_clicks.Add(BindClick(btnClose, this, [this] { ctrl()->ClosePanel(); }));
}

void NoticePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void NoticeCtrl::Init() {
  // The cast is unchecked; it relies on InstallNotice registering this controller together with
  // NoticePanel.
  m_panel = static_cast<NoticePanel*>(Panel);
  BaseCtrl::Init();
}

void NoticeCtrl::DeInit() {
  for (NoticeInfo& lane : m_lanes) StopTweens(lane);
  m_lanes.clear();
  BaseCtrl::DeInit();
}

void NoticeCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Notice_UpdateNotice, MessengerCallback<std::int32_t, bool>::Bind(
                                                        this, [this](std::int32_t type, bool immediate) {
                                                          const std::size_t lane = LaneOf(type);
                                                          // No lanes means the banner is not showing. The
                                                          // notice stays in its queue, where OnPanelShow finds
                                                          // it.
                                                          if (lane >= m_lanes.size()) return;
                                                          // An immediate notice was put at the head before the
                                                          // event was sent, so the next one taken is that very
                                                          // notice.
                                                          if (immediate || !m_lanes[lane].currNotice)
                                                            ShowNextNotice(lane);
                                                        }));
  EHandler.RegEvent(GameEvent::Notice_RemoveNotice,
                    MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t id) {
                      for (std::size_t lane = 0; lane < m_lanes.size(); ++lane) {
                        // Only the notice on display matters here: the module has already erased
                        // the id from the queues, so the next one taken cannot be withdrawn too.
                        if (m_lanes[lane].currNotice && m_lanes[lane].currNotice->id() == id) {
                          ShowNextNotice(lane);
                          WhetherClosePanel();
                          return;
                        }
                      }
                    }));
}

void NoticeCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  NoticeModule& notices = NoticeModule::Instance();
  m_lanes.clear();
  for (int i = 0; i < NoticePanel::kLanes; ++i) {
    const NoticePanel::Lane& widgets = m_panel->lanes[i];
    NoticeInfo lane;
    // Points at the module's queue itself, so notices that arrive later are seen and those taken
    // here are gone for good.
    lane.noticeList = i == 0 ? &notices.SystemNoticeList() : &notices.BusinessNoticeList();
    lane.text = widgets.text;
    lane.scrollRect = widgets.scrollRect;
    lane.canvasGroup = widgets.canvasGroup;
    m_lanes.push_back(std::move(lane));
  }
  // Starts only after all lanes are in place, since growing the vector could move a lane whose
  // tweens are already running.
  for (std::size_t lane = 0; lane < m_lanes.size(); ++lane) ShowNextNotice(lane);
  WhetherClosePanel();
}

void NoticeCtrl::OnPanelHide() {
  for (NoticeInfo& lane : m_lanes) StopTweens(lane);
  m_lanes.clear();
  BaseCtrl::OnPanelHide();
}

void NoticeCtrl::StopTweens(NoticeInfo& lane) {
  for (int id : lane.tweenList) engine::Tweens::Cancel(id);
  lane.tweenList.clear();
}

void NoticeCtrl::ShowNextNotice(std::size_t index) {
  NoticeInfo& lane = m_lanes[index];
  // Whatever happens next, the notice on display is done: its tweens must not run on.
  StopTweens(lane);
  if (engine::ui::CanvasGroup* group = lane.canvasGroup.Get()) group->setAlpha(0);
  lane.currNotice = nullptr;
  if (lane.noticeList->empty()) return;

  // Counted before the pop. With seven waiting, the first two notices see 7 and 6 and are hurried;
  // the third sees 5 and gets its full stay.
  const std::size_t waiting = lane.noticeList->size();
  lane.currNotice = lane.noticeList->front();
  lane.noticeList->pop_front();
  engine::ui::Text* text = lane.text.Get();
  SetText(text, lane.currNotice->content());

  // The running start time of the next step. A short text fades in for 0.5 s, stays 1 s and fades
  // out from 1.5 to 2.0. A text 100 units too tall at speed 20 scrolls from 1.5 to 6.5, stays 1 s
  // and fades out from 7.5 to 8.0.
  float t = m_panel->m_fadeTime;
  if (engine::ui::CanvasGroup* group = lane.canvasGroup.Get())
    lane.tweenList.push_back(engine::ui::Fade(*group, 1, m_panel->m_fadeTime));
  engine::ui::ScrollRect* scroll = lane.scrollRect.Get();
  // Back to the top, because the notice before may have left the view scrolled to the bottom.
  if (scroll) scroll->setNormalizedPosition(engine::Vector2(scroll->normalizedPosition().x, 1));
  if (waiting <= kBusyQueue) {
    t += m_panel->m_preScrollStayTime;
    const float overflow =
        text && scroll
            ? engine::ui::LayoutUtility::GetPreferredHeight(*text->gameObject()) - ViewHeight(*scroll)
            : 0;
    // A positive overflow implies that the scroll widget exists, and the speed test keeps the
    // division below from dividing by zero.
    if (overflow > 0 && m_panel->m_scrollSpeed > 0) {
      const float seconds = overflow / m_panel->m_scrollSpeed;
      lane.tweenList.push_back(engine::ui::MoveVertical(*scroll, 0, seconds, t));
      t += seconds + m_panel->m_postScrollStayTime;
    }
  }
  if (engine::ui::CanvasGroup* group = lane.canvasGroup.Get()) {
    // Captures the index and not the lane, because hiding and showing the banner rebuilds the
    // vector.
    lane.tweenList.push_back(engine::ui::Fade(*group, 0, m_panel->m_fadeTime, t, [this, index] {
      if (index >= m_lanes.size()) return;
      // The fade-out is the last tween of the chain. Forgetting the ids keeps ShowNextNotice from
      // cancelling the tween whose completion is running.
      m_lanes[index].tweenList.clear();
      ShowNextNotice(index);
      WhetherClosePanel();
    }));
  }
}

void NoticeCtrl::WhetherClosePanel() {
  // Callers run ShowNextNotice first, so a lane has had its chance to take a waiting notice. One
  // lane still showing something keeps the banner open for both.
  const bool busy = std::any_of(m_lanes.begin(), m_lanes.end(), [](const NoticeInfo& lane) {
    return lane.currNotice || !lane.noticeList->empty();
  });
  if (!busy) ClosePanel();
}

}  // namespace game
