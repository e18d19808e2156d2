// The camp's member screens: the declaration form, the member profile and the camp's rename.
//
//   BootCampRecruitArchivesPanel   the own name and portrait, every declaration; submit: no label on → tip
//                                  40001, no declaration on → 40002, else CSNewbieHumanSign and closed; the
//                                  back key does nothing (the form stays until it is sent)
//   BootCampRecruitInfoPanel       opened with {account id, human id[, page position]}; another member is
//                                  asked for (CSNewbieHumanInfo) and looked up at the account centre
//                                  ("Role/getRoleInfo", 64-bit ids); "ERROR" or no JSON: tip UI_RoleAttrs_4
//                                  and closed; a refusal: UI_RoleAttrs_5 with the code and closed. Shown:
//                                  model, page dots, head, id, partner, honour, combat, stage and progress
//                                  with their differences to the player, declaration and labels, the buttons
//   BootCampRenamePanel            the trimmed name's width (word characters 2) outside "newbieNameLength" →
//                                  tip 40010, a filtered word → 40000, else CSNewbieName and closed
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_model_preview.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DNewbieHuman;
}

namespace game {

class ConfNewbieSign;
class RenderImage;
class RoleHeadInfo;

class BootCampRecruitDeclarationItem final
    : public engine::Cloneable<BootCampRecruitDeclarationItem, UIListItem> {
 public:
  BootCampRecruitDeclarationItem() = default;
  BootCampRecruitDeclarationItem(const BootCampRecruitDeclarationItem& other) : Cloneable(other) {}

  engine::ui::Text* m_declarationLb = nullptr;
  engine::ui::Toggle* m_toggle = nullptr;

  // Takes a std::shared_ptr<const ConfNewbieSign>.
  void UpdateData(const std::any& data) override;
  std::int32_t SignSn() const;
  bool IsOn() const { return m_toggle && m_toggle->isOn(); }

 private:
  std::shared_ptr<const ConfNewbieSign> m_cfgSign;
};

class BootCampRecruitArchivesPanel final : public engine::Cloneable<BootCampRecruitArchivesPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampRecruitArchivesPanel";

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Image* m_portraitImg = nullptr;
  std::vector<engine::ui::Toggle*> m_labels;
  UIList* m_declarationList = nullptr;
  engine::ui::Button* m_submitBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampRecruitArchivesCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override {}
  void OnSubmit();

 private:
  BootCampRecruitArchivesPanel* m_panel = nullptr;
};

class BootCampRecruitInfoPanel final : public engine::Cloneable<BootCampRecruitInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampRecruitInfoPanel";

  RenderImage* m_playerImg = nullptr;
  std::string m_animCtrlName = "UIShow";
  engine::ui::Text* m_declarationLb = nullptr;
  engine::GameObject* m_pageGo = nullptr;
  std::vector<engine::GameObject*> m_pageSelectedGoArr;
  engine::GameObject* m_pageETrigger = nullptr;
  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* m_idLb = nullptr;
  RoleHeadInfo* m_broHeadInfo = nullptr;
  engine::GameObject* m_noBroGo = nullptr;
  engine::ui::Text* m_honourLb = nullptr;
  engine::GameObject* m_honourGreaterGo = nullptr;
  engine::GameObject* m_honourLessGo = nullptr;
  engine::ui::Text* m_honourGreaterLb = nullptr;
  engine::ui::Text* m_honourLessLb = nullptr;
  engine::GameObject* m_combatGreaterGo = nullptr;
  engine::GameObject* m_combatLessGo = nullptr;
  engine::ui::Text* m_combatGreaterLb = nullptr;
  engine::ui::Text* m_combatLessLb = nullptr;
  engine::ui::Text* m_stageNameLb = nullptr;
  engine::GameObject* m_stageGreaterGo = nullptr;
  engine::GameObject* m_stageLessGo = nullptr;
  engine::ui::Text* m_stageGreaterLb = nullptr;
  engine::ui::Text* m_stageLessLb = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::GameObject* m_progressGreaterGo = nullptr;
  engine::GameObject* m_progressLessGo = nullptr;
  engine::ui::Text* m_progressGreaterLb = nullptr;
  engine::ui::Text* m_progressLessLb = nullptr;
  std::vector<engine::GameObject*> m_labels;
  engine::ui::Button* m_inviteCpBtn = nullptr;
  engine::ui::Button* m_addFriendBtn = nullptr;
  engine::ui::Button* m_gotoChatBtn = nullptr;
  engine::GameObject* m_selfGo = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampRecruitInfoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnInviteCp();
  void OnAddFriend() const;
  void OnChat() const;
  // The end of a drag on the page area: a swipe to the neighbour's profile.
  void OnPageSwipe(float dx) const;

  // A total honour level: the level and the maxHonourLv of every rank below the advance level.
  static std::int32_t TotalHonourLevel(std::int32_t advLv, std::int32_t lv);
  std::int64_t HumanId() const { return m_humanId; }
  int PosIndex() const { return m_posIndex; }

 private:
  bool IsSelf() const;
  void OnRoleInfoReply(const std::string& reply);
  void ShowModel();
  void ShowPage();
  void ShowPartner();
  void ShowHonour();
  void ShowCombatAndStage();
  void ShowDeclaration();
  void ShowButtons();

  BootCampRecruitInfoPanel* m_panel = nullptr;
  std::int64_t m_accountId = 0;
  std::int64_t m_humanId = 0;
  int m_posIndex = -1;
  std::shared_ptr<pb::DNewbieHuman> m_human;
  UIModelPreview m_uiEntity;
  std::optional<getRoleInfoRet> m_roleInfo;
  // Bumped on every opening, so a reply of an earlier member is dropped.
  std::uint64_t m_opening = 0;
};

class BootCampRenamePanel final : public engine::Cloneable<BootCampRenamePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampRenamePanel";

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::InputField* m_inputField = nullptr;
  engine::ui::Button* m_okBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampRenameCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnOk();

 private:
  BootCampRenamePanel* m_panel = nullptr;
};

// An integer difference member − player on a pair of objects: 0 hides both, above 0 "+{0}" on the greater,
// below 0 the plain number on the less.
void ShowDifference(std::int64_t difference, engine::GameObject* greaterGo, engine::ui::Text* greaterLb,
                    engine::GameObject* lessGo, engine::ui::Text* lessLb);

}  // namespace game
