#include "engine/media/layer_mask.h"

#include <array>

#include "engine/singleton.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;
constexpr int kFirstProjectLayer = 8;

struct LayerNames {
  std::array<std::string, kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

std::array<std::string, kLayerCount>& Names() { return Singleton<LayerNames>::Instance().names; }

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
  if (layerName.empty()) return -1;
  auto& names = Names();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (names[layer] == layerName) return layer;
  }
  for (int layer = kFirstProjectLayer; layer < kLayerCount; ++layer) {
    if (names[layer].empty()) {
      names[layer] = std::string(layerName);
      return layer;
    }
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

}  // namespace engine
