// The mail screens: the list (MailPanel, rows MailItem) and one mail (MailDetailPanel).
//
//   MailCtrl          shown and on Mail_DataChange: the box sorted (unread, untaken, newest first) into the
//                     rows, the empty note or the delete-all button; showing clears the new-mail flag.
//                     btnDeleteAll: one CSDeleteMail per read mail with nothing left to take (never the
//                     empty id, which would delete the mails still waiting to be read or taken)
//   MailItem          title, time left, taken mark or mail icon, unread dot; a touch opens the mail
//   MailDetailCtrl    opened with a DMail: title, text, age, attachments; an unread mail is read
//                     (CSReadMail). btnAction takes the attachments (CSPickupMailItem) or deletes the mail
//                     (CSDeleteMail) and closes; the matching SCPickupItemMailResult shows the rewards
//                     overlay and closes
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/mail.msg.h"

namespace game {

class MailPanel final : public engine::Cloneable<MailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MailPanel";

  UIList* lstMails = nullptr;
  engine::GameObject* goEmpty = nullptr;
  engine::ui::Button* btnDeleteAll = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class MailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnMailChange();
  void OnDeleteAllClick();

 private:
  MailPanel* m_panel = nullptr;
};

class MailItem final : public engine::Cloneable<MailItem, UIListItem> {
 public:
  MailItem() = default;
  MailItem(const MailItem& other) : Cloneable(other) {}

  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::GameObject* goTaken = nullptr;
  engine::GameObject* goIcon = nullptr;
  engine::GameObject* goUnread = nullptr;
  engine::ui::Button* btnOpen = nullptr;

  void UpdateData(const std::any& data) override;

 private:
  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DMail> m_mailData;
};

class MailDetailPanel final : public engine::Cloneable<MailDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MailDetailPanel";

  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtContent = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::GameObject* goProduces = nullptr;
  UIList* lstProduces = nullptr;
  engine::GameObject* goTaken = nullptr;
  engine::ui::Button* btnAction = nullptr;
  engine::ui::Text* txtAction = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class MailDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnDelOrRecvClick();
  const std::shared_ptr<pb::DMail>& mailData() const { return m_mailData; }

 private:
  MailDetailPanel* m_panel = nullptr;
  std::shared_ptr<pb::DMail> m_mailData;
};

}  // namespace game
