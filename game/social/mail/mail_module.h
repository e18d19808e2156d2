// The player's mail box as the game server sends it, and the mail red point.
//
//   SCMailList (3102)       the box replaced           each then: RefreshMailStatus, Mail_DataChange
//   SCMailNewRemind (3104)  one mail appended
//   SCReadMail (3108)       the first mail of that id gets read = success
//
// RefreshMailStatus: the MailUnread dot with the server's new-mail flag and GetUnReadMailCount (unread mails,
// and read ones with attachments not taken). Reset (relogin) empties the box, which belongs to the role that
// is gone. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/social/mail.msg.h"

namespace game {

class MailModule final : public BaseModule {
 public:
  using Mails = std::vector<std::shared_ptr<pb::DMail>>;

  static constexpr std::string_view kName = "MailModule";
  static MailModule& Instance() { return engine::Singleton<MailModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  Mails& allMails() { return m_lstAllMails; }
  const Mails& allMails() const { return m_lstAllMails; }
  void RefreshMailStatus() const;
  std::int32_t GetUnReadMailCount() const;

  // A mail needs attention: unread, or read with attachments not yet taken.
  static bool NeedsAttention(const pb::DMail& mail);
  // The list's order: unread first, then untaken, then newest first.
  static bool ShowsBefore(const pb::DMail& a, const pb::DMail& b);
  // What delete-all may delete: read mails with nothing left to take.
  static bool MayDeleteWithAll(const pb::DMail& mail);

 private:
  void Changed() const;

  Mails m_lstAllMails;
};

}  // namespace game
