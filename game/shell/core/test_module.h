// An empty module: it takes its place in the module list and does what every module's base does.
#pragma once

#include "game/shell/core/base_module.h"

namespace game {

class TestModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "TestModule";
  static TestModule& Instance();
  std::string_view Name() const override { return kName; }
};

}  // namespace game
