// The push message screen: the texts of one message template, each with the player's own name, to tick; the
// send button sends every ticked text to the target accounts and closes, or, with none ticked, shows the tip
// "Code_SendMessage_Tips" and stays.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class ConfMessage;

// What the send button opens the screen with.
struct SendMessageData {
  std::shared_ptr<const ConfMessage> cfg;
  std::vector<std::int64_t> allAids;
  std::string key;  // the record the sends count in (the button's check key)
};

// Registers the screen's classes with the panel registry.
void RegisterSendMessagePanel();

class SendMessageItem final : public engine::Cloneable<SendMessageItem, UIListItem> {
 public:
  // What a row holds where the screen's template is missing.
  static constexpr const char* kRowTemplate =
      "Item\n"
      "  tglItem toggle at=0,0,60,60\n"
      "  txtMsg text at=70,0,480,60\n";

  void Init(const std::any& data) override;
  // data: the template's text; shown with {0} the player's own name.
  void UpdateData(const std::any& data) override;
  void RemapReferences(const engine::CloneMap& map) override;

  bool selected() const;
  std::string shownText() const;

  engine::ui::Toggle* tglItem = nullptr;
  engine::ui::Text* txtMsg = nullptr;
};

class SendMessagePanel final : public engine::Cloneable<SendMessagePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SendMessagePanel";

  UIList* lstAllMsg = nullptr;
  engine::ui::Button* btnSend = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SendMessageCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnSendClick();
  void OnItemClick(UIListItem* item) { (void)item; }

  const std::shared_ptr<const ConfMessage>& cfg() const { return m_cfg; }

 private:
  SendMessagePanel* m_panel = nullptr;
  std::shared_ptr<const ConfMessage> m_cfg;
  std::vector<std::int64_t> m_allAids;
  std::string m_key;
};

}  // namespace game
