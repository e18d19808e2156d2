// The union hall's screen (FactionMainPanel, desktop layer, not closed by the back key) and the union map
// screen (FactionMapPanel, which nothing opens).
//
//   shown            the player control moves the hall's own character; the union texts (name, exp/level
//                    exp with the bar, level, heads/limit), the members online
//   Union_InfoChange the union texts; Union_MemberChange the online count while visible
//   each frame       the final's entrance (FinalEntranceAt), the join block for the first leg the player may
//                    enter, the push button for the captain and the assistants shortly before the final
//   btnInfo          FactioninfoPanel with MyUnion; btnMap the small map of the hall
//   btnContest       the contest screen once the final has begun, else tip 42007
//   btnJoin          the deploy of the leg whose entry window is open
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "protocol/social/union_contest.msg.h"

namespace game {

class FCMButton;
class PlayerControl;
class RedPoint;

namespace faction_hall {

// The final's entrance at a moment: hidden, or its title, countdown and state (0 before the final, 1
// preparing a leg, 2 contesting, 3 checking, 4 over).
struct FinalEntrance {
  bool shown = false;
  std::string title;
  std::string countdown;
  int state = 0;
};
FinalEntrance FinalEntranceAt(const pb::DUnionContestFinalConfInfo* final, std::int64_t now);
// "mm:ss" of whole minutes and seconds left (never below 0).
std::string MinutesSeconds(std::int64_t remainingMs);

}  // namespace faction_hall

class FactionMainPanel final : public engine::Cloneable<FactionMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionMainPanel";

  PlayerControl* playCtrl = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtExp = nullptr;
  engine::ui::Image* imgExp = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::ui::Text* txtOnline = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  engine::ui::Button* btnMap = nullptr;
  engine::ui::Button* btnContest = nullptr;
  engine::ui::Text* txtContestTitle = nullptr;
  engine::ui::Text* txtContestTime = nullptr;
  engine::GameObject* goContesting = nullptr;
  engine::GameObject* goChecking = nullptr;
  engine::GameObject* goOver = nullptr;
  engine::GameObject* goJoin = nullptr;
  engine::ui::Text* txtJoinTitle = nullptr;
  engine::ui::Text* txtJoinTime = nullptr;
  engine::ui::Button* btnJoin = nullptr;
  FCMButton* btnFCM = nullptr;
  RedPoint* InfoRP = nullptr;
  RedPoint* MapRP = nullptr;
  RedPoint* ContestRP = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionMainCtrl final : public BaseCtrl {
 public:
  static constexpr std::int32_t kFinalNotBegunMsg = 42007;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  void OnInfoClick();
  void OnMapClick();
  void OnContestClick();
  void OnJoinClick();

 private:
  void ShowUnion();
  void ShowOnline();
  void ShowContest();
  void ShowPushButton();

  FactionMainPanel* m_panel = nullptr;
};

class FactionMapPanel final : public engine::Cloneable<FactionMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionMapPanel";
};

class FactionMapCtrl final : public BaseCtrl {};

}  // namespace game
