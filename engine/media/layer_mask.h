// Render and ray-cast layers by name: the engine's own (Default 0, TransparentFX 1, Ignore Raycast 2, Water
// 4, UI 5), and the project's, each given the next free layer from 8 up when its name is first asked for; -1
// once all 32 are taken.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view layerName);
  // The name of a layer, or "" for one without.
  static std::string LayerToName(int layer);
  // The bit of each named layer that has one.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
};

}  // namespace engine
