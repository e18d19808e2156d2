// The union from the inside: its information with members and applications, a member's information with
// its model, and the post appointment.
//
//   FactioninfoPanel       opened with a DUnion: ReloadMembers, shown once Union_MemberChange has come.
//                          The union's texts (again on Union_InfoChange), the member pairs and the
//                          applications (again on Union_MemberChange), the members tab chosen. btnLeave:
//                          the captain dismisses (dialog 42001, CSUnionDismiss), others leave (42002,
//                          CSUnionLeave); btnEdit (EditInfo right): the settings screen. 1712 0 closes it;
//                          1714: the wait indicator down, 0 reloads the members
//   MemberInformationPanel opened with a DUnionMember: head, experience, post, the model; appoint (Post
//                          right) and expel (Expel right, an ordinary member) for anyone but the captain and
//                          the player. Follows that member on Union_MemberChange; expel asks (42004) and
//                          sends CSUnionExpel; 1722 0 closes it
//   FactionCommissionPanel opened with a DUnionMember: a toggle per post, the holders against the level's
//                          limits. A toggle (AppointmentStep) refused goes back to the accepted post; confirm
//                          sends CSUnionPosition (the captaincy after dialog 42003); 1720 0 reloads the
//                          members, plays the success mark and hides confirm
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_model_preview.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union.msg.h"

namespace game {

class DragRotate;
class RenderImage;
class RoleHeadInfo;

namespace faction_posts {

// What a chosen post comes to on the appointment screen.
enum class Verdict { Same, Accepted, NoRight, Full };

struct Appointment {
  pb::EUnionPost mine = pb::EUnionPost::Post_Normal;    // the player's post
  pb::EUnionPost member = pb::EUnionPost::Post_Normal;  // the post of the member being appointed
  bool memberIsPlayer = false;
  // The members holding each post (applications aside).
  std::array<int, 4> holders{};
  // The union level's limits by post; none where the level has no group for it.
  std::array<std::optional<int>, 4> limits{};
};

// The toggle step's judgement of `chosen` after `accepted`: below the captain, a post at or above one's own
// or a member at or above one's own is refused ("Code_Faction_4"); a post whose holders reach its limit is
// refused unless the member holds it already ("Code_Faction_3"); the captain handing over the captaincy
// meets no limit.
Verdict Judge(const Appointment& appointment, int accepted, int chosen);

}  // namespace faction_posts

class FactioninfoPanel final : public engine::Cloneable<FactioninfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactioninfoPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::ui::Text* txtMemberCount = nullptr;
  engine::ui::Text* txtMinCombat = nullptr;
  engine::ui::Text* txtProclaim = nullptr;
  engine::ui::Text* txtJoinType = nullptr;
  engine::ui::Toggle* tglMembers = nullptr;
  engine::ui::Toggle* tglApplies = nullptr;
  engine::ui::Text* txtMembersTitle = nullptr;
  engine::ui::Text* txtAppliesTitle = nullptr;
  engine::ui::Text* txtAppliesCount = nullptr;
  engine::GameObject* goMembers = nullptr;
  engine::GameObject* goApplies = nullptr;
  UIList* lstMembers = nullptr;
  UIList* lstApplies = nullptr;
  engine::ui::Button* btnEdit = nullptr;
  engine::ui::Button* btnLeave = nullptr;
  engine::ui::Text* txtLeave = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactioninfoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_IsPanelDataReady; }
  void OnPanelShow(const std::any& data) override;
  void OnLeaveClick();
  void OnTabChange();

 private:
  void ShowInfo();
  void ShowMembers();

  FactioninfoPanel* m_panel = nullptr;
  std::shared_ptr<pb::DUnion> m_dUnion;
  bool m_IsPanelDataReady = false;
};

class MemberInformationPanel final : public engine::Cloneable<MemberInformationPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MemberInformationPanel";

  RoleHeadInfo* headInfo = nullptr;
  engine::ui::Text* txtExp = nullptr;
  engine::ui::Text* txtBossExp = nullptr;
  engine::ui::Text* txtContestExp = nullptr;
  engine::ui::Text* txtPost = nullptr;
  engine::ui::Button* btnAppoint = nullptr;
  engine::ui::Button* btnExpel = nullptr;
  RenderImage* imgModel = nullptr;
  DragRotate* m_rotate = nullptr;
  std::string m_animCtrlName;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class MemberInformationCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnAppointClick();
  void OnExpelClick();
  const std::shared_ptr<pb::DUnionMember>& member() const { return m_member; }

 private:
  void ShowMember();

  MemberInformationPanel* m_panel = nullptr;
  std::shared_ptr<pb::DUnionMember> m_member;
  UIModelPreview m_UIEntity;
};

class FactionCommissionPanel final : public engine::Cloneable<FactionCommissionPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionCommissionPanel";
  static constexpr int kPostCount = 4;

  std::array<engine::ui::Toggle*, kPostCount> tglPosts{};
  std::array<engine::ui::Text*, kPostCount> txtNames{};
  std::array<engine::ui::Text*, kPostCount> txtCounts{};
  std::array<engine::GameObject*, kPostCount> goMarks{};
  engine::ui::Button* btnConfirm = nullptr;
  engine::GameObject* goSuccess = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionCommissionCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnToggleOn();
  void OnConfirmClick();
  int prePos() const { return m_prePos; }

 private:
  int Chosen() const;
  faction_posts::Appointment Facts() const;
  void ShowCounts(const faction_posts::Appointment& facts);
  void SendPosition(int post) const;

  FactionCommissionPanel* m_panel = nullptr;
  std::shared_ptr<pb::DUnionMember> m_member;
  int m_prePos = 0;
};

}  // namespace game
