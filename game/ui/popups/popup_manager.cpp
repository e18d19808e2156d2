/*
 * Turns each request for a common pop-up into a call on the panel manager, with the request packed
 * as the panel's data: a string for tips and waiting, a MsgInfo for dialogs. The ShowDialog forms
 * that take texts or a message number build a MsgInfo and end in the form that accepts one.
 * Filling widgets and running button actions is left to the panels' controllers. The one state
 * kept here is the list of mask callbacks, which the mask's controller collects when it shows.
 */
#include "game/ui/popups/popup_manager.h"

#include "game/config/loc_text.h"
#include "game/shell/core/game_log.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"

namespace game {

namespace {

// A dialog asked for by a number without a row shows nothing; the log says which number it was.
std::optional<SysMsgRow> FindDialogRow(int msgSn) {
  std::optional<SysMsgRow> row = SysMsgManager::Instance().FindRow(msgSn);
  if (!row) GameLog::Dev().Error("No system message {0}: its dialog is not shown", msgSn);
  return row;
}

// The arguments come from outside (names, numbers of the server), so they show as plain text.
std::vector<Quillon::FormatArg> Escaped(const std::vector<std::string>& pars) {
  std::vector<Quillon::FormatArg> escaped;
  for (const std::string& par : pars) escaped.emplace_back(Ui::EscapeRichText(par));
  return escaped;
}

std::string Formatted(std::string_view text, const std::vector<Quillon::FormatArg>& args) {
  return LocText::FormatText(text, args);
}

// Null and empty count alike: both yield the text of msgSn.
std::string OrFallback(const std::optional<std::string>& text, int msgSn) {
  return text && !text->empty() ? *text : SysMsgManager::Instance().GetMsg(msgSn);
}

}  // namespace

void PopupManager::ShowWait(bool visible, const std::string& tips) {
  if (visible) {
    PanelManager::Instance().Open<WaitPanel>(tips);
  } else {
    PanelManager::Instance().Close<WaitPanel>();
  }
}

void PopupManager::ShowTips(const std::string& content) { PanelManager::Instance().Open<TipsPanel>(content); }

void PopupManager::ShowTips(int msgSn) {
  if (msgSn == -1) {
    GameLog::Dev().Error(SysMsgManager::Instance().GetMsg(-1));
    return;
  }
  ShowTips(SysMsgManager::Instance().GetMsg(msgSn));
}

void PopupManager::ShowTips(int msgSn, const std::vector<std::string>& pars) {
  // Arguments are escaped before they are merged, because afterwards their markup could not be
  // told from the markup of the message itself.
  ShowTips(Formatted(SysMsgManager::Instance().GetMsg(msgSn), Escaped(pars)));
}

void PopupManager::ShowLocTips(const std::string& langueSn, const std::vector<std::string>& args) {
  const std::vector<Quillon::FormatArg> list(args.begin(), args.end());
  ShowTips(LocText::GetLocString(langueSn, list));
}

void PopupManager::ShowDialog(DialogCtrl::MsgInfo info) {
  PanelManager::Instance().Open<DialogPanel>(std::move(info));
}

void PopupManager::ShowDialog(const std::optional<std::string>& title, const std::string& message,
                              const std::optional<std::string>& ok, std::function<void()> okFunc) {
  DialogCtrl::MsgInfo info;
  info.title = title;
  info.message = message;
  // An empty ok asks for the common OK label, while null stays null and DialogCtrl::ShowBox later
  // shows it as a blank label.
  info.confirmText = ok && ok->empty() ? LocText::GetLocString("Code_Common_OK") : ok;
  info.confirmFunc = std::move(okFunc);
  ShowDialog(std::move(info));
}

void PopupManager::ShowDialog(int msgSn, const std::optional<std::string>& ok, std::function<void()> okFunc) {
  std::optional<SysMsgRow> row = FindDialogRow(msgSn);
  if (!row) return;
  DialogCtrl::MsgInfo info;
  info.title = row->title;
  // This form takes no arguments, so a placeholder such as {0} stays in the shown text.
  info.message = row->data;
  info.confirmText = ok;
  info.confirmFunc = std::move(okFunc);
  ShowDialog(std::move(info));
}

void PopupManager::ShowDialog(int msgSn, std::function<void()> okFunc, std::function<void()> cancelFunc,
                              const std::vector<std::string>& pars) {
  std::optional<SysMsgRow> row = FindDialogRow(msgSn);
  if (!row) return;
  DialogCtrl::MsgInfo info;
  info.title = row->title;
  info.message = pars.empty() ? row->data : Formatted(row->data, Escaped(pars));
  const std::vector<std::string>& names = row->btnName;
  info.confirmText = OrFallback(names.size() > 0 ? std::optional(names[0]) : std::nullopt, 28);
  info.cancelText = OrFallback(names.size() > 1 ? std::optional(names[1]) : std::nullopt, 29);
  // The number of names decides the layout, not their content: {"", ""} gives two buttons labelled
  // by messages 28 and 29, while {"Sure"} gives the single button.
  info.isConfirm = names.size() >= 2;
  info.showCloseBtn = row->btnType == 3;
  info.confirmFunc = std::move(okFunc);
  info.cancelFunc = std::move(cancelFunc);
  ShowDialog(std::move(info));
}

void PopupManager::ShowDialog(const std::optional<std::string>& title, const std::string& message,
                              const std::optional<std::string>& ok, const std::optional<std::string>& cancel,
                              std::function<void()> okFunc, std::function<void()> cancelFunc) {
  DialogCtrl::MsgInfo info;
  info.title = title;
  info.message = message;
  info.confirmText = OrFallback(ok, 28);
  info.cancelText = OrFallback(cancel, 29);
  info.isConfirm = true;
  info.confirmFunc = std::move(okFunc);
  info.cancelFunc = std::move(cancelFunc);
  ShowDialog(std::move(info));
}

void PopupManager::ShowInputDialog(InputDialogCtrl::MsgInfo info) {
  // info is this function's own copy, so the caller can use its request again unchanged.
  if (info.okText.empty()) info.okText = SysMsgManager::Instance().GetMsg(28);
  PanelManager::Instance().Open<InputDialogPanel>(std::move(info));
}

float PopupManager::ShowMask(bool visible, std::function<void()> callback) {
  PanelManager& panels = PanelManager::Instance();
  if (visible) {
    // A request made while the mask is open joins the running animation instead of opening the
    // panel again.
    if (!panels.IsPanelOpen<MaskPanel>()) panels.Open<MaskPanel>();
    if (callback) {
      if (auto* mask = panels.FindOpenedPanel<MaskPanel>()) {
        // The controller runs the callback at once if the opening has ended, and otherwise keeps
        // it until then.
        static_cast<MaskCtrl*>(mask->ctrl())->AddAnimFinished(std::move(callback));
      } else if (panels.IsPanelWillOpen<MaskPanel>()) {
        // The mask's screen is still loading: the callback waits for the mask to show.
        Instance().m_maskCallbacks.push_back(std::move(callback));
      } else {
        // With no mask open or on its way nothing would ever run the callback, so it runs here and
        // the caller still goes on.
        callback();
      }
    }
  } else if (auto* mask = panels.FindOpenedPanel<MaskPanel>()) {
    // This only starts the closing animation; the mask is still open when ShowMask returns.
    mask->ClosePanel();
  }
  return MaskPanel::ANIMTIME;
}

}  // namespace game
