// Test fixture of the shell's screens on the sample content as the build packs it: its bundles and bundle
// maps, the seven layer canvases, the application object and the asset loader, the pop-ups and the role
// screens registered, the panel manager initialised; scene loads complete at once and are recorded.
//
//   class AgreementTest : public game::testing::ScreensTest {};
//   TEST_F(AgreementTest, ...) { Open("TestAgreementPanel", 1); Frames(3); EXPECT_TRUE(Opened(...)); }
#pragma once

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle_loads.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/ui_input.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/core/local_http_server.h"
#include "framework/l10n/localization.h"
#include "framework/testing/framework_fixture.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/screens/create_role_install.h"
#include "game/shell/screens/roles_install.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"

namespace game::testing {

// An account centre on loopback: each path answers the reply set for it ("{}" by default) and records the
// bodies it was sent, as "path?body".
class CentreStandIn {
 public:
  static constexpr const char* kPaths[] = {"/server",      "/server/bindAccount",
                                           "/role",        "/Area/getAllArea",
                                           "/role/create", "/server/getAllLocalServer"};

  CentreStandIn()
      : m_server([this](httplib::Server& server) {
          for (const char* path : kPaths) {
            server.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
              std::lock_guard lock(m_mutex);
              m_seen.push_back(std::string(path) + "?" + request.body);
              const auto reply = m_replies.find(path);
              response.set_content(reply == m_replies.end() ? "{}" : reply->second, "application/json");
            });
          }
        }) {}

  std::string Url() const { return m_server.Url("/"); }
  void Reply(const std::string& path, std::string reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
  }
  std::vector<std::string> seen() const {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_replies;
  std::vector<std::string> m_seen;
  Quillon::LocalHttpServer m_server;
};

class ScreensTest : public ::testing::Test, public Quillon::FrameworkFixture {
 protected:
  ScreensTest() {
    std::filesystem::copy(SAMPLE_CONTENT_DIR, m_folder.Shipped(), std::filesystem::copy_options::recursive);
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
    const std::filesystem::path into = std::filesystem::path(TEST_BINARY_DIR) / folder;
    std::filesystem::create_directories(into);
    const std::string path = (into / (moment + ".png")).string();
    const auto written = engine::ui::CanvasSnapshot::WritePng(engine::ui::CanvasSnapshot::Capture(),
                                                              engine::ui::Canvas::kReferenceSize, path);
    ASSERT_TRUE(written) << written.error();
    EXPECT_GT(std::filesystem::file_size(path), 0u);
  }

  // The text of the tip last shown, or "" when none was.
  static std::string LastTip() {
    BasePanel* tips = Manager().FindPanel(Type("TipsPanel"));
    auto* text = tips ? tips->FindWidget<engine::ui::Text>("m_txt") : nullptr;
    return text ? text->text() : "";
  }

  std::vector<std::string> scenes;
};

}  // namespace game::testing
