// Test support of the sign-in screens: the screens' fixture with the sign-in classes installed, an account
// centre on a local HTTP server whose replies the test sets by path and which records every form it gets,
// the next screens (agreements, role list, role creation) as recording stand-ins, and the pop-ups' texts.
//
//   class LoginPanelTest : public game::testing::LoginTest {};
//   TEST_F(LoginPanelTest, ...) { Reply("/server", R"({"retcode":0,...})"); Open("Login"); ... }
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/preferences.h"
#include "engine/ui/ui_input.h"
#include "framework/core/local_http_server.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/login_install.h"
#include "game/ui/panels/testing/panel_test.h"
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

// One form the account centre received.
struct PostedForm {
  std::string path;
  std::vector<std::pair<std::string, std::string>> fields;  // in the order sent

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& field : fields) keys.push_back(field.first);
    return keys;
  }
  std::string operator[](const std::string& key) const {
    for (const auto& field : fields) {
      if (field.first == key) return field.second;
    }
    return "<none>";
  }
};

class LoginTest : public PanelTest {
 protected:
  static constexpr const char* kNextScreens[] = {"RoleListPanel", "CreateRolePanel", "TestAgreementPanel",
                                                 "ServiceAgreementPanel"};

  LoginTest()
      : centre([this](httplib::Server& server) {
          for (const char* path : {"/server", "/Account/regAccount", "/server/bindAccount"}) {
            server.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
              std::lock_guard lock(m_mutex);
              PostedForm form{path, {}};
              for (const std::string& pair : Split(request.body, '&')) {
                const std::size_t equals = pair.find('=');
                form.fields.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                                         httplib::detail::decode_url(pair.substr(equals + 1), true));
              }
              m_posted.push_back(std::move(form));
              const auto reply = m_replies.find(path);
              if (reply == m_replies.end() || reply->second.empty()) {
                response.status = 500;
              } else {
                response.set_content(reply->second.front(), "application/json");
                if (reply->second.size() > 1) reply->second.erase(reply->second.begin());
              }
            });
          }
        }) {
    Next() = NextScreens{};
    UsePlatform(2);
    Services().findSysMsg = [](int sn) -> std::optional<SysMsgRow> {
      switch (sn) {
        case 28:
          return SysMsgRow{"", "OK", 0, {}};
        case 29:
          return SysMsgRow{"", "Cancel", 0, {}};
        case 14003:
          return SysMsgRow{"", "No answer:", 0, {}};
        case 14004:
          return SysMsgRow{"", "Maintenance", 0, {}};
        case 42:
          return SysMsgRow{"Bind", "Bind this guest account?", 0, {"Log out", "Bind"}};
        default:
          return std::nullopt;
      }
    };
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
    InstallLoginScreens();
  }
  ~LoginTest() override {
    for (const PanelClass& saved : m_saved)
      PanelRegistry::Register(saved.name, saved.addView, saved.makeCtrl, saved.widgets);
  }

  // A build of that platform that talks to the test's account centre.
  void UsePlatform(int platform) {
    PlatformModel::Instance().UsePlatform(platform);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url("/")));
  }

  // The account centre's next replies on a path, in order (the last one stays); none answers 500.
  void Reply(const std::string& path, std::vector<std::string> bodies) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(bodies);
  }
  std::vector<PostedForm> Posted() {
    std::lock_guard lock(m_mutex);
    return m_posted;
  }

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

  template <class T>
  T* Widget(const std::string& screen, const std::string& name) {
    BasePanel* view = Loaded(screen);
    return view ? view->FindWidget<T>(name) : nullptr;
  }
  void Enter(const std::string& screen, const std::string& field, const std::string& text) {
    auto* input = Widget<engine::ui::InputField>(screen, field);
    ASSERT_NE(input, nullptr) << screen << "/" << field;
    input->setText(text);
  }
  bool Click(const std::string& screen, const std::string& button) {
    BasePanel* view = Loaded(screen);
    return view && engine::ui::UiInput::Click(view->FindObject(button));
  }
  bool Shown(const std::string& screen, const std::string& name) {
    BasePanel* view = Loaded(screen);
    engine::GameObject* object = view ? view->FindObject(name) : nullptr;
    return object && object->activeSelf();
  }
  // The text of the tip shown last, "" when none showed.
  std::string Tip() {
    BasePanel* tips = Loaded("Tips");
    return tips && tips->Visible() ? tips->FindWidget<engine::ui::Text>("m_txt")->text() : "";
  }
  std::string DialogText() {
    BasePanel* dialog = Loaded("Dialog");
    return dialog && dialog->Visible() ? dialog->FindWidget<engine::ui::Text>("m_title")->text() + " | " +
                                             dialog->FindWidget<engine::ui::Text>("m_message")->text()
                                       : "";
  }
  std::vector<std::string> NextOpened() {
    std::vector<std::string> names;
    for (const auto& [name, data] : Next().opened) names.push_back(name);
    return names;
  }

  std::vector<bool> waits;

 private:
  static std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
      const std::size_t end = text.find(separator, start);
      parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return parts;
  }

  std::mutex m_mutex;
  std::map<std::string, std::vector<std::string>> m_replies;
  std::vector<PostedForm> m_posted;
  std::vector<PanelClass> m_saved;

 protected:
  // Last, so that it stops before the records its routes write go.
  Quillon::LocalHttpServer centre;
};

}  // namespace game::testing
