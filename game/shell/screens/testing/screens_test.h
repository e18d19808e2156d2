// Test fixture of the shell's screens on the sample content as the build packs it: its bundles and bundle
// maps, the seven layer canvases, the application object and the asset loader, the pop-ups and the sign-in,
// role and role-creation screens registered, the panel manager initialised, and an account centre on loopback
// that records what it is sent; scene loads complete at once and are recorded. Screens are named by class
// ("LoginPanel"), and pressed through the UI's input.
//
//   class AgreementTest : public game::testing::ScreensTest {};
//   TEST_F(AgreementTest, ...) { Open("TestAgreementPanel", 1); Frames(3); EXPECT_TRUE(Opened(...)); }
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/bundle_loads.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/ui_input.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/l10n/localization.h"
#include "framework/testing/framework_fixture.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/create_role_install.h"
#include "game/shell/screens/login_install.h"
#include "game/shell/screens/roles_install.h"
#include "game/testing/recording_account_centre.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"

namespace game::testing {

class ScreensTest : public ::testing::Test, public Quillon::FrameworkFixture {
 protected:
  ScreensTest() : ScreensTest(RecordingAccountCentre::Answer{200, "{}"}) {}
  // With the account centre's answer to a path that has no reply set.
  explicit ScreensTest(RecordingAccountCentre::Answer unsetAnswer) : centre(std::move(unsetAnswer)) {
    std::filesystem::copy(build_paths::kSampleContentDir, m_folder.Shipped(),
                          std::filesystem::copy_options::recursive);
    Quillon::AssetObject::ClearTemplateKinds();
    loop.AddFrameService(engine::BundleLoads::Update);
    Services().isGaming = [] { return true; };
    Services().loadScene = [this](const std::string& name) -> engine::Routine {
      scenes.push_back("load " + name);
      co_return;
    };
    Services().showScene = [](const std::string&, bool) {};
    Services().unloadScene = [this](const std::string& name) { scenes.push_back("unload " + name); };
    RegisterPanelClasses();
    InstallLoginScreens();
    InstallRoleScreens();
    InstallCreateRoleScreens();
    RegisterSceneTemplateKinds();
    Quillon::Localization::SetLocaleName("zhCN");
    AssetLoaderEx::LoadConf();
    PanelManager::CreateLayerCanvases();
    engine::GameObject* root = engine::GameObject::Create("Main");
    root->AddComponent<Quillon::ApplicationMgr>();
    root->AddComponent<Quillon::AssetLoader>();
    loop.AddFrameService([] { PanelManager::Instance().Update(); });
    Manager().Init();
    Frames(3);
  }
  ~ScreensTest() override {
    // The screens still up go with the loop, after this fixture's members.
    Services().loadScene = nullptr;
    Services().unloadScene = nullptr;
    engine::ui::UiInput::Reset();
    Quillon::AssetLoader::Clearup();
    Quillon::AssetObject::ClearTemplateKinds();
  }

  static PanelManager& Manager() { return PanelManager::Instance(); }
  static PanelType Type(const std::string& className) { return PanelRegistry::Find(className); }
  static void Open(const std::string& className, std::any data = {}) {
    Manager().Open(Type(className), std::move(data));
  }
  static bool Opened(const std::string& className) { return Manager().IsPanelOpened(Type(className)); }
  template <class TView>
  static TView* Shown() {
    return dynamic_cast<TView*>(Manager().FindOpenedPanel(PanelRegistry::Of<TView>()));
  }
  template <class TCtrl, class TView>
  static TCtrl* CtrlOf() {
    TView* view = Shown<TView>();
    return view ? dynamic_cast<TCtrl*>(view->ctrl()) : nullptr;
  }
  // Opens a screen and steps the frames its template and scene take.
  void OpenAndShow(const std::string& className, std::any data = {}) {
    Open(className, std::move(data));
    Frames(4);
  }

  // A picture of the canvases as they show now, into the test's build folder as "<folder>/<moment>.png".
  static void Picture(const std::string& folder, const std::string& moment) {
    const std::filesystem::path into = std::filesystem::path(build_paths::kTestBinaryDir) / folder;
    std::filesystem::create_directories(into);
    const std::string path = (into / (moment + ".png")).string();
    const auto written = engine::ui::CanvasSnapshot::WritePng(engine::ui::CanvasSnapshot::Capture(),
                                                              engine::ui::Canvas::kReferenceSize, path);
    ASSERT_TRUE(written) << written.error();
    EXPECT_GT(std::filesystem::file_size(path), 0u);
  }

  // A build of that platform that talks to the test's account centre.
  void UsePlatform(int platform) {
    PlatformModel::Instance().UsePlatform(platform);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
  }

  // The screen's view, shown or not; null when it was never loaded.
  static BasePanel* Loaded(const std::string& className) { return Manager().FindPanel(Type(className)); }
  template <class T>
  static T* Widget(const std::string& className, const std::string& name) {
    BasePanel* view = Loaded(className);
    return view ? view->FindWidget<T>(name) : nullptr;
  }
  static void Enter(const std::string& className, const std::string& field, const std::string& text) {
    auto* input = Widget<engine::ui::InputField>(className, field);
    ASSERT_NE(input, nullptr) << className << "/" << field;
    input->setText(text);
  }
  // Presses the screen's object through the UI's input; false when it is not there or takes no press.
  static bool Click(const std::string& className, const std::string& object) {
    BasePanel* view = Loaded(className);
    return view && engine::ui::UiInput::Click(view->FindObject(object));
  }
  static bool Showing(const std::string& className, const std::string& object) {
    BasePanel* view = Loaded(className);
    engine::GameObject* found = view ? view->FindObject(object) : nullptr;
    return found && found->activeSelf();
  }
  // The text of the tip showing, or "" when none is.
  static std::string Tip() {
    BasePanel* tips = Loaded("TipsPanel");
    auto* text = tips && tips->Visible() ? tips->FindWidget<engine::ui::Text>("m_txt") : nullptr;
    return text ? text->text() : "";
  }
  // The dialog showing, as "title | message", or "" when none is.
  static std::string DialogText() {
    BasePanel* dialog = Loaded("DialogPanel");
    return dialog && dialog->Visible() ? dialog->FindWidget<engine::ui::Text>("m_title")->text() + " | " +
                                             dialog->FindWidget<engine::ui::Text>("m_message")->text()
                                       : "";
  }

  std::vector<std::string> scenes;
  RecordingAccountCentre centre;
};

}  // namespace game::testing
