/*
 * Shows the player's settings and applies them when the screen is hidden. Showing it copies the
 * stored values into the widgets; changes stay in the widgets until OnPanelHide writes them all
 * back, so the close and OK buttons do the same and neither discards anything. Account binding
 * runs beside this and takes effect at once: a sign-in by provider or by event ends in
 * OnPlatformLogined, which requests the binding, and the onBound signal later takes the binding
 * row away. Menu positions double as stored values, so the order of the options matters.
 */
#include "game/screens/game_setting_panel.h"

#include <array>
#include <memory>

#include "engine/preferences.h"
#include "framework/l10n/localization.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/shell/screens/account_binding.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

namespace {

constexpr int kOpenForBinding = 1;

// Ties one menu entry to the name the client uses for the language and the value the server is
// sent.
struct MenuLanguage {
  const char* locale;
  pb::ELanguage server;
  const char* shownName;  // each language named in its own script, whatever the current one
};

// The position in this table is the menu index, since OnInit fills the menu in the same order.
constexpr std::array<MenuLanguage, 3> kLanguages = {{
    {"zhCN", pb::ELanguage::zhCN, "简体中文"},
    {"zhTW", pb::ELanguage::zhTW, "繁體中文"},
    {"enUS", pb::ELanguage::enUS, "English"},
}};
// The row for every locale the table does not name. LanguageIndex compares only the rows before
// it, so a language added after it would never be found by name.
constexpr int kOtherLanguage = 2;

// An index outside the table, such as -1 or 3, gives the fallback row, so the reference returned
// is valid for any input.
const MenuLanguage& LanguageAt(int index) {
  return index >= 0 && index < static_cast<int>(kLanguages.size()) ? kLanguages[index]
                                                                   : kLanguages[kOtherLanguage];
}

// Widgets that the layout lacks are null, and the menu helpers pass over them.
void FillMenu(engine::ui::Dropdown* menu, std::vector<std::string> options) {
  if (menu) menu->setOptions(std::move(options));
}

void SetMenu(engine::ui::Dropdown* menu, int value) {
  if (menu) menu->setValue(value);
}

// The saved choice, else the locale in use.
std::string SavedLocaleName() {
  return engine::Preferences::Instance().GetString(Quillon::Localization::SavedLanguage,
                                                   Quillon::Localization::GetLocaleName());
}

}  // namespace

// "zhTW" gives 1; "enUS" gives 2 without being compared, as does an unlisted name such as "frFR".
int GameSettingCtrl::LanguageIndex(std::string_view localeName) {
  for (int index = 0; index < kOtherLanguage; ++index) {
    if (localeName == kLanguages[index].locale) return index;
  }
  return kOtherLanguage;
}

pb::ELanguage GameSettingCtrl::ServerLanguage(int index) { return LanguageAt(index).server; }

const char* GameSettingCtrl::LocaleName(int index) { return LanguageAt(index).locale; }

void GameSettingPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  tglMusic = FindWidget<engine::ui::Toggle>("tglMusic");
  tglEffect = FindWidget<engine::ui::Toggle>("tglEffect");
  ddGraph = FindWidget<engine::ui::Dropdown>("ddGraph");
  m_frameRateDdn = FindWidget<engine::ui::Dropdown>("m_frameRateDdn");
  ddLanguage = FindWidget<engine::ui::Dropdown>("ddLanguage");
  goLanguage = FindObject("goLanguage");
  goBind = FindObject("goBind");
  btnGoogle = FindWidget<engine::ui::Button>("btnGoogle");
  btnFB = FindWidget<engine::ui::Button>("btnFB");
  btnAccount = FindWidget<engine::ui::Button>("btnAccount");
  btnChangeRole = FindWidget<engine::ui::Button>("btnChangeRole");
  btnChangeAccount = FindWidget<engine::ui::Button>("btnChangeAccount");
  btnAgreement = FindWidget<engine::ui::Button>("btnAgreement");
  btnTestAgreement = FindWidget<engine::ui::Button>("btnTestAgreement");

  // The picked position itself is stored as graphics level or frame rate index, so the entries of
  // these localised lists must stay in the order of those values.
  FillMenu(ddGraph, LocText::GetLocStringArray("UI_GameSetting_9"));
  FillMenu(m_frameRateDdn, LocText::GetLocStringArray("Code_GameSetting_16"));
  std::vector<std::string> languages;
  for (const MenuLanguage& language : kLanguages) languages.emplace_back(language.shownName);
  FillMenu(ddLanguage, std::move(languages));

  // The controller is looked up at each click and not stored while the panel is still being
  // initialised.
  auto settings = [this] { return static_cast<GameSettingCtrl*>(ctrl()); };
  // A provider may answer after the screen has gone.
  auto signedIn = [view = engine::WeakRef<GameSettingPanel>(this)](const std::string& code) {
    if (GameSettingPanel* panel = view.Get())
      static_cast<GameSettingCtrl*>(panel->ctrl())->OnPlatformLogined(code);
  };
  // Both buttons only close; the hiding that follows is what applies and saves.
  m_clicks.Add(BindClick(m_closeBtn, this, [settings] { settings()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnOK, this, [settings] { settings()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnGoogle, this, [signedIn] { PlatformModel::Instance().GoogleLogin(signedIn); }));
  m_clicks.Add(BindClick(btnFB, this, [signedIn] { PlatformModel::Instance().FacebookLogin(signedIn); }));
  // This path brings no callback along. A sign-in made elsewhere reaches the controller through
  // the Account_Login event registered in RegMsgAndEvents.
  m_clicks.Add(
      BindClick(btnAccount, this, [] { widgets::OpenScreen("AccountLoginPanel", kOpenForBinding); }));
  m_clicks.Add(BindClick(btnChangeRole, this, [] { GameCenterModule::Instance().ChangeRole(); }));
  m_clicks.Add(BindClick(btnChangeAccount, this, [] { GameCenterModule::Instance().ChangeAccount(); }));
  m_clicks.Add(BindClick(btnAgreement, this, [] {
    widgets::OpenScreen(PlatformModel::Instance().IsMainland() ? "ServiceAgreementPanel"
                                                               : "TestAgreementPanel");
  }));
  m_clicks.Add(BindClick(btnTestAgreement, this, [] { widgets::OpenScreen("UserAgreementPanel"); }));
}

void GameSettingPanel::OnDeInit() {
  // The click handlers capture this panel's controller access, so they are dropped before the base
  // class takes the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void GameSettingCtrl::Init() {
  m_panel = static_cast<GameSettingPanel*>(Panel);
  BaseCtrl::Init();
}

// Both registrations lead back into this controller: the event carries a code still to be bound,
// the signal says that a binding has succeeded.
void GameSettingCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Account_Login,
                    MessengerCallback<std::string>::Bind(
                        this, [this](std::string accountCode) { OnPlatformLogined(accountCode); }));
  m_bound =
      AccountBinding::Instance().onBound.Add(engine::Callback<void()>::Bind(this, [this] { OnBound(); }));
}

void GameSettingCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const PlatformModel& platform = PlatformModel::Instance();
  const bool mainland = platform.IsMainland();
  // Channel 0 is a guest, the only one offered a binding. Which sign-in buttons stand in that row
  // depends on the region: the account button on the mainland, Google and Facebook elsewhere,
  // where the language row is shown too.
  SetShown(m_panel->goBind, platform.Channel() == 0);
  SetShown(m_panel->btnAccount, mainland);
  SetShown(m_panel->btnGoogle, !mainland);
  SetShown(m_panel->btnFB, !mainland);
  SetShown(m_panel->goLanguage, !mainland);

  // A saved locale that the table does not list selects the fallback entry, and hiding the screen
  // then stores that one.
  SetMenu(m_panel->ddLanguage, LanguageIndex(SavedLocaleName()));
  const GameSettingManager& settings = GameSettingManager::Instance();
  // The toggles say "on" where the manager stores "muted", so the value is inverted here and again
  // in ApplyAndSave.
  if (m_panel->tglMusic) m_panel->tglMusic->setIsOn(!settings.BgmMute());
  if (m_panel->tglEffect) m_panel->tglEffect->setIsOn(!settings.SoundEffectMute());
  SetMenu(m_panel->ddGraph, settings.GLevel());
  SetMenu(m_panel->m_frameRateDdn, settings.TargetFrameRate());
}

void GameSettingCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  ApplyAndSave();
}

// Runs at each hiding, whether or not anything was changed, so the language packet is sent every
// time. Where the language row is hidden, its menu still holds the value set on showing, and the
// saved language is applied again. Without a menu the index comes from the saved locale directly.
void GameSettingCtrl::ApplyAndSave() {
  const int language = m_panel->ddLanguage ? m_panel->ddLanguage->value() : LanguageIndex(SavedLocaleName());
  auto request = std::make_shared<pb::CSLanguageSwitch>();
  request->setLanguage(ServerLanguage(language));
  ConnectAPI::QueuePacket(request);
  PanelManager::Instance().Setlanguage(LocaleName(language));

  GameSettingManager& settings = GameSettingManager::Instance();
  // A missing widget leaves its setting as it is; writing a default instead would overwrite the
  // player's choice.
  if (m_panel->tglMusic) settings.SetBgmMute(!m_panel->tglMusic->isOn());
  if (m_panel->tglEffect) settings.SetSoundEffectMute(!m_panel->tglEffect->isOn());
  if (m_panel->ddGraph) settings.SetGLevel(m_panel->ddGraph->value());
  // The manager touches the engine's frame rate only for another index.
  if (m_panel->m_frameRateDdn) settings.SetTargetFrameRate(m_panel->m_frameRateDdn->value());
  // Once, after all setters, so that the saved state includes every change made above.
  settings.Save();
}

void GameSettingCtrl::OnPlatformLogined(const std::string& accountCode) {
  // An empty code names no account, so nothing is remembered or requested.
  if (accountCode.empty()) return;
  m_accountCode = accountCode;
  // The binding row stays visible for now; it goes only when onBound reports success, so after a
  // failed request the player can try again.
  AccountBinding::Instance().RequestBind(accountCode);
}

// The age check waits for the binding, because only then is there an account holder to ask about.
void GameSettingCtrl::OnBound() {
  SetShown(m_panel->goBind, false);
  if (NonageRemindCtrl::IsAccountHolderUnderAge()) widgets::OpenScreen("NonageRemindPanel");
}

}  // namespace game
