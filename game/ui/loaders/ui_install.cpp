#include "game/ui/loaders/ui_install.h"

#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/popups/popup_panels.h"

namespace game {

void InstallUi() {
  RegisterPanelClasses();
  Services().isGaming = [] { return Main::IsGaming(); };
  ShellSeams& seams = ShellSeams::Get();
  seams.assetLoaderEx.loadConf = [] { AssetLoaderEx::LoadConf(); };
  seams.soundBundleOf = [](const std::string& assetName) {
    return AssetLoaderEx::GetBundleName(assetName, BundleType::Sound);
  };
  seams.panelManager.init = [] {
    // The root scene's layer canvases, which the manager finds by name.
    PanelManager::CreateLayerCanvases();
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
    PopupManager::ShowDialog(title, message, ok, nullptr);
  };
  seams.popupManager.showConfirmDialog = [](const std::string& title, const std::string& message,
                                            const std::string& ok, const std::string& cancel) {
    PopupManager::ShowDialog(title, message, ok, cancel, nullptr, nullptr);
  };
  seams.errorMsgPanel.showInDevelopMode = &ShowFailureInDevelopMode;
  seams.imageLoader.loadSprite = [](const std::string& assetName, engine::ui::Image* image) {
    ImageLoader::LoadSprite(assetName, image);
  };
  seams.imageLoader.loadSpriteAsync = [](const std::string& assetName, engine::ui::Image* image) {
    ImageLoader::LoadSpriteAsync(assetName, image, nullptr);
  };
  seams.panelManager.destroyLoginPanels = [] {
    for (const char* name :
         {"RoleListPanel", "CreateRolePanel", "LoginPanel", "GuestRemindPanel", "NoticeWallPanel"})
      PanelManager::Instance().Destory(PanelRegistry::Find(name));
  };
}

}  // namespace game
