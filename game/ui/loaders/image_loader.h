// Sprites for image widgets from the atlas bundles of the bundle map (the current language's first). The
// sprites stay persistent items of the asset cache until a clean finds that no image widget shows them.
//
//   LoadSprite(name, image)          the sprite now (none when it does not load); the image shows it
//   LoadSpriteAsync(name, image, cb) the image is disabled until the load completes, then enabled and shows
//                                    the sprite (none on failure), then the callback hears it
//     with an empty name             nothing at all
//     image destroyed meanwhile      nothing at all
//     image asked again meanwhile    the earlier completion does nothing; only the latest request counts
//   a name the atlas lacks           none, reported once by the asset loader (MissingAssets); later asks
//                                    for it, either way, answer none at once until the next Clean
//   LoadTemplateImages(root)         each image under root that names a picture the bundle map lists in an
//                                    atlas bundle, and has none yet, shows it (every template from a bundle)
//   Clean                            every atlas sprite that no image widget of the loaded scenes shows
//                                    (or uses as its alpha sprite), active or not, is unloaded; the names
//                                    known missing are forgotten
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/media/sprite.h"
#include "engine/ui/widgets.h"
#include "framework/assets/asset_object.h"

namespace game {

class ImageLoader {
 public:
  using Loaded = std::function<void(const std::shared_ptr<engine::Sprite>& sprite)>;

  // A sprite unchanged, a 2D texture as a sprite over all of it (pivot at its corner), else none.
  static std::shared_ptr<engine::Sprite> ConvertSpirte(const Quillon::AssetRef& asset);

  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetName, engine::ui::Image* image);
  static void LoadSpriteAsync(const std::string& assetName, engine::ui::Image* image, Loaded callback);
  static void Clean();
  // Gives the images under root that name a picture of the atlas bundles (and have none yet) that picture.
  static void LoadTemplateImages(engine::GameObject& root);
};

}  // namespace game
