// The role-creation screen: two models in the scene "Createrole", the sex, a skin and one item per body part
// from the creation catalogue, a head icon of the chosen skin, a name and an area, and the "role/create"
// request, whose new role the session logs in.
//
//   RequestPanelData(account)   the models staged, the area list asked for ("Area/getAllArea")
//   IsPanelDataReady            both models dressed and the area list answered (a failed list leaves the
//                               screen usable; creating then asks for the list again)
//   OnPanelShow                 reminders; the server picker (develop builds); first view, male, a random
//                               look for both sexes; the sign-in and role screens and the mask closed
//   views                       first (sex, area, random look) -> appearance (tabs: skin, hair, cap, body,
//                               leg, foot) or naming (head icons of the chosen skin, name, create)
//   OnCreateClick               a valid trimmed name and a chosen area: the request; the button stays off
//                               while it is out and after a success
//   OnBackClick                 to the role list when the account has roles, else to the login screen
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/shell/screens/create_role_appearances.h"
#include "game/shell/screens/role_name_helper.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Dropdown;
}

namespace game {

class CreateRoleInfo;
class CreateRoleModels;
class DragRotate;

class CreateRolePanel final : public engine::Cloneable<CreateRolePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CreateRolePanel";
  static constexpr const char* kSceneName = "Createrole";
  static constexpr int kAppearanceTabs = 6;

  engine::ui::Button* btnBack = nullptr;
  engine::ui::Dropdown* ddServer = nullptr;
  DragRotate* m_dragRotate = nullptr;
  engine::ui::Button* btnArea = nullptr;
  engine::ui::Text* txtAreaName = nullptr;
  engine::GameObject* m_firstViewGo = nullptr;
  engine::GameObject* m_appearanceViewGo = nullptr;
  engine::GameObject* m_createViewGo = nullptr;
  engine::ui::Toggle* tglMan = nullptr;
  engine::ui::Toggle* tglWoman = nullptr;
  engine::ui::Button* m_appearanceBtn = nullptr;
  engine::ui::Button* m_randomAppearanceBtn = nullptr;
  engine::ui::Button* m_enterCreateViewBtn = nullptr;
  engine::ui::Toggle* m_showCapTgl = nullptr;
  std::array<engine::ui::Toggle*, kAppearanceTabs> m_appearanceTypeTgls{};  // "m_appearanceTypeTgl0".."5"
  UIList* m_appearanceList = nullptr;
  engine::ui::Button* m_appearanceOkBtn = nullptr;
  engine::ui::Button* m_backToFirstViewBtn = nullptr;
  UIList* m_headIconList = nullptr;
  engine::ui::InputField* txtName = nullptr;
  engine::ui::Button* btnCreate = nullptr;
  // The models' animator controller; its sex variant is taken.
  std::string m_animCtrlName = "CreateRole";

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_bindings;
};

class CreateRoleCtrl final : public BaseCtrl {
 public:
  static constexpr float kTurnSeconds = 0.6f;
  static constexpr float kMaleCameraY = 72.0f;
  static constexpr float kFemaleCameraY = 108.0f;

  CreateRoleCtrl();
  ~CreateRoleCtrl() override;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  // The back key does nothing here.
  void CancelPanel() override {}

  void OnSelectArea(retAread area);
  void OnAreaClick();
  void OnSexChanged(bool isOn);
  void ChangeSex(bool isMale);
  void OnAppearanceClick();
  void OnAppearanceTypeChange(bool isOn);
  void OnAppearanceOkClick();
  void OnShowCapChange(bool isOn);
  void OnRandomAppearanceClick() { RandomAppearance(m_isMale); }
  void RandomAppearance(bool isMale);
  void ChangeSkin(const AppearanceCfg& cfgAppearance, bool isMale);
  void ChangeClothing(const AppearanceCfg& cfgAppearance, bool isMale);
  void OnEnterCreateViewClick();
  void RefreshHeadIconList();
  void OnBackToFirstViewClick();
  void OnCreateClick();
  void OnBackClick();

  // The account centre's replies.
  void onAreaResult(const std::string& reply);
  void OnGetAllServer(const std::string& reply);
  void onCreateRole(const std::string& reply);

  // The current tab's body part (the skin tab and no tab give Hair).
  EntitySkinType GetCurrSkinType() const;
  std::int32_t GetCurrClothing(EntitySkinType type) const {
    return m_appearances.GetCurrClothing(type, m_isMale);
  }
  // The first head-icon row whose toggle is on; 0 when none is.
  std::int32_t GetCurrIcon() const;

  bool isMale() const { return m_isMale; }
  const CreateRoleAppearances& appearances() const { return m_appearances; }
  const std::optional<retAread>& selectedArea() const { return m_selectedArea; }
  const std::optional<retGetArea>& retAreas() const { return m_retAreas; }
  CreateRoleModels& models() { return *m_models; }
  // Tests: the draws of the random look.
  void setPickIndex(RoleNameHelper::PickIndex pick) { m_pick = std::move(pick); }

 private:
  void LoadAreaData();
  void LoadLocalServers();
  void RefreshInfo();
  void ShowView(engine::GameObject* shown);
  void SetCreateEnabled(bool enabled);
  void ShowAppearanceRows();
  int CurrentTab() const;

  CreateRolePanel* m_panel = nullptr;
  std::optional<retGetLocalServer> m_localServers;
  retGetAccount m_accountInfo;
  engine::Transform* m_cameraTrans = nullptr;
  bool m_isMale = true;
  std::unique_ptr<CreateRoleModels> m_models;
  CreateRoleAppearances m_appearances;
  std::optional<retGetArea> m_retAreas;
  bool m_areaAnswered = false;
  std::optional<retAread> m_selectedArea;
  int m_cameraTween = 0;
  RoleNameHelper::PickIndex m_pick;
};

}  // namespace game
