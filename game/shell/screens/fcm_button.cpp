/*
 * Ties a button to one message template and to the device's record of earlier sends. Check decides
 * whether the button is visible and remembers the record key; a click passes that key with the
 * template and the targets to the send screen. From the first click until the send completes, the
 * button listens for the completion event, which hides it again.
 */
#include "game/shell/screens/fcm_button.h"

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_message.h"
#include "game/player/player_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/shell/screens/send_message_panel.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;

engine::ui::Text* CaptionOf(engine::GameObject& object) {
  // Only direct children are searched, and the first with this name decides, even if it has no
  // Text and the result is null.
  for (engine::Transform* child : object.transform()->children()) {
    if (child->gameObject()->name() == "txtBtnName")
      return child->gameObject()->GetComponent<engine::ui::Text>();
  }
  return nullptr;
}

}  // namespace

void FCMButton::RegisterTemplateKind() {
  engine::ui::UiTemplate::RegisterKind(
      "fcmbutton", [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        object.AddComponent<engine::ui::Image>()->setSprite(node.Get("sprite", "button"));
        // The Button is added before the FCMButton because Awake looks it up on the same object to
        // connect the click.
        object.AddComponent<engine::ui::Button>();
        object.AddComponent<FCMButton>()->MessageSn = static_cast<std::int32_t>(node.GetFloat("sn", 0));
      });
}

void FCMButton::Awake() {
  m_btn = GetComponent<engine::ui::Button>();
  // A caption that is already set, as on a copy, is kept.
  if (!txtBtnName) txtBtnName = CaptionOf(*gameObject());
  if (m_btn) m_click.Add(m_btn->onClick.Add(engine::Callback<void()>::Bind(this, [this] { OnBtnClick(); })));
  m_cfg = ConfMessage::Get(MessageSn);
  ShowCaption();
}

void FCMButton::OnDestroy() {
  m_click.Clear();
  m_sendComplete.Clear();
  m_listening = false;
}

// The copied pointer still refers to the original's caption; the map turns it into the copy's own
// child.
void FCMButton::RemapReferences(const engine::CloneMap& map) { txtBtnName = map(txtBtnName); }

void FCMButton::SetMessageSn(std::int32_t sn) {
  MessageSn = sn;
  m_cfg = ConfMessage::Get(sn);
  ShowCaption();
}

void FCMButton::ShowCaption() {
  if (m_cfg && txtBtnName) txtBtnName->setText(m_cfg->btnName());
}

bool FCMButton::Check(const std::string& key) {
  if (!m_cfg) return false;
  // Stored before the limits are tested, so the key is up to date even when the button ends up
  // hidden.
  m_key = key;
  const std::int64_t humanId = PlayerModule::Instance().HumanId();
  const std::int32_t sn = m_cfg->sn();
  const MessageSendRecord record = MessageSendRecord::Read(key, humanId, sn);
  const std::int64_t now = MessageSendRecord::Now();
  if (!CommonUtils::IsSameDate(record.time, now)) {
    // Only the count is reset. The time of the last send still counts below, so with a CD of 30 a
    // send at 23:50 keeps the button hidden at 00:10.
    MessageSendRecord::StoreCount(key, humanId, sn, 0);
  } else if (record.count >= m_cfg->maxTimes()) {
    gameObject()->SetActive(false);
    return false;
  }
  // The division drops part seconds and the comparison is strict: with a CD of 5, 300,999 ms gives
  // 300 and fails, while 301,000 ms gives 301 and passes.
  const bool result = (now - record.time) / kMsPerSecond > std::int64_t{m_cfg->CD()} * kSecondsPerMinute;
  gameObject()->SetActive(result);
  return result;
}

void FCMButton::OnBtnClick() {
  if (!m_cfg) return;
  // The screen can be opened several times before a send completes; the flag keeps each click from
  // adding another listener.
  if (!m_listening) {
    m_listening = true;
    m_sendComplete.Add(Messenger::AddListener(GameEvent::Message_SendComplete,
                                              MessengerCallback<>::Bind(this, [this] { OnSendComplete(); })));
  }
  PanelManager::Instance().Open<SendMessagePanel>(SendMessageData{m_cfg, m_allAids, m_key});
}

void FCMButton::OnSendComplete() {
  gameObject()->SetActive(false);
  // Dropping the connection together with the flag lets the next click register afresh.
  m_sendComplete.Clear();
  m_listening = false;
}

}  // namespace game
