/*
 * Attaches a tool's model and animator controller to an entity and takes both off again. Load
 * begins with Unload, then requests the model, which comes through a callback, and sets the
 * controller without waiting for it. A load counter and an expiring token let the callback tell
 * whether its request still counts.
 */
#include "game/activities/treasure_hunt/dig_tool.h"

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "game/config/conf_dig_tool.h"
#include "game/scene/animator_param.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/scene/entity_transform_mgr.h"

namespace game {

void DigTool::Load(BaseEntity& entity, std::int32_t toolSn, bool riding) {
  Unload(entity);
  m_digToolSn = toolSn;
  const auto row = ConfDigTool::Get(toolSn);
  if (!row) return;
  const std::string& asset = row->modelAsset();
  const auto split = asset.find(';');
  // Exactly one separator is needed: "a;b" gives a model and a bind point, "a" or "a;b;c" gives no
  // model.
  if (split != std::string::npos && asset.find(';', split + 1) == std::string::npos) {
    const std::uint64_t load = ++m_load;
    std::weak_ptr<int> alive = m_alive;
    entity.SkinMgr().AddAdorning(asset.substr(0, split), asset.substr(split + 1), true,
                                 [this, &entity, load, alive](engine::GameObject* node) {
                                   if (!node || alive.expired() || load != m_load) return;
                                   m_digToolGo = node;
                                   entity.TransformMgr().AddRootGameObject(node);
                                   // Show may have run while the model was loading, so the last
                                   // wish is applied here.
                                   node->SetActive(m_showDigTool);
                                 });
  }
  if (entity.animator() && !row->animCtrlAsset().empty()) {
    m_digAnimCtrl.Set(entity, row->animCtrlAsset(), true);
    m_digAnimCtrl.OnModelLoaded(entity.animator());
    m_hasController = true;
    if (riding) entity.SetAnimatorParam(AnimatorParam::Riding, true);
  }
}

void DigTool::Show(BaseEntity&, bool show) {
  m_showDigTool = show;
  if (engine::GameObject* model = m_digToolGo.Get()) model->SetActive(show);
}

void DigTool::Unload(BaseEntity& entity) {
  // Makes a model still on its way stale even when no new Load follows.
  ++m_load;
  if (engine::GameObject* model = m_digToolGo.Get()) {
    entity.TransformMgr().RemoveRootGameObject(model);
    entity.SkinMgr().RemoveAdorning(model);
  }
  m_digToolGo = nullptr;
  if (m_hasController) m_digAnimCtrl.OnModelUnloaded(entity.animator());
  m_hasController = false;
}

}  // namespace game
