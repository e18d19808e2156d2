// The pop-up screens and the waiting indicator: each a view with its controller, opened through the panel
// manager, so that a second request while one shows reuses the screen with the new content.
#pragma once

#include <any>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace engine::ui {
class TweenAnimation;
}

namespace game {

class TextEx;

// Registers the pop-up classes' code with the panel registry and the template kinds of the text widgets.
void RegisterPanelClasses();

class WaitPanel final : public engine::Cloneable<WaitPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WaitPanel";
  void setTips(const std::string& tips);

 protected:
  void OnInit() override;

 private:
  engine::ui::Text* m_tips = nullptr;
};

class WaitCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override {}

 private:
  WaitPanel* m_panel = nullptr;
};

class TipsPanel final : public engine::Cloneable<TipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TipsPanel";
  void setTips(const std::string& tips);
  engine::ui::TweenAnimation* tween() const { return m_tween; }

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  engine::ui::Text* m_txt = nullptr;
  engine::ui::TweenAnimation* m_tween = nullptr;
  PanelConnections m_tweenDone;
};

class TipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnTweenComplete() { ClosePanel(); }

 private:
  TipsPanel* m_panel = nullptr;
};

class DialogPanel;

class DialogCtrl final : public BaseCtrl {
 public:
  // A dialog request. A title, label or action may be absent (a null title shows no text).
  struct MsgInfo {
    std::optional<std::string> title;
    std::string message;
    bool isConfirm = false;
    std::optional<std::string> confirmText;
    std::optional<std::string> cancelText;
    std::function<void()> confirmFunc;
    std::function<void()> cancelFunc;
    bool showCloseBtn = false;
    // The dialog's action must run (the relogin after a kick): a later request waits until it is answered
    // instead of replacing it.
    bool mustAnswer = false;
  };

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override;

  void ShowBox(const MsgInfo& info);
  void OnConfirmClick();
  void OnCancelClick();
  void OnCloseClick();
  const std::optional<MsgInfo>& info() const { return m_info; }
  std::size_t pendingCount() const { return m_pending.size(); }

 private:
  void Answer(const std::function<void()>& action);

  DialogPanel* m_panel = nullptr;
  std::optional<MsgInfo> m_info;
  bool m_showing = false;
  bool m_answered = false;
  std::deque<MsgInfo> m_pending;
};

class DialogPanel final : public engine::Cloneable<DialogPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "DialogPanel";

  void setTitle(const std::string& title);
  void setMessage(const std::string& message);
  void setIsConfirm(bool isConfirm);
  void setConfirmText(const std::string& text);
  void setCancelText(const std::string& text);
  void setOkText(const std::string& text);
  engine::ui::Button* closeBtn() const { return m_closeBtn; }
  engine::ui::Button* cancelBtn() const { return m_cancelBtn; }

 protected:
  void OnInit() override;
  void OnDeInit() override {
    m_clicks.Clear();
    BasePanel::OnDeInit();
  }

 private:
  DialogCtrl* ctrl() const { return static_cast<DialogCtrl*>(BasePanel::ctrl()); }

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_title = nullptr;
  engine::ui::Text* m_message = nullptr;
  engine::ui::Button* m_okBtn = nullptr;
  engine::ui::Button* m_confirmBtn = nullptr;
  engine::ui::Button* m_cancelBtn = nullptr;
  engine::ui::Text* m_okLb = nullptr;
  engine::ui::Text* m_confirmLb = nullptr;
  engine::ui::Text* m_cancelLb = nullptr;
  PanelConnections m_clicks;
};

class InputDialogCtrl final : public BaseCtrl {
 public:
  struct MsgInfo {
    std::string title;
    std::string message;
    std::string emptyText;
    std::string inputText;
    std::string okText;
    std::function<void(const std::string&)> okFunc;
    engine::ui::InputField::ContentType contentType = engine::ui::InputField::ContentType::Standard;
    int characterLimit = 0;
  };

  void OnPanelShow(const std::any& data) override;
  void OnOkClick();

 private:
  MsgInfo m_info;
};

class InputDialogPanel final : public engine::Cloneable<InputDialogPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "InputDialogPanel";

  engine::ui::Text* m_titleLb = nullptr;
  engine::ui::Text* m_messageLb = nullptr;
  engine::ui::InputField* m_input = nullptr;
  engine::ui::Button* m_okBtn = nullptr;
  engine::ui::Text* m_okLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override {
    m_click.Clear();
    BasePanel::OnDeInit();
  }

 private:
  PanelConnections m_click;
};

class MaskCtrl final : public BaseCtrl {
 public:
  using BaseCtrl::ClosePanel;

  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override { m_isAnimFinished = false; }
  void CancelPanel() override {}
  void DeInit() override;
  // Runs the action at once when the mask has finished showing, else when it does.
  void AddAnimFinished(std::function<void()> action);
  // Plays the mask's tweens backwards and closes it after animTime seconds of real time.
  void ClosePanel(float animTime);
  bool isAnimFinished() const { return m_isAnimFinished; }

 private:
  void OnOpenEnd(const std::shared_ptr<void>&);
  void OnCloseEnd(const std::shared_ptr<void>&) { ClosePanel(); }

  bool m_isAnimFinished = false;
  std::vector<std::function<void()>> m_onAnimFinished;
};

class MaskPanel final : public engine::Cloneable<MaskPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MaskPanel";
  static constexpr float ANIMTIME = 0.6f;

  const std::vector<engine::GameObject*>& gameObjects() const { return m_gameObjects; }
  void ClosePanel();

 protected:
  void OnInit() override;

 private:
  std::vector<engine::GameObject*> m_gameObjects;  // objects named "m_gameObjects..."
};

class ChooseConfirmCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
  void OnConfirm();
};

class ChooseConfirmPanel final : public engine::Cloneable<ChooseConfirmPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ChooseConfirmPanel";

  engine::ui::Button* btnConfirm = nullptr;
  TextEx* txtTips = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override {
    m_click.Clear();
    BasePanel::OnDeInit();
  }

 private:
  PanelConnections m_click;
};

// A failure to show: its message and, in development builds, where it happened.
struct FailureReport {
  std::string message;
  std::string stackTrace;
};

class ErrorMsgCtrl final : public BaseCtrl {
 public:
  // Takes a FailureReport, an exception or a text.
  void OnPanelShow(const std::any& data) override;
};

class ErrorMsgPanel final : public engine::Cloneable<ErrorMsgPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ErrorMsgPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* txtMsg = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override {
    m_click.Clear();
    BasePanel::OnDeInit();
  }

 private:
  PanelConnections m_click;
};

// Opens the failure screen with `failure` in development mode (PlatformModel::IsDevelopMode), and does
// nothing otherwise; the shell reaches it through ShellSeams::errorMsgPanel.
void ShowFailureInDevelopMode(std::exception_ptr failure);

}  // namespace game
