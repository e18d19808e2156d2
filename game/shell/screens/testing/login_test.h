// Test fixture of the sign-in screens: the screens' fixture on the build that a player of platform 2 has,
// with the screens that follow the sign-in (agreements, role list, role creation) as stand-ins that record
// what they were opened with, the pop-ups' texts of the sign-in, and the waiting indicator recorded. The
// account centre answers 500 to a path that has no reply set.
//
//   class LoginPanelTest : public game::testing::LoginTest {};
//   TEST_F(LoginPanelTest, ...) { Reply("/server", {R"({"retcode":0,...})"}); Open("LoginPanel"); ... }
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/preferences.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game::testing {

// The game server's player data, as at a login: the player is in game from then on.
inline void DeliverPlayerSnapshot() {
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(std::make_shared<pb::DHumanBase>());
  auto data = std::make_shared<pb::SCHumanData>();
  data->setDHuman(human);
  MsgHandler::Call(pb::MsgDef::SCHumanData, data);
}

// What the next screens were opened with.
struct NextScreens {
  std::vector<std::pair<std::string, std::any>> opened;  // class name, data
};

inline NextScreens& Next() {
  static NextScreens next;
  return next;
}

class RecordingCtrl : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override { Next().opened.emplace_back(Panel->type()->name, data); }
};

class LoginTest : public ScreensTest {
 protected:
  static constexpr const char* kNextScreens[] = {"RoleListPanel", "CreateRolePanel", "TestAgreementPanel",
                                                 "ServiceAgreementPanel"};

  LoginTest() : ScreensTest(RecordingAccountCentre::Answer{500, ""}) {
    Next() = NextScreens{};
    UsePlatform(2);
    SysMsgRows::Add({{28, {"", "OK", 0, {}}},
                     {29, {"", "Cancel", 0, {}}},
                     {14003, {"", "No answer:", 0, {}}},
                     {14004, {"", "Maintenance", 0, {}}},
                     {42, {"Bind", "Bind this guest account?", 0, {"Log out", "Bind"}}}});
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    SessionServices::Get().showWait = [this](bool visible) { waits.push_back(visible); };
    for (const char* name : kNextScreens) {
      const PanelClass* existing = PanelRegistry::Find(name);
      m_saved.push_back(*existing);
      PanelRegistry::Register(
          name,
          [name](engine::GameObject& root) -> BasePanel* {
            auto view = std::make_unique<BasePanel>();
            PanelRegistry::SetType(*view, PanelRegistry::Find(name));
            return static_cast<BasePanel*>(root.Attach(std::move(view)));
          },
          [] { return std::make_unique<RecordingCtrl>(); }, {WidgetField{"txtStandIn", "text", ""}});
    }
  }
  ~LoginTest() override {
    for (const PanelClass& saved : m_saved)
      PanelRegistry::Register(saved.name, saved.addView, saved.makeCtrl, saved.widgets);
  }

  // The account centre's next replies on a path, in order (the last one stays); none answers 500.
  void Reply(const std::string& path, const std::vector<std::string>& bodies) {
    std::vector<RecordingAccountCentre::Answer> answers;
    for (const std::string& body : bodies) answers.push_back({200, body});
    centre.Reply(path, std::move(answers));
  }
  std::vector<RecordingAccountCentre::Request> Posted() const { return centre.Requests(); }

  // Frames until the condition holds, as the sign-in goes on a device and whatever this machine's speed:
  // while a request to the account centre is in flight, frames take no clock time and wait for its reply;
  // otherwise each takes its time on the clock (a screen closing, a delay), at most `frames` of them.
  bool Settle(const std::function<bool()>& condition, int frames = 120) {
    const auto deadline = std::chrono::steady_clock::now() + kPumpCap;
    for (int timed = 0; !condition();) {
      if (NetWorkUtils::Pending() == 0) {
        if (timed++ == frames) return false;
        Frames(1);
      } else {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    return true;
  }
  // Frames until the account centre has had `count` forms and their replies have been handled.
  bool PumpPosts(std::size_t count) {
    return PumpUntil([&] { return Posted().size() >= count && NetWorkUtils::Pending() == 0; }) &&
           (Frames(4), true);
  }

  std::vector<std::string> NextOpened() {
    std::vector<std::string> names;
    for (const auto& [name, data] : Next().opened) names.push_back(name);
    return names;
  }

  std::vector<bool> waits;

 private:
  std::vector<PanelClass> m_saved;
};

}  // namespace game::testing
