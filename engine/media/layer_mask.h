// Render and ray-cast layers by name: the engine's own (Default 0, TransparentFX 1, Ignore Raycast 2, Water
// 4, UI 5), and the project's, each given the next free layer from 8 up when its name is first asked for; -1
// once all 32 are taken.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view layerName);
  // The name of a layer, or "" for one without.
  static std::string LayerToName(int layer);
  // The bit of each named layer that has one.
  static int GetMask(std::initializer_list<std::string_view> layerNames);

 private:
  friend class FixedLayerMask;
  // Another for each layer table made (a reset makes a new one); a name keeps its layer within one.
  static std::uint64_t tableVersion();
};

// GetMask of names that do not change, for a caller that asks often: built on first use and again only once
// the layer table is reset, since until then each name keeps the layer it was given (or stays without).
class FixedLayerMask {
 public:
  FixedLayerMask(std::initializer_list<std::string_view> layerNames);
  int mask();

 private:
  std::vector<std::string> m_names;
  std::uint64_t m_builtFor = 0;  // 0: not built
  int m_mask = 0;
};

}  // namespace engine
