// The push message button, placed beside a union member, the partner or a team mate: it opens the send
// screen of its message template for its target accounts, and shows itself only while the device's record
// of this role's sends of that template allows another one.
//
//   Check(key)        no template: false, the button as it is. Otherwise, from the record under key:
//                     a count from another day is stored back as 0 and does not limit; else a count at
//                     maxTimes hides the button (false). Then shown exactly when more than CD minutes have
//                     passed since the last send, in whole seconds
//   OnBtnClick        no template: nothing; else it listens for Message_SendComplete and opens the screen;
//                     the sends count in the record under the key of its last check
//   Message_SendComplete  the button hides and stops listening
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/ui/panels/base_panel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ConfMessage;

class FCMButton final : public engine::Cloneable<FCMButton> {
 public:
  FCMButton() = default;
  // A copy has the same template and targets, and hears no one yet.
  FCMButton(const FCMButton& other)
      : Cloneable(other),
        MessageSn(other.MessageSn),
        txtBtnName(other.txtBtnName),
        m_cfg(other.m_cfg),
        m_allAids(other.m_allAids),
        m_key(other.m_key) {}

  // The template kind "fcmbutton": a button (sprite=) with one, of the template sn=; a child text named
  // "txtBtnName" is its caption.
  static void RegisterTemplateKind();

  void SetMessageSn(std::int32_t sn);
  void SetAids(std::vector<std::int64_t> aids) { m_allAids = std::move(aids); }
  bool Check(const std::string& key);
  void OnBtnClick();
  void OnSendComplete();

  std::int32_t MessageSn = 0;
  engine::ui::Text* txtBtnName = nullptr;  // a child named "txtBtnName", when there is one

  const std::shared_ptr<const ConfMessage>& cfg() const { return m_cfg; }
  bool listening() const { return m_listening; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCaption();

  engine::ui::Button* m_btn = nullptr;
  std::shared_ptr<const ConfMessage> m_cfg;
  std::vector<std::int64_t> m_allAids;
  std::string m_key;
  bool m_listening = false;
  PanelConnections m_click;
  PanelConnections m_sendComplete;
};

}  // namespace game
