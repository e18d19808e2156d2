// Shader overrides of one entity's materials, for effects that may overlap (a flash on a hit, a tint, a
// fade). Every registered renderer keeps a record of its own material copy as it was; the overrides form a
// stack of which only the top shows, and removing the last one puts every material back as it was.
//
//   AddRenderers(node)         every renderer under it (inactive ones too) with a material, once; a top
//                              override without a target set reaches it at once
//   RemoveRenderers(node)      those renderers restored and forgotten
//   ChangeShader(shader, to)   pushes an override for the renderers `to` (none: all) and shows it; its id is
//                              the last shown id + 1, so a removed top's id is handed out again
//   RemoveShader(id)           gone; when it was shown, the next one is shown from scratch, or all restored
//   SetColor/SetFloat/SetInt   kept on the override and written at once when it is shown
//   RevertOriginShader()       every material restored, the stack emptied; ids go on counting
//
// A property an override writes is recorded at its first write as it stood (0, or the zero colour, when
// the shader lacks it) and written back whenever the materials are restored or the top changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/media/render.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class BaseEntity;

class EntityMaterial {
 public:
  using RendererSet = std::set<const engine::Renderer*>;

  explicit EntityMaterial(BaseEntity* entity) : m_entity(entity) {}

  void AddRenderers(engine::GameObject* node);
  void RemoveRenderers(engine::GameObject* node);
  int ChangeShader(std::shared_ptr<engine::Shader> shader, std::optional<RendererSet> targetRenderers = {});
  void RemoveShader(int shaderId);
  void SetColor(int shaderId, const std::string& name, engine::Color value);
  void SetFloat(int shaderId, const std::string& name, float value);
  void SetInt(int shaderId, const std::string& name, int value);
  void RevertOriginShader();

  BaseEntity* Entity() const { return m_entity; }

 private:
  struct MaterialInfo {
    std::shared_ptr<engine::Material> m_material;
    std::shared_ptr<engine::Shader> m_shader;
    std::map<std::string, engine::Color> m_colorProps;
    std::map<std::string, float> m_floatProps;
    std::map<std::string, int> m_intProps;

    void SetColor(const std::string& name, engine::Color value);
    void SetFloat(const std::string& name, float value);
    void SetInt(const std::string& name, int value);
  };
  struct ShaderInfo {
    int m_shaderId = 0;
    std::shared_ptr<engine::Shader> m_shader;
    std::map<std::string, engine::Color> m_colorProps;
    std::map<std::string, float> m_floatProps;
    std::map<std::string, int> m_intProps;
    std::optional<RendererSet> m_targetRenderers;

    bool Targets(const engine::Renderer* renderer) const {
      return !m_targetRenderers || m_targetRenderers->count(renderer) > 0;
    }
  };
  struct RendererMtrls {
    engine::WeakRef<engine::Renderer> renderer;
    const engine::Renderer* key = nullptr;  // kept for look-up once the renderer is destroyed
    std::vector<MaterialInfo> infos;
  };

  RendererMtrls* Find(const engine::Renderer* renderer);
  ShaderInfo* FindShader(int shaderId);
  void ApplyShader(const ShaderInfo& shader);
  static void ApplyShader(MaterialInfo& info, const ShaderInfo& shader);
  static void RevertOriginShader(MaterialInfo& info);
  static void RevertOriginProps(MaterialInfo& info);
  // Stores the value on the override and, when it is shown, writes it to the records it targets.
  template <class T, class Write>
  void SetProp(int shaderId, std::map<std::string, T> ShaderInfo::*props, const std::string& name, T value,
               Write write);

  BaseEntity* m_entity;
  std::vector<RendererMtrls> m_rendererMtrls;  // in registration order
  std::vector<ShaderInfo> m_applyShaders;      // oldest first; the last is shown
  int m_curShaderId = 0;
};

}  // namespace game
