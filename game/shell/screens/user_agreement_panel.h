// The user agreement, opened from the settings: the text group of the build's region shows.
#pragma once

#include <any>

#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class UserAgreementPanel final : public engine::Cloneable<UserAgreementPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UserAgreementPanel";

  engine::GameObject* goMainLand = nullptr;
  engine::GameObject* goOther = nullptr;

 protected:
  void OnInit() override;
};

class UserAgreementCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  UserAgreementPanel* m_panel = nullptr;
};

}  // namespace game
