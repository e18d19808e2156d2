/*
 * Loads the shared grid materials once and hands them out by slot. Init starts the asynchronous
 * loads, OnLoaded passes each arrival to Store, and Store picks the slot by asset name, so the
 * order of arrival doesn't matter. Callers of the getters must expect null until then.
 */
#include "game/home/placement/grid_material.h"

#include <array>
#include <string>

#include "engine/media/render.h"
#include "engine/singleton.h"
#include "framework/assets/asset_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game::Home {

namespace {

// Indexes both kNames and the slots, so the order here must match that of kNames.
enum Slot { kValidSlot, kInvalidSlot, kUsedSlot, kFrameSlot, kSlotCount };

constexpr const char* kNames[kSlotCount] = {GridMaterial::kValid, GridMaterial::kInvalid, GridMaterial::kUsed,
                                            GridMaterial::kFrame};

struct State {
  std::array<std::shared_ptr<engine::Material>, kSlotCount> slots;
  // The loads are in flight, so that a second Init before the first arrival asks for nothing again.
  bool requested = false;
};

State& Shared() { return engine::Singleton<State>::Instance(); }
std::array<std::shared_ptr<engine::Material>, kSlotCount>& Slots() { return Shared().slots; }

void OnLoaded(const std::string& name, const Quillon::AssetRef& asset, const Quillon::CallbackData&) {
  // A failed load leaves its slot empty, and the requested flag stays set until Clear.
  if (asset) GridMaterial::Store(name, asset->As<engine::Material>());
}

}  // namespace

const std::shared_ptr<engine::Material>& GridMaterial::ValidMtrl() { return Slots()[kValidSlot]; }
const std::shared_ptr<engine::Material>& GridMaterial::InvalidMtrl() { return Slots()[kInvalidSlot]; }
const std::shared_ptr<engine::Material>& GridMaterial::UsedMtrl() { return Slots()[kUsedSlot]; }
const std::shared_ptr<engine::Material>& GridMaterial::FrameMtrl() { return Slots()[kFrameSlot]; }

void GridMaterial::Init() {
  if (ValidMtrl() || Shared().requested) return;
  const std::string bundle = AssetLoaderEx::GetBundleName(kValid, BundleType::SceneItem);
  // Returning before the flag is set lets a later Init try again.
  if (bundle.empty()) return;
  Shared().requested = true;
  for (const char* name : kNames) {
    Quillon::AssetLoader::LoadAssetAsync(bundle, name, Quillon::ObjectCallback(&OnLoaded), nullptr, true);
  }
}

void GridMaterial::Store(std::string_view assetName, std::shared_ptr<engine::Material> material) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The names differ, so at most one slot matches and the material is moved only once.
    if (assetName == kNames[slot]) Slots()[slot] = std::move(material);
  }
}

void GridMaterial::Clear() {
  for (auto& material : Slots()) material.reset();
  // Without this, the next Init would return early and the slots would stay empty.
  Shared().requested = false;
}

}  // namespace game::Home
