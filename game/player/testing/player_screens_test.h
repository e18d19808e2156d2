// Test fixture of what the player room opens on the screens: the UI framework's fixture, with the declared
// screens that the test names standing in as plain views whose controllers record the data they are shown
// with (the main screen on the desktop layer, the others on the window layer), the player module
// initialised, and the requests that leave recorded by id (the connection manager is not connected).
//
//   class PayTest : public game::testing::PlayerScreensTest {
//     PayTest() : PlayerScreensTest({"PayActivityPanel"}) {}
//   };
//   TEST_F(PayTest, ...) { MsgHandler::Call(...); Frames(3); EXPECT_THAT(ShownNames(), ElementsAre(...)); }
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/player/player_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game::testing {

struct ShownScreen {
  std::string screen;
  std::any data;
};

inline std::vector<ShownScreen>& ShownScreens() {
  static std::vector<ShownScreen> shown;
  return shown;
}

class StandInCtrl : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override { ShownScreens().push_back({Panel->type()->name, data}); }
};

class DesktopStandInPanel : public engine::Cloneable<DesktopStandInPanel, BasePanel> {
 protected:
  void OnInit() override {
    BasePanel::OnInit();
    setLayer(PanelLayer::Desktop);
  }
};

// The declared screens named standing in as plain views whose controllers record the data they are shown
// with (the main screen on the desktop layer), for as long as this lives; the real classes return after.
class StandInScreens {
 public:
  static constexpr const char* kDesktopScreen = "MainUIPanel";

  explicit StandInScreens(const std::vector<std::string>& screens) {
    ShownScreens().clear();
    for (const std::string& name : screens) {
      const PanelType declared = PanelRegistry::Find(name);
      EXPECT_NE(declared, nullptr) << name;
      if (!declared) continue;
      m_replaced.push_back(*declared);
      PanelRegistry::Register(
          name,
          [name](engine::GameObject& root) -> BasePanel* {
            std::unique_ptr<BasePanel> view;
            if (name == kDesktopScreen) {
              view = std::make_unique<DesktopStandInPanel>();
            } else {
              view = std::make_unique<BasePanel>();
            }
            PanelRegistry::SetType(*view, PanelRegistry::Find(name));
            return static_cast<BasePanel*>(root.Attach(std::move(view)));
          },
          [] { return std::make_unique<StandInCtrl>(); }, {WidgetField{"txtStandIn", "text", ""}});
    }
  }
  ~StandInScreens() {
    for (const PanelClass& declared : m_replaced)
      PanelRegistry::Register(declared.name, declared.addView, declared.makeCtrl, declared.widgets);
  }
  StandInScreens(const StandInScreens&) = delete;
  StandInScreens& operator=(const StandInScreens&) = delete;

  static std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (const ShownScreen& shown : ShownScreens()) names.push_back(shown.screen);
    return names;
  }

 private:
  std::vector<PanelClass> m_replaced;
};

class PlayerScreensTest : public PanelTest {
 protected:
  explicit PlayerScreensTest(const std::vector<std::string>& screens) : m_standIns(screens) {
    SysMsgRows::Numbered();
    engine::GameObject::Create("Net")->AddComponent<ConnectAPI>();
    m_sending = ConnectAPI::Instance()->OnSendMessage.Add(
        engine::Callback<void(int)>::Bind(this, [this](int msgId) { sent.push_back(msgId); }));
    player.Init();
  }
  ~PlayerScreensTest() override { player.DeInit(); }

  static std::vector<std::string> ShownNames() { return StandInScreens::ShownNames(); }
  static bool IsOpen(const std::string& className) {
    return Manager().IsPanelOpen(PanelRegistry::Find(className));
  }
  // The text of the tip on show, "" when none is; the tip is closed.
  std::string Tip() {
    Frames(2);
    BasePanel* tips = Loaded("Tips");
    std::string text = tips && tips->Visible() ? tips->FindWidget<engine::ui::Text>("m_txt")->text() : "";
    if (tips) Manager().Close(Type("Tips"), false);
    Frames(1);
    return text;
  }

  PlayerModule& player = PlayerModule::Instance();
  std::vector<int> sent;  // request ids, in order

 private:
  StandInScreens m_standIns;
  engine::ScopedConnection m_sending;
};

}  // namespace game::testing
