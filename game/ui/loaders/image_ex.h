// Images of atlases that keep their alpha in a texture of its own: ImageEx draws with the UI shader
// "Torvane/UI/ImageEx" and hands it the alpha texture, through a material shared by every image of the same
// base material and alpha texture (AlphaMaterial, counted per holder), and keeps the nested-mask stencil.
//
//   material asked for (the canvas update)   base material switched to the shader; with an alpha texture the
//                                            shared copy, one holder more (the previous one given back)
//   inside n masks (maskable, n > 0)         a stencil copy of it: id 2^n - 1, compared equal, nothing
//                                            written, "_AlphaTex" set
//   disabled                                 the copy and the stencil copy given back; the last holder's
//                                            return destroys the copy
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/media/render.h"
#include "engine/ui/widgets.h"

namespace game {

class AlphaMaterial {
 public:
  struct MatEntry {
    std::shared_ptr<engine::Material> baseMat;
    std::shared_ptr<engine::Texture> alphaTexture;
    std::shared_ptr<engine::Material> customMat;
    std::int32_t count = 0;
  };

  static constexpr std::string_view kKeyword = "USE_SPLIT_ALPHA";
  static constexpr std::string_view kAlphaTexture = "_AlphaTex";

  // The base material itself without an alpha texture (nothing counted); else the shared copy.
  static std::shared_ptr<engine::Material> Add(const std::shared_ptr<engine::Material>& baseMaterial,
                                               const std::shared_ptr<engine::Texture>& alphaTexture);
  // One holder less; a material without an entry is ignored.
  static void Remove(const std::shared_ptr<engine::Material>& customMat);
  static void DestroyImmediate(const std::shared_ptr<engine::Material>& material);
  static const std::vector<MatEntry>& matList();
};

class ImageEx : public engine::Cloneable<ImageEx, engine::ui::Image> {
 public:
  static constexpr std::string_view kShaderName = "Torvane/UI/ImageEx";

  ImageEx() = default;
  // A copy borrows nothing: it asks for its own materials when it draws.
  ImageEx(const ImageEx& other)
      : Cloneable(other), m_AlphaSprite(other.m_AlphaSprite), m_Maskable(other.m_Maskable) {}

  const std::shared_ptr<engine::Sprite>& alphaSprite() const { return m_AlphaSprite; }
  void setAlphaSprite(std::shared_ptr<engine::Sprite> sprite) {
    m_AlphaSprite = std::move(sprite);
    SetMaterialDirty();
  }
  // The alpha texture of the shown sprite, else the texture of the alpha sprite, else none.
  std::shared_ptr<engine::Texture> alphaTexture() const;
  bool maskable() const { return m_Maskable; }
  void setMaskable(bool maskable) {
    m_Maskable = maskable;
    RecalculateMasking();
  }
  // The masks above it changed.
  void RecalculateMasking() {
    m_ShouldRecalculateStencil = true;
    SetMaterialDirty();
  }
  int stencilValue() const { return m_StencilValue; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::shared_ptr<engine::Material> GetModifiedMaterial(
      const std::shared_ptr<engine::Material>& baseMaterial) override;

 private:
  std::shared_ptr<engine::Sprite> m_AlphaSprite;
  std::shared_ptr<engine::Material> m_AlphaMaterial;
  std::shared_ptr<engine::Material> m_MaskMaterial;
  bool m_Maskable = true;
  bool m_ShouldRecalculateStencil = true;
  int m_StencilValue = 0;
};

}  // namespace game
