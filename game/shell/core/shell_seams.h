// What the start-up phases, the per-frame pass and relogin call of managers that other rooms build: the UI
// framework, the config tables, the tutorial, scenes, acts, fights, and the later parts of the shell (the
// connection, the script host, the loading screen, the updater, settings, outside services). Each room
// fills its entries once, from the composition root, before the root component is created. An entry left
// empty is skipped and the phases go on without it; with no updater, the shipped resources are current.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/hook_inventory.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ConfGuide;

struct ShellSeams {
  using Action = std::function<void()>;
  // Adds the manager's component to the root object unless the root has it already.
  using Attach = std::function<void(engine::GameObject& root)>;

  static ShellSeams& Get();

  // Outside services.
  struct {
    Action start;  // the crash reporter, with the build's application id
  } crashReporter;
  struct {
    // Asks whether push messaging can run; `answer` may be called on any thread, with whether its
    // dependencies are available and the service's status text.
    std::function<void(std::function<void(bool available, std::string status)> answer)> checkDependencies;
    Action init;  // MessagingManager.Init
    // Hands the listener every new device token the push service reports, on the service's own thread.
    std::function<void(std::function<void(const std::string& token)> listener)> subscribeToken;
  } messagingManager;
  struct {
    Action init;             // AttributionObject.Init
    Action trackLoginEvent;  // the service's predefined login event, without values
  } attribution;

  // Settings and display.
  struct {
    Action load;
  } gameSettingManager;
  struct {
    std::function<void(bool isLandscape)> init;
  } fullScreenMatch;
  struct {
    Action revertColor;
  } globalColorMgr;

  // The resource updater: its component, then the check, which calls GameManager::GotoNextPhase once the
  // resources are current.
  struct {
    Attach attach;
    Action startCheck;
  } updateManager;

  // The loading screen.
  struct {
    Action loadNewLoading;
    std::function<void(bool visible, float progressCeiling)> show;
  } sceneLoading;

  // Components of the root, attached at preload.
  struct {
    Attach attach;  // also applies the stored music and sound-effect mute settings to a new one
    Action clear;
  } soundManager;
  struct {
    Attach attach;  // also switches on the encryption of the game connection
    std::function<bool()> active;
    Action disconnect;
  } connectApi;
  struct {
    Attach attach;
  } locationManager;
  struct {
    Attach attach;
    Action init;
    Action fullGc;
  } luaMgr;

  // Preload.
  struct {
    Action loadAsync;  // starts loading every config table
  } configFactory;
  struct {
    Action init;
  } timeManager;
  struct {
    Action loadConf;  // AssetLoaderEx: the bundle maps
  } assetLoaderEx;
  struct {
    Action init;
    Action update;
    Action deInit;
    std::function<void(bool destroy, bool all)> clear;
    Action openLoginPanel;
    // RoleListPanel, CreateRolePanel, LoginPanel, GuestRemindPanel, NoticeWallPanel, in this order.
    Action destroyLoginPanels;
  } panelManager;
  struct {
    Action init;
    Action reset;
    Action deInit;
    std::function<bool()> isEnableGuide;
    std::function<void(bool enable)> setEnableGuide;
    std::function<void(std::shared_ptr<const ConfGuide> cfg)> playGuide;
  } guideManager;
  struct {
    Action init;
  } sysMsgManager;
  // The common pop-ups, for the shell's own messages. An empty button text gets the pop-ups' own.
  struct {
    std::function<void(const std::string& content)> showTips;
    std::function<void(const std::string& title, const std::string& message, const std::string& ok)>
        showDialog;
    std::function<void(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& cancel)>
        showConfirmDialog;
  } popupManager;
  // The failure screen (ErrorMsgPanel) with a failure that developers should see; it opens in development
  // mode (PlatformModel::IsDevelopMode) only.
  struct {
    std::function<void(std::exception_ptr failure)> showInDevelopMode;
  } errorMsgPanel;
  // Sprites into image widgets (the UI's ImageLoader): at once, or in the background.
  struct {
    std::function<void(const std::string& assetName, engine::ui::Image* image)> loadSprite;
    std::function<void(const std::string& assetName, engine::ui::Image* image)> loadSpriteAsync;
  } imageLoader;
  struct {
    Action init;
    Action clearAll;  // with AnimationLoader and TextureLoader
  } prefabLoader;
  struct {
    Action loadResource;
    Action clearResource;
  } uiStageModule;

  // The scenes' ground: its height in metres under (x, z), 0 where there is none.
  struct {
    std::function<float(float x, float z)> getGroundHeight;
  } sceneUtils;

  // Relogin.
  struct {
    Action clearAllScene;
    // Every loaded scene switches its post-processing.
    std::function<void(bool enable)> enablePostProcessing;
    // The current map's music asset and volume (-1 keeps the music volume); none without a map.
    std::function<std::optional<std::pair<std::string, float>>()> currentMapMusic;
  } sceneModule;
  struct {
    Action reset;
  } redPointManager;
  struct {
    Action stopMusic;
  } audioManager;
  // The bundle among the Sound bundles that holds an asset (the UI's bundle map).
  std::function<std::string(const std::string& assetName)> soundBundleOf;
  struct {
    Action clearAllAct;
  } actMgr;

  // Offline mode: plays the stored battle record in place of the login screen.
  struct {
    Action playRecord;
  } battlePlaybackModule;
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(crashReporter.start);
    CLIENT_HOOK(messagingManager.checkDependencies);
    CLIENT_HOOK(messagingManager.init);
    CLIENT_HOOK(messagingManager.subscribeToken);
    CLIENT_HOOK(attribution.init);
    CLIENT_HOOK(attribution.trackLoginEvent);
    CLIENT_HOOK(gameSettingManager.load);
    CLIENT_HOOK(fullScreenMatch.init);
    CLIENT_HOOK(globalColorMgr.revertColor);
    CLIENT_HOOK(updateManager.attach);
    CLIENT_HOOK(updateManager.startCheck);
    CLIENT_HOOK(sceneLoading.loadNewLoading);
    CLIENT_HOOK(sceneLoading.show);
    CLIENT_HOOK(soundManager.attach);
    CLIENT_HOOK(soundManager.clear);
    CLIENT_HOOK(connectApi.attach);
    CLIENT_HOOK(connectApi.active);
    CLIENT_HOOK(connectApi.disconnect);
    CLIENT_HOOK(locationManager.attach);
    CLIENT_HOOK(luaMgr.attach);
    CLIENT_HOOK(luaMgr.init);
    CLIENT_HOOK(luaMgr.fullGc);
    CLIENT_HOOK(configFactory.loadAsync);
    CLIENT_HOOK(timeManager.init);
    CLIENT_HOOK(assetLoaderEx.loadConf);
    CLIENT_HOOK(panelManager.init);
    CLIENT_HOOK(panelManager.update);
    CLIENT_HOOK(panelManager.deInit);
    CLIENT_HOOK(panelManager.clear);
    CLIENT_HOOK(panelManager.openLoginPanel);
    CLIENT_HOOK(panelManager.destroyLoginPanels);
    CLIENT_HOOK(guideManager.init);
    CLIENT_HOOK(guideManager.reset);
    CLIENT_HOOK(guideManager.deInit);
    CLIENT_HOOK(guideManager.isEnableGuide);
    CLIENT_HOOK(guideManager.setEnableGuide);
    CLIENT_HOOK(guideManager.playGuide);
    CLIENT_HOOK(sysMsgManager.init);
    CLIENT_HOOK(popupManager.showTips);
    CLIENT_HOOK(popupManager.showDialog);
    CLIENT_HOOK(popupManager.showConfirmDialog);
    CLIENT_HOOK(errorMsgPanel.showInDevelopMode);
    CLIENT_HOOK(imageLoader.loadSprite);
    CLIENT_HOOK(imageLoader.loadSpriteAsync);
    CLIENT_HOOK(prefabLoader.init);
    CLIENT_HOOK(prefabLoader.clearAll);
    CLIENT_HOOK(uiStageModule.loadResource);
    CLIENT_HOOK(uiStageModule.clearResource);
    CLIENT_HOOK(sceneUtils.getGroundHeight);
    CLIENT_HOOK(sceneModule.clearAllScene);
    CLIENT_HOOK(sceneModule.enablePostProcessing);
    CLIENT_HOOK(sceneModule.currentMapMusic);
    CLIENT_HOOK(redPointManager.reset);
    CLIENT_HOOK(audioManager.stopMusic);
    CLIENT_HOOK(soundBundleOf);
    CLIENT_HOOK(actMgr.clearAllAct);
    CLIENT_HOOK(battlePlaybackModule.playRecord);
  }
};

}  // namespace game
