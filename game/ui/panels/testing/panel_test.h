// Test fixture of the screens: the test bundles with their bundle maps, the seven layer canvases, the
// application object and the asset loader, the pop-up classes, the test screen classes (TestA, TestB, TestC,
// TestS1 and TestS2 with scenes, TestData waiting for server data, TestTop with a close animation), the
// panel manager initialised, and the scene module's calls recorded.
//
//   class DialogTest : public game::testing::PanelTest {};
//   TEST_F(DialogTest, ...) { Open("TestA"); Frames(2); EXPECT_TRUE(Manager().IsPanelOpened(Type("TestA")));
//   }
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/ui_input.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/testing/asset_test.h"
#include "framework/l10n/localization.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_declarations.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"

namespace game::testing {

// What the test screens' controllers saw, and whether their data is ready.
struct TestScreens {
  std::vector<std::string> shown;  // "TestA:data" for each OnPanelShow with text data
  // Read by TestDataPanel's controller alone; the other test screens ask for nothing whatever its
  // value.
  bool requestData = false;        // TestData asks the server
  // The readiness that each TestCtrl reports; it starts false, so a test sets it when the data
  // should count as arrived.
  bool dataReady = false;
  std::vector<std::string> scenes;  // the scene module's calls: "load X", "show X", "hide X", "unload X"
};

// One record for the whole process, because the controllers are made by factories that have no way
// to reach the fixture; the PanelTest constructor clears it.
inline TestScreens& Screens() {
  static TestScreens screens;
  return screens;
}

class TestCtrl : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override {
    // The pointer form of any_cast gives null for data of another type instead of throwing, so
    // such a showing is still recorded, with nothing after the colon.
    const auto* text = std::any_cast<std::string>(&data);
    // Cutting five characters drops the "Panel" ending: "TestAPanel" has ten, so "TestA" is left,
    // and the text "hi" is recorded as "TestA:hi".
    Screens().shown.push_back(Panel->type()->name.substr(0, Panel->type()->name.size() - 5) + ":" +
                              (text ? *text : ""));
  }
  bool RequestPanelData(const std::any&) override {
    return Panel->type()->name == "TestDataPanel" && Screens().requestData;
  }
  bool IsPanelDataReady() override { return Screens().dataReady; }
};

class SceneTestPanel : public engine::Cloneable<SceneTestPanel, BasePanel> {
 protected:
  void OnInit() override {
    BasePanel::OnInit();
    // One view class serves both scene screens, so it tells them apart by type(), which the
    // factory must have set before this runs. Opening TestS1 is what puts "Scene one" into the
    // recorded calls.
    setSceneName(type()->name == "TestS1Panel" ? "Scene one" : "Scene two");
  }
};

class TopTestPanel : public engine::Cloneable<TopTestPanel, BasePanel> {
 protected:
  void OnInit() override {
    BasePanel::OnInit();
    setLayer(PanelLayer::Top);
  }
};

class PanelTest : public Quillon::AssetTest {
 protected:
  // "Tips" is in both bundles, the second being the zhTW variant. "Broken" is listed while
  // "NotInAnyBundle" is not, which separates the TestBroken and TestMissing screens.
  static constexpr const char* kBundleJson = R"({"AllBundles": [
    {"name": "ui.bundle", "type": 3, "allAssets": ["Wait", "Tips", "Dialog", "InputDialog", "MainSceneLoading",
      "ErrorMsg", "ChooseConfirm", "Mail", "TestA", "TestB", "TestC", "TestS1", "TestS2", "TestData", "TestTop",
      "Broken"]},
    {"name": "ui_zhtw.bundle", "type": 3, "allAssets": ["Tips"]}]})";
  // Ties ui_zhtw.bundle to zhTW only; the constructor starts in zhCN, which has no entry here.
  static constexpr const char* kBundleTypeJson = R"({"lstAllType": [
    {"Type": 3, "HasLan": true, "BundleName": ["ui.bundle"], "Lan": {"zhTW": ["ui_zhtw.bundle"]}}]})";

  // The order matters: the bundle maps are written before LoadConf, and the classes, layer
  // canvases, application object and loader are set up before the manager's Init. The service
  // hooks capture nothing, so they may stay installed after the fixture is gone.
  PanelTest() {
    Screens() = TestScreens{};
    Services().isGaming = [] { return true; };
    // A coroutine that records the call and ends without waiting, so a scene load costs the tests
    // no time of its own.
    Services().loadScene = [](const std::string& name) -> engine::Routine {
      Screens().scenes.push_back("load " + name);
      co_return;
    };
    Services().showScene = [](const std::string& name, bool visible) {
      Screens().scenes.push_back((visible ? "show " : "hide ") + name);
    };
    Services().unloadScene = [](const std::string& name) { Screens().scenes.push_back("unload " + name); };
    Services().mainSceneName = [] { return std::string("Town"); };
    RegisterTestClasses();
    m_folder.Write("shipped/bundle.json", kBundleJson);
    m_folder.Write("shipped/BundleType.json", kBundleTypeJson);
    Quillon::Localization::SetLocaleName("zhCN");
    AssetLoaderEx::LoadConf();
    PanelManager::CreateLayerCanvases();
    engine::GameObject* root = engine::GameObject::Create("Main");
    root->AddComponent<Quillon::ApplicationMgr>();
    StartLoader();
    // The game manager's per-frame call.
    loop.AddFrameService([] { PanelManager::Instance().Update(); });
    Manager().Init();
    Frames(3);  // the pop-ups preloaded
  }
  // The input state is static and would otherwise carry over from one test into the next.
  ~PanelTest() override { engine::ui::UiInput::Reset(); }

  static PanelManager& Manager() { return PanelManager::Instance(); }
  // Takes the short name: "TestA" finds "TestAPanel". An unknown name gives null.
  static PanelType Type(const std::string& name) { return PanelRegistry::Find(name + "Panel"); }
  static void Open(const std::string& name, std::string data = "") {
    // The data goes out as a std::string, the type TestCtrl looks for, so an opening without data
    // is recorded as "TestA:" too.
    Manager().Open(Type(name), std::move(data));
  }
  static bool Opened(const std::string& name) { return Manager().IsPanelOpened(Type(name)); }
  static BasePanel* Loaded(const std::string& name) { return Manager().FindPanel(Type(name)); }
  static void BackKey() { engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape); }
  // The drawn widgets, one line each.
  static std::string Drawn() {
    return engine::ui::CanvasSnapshot::Describe(engine::ui::CanvasSnapshot::Capture());
  }

 private:
  static void RegisterTestClasses() {
    RegisterPanelClasses();
    // The registry outlives each fixture and Add appends without looking for the name, so a second
    // run would duplicate the classes. TestAPanel stands for the whole set, as they are added
    // together.
    if (PanelRegistry::Find("TestAPanel")) return;
    // Leaves addView empty, so that Add fills in the plain BasePanel, while the controller set
    // here is kept.
    auto plain = [](const char* name, const char* prefab) {
      PanelClass added;
      added.name = name;
      added.prefabName = prefab;
      added.ctrlName = CtrlClassName(name);
      added.makeCtrl = [] { return std::make_unique<TestCtrl>(); };
      return added;
    };
    for (const char* name : {"TestA", "TestB", "TestC", "TestData"})
      PanelRegistry::Add(plain((std::string(name) + "Panel").c_str(), name));
    for (const char* name : {"TestS1", "TestS2"}) {
      PanelClass scene = plain((std::string(name) + "Panel").c_str(), name);
      // Copied out before the class is moved into the registry. The factory looks the class up by
      // this name when it runs, because the address of the local is not the one the registry
      // keeps.
      const std::string className = scene.name;
      scene.addView = [className](engine::GameObject& root) -> BasePanel* {
        auto view = std::make_unique<SceneTestPanel>();
        PanelRegistry::SetType(*view, PanelRegistry::Find(className));
        return static_cast<BasePanel*>(root.Attach(std::move(view)));
      };
      PanelRegistry::Add(std::move(scene));
    }
    PanelClass top = plain("TestTopPanel", "TestTop");
    top.addView = [](engine::GameObject& root) -> BasePanel* {
      auto view = std::make_unique<TopTestPanel>();
      PanelRegistry::SetType(*view, PanelRegistry::Find("TestTopPanel"));
      return static_cast<BasePanel*>(root.Attach(std::move(view)));
    };
    PanelRegistry::Add(std::move(top));
    // The empty template name makes this a class that declares no template, unlike
    // TestMissingPanel, which names one that no bundle lists.
    PanelClass noTemplate = plain("TestNoTemplatePanel", "");
    PanelRegistry::Add(std::move(noTemplate));
    PanelClass broken = plain("TestBrokenPanel", "Broken");
    PanelRegistry::Add(std::move(broken));
    PanelClass missing = plain("TestMissingPanel", "NotInAnyBundle");
    PanelRegistry::Add(std::move(missing));
  }
};

}  // namespace game::testing
