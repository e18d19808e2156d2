// Push messages between players: the device's registration token from the push service, which the sign-in
// requests carry, and the send of a ready-made text to other players' devices through the account centre,
// with the device's record of sends that limits how often each template may go (FCMButton reads it).
//
//   Init()                       listens to the push service's token and message events
//   FCMToken()                   the token; empty until the service reported one
//   SendMessage(aids, cfg, msg)  "FCM/batchSend" with the targets, the sender and the template's title
//   its reply                    0: the record of the sending role and template counts the send, the tip
//                                "UI_ChatBox_40", Message_SendComplete; anything else: nothing
//
// The push service reports on its own threads: the token is handed to the main thread under a lock, and the
// message line is only logged. Everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/callback.h"

namespace engine {
struct PushMessage;
}

namespace game {

class ConfMessage;
struct ShellSeams;

// A template's text with the sender's name for {0}; a text whose braces do not read is kept as it stands.
std::string SenderFormat(std::string_view text, const std::string& name);

// The device's record of one role's sends of one template, under the names a key begins with (empty for
// most buttons; the union boss rescue list limits each target on its own).
struct MessageSendRecord {
  std::int64_t time = 0;   // the last successful send, ms since 1970-01-01 08:00 of the device clock
  std::int32_t count = 0;  // sends on the day of that send

  static std::string Prefix(std::string_view key, std::int64_t humanId);
  static std::string TimeKey(std::string_view key, std::int64_t humanId, std::int32_t sn);
  static std::string CountKey(std::string_view key, std::int64_t humanId, std::int32_t sn);
  // A stored time that does not read as a number counts as none.
  static MessageSendRecord Read(std::string_view key, std::int64_t humanId, std::int32_t sn);
  static void StoreCount(std::string_view key, std::int64_t humanId, std::int32_t sn, std::int32_t count);
  // The device clock now, in the record's milliseconds.
  static std::int64_t Now();
};

class MessagingManager {
 public:
  static MessagingManager& Instance();
  // Fills the start-up phases' entries: the push service's availability check, and Init.
  static void FillSeams(ShellSeams& seams);

  void Init();
  std::string FCMToken() const;
  void OnTokenReceived(std::string token);
  void OnMessageReceived(const engine::PushMessage& message);

  // `key` names the record the send counts in (the key its button checks with).
  void SendMessage(std::span<const std::int64_t> allAids, std::shared_ptr<const ConfMessage> conf,
                   const std::string& strMsg, const std::string& key = {});

  // Tests only (the singleton registry).
  void ResetSingleton();

 private:
  struct Send {
    std::shared_ptr<const ConfMessage> cfg;
    std::int64_t humanId = 0;
    std::string key;
  };
  // Each reply is recorded for the send it answers, even when another send changed m_cfg meanwhile.
  static void OnSendMessage(const Send& send, const std::string& strResult);

  mutable std::mutex m_tokenLock;
  std::optional<std::string> m_fcmToken;
  std::shared_ptr<const ConfMessage> m_cfg;
  engine::ScopedConnection m_tokenEvents;
  engine::ScopedConnection m_messageEvents;
};

}  // namespace game
