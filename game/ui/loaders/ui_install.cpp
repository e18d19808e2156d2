/*
 * Connects the shell and the session to the UI by filling their tables of callbacks. InstallUi
 * registers the loaders and panel classes at once, then stores small functions that reach the
 * panel, pop-up and image code only when the shell calls them. FillSessionServices does the same
 * for the dialogs and screens a session asks for. Panels are named by string and looked up in
 * PanelRegistry at each call, so the registry has to be filled before a hook that opens one runs.
 */
#include "game/ui/loaders/ui_install.h"

#include "game/shell/account/session_services.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/cameras/full_screen_match.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/loader_install.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/popups/popup_panels.h"
#include "game/ui/widgets/red_point_manager.h"

namespace game {

namespace {

// Looks the panel up at the time of the call, not when the hook is installed.
void OpenPanel(const char* name) { PanelManager::Instance().Open(PanelRegistry::Find(name)); }

// The pop-ups and screens that the session asks for.
void FillSessionServices() {
  SessionServices& services = SessionServices::Get();
  services.showWait = [](bool visible) { PopupManager::ShowWait(visible, ""); };
  services.showTips = [](int msgSn) { PopupManager::ShowTips(msgSn); };
  services.showMsgDialog = [](int msgSn, SessionServices::Action ok, SessionServices::Action cancel,
                              std::vector<std::string> pars) {
    // The two actions are moved on, as the hook owns its copies; the parameters are passed as they
    // are.
    PopupManager::ShowDialog(msgSn, std::move(ok), std::move(cancel), pars);
  };
  services.showDialog = [](std::string title, std::string message, std::string ok,
                           SessionServices::Action okFunc) {
    // An empty button text becomes nullopt, which tells the dialog that no text was given, rather
    // than asking for a blank button.
    PopupManager::ShowDialog(title, message, ok.empty() ? std::nullopt : std::optional<std::string>(ok),
                             std::move(okFunc));
  };
  services.sysMsg = [](int msgSn) { return SysMsgManager::Instance().GetMsg(msgSn); };
  services.openLoginPanel = [] { OpenPanel("LoginPanel"); };
  services.openMigratingDataPanel = [] { OpenPanel("MigratingDataPanel"); };
  services.closeMigratingDataPanel = [] {
    PanelManager::Instance().Close(PanelRegistry::Find("MigratingDataPanel"), true);
  };
  // No browser on a headless device: the address is logged for the player to open.
  services.openURL = [](const std::string& url) {
    GameLog::Dev().Info("Open the client update at {0}", url);
  };
}

}  // namespace

// Replaces the hooks it sets with the same functions on each call. The order of the assignments
// does not matter to the hooks themselves, since none of them runs in here.
void InstallUi() {
  InstallUiLoaders();
  RegisterPanelClasses();
  // Asked anew each time, so the UI sees the present state of the game and not the one at
  // start-up.
  Services().isGaming = [] { return Main::IsGaming(); };
  ShellSeams& seams = ShellSeams::Get();
  seams.redPointManager.reset = [] { RedPointManager::Instance().Reset(); };
  seams.fullScreenMatch.init = [](bool isLandscape) { FullScreenMatch::Init(isLandscape); };
  seams.assetLoaderEx.loadConf = [] { AssetLoaderEx::LoadConf(); };
  // Handed to the asset loader at once, unlike the seams around it; the function itself runs
  // later, with the root object of a template whose images are to be loaded.
  AssetLoaderEx::setDressTemplate([](engine::GameObject& root) { ImageLoader::LoadTemplateImages(root); });
  // Fixes the bundle type to Sound, so the shell can ask by asset name alone.
  seams.soundBundleOf = [](const std::string& assetName) {
    return AssetLoaderEx::GetBundleName(assetName, BundleType::Sound);
  };
  seams.panelManager.init = [] {
    // The root scene's layer canvases, which the manager finds by name.
    PanelManager::CreateLayerCanvases();
    // Has to follow the creation of the canvases, or the lookup by name would have nothing to
    // find.
    PanelManager::Instance().Init();
  };
  seams.panelManager.update = [] { PanelManager::Instance().Update(); };
  seams.panelManager.deInit = [] { PanelManager::Instance().DeInit(); };
  seams.panelManager.clear = [](bool destroy, bool all) { PanelManager::Instance().Clear(destroy, all); };
  seams.panelManager.openLoginPanel = [] {
    PanelManager::Instance().Open(PanelRegistry::Find("LoginPanel"));
  };
  seams.popupManager.showTips = [](const std::string& content) { PopupManager::ShowTips(content); };
  seams.popupManager.showDialog = [](const std::string& title, const std::string& message,
                                     const std::string& ok) {
    // The text of the button goes on as given, without the nullopt step of the session's
    // showDialog. The null stands for the action: this dialog only informs.
    PopupManager::ShowDialog(title, message, ok, nullptr);
  };
  seams.popupManager.showConfirmDialog = [](const std::string& title, const std::string& message,
                                            const std::string& ok, const std::string& cancel) {
    // Both buttons are shown with their texts, but neither has an action, so the shell does not
    // learn which one was pressed.
    PopupManager::ShowDialog(title, message, ok, cancel, nullptr, nullptr);
  };
  seams.errorMsgPanel.showInDevelopMode = &ShowFailureInDevelopMode;
  // The returned sprite is dropped: the shell only wants the image filled.
  seams.imageLoader.loadSprite = [](const std::string& assetName, engine::ui::Image* image) {
    ImageLoader::LoadSprite(assetName, image);
  };
  seams.imageLoader.loadSpriteAsync = [](const std::string& assetName, engine::ui::Image* image) {
    // No callback is passed, so the shell is not told when the sprite arrives.
    ImageLoader::LoadSpriteAsync(assetName, image, nullptr);
  };
  seams.panelManager.destroyLoginPanels = [] {
    // These are the screens around login and role choice. A new panel of that stage has to be
    // added here to be removed with the others.
    for (const char* name :
         {"RoleListPanel", "CreateRolePanel", "LoginPanel", "GuestRemindPanel", "NoticeWallPanel"})
      PanelManager::Instance().Destory(PanelRegistry::Find(name));
  };
  FillSessionServices();
}

}  // namespace game
