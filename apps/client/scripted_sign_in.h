// The client's scripted sign-in, with an account centre given on the command line: once a frame it presses
// the sign-in screens' buttons through the UI's injected input, as a player would, each once each time its
// screen shows, the top-most screen first:
//
//   TestAgreementPanel, ServiceAgreementPanel   btnAgree
//   LoginPanel                                  btnGuest (in a develop build btnLogin, with the last code or
//                                               else "scripted-player")
//   RoleListPanel                               btnLogin: the first role logs in
//   CreateRolePanel                             m_enterCreateViewBtn, then btnCreate: the offered look,
//                                               and the name "Scripted" when none is offered
//
// A button that is missing, hidden or disabled is left alone.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace client {

class ScriptedSignIn {
 public:
  void Step();

 private:
  std::map<std::string, std::size_t> m_pressed;  // per screen, the buttons pressed since it showed
};

}  // namespace client
