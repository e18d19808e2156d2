// Test support of the session module: the connection manager's fixture with the session module itself in
// place of the stand-in, the application object it hears pauses from, and an updater entry that stops the
// phases at the update check (so that a login's next phase shows as a phase change).
#pragma once

#include "framework/app/application_mgr.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/testing/connect_api_fixture.h"

namespace game::testing {

class SessionTest : public ConnectAPITest {
 protected:
  SessionTest() {
    root->AddComponent<Quillon::ApplicationMgr>();
    GameManager::Instance().RemoveModule(sessionModule);
    sessionModule.DeInit();
    GameCenterModule::FillConnectSession();
    GameManager::Instance().CreateModule(module);
    ShellSeams::Get().updateManager.startCheck = [] {};
  }
  ~SessionTest() override {
    GameManager::Instance().RemoveModule(module);
    module.DeInit();
  }

  bool Relogged() { return log().Contains(Quillon::LogLevel::Debug, "ReLogin"); }

  GameCenterModule& module = GameCenterModule::Instance();
};

}  // namespace game::testing
