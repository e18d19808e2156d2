/*
 * Hands out one shared copy of a base material per stencil setting and counts its holders in a
 * single list. Add finds or makes the entry, and Remove gives a holder back and drops the entry at
 * zero. Each Add therefore needs one matching Remove, made with the copy and not with the base.
 * Lookups walk the list from the front.
 */
#include "engine/media/stencil_material.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/singleton.h"

namespace engine {

namespace {

struct StencilEntry {
  // Owned by the entry, so the base stays alive while copies are held and its address, part of the
  // lookup key, cannot pass to another material.
  std::shared_ptr<Material> baseMaterial;
  std::shared_ptr<Material> customMaterial;
  int stencilId;
  StencilOp operation;
  CompareFunction compareFunction;
  ColorWriteMask colorWriteMask;
  int readMask;
  int writeMask;
  int count;
};

struct StencilMaterials {
  std::vector<StencilEntry> entries;
};

std::vector<StencilEntry>& Entries() { return Singleton<StencilMaterials>::Instance().entries; }

}  // namespace

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& baseMaterial, int stencilId,
                                               StencilOp operation, CompareFunction compareFunction,
                                               ColorWriteMask colorWriteMask, int readMask, int writeMask) {
  if (!baseMaterial) return baseMaterial;
  for (StencilEntry& entry : Entries()) {
    // The base is compared by identity: two materials with equal values get separate copies.
    if (entry.baseMaterial == baseMaterial && entry.stencilId == stencilId && entry.operation == operation &&
        entry.compareFunction == compareFunction && entry.colorWriteMask == colorWriteMask &&
        entry.readMask == readMask && entry.writeMask == writeMask) {
      ++entry.count;
      return entry.customMaterial;
    }
  }
  // The values are taken once, here; later changes to the base do not reach a copy already listed.
  auto copy = std::make_shared<Material>(*baseMaterial);
  copy->setName(
      "Stencil Id:" + std::to_string(stencilId) + ", Op:" + std::to_string(static_cast<int>(operation)) +
      ", Comp:" + std::to_string(static_cast<int>(compareFunction)) +
      ", WriteMask:" + std::to_string(writeMask) + ", ReadMask:" + std::to_string(readMask) +
      ", ColorMask:" + std::to_string(static_cast<int>(colorWriteMask)) + ", " + baseMaterial->name());
  copy->setHideFlags(HideFlags::HideAndDontSave);
  copy->SetFloat("_Stencil", static_cast<float>(stencilId));
  copy->SetFloat("_StencilOp", static_cast<float>(operation));
  copy->SetFloat("_StencilComp", static_cast<float>(compareFunction));
  copy->SetFloat("_StencilReadMask", static_cast<float>(readMask));
  copy->SetFloat("_StencilWriteMask", static_cast<float>(writeMask));
  copy->SetFloat("_ColorMask", static_cast<float>(colorWriteMask));
  // The new entry starts at 1 for the caller, so a second Add with the same setting makes it 2 and
  // two Removes are needed.
  Entries().push_back(
      {baseMaterial, copy, stencilId, operation, compareFunction, colorWriteMask, readMask, writeMask, 1});
  return copy;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& customMaterial) {
  if (!customMaterial) return;
  auto& entries = Entries();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const StencilEntry& entry) {
    return entry.customMaterial == customMaterial;
  });
  // A base material or a copy already dropped is not listed, and nothing changes.
  if (found == entries.end()) return;
  if (--found->count > 0) return;
  // Marked before the erase, which makes the iterator invalid; anyone still holding the copy can
  // see that it is destroyed.
  found->customMaterial->Destroy();
  entries.erase(found);
}

int StencilMaterial::Holders(const std::shared_ptr<Material>& customMaterial) {
  for (const StencilEntry& entry : Entries()) {
    if (entry.customMaterial == customMaterial) return entry.count;
  }
  return 0;
}

// Counts distinct settings in use, not holders.
int StencilMaterial::count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
