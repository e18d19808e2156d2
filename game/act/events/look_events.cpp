/*
 * Changes how things look while an act plays: shaders on the owner, a ghost of it, the global
 * colour and the time scale. ShaderEvent remembers what it changed at the trigger, either shader
 * layers on entities or shaders on plain materials, and ForEachChanged walks that record for later
 * updates and for the stop. FlashLightEvent builds on it and sets a new opacity at each update.
 * The flash and the global colour both turn elapsed time into a progress from 0 to 1 and read
 * their curve there.
 */
#include "game/act/events/look_events.h"

#include <algorithm>
#include <string_view>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/act_time_scale.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_transform_mgr.h"
#include "game/scene/ghost.h"
#include "game/scene/global_color_mgr.h"
#include "game/shell/core/game_log.h"

namespace game {
namespace {

constexpr EnumName kBlendModeNames[] = {{0, "线性减淡"}, {1, "叠加"}};

// The names of a comma-separated list, blanks around each dropped, empty ones skipped.
std::vector<std::string> MountNames(std::string_view text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The bound includes the end of the text, so an empty text or a trailing comma yields one empty
  // name, which is skipped: " a, ,b" gives "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view name = text.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    start = end + 1;
  }
  return names;
}

void AddRenderersUnder(engine::Transform* node, std::vector<engine::Renderer*>& into) {
  // A bind point that was not found arrives as null and adds nothing.
  if (!node) return;
  for (engine::Renderer* renderer : node->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    // Listed mounts may lie under one another, so a renderer can turn up twice; it is kept once.
    if (std::find(into.begin(), into.end(), renderer) == into.end()) into.push_back(renderer);
  }
}

}  // namespace

float EventProgress(float elapsed, float duration) {
  // A zero duration counts as finished, which also avoids dividing by zero. Otherwise 0.5 of 2
  // seconds gives 0.25, and 3 of 2 is held at 1.
  return duration == 0 ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
}

std::vector<engine::Renderer*> ShaderEvent::RendererSet() const {
  std::vector<engine::Renderer*> renderers;
  engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
  if (!owner) return renderers;
  // No mount means the whole owner. Mounts that are named but not found give an empty set instead,
  // not the whole owner.
  if (m_mount.empty()) {
    AddRenderersUnder(owner->transform(), renderers);
  } else {
    for (const std::string& mount : MountNames(m_mount))
      AddRenderersUnder(ActEventUtils::GetBindPointTransform(owner, mount), renderers);
  }
  std::vector<engine::Renderer*> excluded;
  for (const std::string& mount : MountNames(m_excludeMount))
    AddRenderersUnder(ActEventUtils::GetBindPointTransform(owner, mount), excluded);
  // The exclusion wins: a renderer under both a listed and an excluded mount is dropped.
  std::erase_if(renderers, [&](engine::Renderer* renderer) {
    return std::find(excluded.begin(), excluded.end(), renderer) != excluded.end();
  });
  return renderers;
}

void ShaderEvent::OnTrigger() {
  engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
  if (!m_shader || !owner) return;
  // With at least one proxy below the owner the change goes through the entities' material
  // managers, and the plain materials are left alone even if no manager is found.
  const std::vector<EntityProxy*> proxies = owner->GetComponentsInChildren<EntityProxy>(true);
  if (!proxies.empty()) {
    // Unset stands for the whole entity, which is not the same as an empty set: that one is passed
    // on and names no renderer.
    std::optional<EntityMaterial::RendererSet> set;
    if (!m_mount.empty() || !m_excludeMount.empty()) {
      set.emplace();
      for (engine::Renderer* renderer : RendererSet()) set->insert(renderer);
    }
    for (EntityProxy* proxy : proxies) {
      BaseEntity* entity = proxy->Owner();
      EntityMaterial* material = entity ? entity->GetEntityMaterial() : nullptr;
      if (!material) continue;
      const int id = OnChangeShader(*material, set ? &*set : nullptr);
      // The stop needs all three: the id names the layer to remove, the manager tells whether it
      // is still the same one, and the weak reference whether the entity still exists.
      m_shaderInfos.push_back({entity->weak_from_this(), material, id});
    }
    return;
  }
  for (engine::Renderer* renderer : RendererSet()) {
    std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) continue;
    const bool changed = std::any_of(m_materials.begin(), m_materials.end(),
                                     [&](const ChangedMaterial& done) { return done.material == material; });
    // Renderers can share a material. Recording it a second time would save the event's own shader
    // as the earlier one, and the stop would then not restore it.
    if (changed) continue;
    // The old shader has to be saved before the next line replaces it.
    m_materials.push_back({material, material->shader()});
    OnChangeShader(*material);
  }
}

int ShaderEvent::OnChangeShader(EntityMaterial& entityMaterial,
                                const EntityMaterial::RendererSet* renderers) {
  // The renderer set limits the layer to the chosen parts; null applies it to the entire entity.
  // The id returned is the handle for later settings and for the removal.
  if (renderers) return entityMaterial.ChangeShader(m_shader, *renderers);
  return entityMaterial.ChangeShader(m_shader);
}

void ShaderEvent::OnChangeShader(engine::Material& material) { material.setShader(m_shader); }

void ShaderEvent::ForEachChanged(const std::function<void(EntityMaterial&, int shaderId)>& onLayer,
                                 const std::function<void(engine::Material&)>& onMaterial) {
  // One trigger fills one of the two lists at most, so entity layers and plain materials never
  // mix.
  if (!m_shaderInfos.empty()) {
    for (const ShaderInfo& info : m_shaderInfos) {
      const std::shared_ptr<BaseEntity> entity = info.entity.lock();
      // An entity initialised again since has a new material manager, without this layer.
      if (entity && entity->GetEntityMaterial() == info.material) onLayer(*info.material, info.shaderId);
    }
    return;
  }
  for (const ChangedMaterial& changed : m_materials) onMaterial(*changed.material);
}

void ShaderEvent::OnStop(bool) {
  // Without a shader the trigger changed nothing, so there is nothing to undo.
  if (!m_shader) return;
  // Entity layers are removed by id, which leaves other layers to the manager; plain materials get
  // their saved shader back, found by the material's address.
  ForEachChanged([](EntityMaterial& material, int shaderId) { material.RemoveShader(shaderId); },
                 [this](engine::Material& material) {
                   for (const ChangedMaterial& changed : m_materials) {
                     if (changed.material.get() == &material) material.setShader(changed.shader);
                   }
                 });
  // Cleared after the walk, so a repeated stop has nothing left to undo.
  m_shaderInfos.clear();
  m_materials.clear();
}

void ShaderEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_mount", m_mount);
  visitor.Field("m_excludeMount", m_excludeMount);
}

void FlashLightEvent::OnLoadRes() {
  m_shader = engine::Shader::Find(kShaderName);
  // The shader stays null then, so the trigger records nothing and the opacity updates run over
  // empty lists.
  if (!m_shader) GameLog::Logic().Error("Torvane/FlashLight not found.");
}

void FlashLightEvent::OnTrigger() {
  // Must come first: it fills the lists that SetOpaque walks. The opacity for progress 0 is then
  // set at once, without waiting for the first update.
  ShaderEvent::OnTrigger();
  m_elapsed = 0;
  SetOpaque(0);
}

void FlashLightEvent::OnUpdate(float deltaTime) {
  m_elapsed += deltaTime;
  SetOpaque(EventProgress(m_elapsed, m_duration));
}

int FlashLightEvent::OnChangeShader(EntityMaterial& entityMaterial,
                                    const EntityMaterial::RendererSet* renderers) {
  const int id = ShaderEvent::OnChangeShader(entityMaterial, renderers);
  // Colour and blend mode hold for the whole play and are set once, on the new layer; the opacity
  // alone follows the curve.
  entityMaterial.SetColor(id, "_FlashColor", m_color);
  entityMaterial.SetInt(id, "_FlashBlendMode", static_cast<int>(m_blendMode));
  return id;
}

void FlashLightEvent::OnChangeShader(engine::Material& material) {
  ShaderEvent::OnChangeShader(material);
  material.SetColor("_FlashColor", m_color);
  material.SetInt("_FlashBlendMode", static_cast<int>(m_blendMode));
}

void FlashLightEvent::SetOpaque(float progress) {
  // The curve scales the configured opacity: 0.8 with a curve value of 0.5 gives 0.4.
  const float opaque = m_opaque * m_curve.Evaluate(progress);
  ForEachChanged([opaque](EntityMaterial& material,
                          int shaderId) { material.SetFloat(shaderId, "_FlashOpaque", opaque); },
                 [opaque](engine::Material& material) { material.SetFloat("_FlashOpaque", opaque); });
}

void FlashLightEvent::VisitFields(FieldVisitor& visitor) {
  ShaderEvent::VisitFields(visitor);
  visitor.Field("m_color", m_color);
  visitor.Field("m_blendMode", m_blendMode, kBlendModeNames);
  visitor.Field("m_opaque", m_opaque);
  visitor.Field("m_curve", m_curve);
}

void GhostEvent::OnTrigger() {
  engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
  if (!owner) return;
  std::vector<engine::WeakRef<engine::Renderer>> renderers;
  for (engine::Renderer* renderer : owner->GetComponentsInChildren<engine::Renderer>()) {
    // A renderer that is switched off at the trigger leaves no trace in the ghost.
    if (renderer->enabled()) renderers.emplace_back(renderer);
  }
  // The ghost receives its duration and fade curve here, so the event has nothing to update
  // afterwards.
  Ghost::CreateGhost(owner->name(), renderers, m_duration, m_color, m_rimColor, m_fadeCurve);
}

void GhostEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_color", m_color);
  visitor.Field("m_rimColor", m_rimColor);
  visitor.Field("m_fadeCurve", m_fadeCurve);
}

engine::AnimationCurve GlobalColorEvent::DefaultCurve() {
  // Each key starts with time and value: up to full in the first tenth, held, and down again in
  // the last tenth. With a duration of 2 seconds it rises for 0.2, holds until 1.8 and is back at
  // 0 at the end.
  return engine::AnimationCurve({{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.9f, 1, 0, 0}, {1, 0, 0, 0}});
}

void GlobalColorEvent::OnTrigger() {
  m_elapsed = 0;
  // The intensity scales alpha too, and nothing is clamped: 0.8 at intensity 2 gives 1.6.
  m_target = {m_color.r * m_intensity, m_color.g * m_intensity, m_color.b * m_intensity,
              m_color.a * m_intensity};
  SetColor(0);
}

void GlobalColorEvent::SetColor(float progress) {
  const float blend = m_curve.Evaluate(progress);
  const engine::Color white = GlobalColorMgr::DEFAULT_COLOR;
  // Blends each channel from the default colour at 0 to the target at 1: from 1 towards 0.2 at 0.5
  // gives 0.6. A curve value above 1 goes past the target.
  GlobalColorMgr::SetColor(
      {white.r + (m_target.r - white.r) * blend, white.g + (m_target.g - white.g) * blend,
       white.b + (m_target.b - white.b) * blend, white.a + (m_target.a - white.a) * blend});
}

void GlobalColorEvent::OnUpdate(float deltaTime) {
  m_elapsed += deltaTime;
  SetColor(EventProgress(m_elapsed, m_duration));
}

void GlobalColorEvent::OnStop(bool) {
  // The colour is global, so an event that never triggered must not revert one that something else
  // has set.
  if (HasTriggered()) GlobalColorMgr::RevertColor();
}

void GlobalColorEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_color", m_color);
  visitor.Field("m_intensity", m_intensity);
  visitor.Field("m_curve", m_curve);
}

// Scale and duration are handed over together at the trigger; the event keeps no state of its own
// for them.
void TimeScaleEvent::OnTrigger() { ActTimeScale::Apply(m_scale, m_duration); }

void TimeScaleEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_scale", m_scale);
}

}  // namespace game
