/*
 * Lays shader overrides over an entity's materials and takes them off again with the starting
 * values intact. AddRenderers records each material with its shader; ChangeShader, RemoveShader
 * and SetProp edit the stack in m_applyShaders and rewrite the records from its top entry.
 * Override values are written through MaterialInfo, which saves the old value on the first write.
 * While the stack is not empty, m_curShaderId is the id of its top, and that is how the methods
 * tell whether an override is showing.
 */
#include "game/scene/entity_material.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/renderer.h"

namespace game {
namespace {

// Records the property's value as it stood before the first override wrote it, then writes the new one.
template <class T, class Read, class Write>
void RecordAndWrite(std::map<std::string, T>& initial, engine::Material& material, const std::string& name,
                    T value, Read read, Write write) {
  // Later writes must leave the saved value alone: with 0.5 in the material, writes of 0.2 and
  // then 0.9 still leave 0.5 saved. HasProperty asks the shader in place now, which ApplyShader
  // has already switched to the override's.
  if (!initial.count(name)) initial[name] = material.HasProperty(name) ? (material.*read)(name) : T{};
  (material.*write)(name, value);
}

}  // namespace

void EntityMaterial::MaterialInfo::SetColor(const std::string& name, engine::Color value) {
  RecordAndWrite(m_colorProps, *m_material, name, value, &engine::Material::GetColor,
                 &engine::Material::SetColor);
}

void EntityMaterial::MaterialInfo::SetFloat(const std::string& name, float value) {
  RecordAndWrite(m_floatProps, *m_material, name, value, &engine::Material::GetFloat,
                 &engine::Material::SetFloat);
}

void EntityMaterial::MaterialInfo::SetInt(const std::string& name, int value) {
  RecordAndWrite(m_intProps, *m_material, name, value, &engine::Material::GetInt, &engine::Material::SetInt);
}

void EntityMaterial::AddRenderers(engine::GameObject* node) {
  if (!node) return;
  const ShaderInfo* top = m_applyShaders.empty() ? nullptr : &m_applyShaders.back();
  for (engine::Renderer* renderer : node->GetComponentsInChildren<engine::Renderer>(true)) {
    // Recording a known renderer again would take the override's shader and values for the
    // original ones.
    if (Find(renderer)) continue;
    std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) continue;
    RendererMtrls& entry = m_rendererMtrls.emplace_back(RendererMtrls{renderer, renderer, {}});
    MaterialInfo& info = entry.infos.emplace_back(MaterialInfo{material, material->shader(), {}, {}, {}});
    // A targeted override named its renderers before this one came.
    if (top && !top->m_targetRenderers) ApplyShader(info, *top);
  }
}

void EntityMaterial::RemoveRenderers(engine::GameObject* node) {
  if (!node) return;
  for (engine::Renderer* renderer : node->GetComponentsInChildren<engine::Renderer>(true)) {
    RendererMtrls* entry = Find(renderer);
    if (!entry) continue;
    // Restored first, because the saved shader and values go with the entry.
    for (MaterialInfo& info : entry->infos) RevertOriginShader(info);
    // Erasing shifts the later entries, so entry is not used after this and the next renderer is
    // looked up afresh.
    m_rendererMtrls.erase(m_rendererMtrls.begin() + (entry - m_rendererMtrls.data()));
  }
}

int EntityMaterial::ChangeShader(std::shared_ptr<engine::Shader> shader,
                                 std::optional<RendererSet> targetRenderers) {
  // Counting on from the shown id keeps the ids on the stack distinct, which FindShader relies on.
  ++m_curShaderId;
  m_applyShaders.push_back(
      ShaderInfo{m_curShaderId, std::move(shader), {}, {}, {}, std::move(targetRenderers)});
  ApplyShader(m_applyShaders.back());
  return m_curShaderId;
}

void EntityMaterial::RemoveShader(int shaderId) {
  std::erase_if(m_applyShaders, [&](const ShaderInfo& shader) { return shader.m_shaderId == shaderId; });
  // An override below the top has nothing on the materials, so they need no rewriting.
  if (shaderId != m_curShaderId) return;
  if (m_applyShaders.empty()) {
    RevertOriginShader();
  } else {
    ApplyShader(m_applyShaders.back());
  }
}

template <class T, class Write>
void EntityMaterial::SetProp(int shaderId, std::map<std::string, T> ShaderInfo::*props,
                             const std::string& name, T value, Write write) {
  // An id no longer on the stack is ignored, but an id that was handed out again reaches the new
  // override.
  ShaderInfo* shader = FindShader(shaderId);
  if (!shader) return;
  ((*shader).*props)[name] = value;
  if (shaderId != m_curShaderId) return;
  for (RendererMtrls& entry : m_rendererMtrls) {
    if (!shader->Targets(entry.key)) continue;
    for (MaterialInfo& info : entry.infos) (info.*write)(name, value);
  }
}

void EntityMaterial::SetColor(int shaderId, const std::string& name, engine::Color value) {
  SetProp(shaderId, &ShaderInfo::m_colorProps, name, value, &MaterialInfo::SetColor);
}

void EntityMaterial::SetFloat(int shaderId, const std::string& name, float value) {
  SetProp(shaderId, &ShaderInfo::m_floatProps, name, value, &MaterialInfo::SetFloat);
}

void EntityMaterial::SetInt(int shaderId, const std::string& name, int value) {
  SetProp(shaderId, &ShaderInfo::m_intProps, name, value, &MaterialInfo::SetInt);
}

void EntityMaterial::RevertOriginShader() {
  for (RendererMtrls& entry : m_rendererMtrls) {
    for (MaterialInfo& info : entry.infos) RevertOriginShader(info);
  }
  m_applyShaders.clear();
}

EntityMaterial::RendererMtrls* EntityMaterial::Find(const engine::Renderer* renderer) {
  auto found = std::find_if(m_rendererMtrls.begin(), m_rendererMtrls.end(), [&](const RendererMtrls& entry) {
    // The entry of a destroyed renderer does not match, so a new renderer that happens to get the
    // same address is registered as new.
    return entry.key == renderer && entry.renderer;
  });
  return found == m_rendererMtrls.end() ? nullptr : &*found;
}

EntityMaterial::ShaderInfo* EntityMaterial::FindShader(int shaderId) {
  auto found = std::find_if(m_applyShaders.begin(), m_applyShaders.end(),
                            [&](const ShaderInfo& shader) { return shader.m_shaderId == shaderId; });
  return found == m_applyShaders.end() ? nullptr : &*found;
}

void EntityMaterial::ApplyShader(const ShaderInfo& shader) {
  m_curShaderId = shader.m_shaderId;
  for (RendererMtrls& entry : m_rendererMtrls) {
    const bool targeted = shader.Targets(entry.key);
    for (MaterialInfo& info : entry.infos) {
      if (targeted) {
        ApplyShader(info, shader);
      } else {
        // The previous top may have covered this renderer, so it is put back rather than left
        // alone.
        RevertOriginShader(info);
      }
    }
  }
}

void EntityMaterial::ApplyShader(MaterialInfo& info, const ShaderInfo& shader) {
  info.m_material->setShader(shader.m_shader);
  // The saved values go in before the override's own, so nothing of the former top stays. With 0.5
  // saved, 0.9 written by the old top and no value for that property in the new one, the material
  // ends at 0.5.
  RevertOriginProps(info);
  for (const auto& [name, value] : shader.m_colorProps) info.SetColor(name, value);
  for (const auto& [name, value] : shader.m_floatProps) info.SetFloat(name, value);
  for (const auto& [name, value] : shader.m_intProps) info.SetInt(name, value);
}

void EntityMaterial::RevertOriginShader(MaterialInfo& info) {
  info.m_material->setShader(info.m_shader);
  RevertOriginProps(info);
}

void EntityMaterial::RevertOriginProps(MaterialInfo& info) {
  // The saved values stay in the maps after being written back, so a later override's write does
  // not record them anew.
  for (const auto& [name, value] : info.m_colorProps) info.m_material->SetColor(name, value);
  for (const auto& [name, value] : info.m_floatProps) info.m_material->SetFloat(name, value);
  for (const auto& [name, value] : info.m_intProps) info.m_material->SetInt(name, value);
}

}  // namespace game
