// The client's scripted sign-in, with an account centre given on the command line: once a frame it presses
// the sign-in screens' buttons through the UI's injected input, as a player would, once each time a screen
// shows, the top-most first:
//
//   TestAgreementPanel, ServiceAgreementPanel   btnAgree
//   LoginPanel                                  btnGuest (btnLogin with the last code in a develop build)
//   RoleListPanel                               btnLogin: the first role logs in
//   CreateRolePanel                             btnCreate: the offered look and name
//
// A button that is missing, hidden or disabled is left alone.
#pragma once

#include <set>
#include <string>

namespace client {

class ScriptedSignIn {
 public:
  void Step();

 private:
  std::set<std::string> m_pressed;  // the screens pressed since they showed
};

}  // namespace client
