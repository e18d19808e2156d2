/*
 * Sends ready-made texts to other players through the account centre, counts the successful sends
 * in the device's preferences, and keeps the latest push token. A send takes its role, template
 * and key along to the reply handler, which updates the matching record, saves it and only then
 * tells the screens. Token events arrive on the push service's threads, so m_fcmToken is read and
 * written under m_tokenLock; the send path takes no lock and belongs to the main thread. Init must
 * run before tokens are stored, and FillSeams hands it to the start-up.
 */
#include "game/shell/screens/messaging_manager.h"

#include <utility>
#include <vector>

#include "engine/preferences.h"
#include "engine/push_messaging.h"
#include "engine/singleton.h"
#include "engine/wall_clock.h"
#include "framework/core/date_format.h"
#include "framework/core/general_utils.h"
#include "game/config/conf_message.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

// CalendarTime counts in steps of 100 ns, so 1 ms is 10'000 of them.
constexpr std::int64_t kTicksPerMs = 10'000;

// The sender: the player's own base record; none before the game server's login.
std::shared_ptr<pb::DHumanBase> SenderBase() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human ? human->dHumanBase() : nullptr;
}

}  // namespace

// The send record.

std::string MessageSendRecord::Prefix(std::string_view key, std::int64_t humanId) {
  return std::string(key) + "MessageLastSend_" + std::to_string(humanId);
}

// With an empty key, role 5 and template 7 the name is "MessageLastSend_5_Time_7"; a key goes in
// front of it. Records already on devices are found by these names, so a changed form would lose
// them.
std::string MessageSendRecord::TimeKey(std::string_view key, std::int64_t humanId, std::int32_t sn) {
  return Prefix(key, humanId) + "_Time_" + std::to_string(sn);
}

std::string MessageSendRecord::CountKey(std::string_view key, std::int64_t humanId, std::int32_t sn) {
  return Prefix(key, humanId) + "_Count_" + std::to_string(sn);
}

// A record never written reads as time 0 and count 0, the same as no send at all.
MessageSendRecord MessageSendRecord::Read(std::string_view key, std::int64_t humanId, std::int32_t sn) {
  const engine::Preferences& preferences = engine::Preferences::Instance();
  MessageSendRecord record;
  if (!Quillon::GeneralUtils::TryParseLong(preferences.GetString(TimeKey(key, humanId, sn), "0"),
                                           record.time))
    record.time = 0;
  record.count = preferences.GetInt(CountKey(key, humanId, sn), 0);
  return record;
}

// The stored time stays as it is, so a caller can set the count back without losing when the last
// send was.
void MessageSendRecord::StoreCount(std::string_view key, std::int64_t humanId, std::int32_t sn,
                                   std::int32_t count) {
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetInt(CountKey(key, humanId, sn), count);
  (void)preferences.Save();
}

std::int64_t MessageSendRecord::Now() {
  return CommonUtils::ConvertDateTimeToLong(
      Quillon::CalendarTime{engine::WallClock::LocalMilliseconds() * kTicksPerMs});
}

// The manager.

MessagingManager& MessagingManager::Instance() { return engine::Singleton<MessagingManager>::Instance(); }

void MessagingManager::FillSeams(ShellSeams& seams) {
  seams.messagingManager.checkDependencies = [](std::function<void(bool, std::string)> answer) {
    engine::PushMessaging::CheckDependencies(std::move(answer));
  };
  seams.messagingManager.init = [] { Instance().Init(); };
  // Further subscribers (the attribution service) hear the tokens for the rest of the process.
  seams.messagingManager.subscribeToken = [](std::function<void(const std::string&)> listener) {
    // An empty std::function would throw when the first token arrives, so it is not subscribed.
    if (!listener) return;
    // The listener runs on the push service's thread and must guard its own state. ResetSingleton
    // disconnects only the two listeners of Init, not this one.
    engine::PushMessaging::AddTokenListener(engine::PushMessaging::TokenListener::Bind(
        &Instance(), [listener = std::move(listener)](const std::string& token) { listener(token); }));
  };
}

void MessagingManager::Init() {
  m_tokenEvents = engine::PushMessaging::AddTokenListener(engine::PushMessaging::TokenListener::Bind(
      this, [this](std::string token) { OnTokenReceived(std::move(token)); }));
  m_messageEvents = engine::PushMessaging::AddMessageListener(engine::PushMessaging::MessageListener::Bind(
      this, [this](const engine::PushMessage& message) { OnMessageReceived(message); }));
}

// Returns a copy made under the lock; a reference would let the caller read the string while a new
// token replaces it.
std::string MessagingManager::FCMToken() const {
  std::lock_guard lock(m_tokenLock);
  return m_fcmToken.value_or(std::string());
}

void MessagingManager::OnTokenReceived(std::string token) {
  {
    // The inner block releases the lock before the log line is written, so readers do not wait for
    // logging.
    std::lock_guard lock(m_tokenLock);
    m_fcmToken = std::move(token);
  }
  // The token itself is a secret of the device.
  GameLog::Dev().Info("Received a push registration token");
}

void MessagingManager::OnMessageReceived(const engine::PushMessage& message) {
  GameLog::Dev().Info("Received a new message from: {0}", message.from);
}

void MessagingManager::SendMessage(std::span<const std::int64_t> allAids,
                                   std::shared_ptr<const ConfMessage> conf, const std::string& strMsg,
                                   const std::string& key) {
  const std::shared_ptr<pb::DHumanBase> sender = SenderBase();
  // Without a template or before the game server's login nothing is sent, and no tip or event
  // follows.
  if (!conf || !sender) return;
  m_cfg = conf;
  // The key is copied and the role fixed now, since the reply may come after the caller's string
  // is gone or another role has signed in.
  Send send{conf, sender->humanId(), key};
  // Names and values pair up by position, so both lists must keep the same order and length. The
  // values read conf and sender but not send: the callback moves send away, and the order in which
  // arguments are evaluated is not fixed.
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "FCM/batchSend",
                        {"aids", "senderAid", "senderId", "title", "msg", "icon"},
                        {CommonUtils::ListLongToStr(allAids, ","), std::int64_t{sender->accountId()},
                         std::int64_t{sender->humanId()}, SenderFormat(conf->title(), sender->name()), strMsg,
                         std::int64_t{conf->icon()}},
                        [send = std::move(send)](const std::string& reply) { OnSendMessage(send, reply); });
}

void MessagingManager::OnSendMessage(const Send& send, const std::string& strResult) {
  if (CommonUtils::ParseJsonResult(strResult) != 0) return;
  const std::int32_t sn = send.cfg->sn();
  // Read when the reply arrives, not when the send started: with two sends under way and a count
  // of 2, the replies store 3 and then 4.
  const MessageSendRecord record = MessageSendRecord::Read(send.key, send.humanId, sn);
  engine::Preferences& preferences = engine::Preferences::Instance();
  // The time is kept as text because milliseconds since 1970 do not fit the 32 bits of an integer
  // entry.
  preferences.SetString(MessageSendRecord::TimeKey(send.key, send.humanId, sn),
                        std::to_string(MessageSendRecord::Now()));
  preferences.SetInt(MessageSendRecord::CountKey(send.key, send.humanId, sn), record.count + 1);
  (void)preferences.Save();
  PopupManager::ShowLocTips("UI_ChatBox_40", {});
  // Comes after the record is stored, so a listener that reads it sees the new count.
  Messenger::Broadcast(GameEvent::Message_SendComplete);
}

void MessagingManager::ResetSingleton() {
  // Disconnecting first keeps later token events from filling the cleared token again.
  m_tokenEvents.Disconnect();
  m_messageEvents.Disconnect();
  std::lock_guard lock(m_tokenLock);
  m_fcmToken.reset();
  m_cfg.reset();
}

// "From {0}" with the name "Ann" gives "From Ann". A text that cannot be formatted is logged and
// returned unchanged, so the message still goes out.
std::string SenderFormat(std::string_view text, const std::string& name) {
  try {
    return Quillon::GeneralUtils::SafeFormat(text, name);
  } catch (const Quillon::FormatError&) {
    GameLog::Dev().Error("The push message text {0} does not take the sender's name", text);
    return std::string(text);
  }
}

}  // namespace game
