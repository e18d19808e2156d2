// Points an asset handle at a template in memory ("fx.bundle,<name>"): an active object under an inactive
// holder, as the asset cache keeps them. Instances come without a pool and go at the end of their frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/game_object.h"
#include "framework/assets/ab_object.h"
#include "framework/assets/asset_object.h"

namespace game::testing {

inline engine::GameObject* MemoryTemplate(Quillon::ABObject& handle, const std::string& name) {
  engine::GameObject* holder = engine::GameObject::Create("Templates");
  holder->SetActive(false);
  engine::GameObject* object = engine::GameObject::Create(name, holder->transform());
  handle.assetPath = "fx.bundle," + name;
  handle.SetObject(std::make_shared<Quillon::AssetObject>(
      std::make_shared<engine::Asset>(name + ".prefab", "fx.bundle", std::vector<std::uint8_t>()), object));
  return object;
}

}  // namespace game::testing
