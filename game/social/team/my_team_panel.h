// The partner search: the matching screen (MyTeamPanel) and the partner widget other screens place on
// their template (TeammatesInfo).
//
//   MyTeamCtrl    shown and on Player_TeamInfoChange (while a partner record is held and the screen shows):
//                 the preference area only without a partner (id below 0), the status UI_MyTeam_11 while
//                 searching else UI_MyTeam_6, the options from the last accepted preferences; on show also
//                 the level row's thresholds on the options (Code_MyTeam_Lv, _Combat, _Stage, _Activity)
//     btnMatch    searching: "Match/cancel"; else "Match" with the chosen options; tips UI_MyTeam_8/_9
//                 (cancel) and UI_MyTeam_10/_12 (register); an accepted reply sets is_matching and the
//                 status, a register's also the accepted preferences
//     an option turned on while searching registers again; one turned off posts nothing
//   TeammatesInfo the has-partner part (partner id above 0), the no-partner part (no partner, or id below
//                 0), on Player_BroMatched the pairing part with "组队中..."; its button opens MyTeamPanel
//                 once the partner function is open
#pragma once

#include <any>
#include <array>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/event_handler.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

// One preference's three choices: any value, the first threshold, the second.
struct MatchOption {
  engine::ui::Toggle* noChoice = nullptr;
  engine::ui::Toggle* option1 = nullptr;
  engine::ui::Toggle* option2 = nullptr;
  engine::ui::Text* txtOption1 = nullptr;
  engine::ui::Text* txtOption2 = nullptr;
};

class MyTeamPanel final : public engine::Cloneable<MyTeamPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MyTeamPanel";

  engine::ui::Toggle* tglSexFirst = nullptr;
  engine::ui::Toggle* tglSexAny = nullptr;
  MatchOption level;
  MatchOption combat;
  MatchOption stage;
  MatchOption activity;
  engine::ui::Text* txtStatus = nullptr;
  engine::ui::Button* btnMatch = nullptr;
  engine::ui::Button* btnClose = nullptr;
  engine::GameObject* goPreferences = nullptr;

  std::array<engine::ui::Toggle*, 14> Toggles() const;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  MatchOption FindOption(const char* name);

  PanelConnections m_clicks;
};

class MyTeamCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnTeamInfoChange();
  void OnMatchClick();
  void onTglValueChange(bool on);
  void OnCloseClick() { ClosePanel(); }

 private:
  void updateMatchInfo();

  MyTeamPanel* m_panel = nullptr;
  bool m_refreshing = false;
};

// 1 when option 1 is on, else 2 when option 2 is, else 0.
int getSelectedOption(const MatchOption& option);

class TeammatesInfo final : public engine::Cloneable<TeammatesInfo> {
 public:
  TeammatesInfo() = default;
  // A copy finds its own widgets and listens for itself.
  TeammatesInfo(const TeammatesInfo& other) : Cloneable(other) {}

  engine::GameObject* goHasPartner = nullptr;
  engine::GameObject* goNoPartner = nullptr;
  engine::GameObject* goPairing = nullptr;
  engine::ui::Text* txtPairingTime = nullptr;
  engine::ui::Text* txtPairingStatus = nullptr;
  engine::ui::Button* btnTeam = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnBroInfoChange();
  void OnBroMatched();
  void OnTeamClick();

 private:
  EventHandler m_events;
  engine::ScopedConnection m_click;
};

}  // namespace game
