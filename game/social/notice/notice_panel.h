// The notice banner: two lanes over the scheduler's queues, lane 0 the system notices, lane 1 the others.
// Each lane shows one notice at a time: fade in, stay, scroll up when the text is taller than its view,
// stay, fade out, then the next; with more than five waiting (the taken one included) a notice only fades
// in and out. When both lanes are idle and their queues empty the banner closes; the scheduler opens it
// again.
//
//   Notice_UpdateNotice(type, immediate)  the type's lane takes its next notice if it is idle, or at once
//                                         when immediate (the one on display is cut off and not shown again)
//   Notice_RemoveNotice(id)               the lane showing that id takes its next notice at once
//   hidden                                every lane's tweens stopped and the lanes dropped; queues keep
//
// A lane stops its tweens before it takes the next notice, so no stale completion runs.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"
#include "game/social/notice/notice_module.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class NoticePanel final : public engine::Cloneable<NoticePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NoticePanel";
  static constexpr int kLanes = 2;

  struct Lane {
    engine::ui::Text* text = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
  };
  // "txtSystem", "scrSystem", "goSystem" and the same with "Business"; the lane object gets its group.
  std::array<Lane, kLanes> lanes;
  engine::ui::Button* btnClose = nullptr;

  float m_fadeTime = 0.5f;
  float m_preScrollStayTime = 1;
  float m_postScrollStayTime = 1;
  float m_scrollSpeed = 20;  // layout units a second

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class NoticeCtrl final : public BaseCtrl {
 public:
  // More waiting than this and a notice neither stays nor scrolls.
  static constexpr std::size_t kBusyQueue = 5;

  struct NoticeInfo {
    NoticeModule::NoticeQueue* noticeList = nullptr;
    std::vector<int> tweenList;
    engine::WeakRef<engine::ui::Text> text;
    engine::WeakRef<engine::ui::ScrollRect> scrollRect;
    engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
    std::shared_ptr<pb::DNotice> currNotice;
  };

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void ShowNextNotice(std::size_t lane);
  void WhetherClosePanel();
  const std::vector<NoticeInfo>& lanes() const { return m_lanes; }

 private:
  static void StopTweens(NoticeInfo& lane);

  NoticePanel* m_panel = nullptr;
  std::vector<NoticeInfo> m_lanes;
};

}  // namespace game
