// Test support of the resource updater: a phone (so that the download cache lies in the test's own folder),
// the "UPDATE" texts the failures show, the root with the application object and the updater, the built-in
// loading screen, and the phases standing in the update phase, as the updater finds them.
//
//   class MyTest : public game::testing::UpdateTest {};
//   TEST_F(MyTest, ...) {
//     manager->StartCheck();
//     ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
//     EXPECT_THAT(Question(), HasSubstr("download failed"));
//     Press("m_BtnMid");
//   }
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "framework/core/file_utils.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/updater/scene_loading.h"
#include "game/shell/updater/update_manager.h"
#include "game/testing/game_test.h"

namespace game::testing {

class UpdateTest : public GameTest {
 protected:
  UpdateTest() {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = engine::RuntimePlatform::Android;
    engine::Device::Set(facts);
    m_folder.Write(
        "shipped/Strings/zhCN/UPDATE.txt",
        "TAG\tTEXT\nUPDATE_RES_ERROR\tdownload failed: {0}\nUNZIP_RES_ERROR\tunpacking failed: {0}\n"
        "UPDATE_BTN_RETRY\tRetry\n");
    engine::GameObject* root = engine::GameObject::Create("Main");
    root->AddComponent<Quillon::ApplicationMgr>();
    manager = root->AddComponent<UpdateManager>();
    screen = SceneLoading::CreateBuiltIn();
    // Up, as the update check puts it, so that its buttons can be pressed where a test skips the check.
    screen->Show(true, 1.0f);
    ShellSeams::Get().updateManager.startCheck = [] {};
    GameManager::Instance().GotoNextPhase();
  }
  ~UpdateTest() override { engine::Device::Reset(); }

  bool Finished() const { return GameManager::Instance().gamePhase() != GamePhase::UpdateVersion; }
  bool Asking() const { return screen->confirmBox()->Visible(); }
  std::string Question() const { return Widget<engine::ui::Text>("m_confirmBox/m_confirmInfoLb")->text(); }
  // A button of the confirm box: "m_BtnMid", "m_confirmBtn" or "m_cancelBtn".
  void Press(const std::string& button) {
    EXPECT_TRUE(
        engine::ui::UiInput::Click(Widget<engine::ui::Button>("m_confirmBox/" + button)->gameObject()));
  }
  bool Shown(const std::string& path) const {
    return screen->transform()->Find(path)->gameObject()->activeSelf();
  }
  std::string Cached(const std::string& name) const { return Quillon::FileUtils::CachedFilePath(name); }
  std::string Platform() const { return Quillon::FileUtils::PlatformName(); }

  template <class T>
  T* Widget(const std::string& path) const {
    return screen->transform()->Find(path)->gameObject()->GetComponent<T>();
  }

  UpdateManager* manager = nullptr;
  SceneLoading* screen = nullptr;
};

}  // namespace game::testing
