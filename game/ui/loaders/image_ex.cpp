/*
 * Turns a base material into the one an image draws with, in two counted layers: a shared copy
 * that carries the alpha texture and, inside masks, a stencil copy made from that.
 * GetModifiedMaterial takes the holds and OnDisable gives them back, so each image keeps both
 * pointers to know what it owes. The table of copies and the replacement shader are one state
 * shared by the images.
 */
#include "game/ui/loaders/image_ex.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/stencil_material.h"
#include "engine/singleton.h"
#include "engine/ui/mask.h"

namespace game {

namespace {

struct AlphaMaterials {
  std::vector<AlphaMaterial::MatEntry> matList;
  std::shared_ptr<engine::Shader> s_ReplaceShader;
};

AlphaMaterials& State() { return engine::Singleton<AlphaMaterials>::Instance(); }

// The shader is content; without it the materials keep theirs.
void UseReplaceShader(engine::Material& material) {
  const auto& shader = State().s_ReplaceShader;
  if (shader && material.shader() != shader) material.setShader(shader);
}

}  // namespace

// Each call that returns a copy counts one holder, on a hit too, so each needs its own Remove.
std::shared_ptr<engine::Material> AlphaMaterial::Add(const std::shared_ptr<engine::Material>& baseMaterial,
                                                     const std::shared_ptr<engine::Texture>& alphaTexture) {
  if (!alphaTexture || !baseMaterial) return baseMaterial;
  for (MatEntry& entry : State().matList) {
    if (entry.baseMat == baseMaterial && entry.alphaTexture == alphaTexture) {
      ++entry.count;
      return entry.customMat;
    }
  }
  // The copy takes the base as it is now; later changes to the base do not reach it.
  auto copy = std::make_shared<engine::Material>(*baseMaterial);
  copy->setName("SplitAlpha: " + baseMaterial->name() + " " + alphaTexture->name());
  copy->setHideFlags(engine::HideFlags::HideAndDontSave);
  copy->EnableKeyword(std::string(kKeyword));
  copy->SetTexture(std::string(kAlphaTexture), alphaTexture);
  State().matList.push_back({baseMaterial, alphaTexture, copy, 1});
  return copy;
}

void AlphaMaterial::Remove(const std::shared_ptr<engine::Material>& customMat) {
  if (!customMat) return;
  auto& list = State().matList;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const MatEntry& entry) { return entry.customMat == customMat; });
  if (found == list.end()) return;
  if (--found->count > 0) return;
  // Destroyed explicitly, so the copy is dead even for someone who still holds a pointer to it.
  DestroyImmediate(found->customMat);
  found->baseMat.reset();
  list.erase(found);
}

void AlphaMaterial::DestroyImmediate(const std::shared_ptr<engine::Material>& material) {
  if (material) material->Destroy();
}

const std::vector<AlphaMaterial::MatEntry>& AlphaMaterial::matList() { return State().matList; }

std::shared_ptr<engine::Texture> ImageEx::alphaTexture() const {
  const std::shared_ptr<engine::Sprite>& shown = shownSpriteAsset();
  if (shown && shown->associatedAlphaSplitTexture()) return shown->associatedAlphaSplitTexture();
  return m_AlphaSprite ? m_AlphaSprite->texture() : nullptr;
}

void ImageEx::Awake() {
  Image::Awake();
  // Looked up again by each image that wakes while the shader is still not found.
  if (!State().s_ReplaceShader) State().s_ReplaceShader = engine::Shader::Find(kShaderName);
}

void ImageEx::OnEnable() {
  Image::OnEnable();
  // The image may come back under other masks, so the cached depth is not trusted.
  m_ShouldRecalculateStencil = true;
}

void ImageEx::OnDisable() {
  Image::OnDisable();
  engine::StencilMaterial::Remove(m_MaskMaterial);
  m_MaskMaterial.reset();
  AlphaMaterial::Remove(m_AlphaMaterial);
  m_AlphaMaterial.reset();
}

std::shared_ptr<engine::Material> ImageEx::GetModifiedMaterial(
    const std::shared_ptr<engine::Material>& baseMaterial) {
  if (!baseMaterial) return baseMaterial;
  UseReplaceShader(*baseMaterial);
  std::shared_ptr<engine::Material> material = AlphaMaterial::Add(baseMaterial, alphaTexture());
  // Given back only after the new hold is taken: for an unchanged copy with one holder the count
  // goes 1, 2, 1. The other order would reach 0, destroy the copy and build another at each
  // update. When m_AlphaMaterial is the plain base, Remove finds no entry and does nothing.
  AlphaMaterial::Remove(m_AlphaMaterial);
  m_AlphaMaterial = material;

  if (m_ShouldRecalculateStencil) {
    m_StencilValue = m_Maskable ? engine::ui::GetStencilDepth(
                                      transform(), engine::ui::FindRootSortOverrideCanvas(transform()))
                                : 0;
    m_ShouldRecalculateStencil = false;
  }
  if (m_StencilValue > 0 && !GetComponent<engine::ui::Mask>()) {
    // One bit for each mask above: depth 2 gives (1 << 2) - 1 = 3, binary 11.
    const int stencilId = (1 << m_StencilValue) - 1;
    std::shared_ptr<engine::Material> masked = engine::StencilMaterial::Add(
        material, stencilId, engine::StencilOp::Keep, engine::CompareFunction::Equal,
        engine::ColorWriteMask::All, stencilId, 0);
    engine::StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = masked;
    material = masked;
    if (const auto alpha = alphaTexture())
      material->SetTexture(std::string(AlphaMaterial::kAlphaTexture), alpha);
  }
  // Also reaches a shared copy that was made before the shader was found.
  UseReplaceShader(*material);
  return material;
}

}  // namespace game
