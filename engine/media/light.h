// Lights and projectors as recorded state: a light's shadow mode; a projector's material, which it casts
// onto what lies in front of it.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/media/render.h"

namespace engine {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Cloneable<Light> {
 public:
  LightShadows shadows = LightShadows::None;
};

class Projector final : public Cloneable<Projector> {
 public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
