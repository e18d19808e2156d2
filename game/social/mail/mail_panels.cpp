/*
 * Shows the mail box and single mails, and sends the player's requests to the server. The panels
 * find widgets and forward clicks; the controllers read the data and decide. The list draws
 * straight from MailModule's box and redraws on Mail_DataChange, while a touched row passes its
 * DMail to the detail screen. Requests do not edit the box here: changes come back as server
 * messages.
 */
#include "game/social/mail/mail_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/mail/mail_module.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// T can be any message with a setId that accepts a string.
template <class T>
void SendWithId(const std::string& id) {
  auto msg = std::make_shared<T>();
  msg->setId(id);
  ConnectAPI::QueuePacket(std::move(msg));
}

std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

}  // namespace

void MailPanel::OnInit() {
  BasePanel::OnInit();
  lstMails = BindList<MailItem>(*this, "lstMails");
  goEmpty = FindObject("goEmpty");
  btnDeleteAll = FindWidget<engine::ui::Button>("btnDeleteAll");
  m_clicks.Add(BindClick(btnDeleteAll, this, [this] { static_cast<MailCtrl*>(ctrl())->OnDeleteAllClick(); }));
}

void MailPanel::OnDeInit() {
  // The handlers capture this panel, so they are disconnected before the base class takes it down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void MailCtrl::Init() {
  m_panel = static_cast<MailPanel*>(Panel);
  BaseCtrl::Init();
}

void MailCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Mail_DataChange, MessengerCallback<>::Bind(this, [this] { OnMailChange(); }));
}

void MailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Mail_DataChange tells only of later changes, so the current box is drawn here.
  OnMailChange();
  PlayerModule::Instance().ChangeNewStatus(pb::ENewStatus::NewMail);
}

void MailCtrl::OnMailChange() {
  MailModule::Mails& mails = MailModule::Instance().allMails();
  SetShown(m_panel->goEmpty, mails.empty());
  SetShown(m_panel->btnDeleteAll, !mails.empty());
  // Sorts the module's own vector, not a copy. Being stable, it keeps mails that rank equal from
  // swapping places between redraws.
  std::stable_sort(mails.begin(), mails.end(),
                   [](const auto& a, const auto& b) { return MailModule::ShowsBefore(*a, *b); });
  // Each row holds a std::shared_ptr<pb::DMail>, the exact type MailItem::UpdateData casts to; any
  // other type would leave the row without a mail.
  std::vector<std::any> rows(mails.begin(), mails.end());
  ShowRows(m_panel->lstMails, rows);
}

void MailCtrl::OnDeleteAllClick() {
  // The box is only read in this loop; the requests are queued and remove nothing from it.
  for (const auto& mail : MailModule::Instance().allMails()) {
    if (MailModule::MayDeleteWithAll(*mail)) SendWithId<pb::CSDeleteMail>(mail->id());
  }
}

void MailItem::UpdateData(const std::any& data) {
  if (!m_bound) {
    m_bound = true;
    txtTitle = FindNamedWidget<engine::ui::Text>(transform(), "txtTitle");
    txtTime = FindNamedWidget<engine::ui::Text>(transform(), "txtTime");
    goTaken = FindNamed(transform(), "goTaken");
    goIcon = FindNamed(transform(), "goIcon");
    goUnread = FindNamed(transform(), "goUnread");
    btnOpen = FindNamedWidget<engine::ui::Button>(transform(), "btnOpen");
    // Connected once per row. The handler reads m_mailData at the touch, so a reused row opens the
    // mail it holds then.
    m_click = BindClick(btnOpen, this, [this] {
      if (m_mailData) widgets::OpenScreen(MailDetailPanel::kClassName, m_mailData);
    });
  }
  const auto* mail = std::any_cast<std::shared_ptr<pb::DMail>>(&data);
  m_mailData = mail ? *mail : nullptr;
  if (!m_mailData) return;
  SetText(txtTitle, m_mailData->title());
  // Time left until deletion, whereas the detail screen shows the time since the mail arrived.
  SetText(txtTime, CommonUtils::TimeToDisplay(m_mailData->deleteTimestamp() - Now(), true));
  SetShown(goTaken, m_mailData->pickup());
  SetShown(goIcon, !m_mailData->pickup());
  SetShown(goUnread, !m_mailData->read());
}

void MailDetailPanel::OnInit() {
  BasePanel::OnInit();
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  txtContent = FindWidget<engine::ui::Text>("txtContent");
  txtTime = FindWidget<engine::ui::Text>("txtTime");
  goProduces = FindObject("goProduces");
  lstProduces = BindList<ProduceItem>(*this, "lstProduces");
  goTaken = FindObject("goTaken");
  btnAction = FindWidget<engine::ui::Button>("btnAction");
  txtAction = FindWidget<engine::ui::Text>("txtAction");
  m_clicks.Add(
      BindClick(btnAction, this, [this] { static_cast<MailDetailCtrl*>(ctrl())->OnDelOrRecvClick(); }));
}

void MailDetailPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void MailDetailCtrl::Init() {
  m_panel = static_cast<MailDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void MailDetailCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCPickupItemMailResult,
                  On<pb::SCPickupItemMailResult>(this, [this](const auto& msg) {
                    // The handler can be called while no mail is held, and a result may concern
                    // other mails; both cases leave the screen as it is.
                    if (!m_mailData) return;
                    const auto& ids = msg->id();
                    if (std::find(ids.begin(), ids.end(), m_mailData->id()) == ids.end()) return;
                    // The rewards come from the mail held here, since only ids are read from the
                    // result.
                    if (!m_mailData->produces().empty())
                      widgets::OpenScreen("GetBootyPanel", m_mailData->produces());
                    ClosePanel();
                  }));
}

void MailDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* mail = std::any_cast<std::shared_ptr<pb::DMail>>(&data);
  m_mailData = mail ? *mail : nullptr;
  if (!m_mailData) return;
  const bool hasProduces = !m_mailData->produces().empty();
  SetText(m_panel->txtTitle, m_mailData->title());
  SetText(m_panel->txtContent, m_mailData->content());
  SetText(m_panel->txtTime, CommonUtils::TimeToDisplay(Now() - m_mailData->acceptTimestamp(), true));
  SetShown(m_panel->goProduces, hasProduces);
  std::vector<std::any> rows(m_mailData->produces().begin(), m_mailData->produces().end());
  ShowRows(m_panel->lstProduces, rows);
  SetShown(m_panel->goTaken, hasProduces && m_mailData->pickup());
  // Attachments not yet taken give UI_MailDetail_3; a mail without attachments, or with them
  // taken, gives UI_MailDetail_2.
  SetText(
      m_panel->txtAction,
      LocText::GetLocString(hasProduces && !m_mailData->pickup() ? "UI_MailDetail_3" : "UI_MailDetail_2"));
  // The read flag is not set here; MailModule sets it when SCReadMail arrives.
  if (!m_mailData->read()) SendWithId<pb::CSReadMail>(m_mailData->id());
}

void MailDetailCtrl::OnDelOrRecvClick() {
  if (!m_mailData) return;
  // Must stay the opposite of the condition that chose the label, so that the button does what it
  // says. The read flag plays no part, unlike in MayDeleteWithAll.
  if (m_mailData->produces().empty() || m_mailData->pickup()) {
    SendWithId<pb::CSDeleteMail>(m_mailData->id());
    ClosePanel();
  } else {
    // The screen stays open until the matching SCPickupItemMailResult closes it.
    SendWithId<pb::CSPickupMailItem>(m_mailData->id());
  }
}

}  // namespace game
