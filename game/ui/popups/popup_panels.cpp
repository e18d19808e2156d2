/*
 * Implements the pop-ups as pairs of panel and controller: a panel finds its widgets and binds its
 * clicks in OnInit, and its controller fills them in OnPanelShow from the std::any given to Open.
 * Clicks go from the panel to its controller, which runs the caller's action or broadcasts an
 * event, and closes the panel. Two controllers keep state between shows: the dialog's queues
 * requests behind one that must be answered, and the mask's holds actions until its opening ends.
 * The pointer form of any_cast is used throughout, so data of another type yields null instead of
 * an exception.
 */
#include "game/ui/popups/popup_panels.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/ui/tween.h"
#include "framework/app/application_mgr.h"
#include "game/config/loc_text.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/text_widgets.h"

namespace game {

namespace {

std::string TextOf(const std::any& data) {
  // Both types are needed because a string literal put into std::any is held as const char*. A
  // null pointer or data of another type gives an empty text.
  if (const auto* text = std::any_cast<std::string>(&data)) return *text;
  if (const auto* text = std::any_cast<const char*>(&data)) return *text ? *text : "";
  return {};
}

engine::ui::Text* FirstLabel(engine::ui::Button* button) {
  return button ? button->gameObject()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

engine::Connection OnClick(engine::ui::Button* button, const void* owner, std::function<void()> action) {
  // A missing button yields an empty connection, so the panels can bind without checking their
  // layout first.
  if (!button) return {};
  return button->onClick.Add(engine::Callback<void()>::Bind(owner, std::move(action)));
}

void SetActive(engine::ui::Button* button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

}  // namespace

// Ties each panel to its controller and lists its widgets. The names are the ones the panels look
// up in OnInit, so a renamed widget has to change in both places.
void RegisterPanelClasses() {
  RegisterTextWidgetKinds();
  using Kind = WidgetField;
  PanelRegistry::Register<WaitPanel, WaitCtrl>({Kind{"m_tips", "text", ""}});
  PanelRegistry::Register<TipsPanel, TipsCtrl>({Kind{"m_txt", "text", ""}, Kind{"m_tween", "tween", ""}});
  PanelRegistry::Register<DialogPanel, DialogCtrl>(
      {Kind{"m_title", "text", ""}, Kind{"m_message", "text", ""}, Kind{"m_okBtn", "button", "OK"},
       Kind{"m_confirmBtn", "button", "OK"}, Kind{"m_cancelBtn", "button", "Cancel"},
       Kind{"m_closeBtn", "button", "X"}});
  PanelRegistry::Register<InputDialogPanel, InputDialogCtrl>(
      {Kind{"m_titleLb", "text", ""}, Kind{"m_messageLb", "text", ""}, Kind{"m_input", "input", ""},
       Kind{"m_okBtn", "button", "OK"}});
  PanelRegistry::Register<MaskPanel, MaskCtrl>({Kind{"m_gameObjects", "tween", ""}});
  PanelRegistry::Register<ChooseConfirmPanel, ChooseConfirmCtrl>(
      {Kind{"txtTips", "textex", ""}, Kind{"btnConfirm", "button", "OK"}});
  PanelRegistry::Register<ErrorMsgPanel, ErrorMsgCtrl>(
      {Kind{"txtMsg", "text", ""}, Kind{"m_closeBtn", "button", "X"}});
}

// The waiting indicator.

void WaitPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Wait);
  m_tips = FindWidget<engine::ui::Text>("m_tips");
}

void WaitPanel::setTips(const std::string& tips) {
  if (m_tips) m_tips->setText(tips);
}

void WaitCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<WaitPanel*>(Panel);
}

void WaitCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_panel->setTips(TextOf(data));
}

// Tips.

void TipsPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::TopSec);
  m_txt = FindWidget<engine::ui::Text>("m_txt");
  m_tween = FindWidget<engine::ui::TweenAnimation>("m_tween");
  if (m_tween) {
    // The tween serves as the tip's clock: its completion is what tells the controller that the
    // tip's time is over.
    m_tweenDone.Add(m_tween->onComplete.Add(engine::Callback<void()>::Bind(this, [this] {
      if (auto* tips = static_cast<TipsCtrl*>(ctrl())) tips->OnTweenComplete();
    })));
  }
}

void TipsPanel::OnDeInit() {
  // The callback captures this panel, so it is disconnected before the base class is torn down.
  m_tweenDone.Clear();
  BasePanel::OnDeInit();
}

void TipsPanel::setTips(const std::string& tips) {
  if (m_txt) m_txt->setText(tips);
}

void TipsCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<TipsPanel*>(Panel);
}

void TipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_panel->setTips(TextOf(data));
  // A new tip on an open panel needs the full time again: without the restart, one that arrives 1
  // s into a tween of 1.5 s would be gone after 0.5 s.
  if (m_panel->tween()) m_panel->tween()->Restart();
}

// Dialogs.

void DialogPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_title = FindWidget<engine::ui::Text>("m_title");
  m_message = FindWidget<engine::ui::Text>("m_message");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  m_confirmBtn = FindWidget<engine::ui::Button>("m_confirmBtn");
  m_cancelBtn = FindWidget<engine::ui::Button>("m_cancelBtn");
  // The close button closes without an answer.
  m_clicks.Add(OnClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
  // OK and confirm share one handler, since setIsConfirm never shows both and either one stands
  // for the confirming answer.
  m_clicks.Add(OnClick(m_okBtn, this, [this] { ctrl()->OnConfirmClick(); }));
  m_clicks.Add(OnClick(m_confirmBtn, this, [this] { ctrl()->OnConfirmClick(); }));
  m_clicks.Add(OnClick(m_cancelBtn, this, [this] { ctrl()->OnCancelClick(); }));
  m_okLb = FirstLabel(m_okBtn);
  m_confirmLb = FirstLabel(m_confirmBtn);
  m_cancelLb = FirstLabel(m_cancelBtn);
  setLayer(PanelLayer::Top);
}

void DialogPanel::setTitle(const std::string& title) {
  if (m_title) m_title->setText(title);
}
void DialogPanel::setMessage(const std::string& message) {
  if (m_message) m_message->setText(message);
}
// The one-button layout has its own button rather than reusing confirm. The close button is not
// part of this choice; ShowBox sets it separately.
void DialogPanel::setIsConfirm(bool isConfirm) {
  SetActive(m_okBtn, !isConfirm);
  SetActive(m_confirmBtn, isConfirm);
  SetActive(m_cancelBtn, isConfirm);
}
void DialogPanel::setConfirmText(const std::string& text) {
  if (m_confirmLb) m_confirmLb->setText(text);
}
void DialogPanel::setCancelText(const std::string& text) {
  if (m_cancelLb) m_cancelLb->setText(text);
}
void DialogPanel::setOkText(const std::string& text) {
  if (m_okLb) m_okLb->setText(text);
}

void DialogCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<DialogPanel*>(Panel);
}

void DialogCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* request = std::any_cast<MsgInfo>(&data);
  // A dialog that must be answered keeps the screen until Answer has run, and new requests queue
  // behind it. All the conditions count: m_showing stops a dialog that is already hidden from
  // blocking, and m_answered lets the next one in once a button was chosen. Any other dialog is
  // simply overwritten, and its actions with it.
  if (m_showing && m_info && m_info->mustAnswer && !m_answered) {
    if (request) m_pending.push_back(*request);
    return;
  }
  m_showing = true;
  // The flag still holds the answer to the previous dialog; left true, it would let the next
  // request overwrite this one even if it must be answered.
  m_answered = false;
  ShowBox(request ? *request : MsgInfo{});
}

void DialogCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  m_showing = false;
}

void DialogCtrl::ShowBox(const MsgInfo& info) {
  // The request is copied because the clicks that need its actions come long after data has gone.
  m_info = info;
  SetActive(m_panel->closeBtn(), info.showCloseBtn);
  // A title has three cases: null shows a blank, empty shows the default text UI_Dialog_1, and
  // anything else shows as given.
  if (info.title)
    m_panel->setTitle(info.title->empty() ? LocText::GetLocString("UI_Dialog_1") : *info.title);
  else
    m_panel->setTitle("");
  m_panel->setMessage(info.message);
  m_panel->setIsConfirm(info.isConfirm);
  if (info.isConfirm) {
    m_panel->setConfirmText(info.confirmText.value_or(""));
    m_panel->setCancelText(info.cancelText.value_or(""));
  } else {
    // The label is written even when it is null, so no text of an earlier dialog stays on the
    // button. cancelText is not used in this layout.
    m_panel->setOkText(info.confirmText.value_or(""));
  }
}

// The order matters. The answer is marked first, so a dialog opened by the action is not queued
// behind this one. The panel closes before the action runs, so the close cannot hit a dialog that
// the action opens. The queue comes last and gives up one request per answer.
void DialogCtrl::Answer(const std::function<void()>& action) {
  m_answered = true;
  ClosePanel();
  if (action) action();
  if (!m_pending.empty()) {
    // The request leaves the queue before Open, which can lead back into OnPanelShow, where the
    // same queue may grow.
    MsgInfo next = std::move(m_pending.front());
    m_pending.pop_front();
    PanelManager::Instance().Open<DialogPanel>(std::move(next));
  }
}

void DialogCtrl::OnConfirmClick() {
  // The action is copied because it may open another dialog, and ShowBox would then replace
  // m_info, and the function inside it, while it is still running.
  std::function<void()> action = m_info ? m_info->confirmFunc : nullptr;
  Answer(action);
}

void DialogCtrl::OnCancelClick() {
  // A null cancelFunc is fine: Answer then only closes and moves on to the queue.
  std::function<void()> action = m_info ? m_info->cancelFunc : nullptr;
  Answer(action);
}

// Reached through CancelPanel only; the close button itself is bound to ClosePanel and gives no
// answer.
void DialogCtrl::OnCloseClick() {
  if (m_info && m_info->isConfirm) {
    OnCancelClick();
  } else {
    OnConfirmClick();
  }
}

// Handles Back by what is on screen. If the close button is active, OnCloseClick decides by
// isConfirm, so a dialog with all three buttons still ends in cancel. With the OK button alone,
// Back confirms.
void DialogCtrl::CancelPanel() {
  engine::ui::Button* close = m_panel->closeBtn();
  engine::ui::Button* cancel = m_panel->cancelBtn();
  if (close && close->gameObject()->activeSelf()) {
    OnCloseClick();
  } else if (cancel && cancel->gameObject()->activeSelf()) {
    OnCancelClick();
  } else {
    OnConfirmClick();
  }
}

// The input dialog.

void InputDialogPanel::OnInit() {
  BasePanel::OnInit();
  m_titleLb = FindWidget<engine::ui::Text>("m_titleLb");
  m_messageLb = FindWidget<engine::ui::Text>("m_messageLb");
  m_input = FindWidget<engine::ui::InputField>("m_input");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  m_okLb = FindWidget<engine::ui::Text>("m_okLb");
  // A layout without a label named m_okLb falls back to the first text inside the button.
  if (!m_okLb) m_okLb = FirstLabel(m_okBtn);
  m_click.Add(OnClick(m_okBtn, this, [this] { static_cast<InputDialogCtrl*>(ctrl())->OnOkClick(); }));
  setLayer(PanelLayer::Top);
}

void InputDialogCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Data without a MsgInfo keeps the last request, which is then shown again.
  if (const auto* info = std::any_cast<MsgInfo>(&data)) m_info = *info;
  auto* panel = static_cast<InputDialogPanel*>(Panel);
  if (panel->m_titleLb) panel->m_titleLb->setText(m_info.title);
  if (panel->m_messageLb) panel->m_messageLb->setText(m_info.message);
  if (engine::ui::InputField* input = panel->m_input) {
    // Type and limit are set first, so the field already has this request's rules when inputText
    // arrives. Setting the text also clears what was typed the last time.
    input->setContentType(m_info.contentType);
    input->setCharacterLimit(m_info.characterLimit);
    if (input->placeholder()) input->placeholder()->setText(m_info.emptyText);
    input->setText(m_info.inputText);
  }
  if (panel->m_okLb) panel->m_okLb->setText(m_info.okText);
}

void InputDialogCtrl::OnOkClick() {
  auto* panel = static_cast<InputDialogPanel*>(Panel);
  const std::string text = panel->m_input ? panel->m_input->text() : std::string();
  // The copy keeps the function alive if it asks for another input dialog, which would replace
  // m_info during the call.
  std::function<void(const std::string&)> okFunc = m_info.okFunc;
  if (okFunc) okFunc(text);
  ClosePanel();
}

// The transition mask.

void MaskPanel::OnInit() {
  BasePanel::OnInit();
  // Only direct children count, and the name is matched by its beginning, so numbered copies of
  // m_gameObjects are found too.
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->name().starts_with("m_gameObjects"))
      m_gameObjects.push_back(child->gameObject());
  }
  setLayer(PanelLayer::Top);
}

void MaskPanel::ClosePanel() {
  if (auto* mask = static_cast<MaskCtrl*>(ctrl())) mask->ClosePanel(ANIMTIME);
}

void MaskCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  for (engine::GameObject* object : static_cast<MaskPanel*>(Panel)->gameObjects())
    engine::ui::Tweens::RestartAll(object, true);
  // Callbacks given while the screen was loading join the list here. Taking them empties the
  // manager's list, so none runs again at the next show.
  for (auto& waiting : PopupManager::Instance().TakeMaskCallbacks())
    m_onAnimFinished.push_back(std::move(waiting));
  // The end of the opening is timed by the scheduler and not reported by the tweens, so ANIMTIME
  // has to match their length.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(MaskPanel::ANIMTIME, true,
                                  Quillon::ScheduledCallback(this, &MaskCtrl::OnOpenEnd));
}

void MaskCtrl::OnOpenEnd(const std::shared_ptr<void>&) {
  // The list is emptied and the flag set before any action runs. An action that calls
  // AddAnimFinished then has its own run at once, and the loop's vector does not change under it.
  std::vector<std::function<void()>> waiting = std::exchange(m_onAnimFinished, {});
  m_isAnimFinished = true;
  for (auto& action : waiting) action();
}

void MaskCtrl::AddAnimFinished(std::function<void()> action) {
  // Empty functions are refused here because OnOpenEnd calls its entries unchecked.
  if (!action) return;
  if (m_isAnimFinished) {
    action();
  } else {
    m_onAnimFinished.push_back(std::move(action));
  }
}

void MaskCtrl::ClosePanel(float animTime) {
  for (engine::GameObject* object : static_cast<MaskPanel*>(Panel)->gameObjects())
    engine::ui::Tweens::PlayBackwardsAll(object);
  // The panel must stay until the tweens have played back, so the real close is left to OnCloseEnd
  // after animTime.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(animTime, true, Quillon::ScheduledCallback(this, &MaskCtrl::OnCloseEnd));
}

void MaskCtrl::DeInit() {
  BaseCtrl::DeInit();
  // The schedule must not call a controller that has gone.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    // The callbacks are built from the same object and method as when they were scheduled, which
    // is how the scheduler can find them again.
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &MaskCtrl::OnOpenEnd));
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &MaskCtrl::OnCloseEnd));
  }
}

// The card confirmation.

void ChooseConfirmPanel::OnInit() {
  BasePanel::OnInit();
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  txtTips = FindWidget<TextEx>("txtTips");
  m_click.Add(OnClick(btnConfirm, this, [this] { static_cast<ChooseConfirmCtrl*>(ctrl())->OnConfirm(); }));
}

void ChooseConfirmCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* cardId = std::any_cast<int>(&data);
  auto* panel = static_cast<ChooseConfirmPanel*>(Panel);
  // Without a card number, text widget or name lookup the text is left as it is.
  if (!cardId || !panel->txtTips || !Services().findCardName) return;
  // The name is escaped because the tip is rich text: "<Hero>" has to show with its brackets and
  // not be read as a tag.
  if (std::optional<std::string> name = Services().findCardName(*cardId))
    panel->txtTips->setText(LocText::GetLocString("Code_ChooseConfirm_1", Ui::EscapeRichText(*name)));
}

void ChooseConfirmCtrl::OnConfirm() {
  // Listeners run while the panel is still open, and the event carries no card number.
  Messenger::Broadcast(GameEvent::Card_OnLotteryChooseConfirm);
  ClosePanel();
}

// The failure screen.

void ErrorMsgPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  txtMsg = FindWidget<engine::ui::Text>("txtMsg");
  m_click.Add(OnClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void ErrorMsgCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  FailureReport report;
  // Three kinds of data are accepted: a report, an exception pointer, or plain text. A null
  // exception pointer falls through to TextOf and gives an empty message.
  if (const auto* given = std::any_cast<FailureReport>(&data)) {
    report = *given;
  } else if (const auto* failure = std::any_cast<std::exception_ptr>(&data); failure && *failure) {
    try {
      // An exception_ptr cannot be read directly, so it is thrown again and caught by type;
      // anything not derived from std::exception gets a fixed text.
      std::rethrow_exception(*failure);
    } catch (const std::exception& e) {
      report.message = e.what();
    } catch (...) {
      report.message = "unknown failure";
    }
  } else {
    report.message = TextOf(data);
  }
  auto* panel = static_cast<ErrorMsgPanel*>(Panel);
  if (!panel->txtMsg) return;
  // Where the failure happened is for developers only.
  std::string text = report.message;
  if (Quillon::ApplicationMgr::IsInternal()) text += "\r\n" + report.stackTrace;
  // Rich text is switched off, so angle brackets in an error message show as they are.
  panel->txtMsg->setSupportRichText(false);
  panel->txtMsg->setText(text);
}

void ShowFailureInDevelopMode(std::exception_ptr failure) {
  // In other modes the failure is dropped here without a trace on screen.
  if (!PlatformModel::Instance().IsDevelopMode()) return;
  // The pointer goes in as std::exception_ptr, the type ErrorMsgCtrl::OnPanelShow looks for.
  PanelManager::Instance().Open<ErrorMsgPanel>(std::move(failure));
}

}  // namespace game
