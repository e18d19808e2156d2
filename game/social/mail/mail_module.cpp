/*
 * Keeps the mail box in step with the server's messages and holds the rules for counting, ordering
 * and deleting mails. Each message handler edits m_lstAllMails and ends in Changed. The mails are
 * shared pointers, so a screen holding one sees a later change of its read flag.
 */
#include "game/social/mail/mail_module.h"

#include <algorithm>

#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/msg_def.h"

namespace game {

void MailModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCMailList, On<pb::SCMailList>(this, [this](const auto& msg) {
                   m_lstAllMails = msg->mails();
                   // The counting, sorting and searching code dereferences entries unchecked, so
                   // the box must hold no null.
                   std::erase(m_lstAllMails, nullptr);
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCMailNewRemind, On<pb::SCMailNewRemind>(this, [this](const auto& msg) {
                   if (msg->mail()) m_lstAllMails.push_back(msg->mail());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCReadMail, On<pb::SCReadMail>(this, [this](const auto& msg) {
                   const auto found =
                       std::find_if(m_lstAllMails.begin(), m_lstAllMails.end(),
                                    [&msg](const auto& mail) { return mail->id() == msg->id(); });
                   // An unknown id leaves the box as it is, and an unsuccessful result sets the
                   // mail to unread.
                   if (found != m_lstAllMails.end()) (*found)->setRead(msg->success());
                   Changed();
                 }));
}

void MailModule::Reset() {
  BaseModule::Reset();
  m_lstAllMails.clear();
}

void MailModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_lstAllMails.clear();
}

void MailModule::RefreshMailStatus() const {
  RedPointManager::Instance().UpdateStatus(RedPointType::MailUnread,
                                           PlayerModule::Instance().IsNewStatus(pb::ENewStatus::NewMail),
                                           GetUnReadMailCount());
}

std::int32_t MailModule::GetUnReadMailCount() const {
  return static_cast<std::int32_t>(std::count_if(m_lstAllMails.begin(), m_lstAllMails.end(),
                                                 [](const auto& mail) { return NeedsAttention(*mail); }));
}

bool MailModule::NeedsAttention(const pb::DMail& mail) {
  return !mail.read() || (!mail.produces().empty() && !mail.pickup());
}

// Compares the timestamps instead of subtracting them, so no distance can overflow. Equal mails
// give false both ways, as std::stable_sort requires.
bool MailModule::ShowsBefore(const pb::DMail& a, const pb::DMail& b) {
  if (a.read() != b.read()) return !a.read();
  if (a.pickup() != b.pickup()) return !a.pickup();
  return a.acceptTimestamp() > b.acceptTimestamp();
}

// The exact opposite of NeedsAttention: a mail is either counted by the red point or open to
// delete-all.
bool MailModule::MayDeleteWithAll(const pb::DMail& mail) {
  return mail.read() && (mail.produces().empty() || mail.pickup());
}

void MailModule::Changed() const {
  // The red point is updated before listeners run. A listener may re-sort the box in place, so
  // positions taken in it earlier no longer hold afterwards.
  RefreshMailStatus();
  Messenger::Broadcast(GameEvent::Mail_DataChange);
}

}  // namespace game
