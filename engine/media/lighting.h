// The scene's lighting as recorded state: the render settings (fog, ambient light and probe, reflections,
// halo and flares, skybox) and the lightmaps with their light probes and mode.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/render.h"
#include "engine/value_types.h"

namespace engine {

class Texture2D;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

struct Cubemap {
  std::string name;
};

struct LightProbes {
  std::string name;
};

// Spherical harmonics of order 2: 9 coefficients for each of red, green and blue.
struct SphericalHarmonicsL2 {
  std::array<float, 27> coefficients{};
  friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};

struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0, 0, 0, 0};
  float fogDensity = 0.01f;
  float fogStartDistance = 70;
  float fogEndDistance = 400;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSkyColor{0, 0, 0, 0};
  Color ambientEquatorColor{0, 0, 0, 0};
  Color ambientGroundColor{0, 0, 0, 0};
  Color ambientLight{0, 0, 0, 0};
  float ambientIntensity = 0;
  SphericalHarmonicsL2 ambientProbe;
  float reflectionIntensity = 0;
  int reflectionBounces = 0;
  float haloStrength = 0;
  float flareStrength = 0;
  float flareFadeSpeed = 0;
  std::shared_ptr<Material> skybox;
  DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
  int defaultReflectionResolution = 0;
  std::shared_ptr<Cubemap> customReflection;

  // The engine's current settings.
  static RenderSettings& Current();
};

struct LightmapData {
  std::shared_ptr<Texture2D> lightmapColor;
  std::shared_ptr<Texture2D> lightmapDir;
};

struct LightmapSettings {
  std::vector<LightmapData> lightmaps;
  std::shared_ptr<LightProbes> lightProbes;
  LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;

  // The engine's current lightmaps.
  static LightmapSettings& Current();
};

}  // namespace engine
