/*
 * Shows the texts of one message template as rows to tick and sends the ticked ones. OnPanelShow
 * keeps the request's template, target accounts and key, and fills the list; OnSendClick reads the
 * rows back and passes each text to MessagingManager with those kept values. The player's name is
 * put in when a row is filled, so what is sent is exactly what the row showed.
 */
#include "game/shell/screens/send_message_panel.h"

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_message.h"
#include "game/player/player_module.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

// Empty while the player's human data or its base record has not arrived; the rows then show their
// texts with an empty name.
std::string OwnName() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->name() : std::string();
}

// Looks at direct children only, unlike a search of the whole tree, and returns the first with
// that name or null.
engine::GameObject* Child(const engine::Component& owner, std::string_view name) {
  for (engine::Transform* child : owner.transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

template <class T>
T* ChildWidget(const engine::Component& owner, std::string_view name) {
  engine::GameObject* child = Child(owner, name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void RegisterSendMessagePanel() {
  PanelRegistry::Register<SendMessagePanel, SendMessageCtrl>({WidgetField{"lstAllMsg", "vlayout", ""},
                                                              WidgetField{"btnSend", "button", "Send"},
                                                              WidgetField{"btnClosePanel", "button", "X"}});
}

// A row.

void SendMessageItem::Init(const std::any& data) {
  UIListItem::Init(data);
  tglItem = ChildWidget<engine::ui::Toggle>(*this, "tglItem");
  txtMsg = ChildWidget<engine::ui::Text>(*this, "txtMsg");
}

// Data of any type but std::string leaves the row blank. With the name "Mei Li", "Help {0} with
// the boss!" is shown as "Help Mei Li with the boss!". The tick is cleared so that an earlier
// choice cannot carry over into newly filled rows.
void SendMessageItem::UpdateData(const std::any& data) {
  const auto* text = std::any_cast<std::string>(&data);
  if (txtMsg) txtMsg->setText(text ? SenderFormat(*text, OwnName()) : std::string());
  if (tglItem) tglItem->setIsOn(false);
}

// After a row is cloned its copied pointers still name the source row's widgets; the map replaces
// them with the clone's own.
void SendMessageItem::RemapReferences(const engine::CloneMap& map) {
  tglItem = map(tglItem);
  txtMsg = map(txtMsg);
}

bool SendMessageItem::selected() const { return tglItem && tglItem->isOn(); }

std::string SendMessageItem::shownText() const { return txtMsg ? txtMsg->text() : std::string(); }

// The view.

void SendMessagePanel::OnInit() {
  BasePanel::OnInit();
  btnSend = FindWidget<engine::ui::Button>("btnSend");
  if (engine::GameObject* list = FindObject("lstAllMsg")) {
    lstAllMsg = list->GetComponent<UIList>();
    if (!lstAllMsg) lstAllMsg = list->AddComponent<UIList>();
    // A stand-in screen has no row to copy: it gets the row's own.
    if (list->transform()->childCount() == 0)
      (void)engine::ui::UiTemplate::Build(SendMessageItem::kRowTemplate, list);
  }
  // Captured as a plain pointer by both handlers, so the controller must exist before OnInit and
  // outlast them. OnDeInit removes both.
  auto* ctrl = static_cast<SendMessageCtrl*>(BasePanel::ctrl());
  if (btnSend)
    m_clicks.Add(btnSend->onClick.Add(engine::Callback<void()>::Bind(this, [ctrl] { ctrl->OnSendClick(); })));
  if (lstAllMsg) lstAllMsg->onItemClick = [ctrl](UIListItem* item) { ctrl->OnItemClick(item); };
}

void SendMessagePanel::OnDeInit() {
  m_clicks.Clear();
  if (lstAllMsg) lstAllMsg->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

// The controller.

void SendMessageCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<SendMessagePanel*>(Panel);
}

void SendMessageCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* request = std::any_cast<SendMessageData>(&data);
  // A screen opened without SendMessageData gets no template, no accounts and an empty key, and so
  // an empty list.
  m_cfg = request ? request->cfg : nullptr;
  m_allAids = request ? request->allAids : std::vector<std::int64_t>{};
  m_key = request ? request->key : std::string();
  if (!m_panel->lstAllMsg) return;
  // The row class has to be set up before UpdateData can make rows of it.
  m_panel->lstAllMsg->InitTemplete<SendMessageItem>();
  std::vector<std::any> texts;
  if (m_cfg) {
    for (const std::string& text : m_cfg->msg()) texts.emplace_back(text);
  }
  m_panel->lstAllMsg->UpdateData(texts);
}

void SendMessageCtrl::OnSendClick() {
  std::vector<std::string> chosen;
  if (m_panel->lstAllMsg) {
    // Takes the text as shown, with the name already in it, not the template's text with its {0}.
    m_panel->lstAllMsg->Foreach<SendMessageItem>([&chosen](SendMessageItem* row) {
      if (row->selected()) chosen.push_back(row->shownText());
    });
  }
  if (chosen.empty()) {
    PopupManager::ShowLocTips("Code_SendMessage_Tips", {});
    return;
  }
  // One send per ticked text, in row order, each to all the target accounts and under the same
  // key. Two ticked texts for three accounts make two calls.
  for (const std::string& text : chosen)
    MessagingManager::Instance().SendMessage(m_allAids, m_cfg, text, m_key);
  ClosePanel();
}

}  // namespace game
