// The resource kinds of the UI's bundles, by asset extension:
//   .png          a 2D texture, decoded
//   .sprite       a sprite of an atlas, described in JSON:
//                   {"texture": "icons", "size": [512, 512], "rect": [x, y, width, height],
//                    "pivot": [0.5, 0.5], "alphaTexture": "icons_a",
//                    "vertices": [[x, y], ...], "uv": [[u, v], ...], "triangles": [0, 1, 2, ...]}
//                 texture, size and rect are required; the sprites of one bundle that name one texture (or
//                 alpha texture) share it; without vertices the sprite is the rectangle's quad
//   .controller   an animator controller
// A resource is named by its file name without folder and extension.
#pragma once

#include <memory>
#include <string>

#include "engine/bundle/asset_bundle.h"
#include "engine/media/sprite.h"
#include "engine/result.h"

namespace game {

void RegisterUiAssetKinds();

// The sprite a description gives (its textures shared within the bundle), or why there is none.
engine::Result<std::shared_ptr<engine::Sprite>> ReadSprite(const engine::Asset& asset);

}  // namespace game
