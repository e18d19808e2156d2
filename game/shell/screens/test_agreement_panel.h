// The first-start agreement of builds outside the mainland: the service agreement's screen and behaviour
// under its own template.
#pragma once

#include "game/shell/screens/service_agreement_panel.h"

namespace game {

class TestAgreementPanel final : public engine::Cloneable<TestAgreementPanel, ServiceAgreementPanel> {
 public:
  static constexpr const char* kClassName = "TestAgreementPanel";
};

class TestAgreementCtrl final : public ServiceAgreementCtrl {};

}  // namespace game
