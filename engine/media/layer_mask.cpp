/*
 * Maps layer names to bit positions through one singleton table of 32 names and builds int masks
 * from them. Looking up an unknown name claims a free layer, so even asking for a mask can change
 * the table. The table's version tells a FixedLayerMask when its stored mask is out of date.
 */
#include "engine/media/layer_mask.h"

#include <array>
#include <atomic>

#include "engine/singleton.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;
constexpr int kFirstProjectLayer = 8;

// Starts at 1, so the 0 of an unbuilt FixedLayerMask matches no table.
std::uint64_t NextTableVersion() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

struct LayerNames {
  std::array<std::string, kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  std::uint64_t version = NextTableVersion();
};

std::array<std::string, kLayerCount>& Names() { return Singleton<LayerNames>::Instance().names; }

template <class List>
int MaskOf(const List& layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = LayerMask::NameToLayer(name);
    // "Default" and "UI" give 1 | 32 = 33; layer 31 sets the sign bit, so a mask can be negative.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
  // Unused layers hold empty names, so an empty query would otherwise match layer 3.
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

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) { return MaskOf(layerNames); }

std::uint64_t LayerMask::tableVersion() { return Singleton<LayerNames>::Instance().version; }

FixedLayerMask::FixedLayerMask(std::initializer_list<std::string_view> layerNames)
    : m_names(layerNames.begin(), layerNames.end()) {}

int FixedLayerMask::mask() {
  const std::uint64_t table = LayerMask::tableVersion();
  if (m_builtFor != table) {
    m_mask = MaskOf(m_names);
    m_builtFor = table;
  }
  return m_mask;
}

}  // namespace engine
