// The contest screen: the regular and the final tab, each a view, the introduction button and the tabs'
// dots (61 and 67). Opened with an int, the tab to show first (0 regular, 1 final).
//
//   before showing   the tab's data asked for afresh (regular: 4501, then 4503 page 1 of the latest started
//                    contest; final: 4505 page 1); shown once it has come
//   shown            the tab's toggle switched off and on, so that its view shows
//   a tab button     the final before it started: tip 42007; else that tab's data asked for, and the tab
//                    changes on the first frame after it came
//   hidden           a waiting switch forgotten; each view hidden and cleared
#pragma once

#include <any>
#include <array>

#include "engine/ui/widgets.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class RedPoint;

namespace UnionContest {

class RegularView;
class FinalView;

class UnionContestPanel final : public engine::Cloneable<UnionContestPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UnionContest.UnionContestPanel";

  RegularView* m_regularView = nullptr;
  FinalView* m_finalView = nullptr;
  std::array<engine::ui::Toggle*, 2> m_toggles{};
  RedPoint* m_regularRP = nullptr;
  RedPoint* m_finalRP = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class UnionContestCtrl final : public BaseCtrl {
 public:
  static constexpr std::int32_t kFinalNotBegunMsg = 42007;

  void Init() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return IsMsgReceived(); }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Update() override;

  void OnToggleChange(bool isOn);
  void OnToggleClick(int index);
  int currViewIndex() const { return m_currViewIndex; }

 private:
  void RequestMsg(int index);
  bool IsMsgReceived() const;

  UnionContestPanel* m_panel = nullptr;
  int m_currViewIndex = 0;
  bool m_waitMsg = false;
};

}  // namespace UnionContest
}  // namespace game
