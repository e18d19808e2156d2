// Rendering as recorded state: render textures with a pool of temporaries, shaders found by name with their
// level of detail and the global values they read, materials with named values, textures and shader keywords
// (copied from one another), and blits, each kept in a journal. Nothing draws pixels.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/texture.h"
#include "engine/value_types.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBHalf };
enum class FilterMode { Point, Bilinear, Trilinear };

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  int depth() const { return m_depth; }
  // Samples per pixel, at least 1.
  int antiAliasing() const { return m_antiAliasing; }
  void setAntiAliasing(int samples) { m_antiAliasing = samples < 1 ? 1 : samples; }
  // Frees the texture's memory on the device (recorded); it may be created again by rendering into it.
  void Release() { ++m_releaseCount; }
  int releaseCount() const { return m_releaseCount; }
  RenderTextureFormat format() const { return m_format; }
  FilterMode filterMode() const { return m_filterMode; }
  void setFilterMode(FilterMode mode) { m_filterMode = mode; }
  // The contents need not be kept (recorded).
  void DiscardContents() { ++m_discardCount; }
  int discardCount() const { return m_discardCount; }

  // A texture of the pool: a released one of the same description is handed out again, else a new one.
  static std::shared_ptr<RenderTexture> GetTemporary(
      int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Temporaries handed out and not released.
  static int temporariesInUse();

 private:
  int m_width;
  int m_height;
  int m_depth;
  RenderTextureFormat m_format;
  FilterMode m_filterMode = FilterMode::Bilinear;
  int m_discardCount = 0;
  int m_antiAliasing = 1;
  int m_releaseCount = 0;
};

class Shader {
 public:
  const std::string& name() const { return m_name; }
  int maximumLOD() const { return m_maximumLOD; }
  void setMaximumLOD(int lod) { m_maximumLOD = lod; }

  // The loaded shader of that name, or none.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Makes a shader of that name loaded (content, tests); the one already loaded when there is one.
  static std::shared_ptr<Shader> Load(std::string name);
  static std::vector<std::shared_ptr<Shader>> AllLoaded();
  static int globalMaximumLOD();
  static void setGlobalMaximumLOD(int lod);
  // Colours every shader reads by property name ("_GlobalColor"); black with no alpha until set.
  static void SetGlobalColor(const std::string& name, Color color);
  static Color GetGlobalColor(const std::string& name);
  // Numbers and textures every shader reads by property name; 0 and none until set.
  static void SetGlobalFloat(const std::string& name, float value);
  static float GetGlobalFloat(const std::string& name);
  static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);

  // The properties the shader declares (content, tests); a material of this shader has exactly these.
  void DeclareProperty(std::string name) { m_properties.insert(std::move(name)); }
  bool HasProperty(const std::string& name) const { return m_properties.count(name) > 0; }

  explicit Shader(std::string name) : m_name(std::move(name)) {}

 private:
  std::string m_name;
  std::set<std::string, std::less<>> m_properties;
  int m_maximumLOD = -1;  // no limit
};

// Editor-only ways of an object: kept out of the hierarchy and never saved with the scene.
enum class HideFlags { None, HideAndDontSave };

// A copy (the copy constructor) takes the shader, values, textures, keywords and queue; it is a new material.
class Material final : public Resource {
 public:
  explicit Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {}

  const std::shared_ptr<Shader>& shader() const { return m_shader; }
  void setShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }
  void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
  float GetFloat(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return m_floats.count(name) > 0; }
  // Unset values read as zero (the zero colour has no alpha).
  void SetColor(const std::string& name, Color value) { m_colors[name] = value; }
  Color GetColor(const std::string& name) const;
  void SetInt(const std::string& name, int value) { m_ints[name] = value; }
  int GetInt(const std::string& name) const;
  // Whether the material's shader declares the property; false without a shader.
  bool HasProperty(const std::string& name) const { return m_shader && m_shader->HasProperty(name); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    m_textures[name] = std::move(texture);
  }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  // Where the main texture starts, in texture widths and heights.
  Vector2 mainTextureOffset() const { return m_mainTextureOffset; }
  void setMainTextureOffset(Vector2 offset) { m_mainTextureOffset = offset; }
  // How often the main texture repeats across the surface, along its width and its height.
  Vector2 mainTextureScale() const { return m_mainTextureScale; }
  void setMainTextureScale(Vector2 scale) { m_mainTextureScale = scale; }
  void EnableKeyword(const std::string& keyword) { m_keywords.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { m_keywords.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return m_keywords.count(keyword) > 0; }
  HideFlags hideFlags() const { return m_hideFlags; }
  void setHideFlags(HideFlags flags) { m_hideFlags = flags; }
  // Destroyed by its maker (recorded): whoever still holds it holds a dead material.
  void Destroy() { m_destroyed = true; }
  bool destroyed() const { return m_destroyed; }
  const std::map<std::string, float>& floats() const { return m_floats; }
  // -1: the shader's own queue.
  int renderQueue() const { return m_renderQueue; }
  void setRenderQueue(int queue) { m_renderQueue = queue; }

 private:
  std::shared_ptr<Shader> m_shader;
  std::map<std::string, float> m_floats;
  std::map<std::string, Color> m_colors;
  std::map<std::string, int> m_ints;
  std::map<std::string, std::shared_ptr<Texture>> m_textures;
  std::set<std::string> m_keywords;
  HideFlags m_hideFlags = HideFlags::None;
  Vector2 m_mainTextureOffset{0, 0};
  Vector2 m_mainTextureScale{1, 1};
  bool m_destroyed = false;
  int m_renderQueue = -1;

  friend class Graphics;
};

class Graphics {
 public:
  // One copy from source to destination (none: the screen), through a material's pass (none: a plain copy),
  // with the material's values as they stood.
  struct BlitRecord {
    std::shared_ptr<RenderTexture> source;
    std::shared_ptr<RenderTexture> destination;
    std::string shader;
    int pass = -1;
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<Texture>> textures;
  };

  static void Blit(std::shared_ptr<RenderTexture> source, std::shared_ptr<RenderTexture> destination,
                   const Material* material = nullptr, int pass = -1);
  static const std::vector<BlitRecord>& blits();
  static void ClearBlits();
};

}  // namespace engine
