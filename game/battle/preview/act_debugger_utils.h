// What the act preview stage gets from its development host: models by model row, assets by bundle and
// name, and act texts from "act.bundle". The client has no host, so every loader gives nothing there.
//
//   LoadGameObject(modelSn)      a new instance of the row's model, or none
//   LoadObject(bundle, asset)    the asset, or none
//   GetActContent(name)          the act's text, or empty
//   PlayAct(name, go)            a new act on go played at speed 1, or none without its text
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/assets/asset_object.h"
#include "game/act/act_object.h"

namespace engine {
class GameObject;
}

namespace game::ActDebugger {

class ActDebuggerUtils {
 public:
  struct Host {
    std::function<engine::GameObject*(const std::string& modelSn)> loadGameObject;
    std::function<Quillon::AssetRef(const std::string& bundleName, const std::string& assetName)> loadObject;
  };
  // Set by a development host (and by tests); reset with the singletons.
  static Host& host();

  static engine::GameObject* LoadGameObject(const std::string& modelSn);
  static Quillon::AssetRef LoadObject(const std::string& bundleName, const std::string& assetName);
  static std::string GetActContent(const std::string& name);
  static std::unique_ptr<ActObject> PlayAct(const std::string& name, engine::GameObject* go);
  // The act editor is the host's; nothing in the client.
  static void OpenAndEditAct(const std::string&) {}
};

}  // namespace game::ActDebugger
