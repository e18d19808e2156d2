// The users of skin textures and of animator controllers, counted so that what no one uses is released
// after it stayed idle for 180 s (see counted_assets.h for who hears what and when). The scene module's
// cache clear calls Clean, relogin calls Clear.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/image/texture2d.h"
#include "game/ui/loaders/counted_assets.h"

namespace game {

class TextureLoader {
 public:
  using Table = CountedAssets<engine::Texture2D>;

  // A 2D texture, counted; none (and nothing counted) for anything else.
  static std::shared_ptr<engine::Texture2D> Load(const std::string& bundleName, const std::string& assetName);
  static void LoadAsync(const std::string& bundleName, const std::string& assetName, Table::Loaded callback);
  static void Destroy(const engine::Texture2D* texture);
  static void Clean();
  static void Clear();
  static const Table& Textures();
};

class AnimationLoader {
 public:
  using Table = CountedAssets<engine::AnimatorController>;

  // An animator controller (or a kind of one), counted.
  static std::shared_ptr<engine::AnimatorController> Load(const std::string& bundleName,
                                                          const std::string& assetName);
  static void LoadAsync(const std::string& bundleName, const std::string& assetName, Table::Loaded callback);
  static void Destroy(const engine::AnimatorController* controller);
  static void Clean();
  static void Clear();
  static const Table& Controllers();
};

}  // namespace game
