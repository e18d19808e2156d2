/*
 * Builds short-lived copies of a model's meshes and lets tweens fade and remove them. Start
 * gathers the renderers and Update calls CreateGhost at intervals, while the static CreateGhost
 * serves callers with their own renderer list. Each copy has its own material cloned from one
 * shared template, which is made on first use and kept in a singleton. The tweens hold weak
 * references, so they neither prolong the life of a ghost nor depend on it still being there.
 */
#include "game/scene/ghost.h"

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/mesh.h"
#include "engine/media/render.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "game/shell/core/game_log.h"

namespace game {

namespace {

// The template every after-image copies, made once its shader is loaded.
struct GhostTemplate {
  std::shared_ptr<engine::Material> material;
  // Keeps the error to one entry, as the lookup is repeated for each ghost while the shader is
  // missing.
  bool missingLogged = false;

  void Reset() { *this = {}; }
};

std::shared_ptr<engine::Material> InitMaterial() {
  GhostTemplate& ghost = engine::Singleton<GhostTemplate>::Instance();
  // A failed lookup is not remembered, so ghosts start to appear once the shader can be found.
  if (!ghost.material) {
    if (auto shader = engine::Shader::Find(Ghost::kShaderName)) {
      ghost.material = std::make_shared<engine::Material>(std::move(shader));
      // The shader's own default: an after-image starts fully shown and fades from there.
      ghost.material->SetFloat("_Transparency", 1);
    } else if (!ghost.missingLogged) {
      ghost.missingLogged = true;
      GameLog::Logic().Error("Ghost: shader {0} not found, no after-images", Ghost::kShaderName);
    }
  }
  return ghost.material;
}

engine::Vector3 CameraOffset() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  engine::Vector3 forward = camera->transform()->forward();
  forward.y = 0;
  // A camera looking straight up or down has no flat direction, and normalizing a zero vector
  // would give NaN positions.
  if (glm::length(forward) < 1e-6f) return {};
  // Flattened and rescaled, so the shift is the same at any pitch: a forward of (0, -0.6, 0.8)
  // gives (0, 0, 0.1).
  return glm::normalize(forward) * 0.1f;
}

std::shared_ptr<engine::Mesh> MeshOf(engine::Renderer& renderer, engine::Transform& copy) {
  if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&renderer)) {
    // Nothing is posed headless, so the baked pose is the mesh as bound.
    return skinned->sharedMesh ? std::make_shared<engine::Mesh>(*skinned->sharedMesh) : nullptr;
  }
  // Besides returning the mesh this sets the copy's scale. The copy has no parent yet, so the
  // source's world scale can serve as its local scale.
  copy.setLocalScale(renderer.transform()->lossyScale());
  auto* filter = renderer.gameObject()->GetComponent<engine::MeshFilter>();
  return filter ? filter->mesh() : nullptr;
}

}  // namespace

engine::GameObject* Ghost::CreateGhost(const std::string& name,
                                       const std::vector<engine::WeakRef<engine::Renderer>>& renderers,
                                       float duration, engine::Color color, engine::Color rimColor,
                                       const engine::AnimationCurve& fadeCurve) {
  const std::shared_ptr<engine::Material> templateMaterial = InitMaterial();
  if (!templateMaterial) return nullptr;
  engine::GameObject* root = engine::GameObject::Create(name + "(ghost)");
  const engine::Vector3 offset = CameraOffset();
  for (const auto& ref : renderers) {
    engine::Renderer* renderer = ref.Get();
    // Skips renderers destroyed since the list was made, as well as kinds that are neither of
    // these two.
    if (!renderer || (!dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) &&
                      !dynamic_cast<engine::MeshRenderer*>(renderer)))
      continue;
    engine::Transform* source = renderer->transform();
    engine::GameObject* node = engine::GameObject::Create(source->gameObject()->name());
    node->transform()->SetPositionAndRotation(source->position() + offset, source->rotation());
    node->AddComponent<engine::MeshFilter>()->setMesh(MeshOf(*renderer, *node->transform()));
    auto* copyRenderer = node->AddComponent<engine::MeshRenderer>();

    // One material per copy, so its texture, colours and fade leave the template and the other
    // copies alone.
    auto material = std::make_shared<engine::Material>(*templateMaterial);
    if (const auto& shared = renderer->sharedMaterial())
      material->SetTexture("_MainTex", shared->GetTexture("_MainTex"));
    material->SetColor("_Color", color);
    material->SetColor("_RimColor", rimColor);
    const float from = material->GetFloat("_Transparency");
    std::weak_ptr<engine::Material> fading = material;
    engine::TweenSettings fade;
    fade.seconds = duration;
    fade.onUpdate = [fading, from, fadeCurve](float progress) {
      // The curve gives the share already faded: with a straight curve, progress 0.25 leaves three
      // quarters of the starting value.
      if (auto faded = fading.lock())
        faded->SetFloat("_Transparency", from * (1 - fadeCurve.Evaluate(progress)));
    };
    engine::Tweens::Start(std::move(fade));
    copyRenderer->setSharedMaterial(std::move(material));
    node->transform()->SetParent(root->transform(), true);
  }
  // The root may be destroyed by others before its time is up; the weak reference then yields null
  // and nothing is done.
  engine::WeakRef<engine::GameObject> going = root;
  engine::TweenSettings life;
  life.seconds = duration;
  life.onComplete = [going] {
    if (engine::GameObject* gone = going.Get()) engine::Object::Destroy(gone);
  };
  engine::Tweens::Start(std::move(life));
  // Never null from here on, but the root is empty if no renderer in the list could be copied.
  return root;
}

engine::GameObject* Ghost::CreateGhost() {
  return CreateGhost(gameObject()->name(), m_targetRenderers, m_duration, m_color, m_rimColor, m_fadeCurve);
}

void Ghost::Start() {
  m_targetRenderers.clear();
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
    // Chosen once: a renderer disabled now stays out even if it is enabled later.
    if (renderer->enabled()) m_targetRenderers.emplace_back(renderer);
  }
  // Counting from here makes the first ghost appear one interval after the start, not at once.
  m_lastCreateTime = engine::Time::time();
}

void Ghost::Update() {
  if (m_targetRenderers.empty() || engine::Time::time() - m_lastCreateTime < m_interval) return;
  CreateGhost();
  // Restarts from the present time, so a long frame yields one ghost and missed intervals are not
  // made up.
  m_lastCreateTime = engine::Time::time();
}

}  // namespace game
