#include "game/shell/screens/account_reg_panel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/string_compare.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/panel_reply.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

constexpr std::size_t kIDCardLength = 18;
constexpr std::int32_t kRegChannel = 1;

bool IsBlank(std::string_view text) { return Quillon::TrimBlanks(text).empty(); }

}  // namespace

void AccountRegPanel::OnInit() {
  BasePanel::OnInit();
  ifCode = FindWidget<engine::ui::InputField>("ifCode");
  ifPwd = FindWidget<engine::ui::InputField>("ifPwd");
  ifPwd2 = FindWidget<engine::ui::InputField>("ifPwd2");
  ifName = FindWidget<engine::ui::InputField>("ifName");
  ifIDCard = FindWidget<engine::ui::InputField>("ifIDCard");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  m_clicks.Add(BindClick(btnOK, this, [this] { static_cast<AccountRegCtrl*>(ctrl())->OnOKClick(); }));
}

void AccountRegPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AccountRegCtrl::Init() {
  m_panel = static_cast<AccountRegPanel*>(Panel);
  BaseCtrl::Init();
}

void AccountRegCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  for (engine::ui::InputField* field :
       {m_panel->ifCode, m_panel->ifPwd, m_panel->ifPwd2, m_panel->ifName, m_panel->ifIDCard}) {
    if (field) field->setText("");
  }
}

// The language key of the tip that refuses the form, or none when it may be sent.
std::optional<std::string_view> AccountRegCtrl::FormRefusal() const {
  if (IsBlank(TextOf(m_panel->ifCode))) return "Code_AccountReg_9";
  const std::string pwd = TextOf(m_panel->ifPwd);
  if (pwd.empty()) return "Code_AccountReg_4";
  if (pwd != TextOf(m_panel->ifPwd2)) return "Code_AccountReg_5";
  if (IsBlank(TextOf(m_panel->ifName))) return "Code_AccountReg_6";
  if (IsBlank(TextOf(m_panel->ifIDCard))) return "Code_AccountReg_7";
  if (!CheckIDCard()) return "Code_AccountReg_8";
  return std::nullopt;
}

void AccountRegCtrl::OnOKClick() {
  if (const auto refusal = FormRefusal()) {
    PopupManager::ShowLocTips(std::string(*refusal), {});
    return;
  }
  const std::string code = TextOf(m_panel->ifCode);
  const std::string pwd = TextOf(m_panel->ifPwd);
  const std::string name = TextOf(m_panel->ifName);
  const std::string idCard = TextOf(m_panel->ifIDCard);
  PlatformModel& platform = PlatformModel::Instance();
  NetWorkUtils::postUrl(
      platform.CenterURL() + "Account/regAccount",
      {"code", "pwd", "name", "IDCard", "mac", "source", "channel", "ver", "resVer"},
      {code, pwd, name, idCard, platform.deviceUniqueIdentifier(), std::int64_t{platform.Platform()},
       std::int64_t{kRegChannel}, platform.version(), std::int64_t{platform.resVersion()}},
      ReplyTo(this, &AccountRegCtrl::onRegAccount));
}

bool AccountRegCtrl::CheckIDCard() const { return CheckIDCard(TextOf(m_panel->ifIDCard)); }

bool AccountRegCtrl::CheckIDCard(std::string_view number) {
  // Only the first 18 characters are the number; anything typed after them is not examined.
  if (number.size() < kIDCardLength) return false;
  static constexpr std::array<int, kIDCardLength - 1> kWeights = {7, 9, 10, 5,  8, 4, 2, 1, 6,
                                                                  3, 7, 9,  10, 5, 8, 4, 2};
  static constexpr std::string_view kCheckChars = "10x98765432";
  int sum = 0;
  for (std::size_t i = 0; i + 1 < kIDCardLength; ++i) {
    if (number[i] < '0' || number[i] > '9') return false;
    sum += (number[i] - '0') * kWeights[i];
  }
  const char expected = kCheckChars[static_cast<std::size_t>(sum % 11)];
  const char typed = number[kIDCardLength - 1];
  const char last = typed == 'X' ? 'x' : typed;
  if (last != expected) {
    GameLog::Dev().Error("身份证最后一位应该是：{0}", std::string(1, expected));
    return false;
  }
  return true;
}

void AccountRegCtrl::onRegAccount(const std::string& data) {
  if (data == NetWorkUtils::ERROR) {
    ShowCentreError();
    return;
  }
  const std::int32_t code = CommonUtils::ParseJsonResult(data);
  if (code == 0) {
    ClosePanel();
    PopupManager::ShowLocTips("Code_AccountReg_3", {});
  } else if (code == ServerConst::ERROR_NAME_EXIST) {
    PopupManager::ShowLocTips("Code_AccountReg_1", {});
  } else {
    PopupManager::ShowLocTips("Code_AccountReg_2", {std::to_string(code)});
  }
}

}  // namespace game
