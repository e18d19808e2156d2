// Stencil materials: one shared copy of a base material per stencil setting, counted per holder, as masked
// graphics draw with them. The copy carries its setting as values "_Stencil", "_StencilOp", "_StencilComp",
// "_StencilReadMask", "_StencilWriteMask" and "_ColorMask"; the last holder's Remove destroys it.
#pragma once

#include <memory>

#include "engine/media/render.h"

namespace engine {

enum class StencilOp {
  Keep = 0,
  Zero = 1,
  Replace = 2,
  IncrementSaturate = 3,
  DecrementSaturate = 4,
  Invert = 5
};
enum class CompareFunction {
  Disabled = 0,
  Never = 1,
  Less = 2,
  Equal = 3,
  LessEqual = 4,
  Greater = 5,
  NotEqual = 6,
  GreaterEqual = 7,
  Always = 8
};
enum class ColorWriteMask { Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

class StencilMaterial {
 public:
  // The shared copy for that setting, one holder more; the base itself (nothing counted) for no base.
  static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& baseMaterial, int stencilId,
                                       StencilOp operation, CompareFunction compareFunction,
                                       ColorWriteMask colorWriteMask, int readMask, int writeMask);
  // One holder less; nothing for no material or one that is no stencil copy.
  static void Remove(const std::shared_ptr<Material>& customMaterial);
  // Holders of a copy (0 for none).
  static int Holders(const std::shared_ptr<Material>& customMaterial);
  static int count();
};

}  // namespace engine
