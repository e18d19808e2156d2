/*
 * Runs the life of one scene entity: it requests a model, adopts the instance on arrival, attaches
 * collider, skins and bind points, and drives turning, gliding, hiding and acts from Update. Model
 * loads and act requests complete through callbacks that hold a weak pointer and a counter value
 * taken at the request, so a late result is recognised and handed back. Position and facing are
 * also kept in fields, which lets callers place an entity that has no model yet. Init must come
 * before a model can land, because arrival is refused without it and uses the material manager it
 * creates.
 */
#include "game/scene/base_entity.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/time.h"
#include "framework/input/third_person_camera.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/core/role_records.msg.h"

namespace game {

BaseEntity::BaseEntity() = default;

BaseEntity::~BaseEntity() = default;

void BaseEntity::Init() {
  m_init = true;
  // Tells one life of a reused entity from the next: an act requested in life 1 and delivered in
  // life 2 no longer matches and is returned.
  ++m_initCount;
  setVisible(true);
  m_entityMaterial = std::make_shared<EntityMaterial>(this);
  Messenger::Broadcast(GameEvent::Entity_Create, this);
}

void BaseEntity::DeInit() {
  m_init = false;
  // Overtakes a load in flight: if request 3 is outstanding the counter moves to 4, so that model
  // is refused even when Init has run again before it arrives.
  ++m_modelRequest;
  AssetLoadedCallback.Clear();
  // Comes before the unload because ending the pause needs the animator and the model root to
  // restore speed 1 and resume the tweens; after OnUnloadedAsset both references are null.
  ResetStatus();
  OnUnloadedAsset(true);
  Messenger::Broadcast(GameEvent::Entity_Destroy, this);
}

void BaseEntity::Update(float deltaTime) {
  // LoadAsset arms the flag and OnAllAssetLoaded clears it, so the polling ends with the
  // notification. A ChangeSkin call leaves the flag as it is.
  if (m_checkAllAssetLoaded && IsAllAssetLoaded()) OnAllAssetLoaded();
  CollapseSkeleton();
  UpdateTurnRound();
  UpdateSmoothMove();
  DetectCameraCollision();
  UpdateActs(deltaTime);
}

void BaseEntity::CollapseSkeleton() {
  if (m_skeletonCollapsed) return;
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  if (!animator->hasTransformHierarchy()) {
    m_skeletonCollapsed = true;
    return;
  }
  // Checked afresh each frame until it holds, since parts bind to bone nodes that the collapse
  // would take away.
  if (!IsAllAssetLoaded()) return;
  std::vector<std::string> bindPoints;
  for (engine::Transform* node : m_gameObject->GetComponentsInChildren<engine::Transform>(true)) {
    const std::string& name = node->gameObject()->name();
    if (name.starts_with("t_")) bindPoints.push_back(name);
  }
  animator->OptimizeTransformHierarchy(bindPoints);
  // Read back rather than assumed: if the hierarchy is still there the flag stays false and the
  // next update tries again.
  m_skeletonCollapsed = !animator->hasTransformHierarchy();
}

void BaseEntity::ExpandSkeleton() {
  // Cleared ahead of the early return, so CollapseSkeleton examines the animator again in the next
  // update whichever way this method ends.
  m_skeletonCollapsed = false;
  engine::Animator* animator = m_animator.Get();
  if (!animator || animator->hasTransformHierarchy()) return;
  animator->DeoptimizeTransformHierarchy();
  // New parts bind to the restored bone nodes.
  m_skinMgr.InitBones();
}

void BaseEntity::SetAnimatorParam(AnimatorParam param, AnimatorValue value) {
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  const std::string_view name = AnimatorParamName(param);
  const auto& parameters = animator->parameters();
  const auto found =
      std::find_if(parameters.begin(), parameters.end(),
                   [&](const engine::AnimatorControllerParameter& p) { return p.name == name; });
  if (found == parameters.end()) return;
  using Type = engine::AnimatorControllerParameterType;
  switch (found->type) {
    case Type::Float:
      // The argument's literal type matters: for a Float parameter, 1 arrives as an int,
      // get_if<float> gives null and nothing is set, while 1.0f goes through.
      if (const float* number = std::get_if<float>(&value)) animator->SetFloat(name, *number);
      break;
    case Type::Int:
      if (const int* number = std::get_if<int>(&value)) animator->SetInt(name, *number);
      break;
    case Type::Bool:
      if (const bool* flag = std::get_if<bool>(&value)) animator->SetBool(name, *flag);
      break;
    case Type::Trigger:
      animator->SetTrigger(name);
      break;
  }
}

void BaseEntity::ResetAnimator() {
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  animator->setEnabled(false);
  animator->setEnabled(true);
  animator->Play("stand");
  animator->Update(0);
}

void BaseEntity::ResetAnimatorParams(const std::vector<AnimatorParam>& params) {
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  using Type = engine::AnimatorControllerParameterType;
  // Walks the animator's parameters, not the given list, so a name the controller lacks is passed
  // over and one listed twice is reset once.
  for (const engine::AnimatorControllerParameter& parameter : animator->parameters()) {
    const bool listed = std::any_of(params.begin(), params.end(), [&](AnimatorParam param) {
      return AnimatorParamName(param) == parameter.name;
    });
    if (!listed) continue;
    switch (parameter.type) {
      case Type::Float:
        animator->SetFloat(parameter.name, parameter.defaultFloat);
        break;
      case Type::Int:
        animator->SetInt(parameter.name, parameter.defaultInt);
        break;
      case Type::Bool:
        animator->SetBool(parameter.name, parameter.defaultBool);
        break;
      case Type::Trigger:
        animator->ResetTrigger(parameter.name);
        break;
    }
  }
}

bool BaseEntity::IsInAnimatorState(std::string_view tag) const {
  const engine::Animator* animator = m_animator.Get();
  if (!animator) return false;
  // The current state still counts while it is being blended out: in a transition from a state
  // tagged A to one tagged B, both tags answer true.
  if (animator->GetCurrentAnimatorStateInfo(0).IsTag(tag)) return true;
  return animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).IsTag(tag);
}

void BaseEntity::SkipAnim() {
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  animator->Update(0);
  animator->Update(5);
}

void BaseEntity::DetectCameraCollision() {
  if (!m_needDetectCameraCollision || !RealVisible()) return;
  engine::Transform* root = transform();
  if (!root) return;
  if (!m_cameraTrans) {
    if (engine::Camera* camera = engine::Camera::main()) m_cameraTrans = camera->transform();
  }
  const engine::Transform* camera = m_cameraTrans.Get();
  if (!camera) return;
  const engine::Vector3 apart = root->position() - camera->position();
  // Squared lengths avoid the square root, 4 being 2 units squared: an offset of (1, 1, 1) gives 3
  // and hides, (2, 0, 0) gives 4 and does not.
  const bool close = glm::dot(apart, apart) < 4;
  // Renderers are touched only when the limit is crossed, so a HideRenderers call from elsewhere
  // is not undone here until the next crossing.
  if (close == m_collisionWithCamera) return;
  m_collisionWithCamera = close;
  HideRenderers(close);
}

void BaseEntity::UpdateActs(float deltaTime) {
  // Backwards, so that a removal during the walk skips nothing.
  for (std::size_t index = m_actList.size(); index-- > 0;) {
    if (index >= m_actList.size()) continue;  // an act's finish shortened the list
    // Copied out of the vector: a callback during the act's update may add to or shorten the list,
    // and a reference into it could then dangle.
    const ActRef act = m_actList[index];
    act->Update(deltaTime);
    if (act->Enable()) continue;
    ActMgr::Instance().DestroyAct(act);
    // By identity: a finish callback may have changed the list under the index.
    auto found = std::find(m_actList.begin(), m_actList.end(), act);
    if (found != m_actList.end()) m_actList.erase(found);
  }
}

void BaseEntity::PlayAct(const std::string& name, ActMgr::OnGetAct callback, float simulationSpeed,
                         const ActMgr::EventTypes* ignoreFilter, ActMgr::OnFinished onFinished) {
  engine::GameObject* root = m_gameObject.Get();
  if (!root || name.empty()) return;
  std::weak_ptr<BaseEntity> self = weak_from_this();
  // The weak pointer alone is not enough, since the same object can be de-initialised and
  // initialised again while the act is loading.
  const std::uint64_t life = m_initCount;
  ActMgr::Instance().PlayAct(
      name, root,
      [self, life, callback = std::move(callback)](const ActRef& act) {
        const auto entity = self.lock();
        // Handed over after DeInit (or to a later life of the entity): straight back to its pool.
        if (!entity || !entity->m_init || entity->m_initCount != life) {
          ActMgr::Instance().DestroyAct(act);
          return;
        }
        // Listed before the callback runs, so a callback that calls StopAct or StopAllAct reaches
        // this act too.
        entity->m_actList.push_back(act);
        if (callback) callback(act);
      },
      simulationSpeed, ignoreFilter, std::move(onFinished));
}

void BaseEntity::StopAct(const std::string& name, bool interrupt) {
  if (name.empty()) return;
  for (const ActRef& act : m_actList) {
    if (act->Name() == name) act->Stop(interrupt);
  }
}

void BaseEntity::StopAllAct() {
  std::vector<ActRef> acts;
  // Emptying the member first means that whatever DestroyAct sets off finds no acts here, and an
  // act added meanwhile cannot disturb the walk over the local list.
  acts.swap(m_actList);
  for (auto act = acts.rbegin(); act != acts.rend(); ++act) ActMgr::Instance().DestroyAct(*act);
}

void BaseEntity::StopActEvents(const std::string& name, const ActMgr::EventTypes& events) {
  for (const ActRef& act : m_actList) {
    if (act->Name() == name) act->StopEvents(events);
  }
}

namespace {

// The target angle taken the shorter way round from current.
float NearestAngle(float current, float target) {
  // fmod stays strictly between -360 and 360, so a single correction is enough. From 350 to 10 the
  // difference is -340, becomes 20, and the result is 370, which smoothing approaches directly
  // instead of swinging back through 0.
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return current + delta;
}

}  // namespace

void BaseEntity::UpdateTurnRound() {
  if (!m_isTurnRound) return;
  const float yaw = engine::EulerYaw(Rotation());
  const float target = NearestAngle(yaw, m_targetAngle);
  // The smoothing works on vectors, so the angle travels in x alone. The speed is carried from
  // frame to frame in m_turnRoundVelocity, without which every frame would start from rest.
  engine::Vector3 velocity(m_turnRoundVelocity, 0, 0);
  float turned = Quillon::SmoothDamp(engine::Vector3(yaw, 0, 0), engine::Vector3(target, 0, 0), velocity,
                                     TurnRoundTime, engine::Time::deltaTime())
                     .x;
  m_turnRoundVelocity = velocity.x;
  // Smoothing closes in by ever smaller steps, so the last tenth of a degree is snapped to end the
  // turn.
  if (std::fabs(turned - target) < 0.1f) {
    m_isTurnRound = false;
    turned = target;
  }
  // Built from the yaw alone, so a turn levels out any pitch or roll.
  setRotation(engine::QuaternionEuler({0, turned, 0}));
}

void BaseEntity::UpdateSmoothMove() {
  if (!m_isSmoothMove) return;
  const engine::Vector3 moved = Quillon::SmoothDamp(Position(), m_targetPosition, m_smoothMoveVelocity,
                                                    SmoothMoveTime, engine::Time::deltaTime());
  if (glm::length(moved - m_targetPosition) < 0.00001f) m_isSmoothMove = false;
  // The flag just cleared picks the value: the closing frame writes the exact target, not a point
  // up to 0.00001 units away.
  setPosition(m_isSmoothMove ? moved : m_targetPosition);
}

void BaseEntity::SetPosition(engine::Vector3 position, bool smoothMove) {
  // A direct placement also cancels a glide under way; otherwise the next update would pull the
  // entity back towards the old target.
  m_isSmoothMove = smoothMove;
  if (smoothMove) {
    m_targetPosition = position;
  } else {
    setPosition(position);
  }
}

void BaseEntity::SetForward(engine::Vector3 forward, bool turnRound) {
  m_isTurnRound = turnRound;
  if (!turnRound) {
    setForward(forward);
    return;
  }
  if (forward == engine::Vector3(0, 0, 0)) return;
  // Unlike the direct path, this keeps only the heading: a forward of (0, 1, 1) turns the model to
  // face along z without tilting it up.
  m_targetAngle = engine::EulerYaw(engine::QuaternionLookRotation(forward));
}

void BaseEntity::FaceTarget(const BaseEntity& entity) {
  engine::Vector3 direction = entity.Position() - Position();
  // Dropping the height difference keeps the model upright beside someone on higher ground: (3, 2,
  // 4) becomes (3, 0, 4).
  direction.y = 0;
  if (direction != engine::Vector3(0, 0, 0)) setForward(direction);
}

void BaseEntity::LoadAssetBySn(const std::string& modelSn, BundleType type, PrefabCategory oc) {
  auto row = ConfModel::Get(modelSn);
  // Leaving before any field changes keeps the present model and its row in use when the sn is
  // unknown.
  if (!row) {
    GameLog::Logic().Error("Model表格找不到SN:{0}", modelSn);
    return;
  }
  // Swapped at the request, not on arrival, so ModelSn and IsMale already describe the new model
  // while the old one may still be showing.
  m_cfgModel = std::move(row);
  m_isMale = m_cfgModel->sex() == 1;
  LoadAsset(m_cfgModel->assetName(), type, oc);
}

void BaseEntity::LoadAsset(const std::string& assetName, BundleType type, PrefabCategory oc) {
  if (assetName.empty()) return;
  m_checkAllAssetLoaded = true;
  // False from the request on, even with the old model still in place, which holds back both the
  // notification and the skeleton collapse.
  m_isAssetLoaded = false;
  m_skeletonCollapsed = false;
  m_bundleType = type;
  m_objectCategory = oc;
  m_bundleName = AssetLoaderEx::GetBundleName(assetName, type);
  const std::uint64_t request = ++m_modelRequest;
  std::weak_ptr<BaseEntity> self = weak_from_this();
  PrefabLoader::LoadAsync(
      m_bundleName, assetName,
      [self, request, assetName, oc](engine::GameObject* instance) {
        if (auto entity = self.lock()) {
          entity->OnModelArrived(request, instance, assetName, oc);
        } else {
          // The entity is gone, so nobody else would release the instance; it goes back under the
          // category captured with its own request.
          PrefabLoader::Destroy(instance, oc);
        }
      },
      oc);
}

void BaseEntity::ChangeModel(const std::string& modelSn) {
  LoadAssetBySn(modelSn, m_bundleType, m_objectCategory);
}

void BaseEntity::OnModelArrived(std::uint64_t request, engine::GameObject* instance,
                                const std::string& assetName, PrefabCategory oc) {
  // After DeInit, or overtaken by a later request: the latest requested model wins, whatever the order of
  // arrival.
  if (!m_init || request != m_modelRequest) {
    PrefabLoader::Destroy(instance, oc);
    return;
  }
  if (m_gameObject) {
    // Read from the live node, because setRotation does not update m_forward, and before the
    // unload, after which both getters return just the stored fields.
    m_position = Position();
    m_forward = Forward();
    OnUnloadedAsset(false);
  }
  m_gameObject = instance;
  instance->setName(std::to_string(ID) + "-" + assetName);
  engine::Transform* root = instance->transform();
  root->setPosition(m_position);
  if (m_forward != engine::Vector3(0, 0, 0)) root->setRotation(engine::QuaternionLookRotation(m_forward));
  // A missing row or a scale of 0 counts as 1, so an unfilled table cell does not shrink the model
  // to nothing.
  const float scale = m_cfgModel && m_cfgModel->modelScale() != 0 ? m_cfgModel->modelScale() : 1.0f;
  root->setLocalScale(engine::Vector3(scale, scale, scale));
  // Applies the stored flag to the new instance, so an entity hidden while loading stays hidden on
  // arrival.
  setVisible(m_visible);
  m_animator = instance->GetComponent<engine::Animator>();
  m_skeletonCollapsed = false;
  if (engine::Animator* animator = m_animator.Get())
    animator->updateMode = engine::AnimatorUpdateMode::Normal;
  m_entityMaterial->AddRenderers(instance);
  OnLoadedAsset();
  // Raised after OnLoadedAsset, so an override that asks the base IsAllAssetLoaded from there
  // still gets false.
  m_isAssetLoaded = true;
  m_skeletonCollapsed = false;
}

bool BaseEntity::IsAllAssetLoaded() const { return m_isAssetLoaded && m_skinMgr.IsAllAssetLoaded(); }

void BaseEntity::OnAllAssetLoaded() {
  // Cleared before the callback: a handler that calls ChangeModel arms the flag again, and
  // clearing it afterwards would lose the notification for that load.
  m_checkAllAssetLoaded = false;
  if (!AssetLoadedCallback.empty()) AssetLoadedCallback(this);
}

void BaseEntity::ResetStatus() {
  setIsPause(false);
  StopAllAct();
  if (m_entityMaterial) m_entityMaterial->RevertOriginShader();
}

void BaseEntity::OnLoadedAsset() {
  engine::GameObject* root = m_gameObject.Get();
  auto* proxy = root->GetComponent<EntityProxy>();
  // A pooled instance can still carry the proxy of an earlier use; it is taken over, its owner
  // having been set to null at unload.
  if (!proxy) proxy = root->AddComponent<EntityProxy>();
  proxy->setOwner(this);
  m_transformMgr.AddRootGameObject(root);
  CreateCollider();
  InitSkinMgr();
  // setLayer merely stores the name, so a layer set after this point reaches the nodes with the
  // next model.
  SceneObjectUtils::SetLayerInChildrens(root, engine::LayerMask::NameToLayer(m_layer));
}

void BaseEntity::CreateCollider() {
  engine::GameObject* root = m_gameObject.Get();
  // Fetched before a shape is added below, so it cannot be mistaken for the new one.
  engine::Collider* existing = root->GetComponent<engine::Collider>();
  engine::Collider* created = nullptr;
  if (m_cfgModel && m_cfgModel->collisionType() == 1) {
    const std::vector<std::int32_t>& param = m_cfgModel->collisionParam();
    if (param.size() >= 2) {
      auto* capsule = root->AddComponent<engine::CapsuleCollider>();
      // Integer centimetres become units: 50 and 180 give radius 0.5 and height 1.8, with the
      // centre at 0.9 so that the foot rests on the model's origin.
      capsule->setRadius(static_cast<float>(param[0]) / 100);
      capsule->setHeight(static_cast<float>(param[1]) / 100);
      capsule->setCenter(engine::Vector3(0, capsule->height() / 2, 0));
      created = capsule;
    } else {
      GameLog::Logic().Error("Model CollisionParam参数不正确");
    }
  } else if (m_cfgModel && m_cfgModel->collisionType() == 2) {
    const std::vector<std::int32_t>& param = m_cfgModel->collisionParam();
    if (param.size() >= 3) {
      auto* box = root->AddComponent<engine::BoxCollider>();
      const engine::Vector3 size(param[0], param[1], param[2]);
      box->setSize(size / 100.0f);
      // Half the height up puts the underside at the origin: sizes 100, 200, 50 become 1 by 2 by
      // 0.5 with the centre at 1.
      box->setCenter(engine::Vector3(0, box->size().y / 2, 0));
      created = box;
    } else {
      GameLog::Logic().Error("Model Cube CollisionParam参数不正确");
    }
  }
  if (created && existing) engine::Object::DestroyImmediate(existing);
  m_entityCollider = created ? created : existing;
  if (engine::Collider* collider = m_entityCollider.Get()) m_height = collider->bounds().size().y;
}

void BaseEntity::OnUnloadedAsset(bool isDeInit) {
  m_skinMgr.DeInit();
  m_transformMgr.Clear();
  // On DeInit the status reset has already put every material back.
  if (!isDeInit && m_entityMaterial) m_entityMaterial->RemoveRenderers(m_gameObject.Get());
  if (engine::GameObject* root = m_gameObject.Get()) {
    // Detached before the instance is pooled, so BindPointOfModelRoot cannot reach this entity
    // through a root it has given up.
    if (auto* proxy = root->GetComponent<EntityProxy>()) proxy->setOwner(nullptr);
    PrefabLoader::Destroy(root, m_objectCategory);
  }
  m_gameObject = nullptr;
  m_animator = nullptr;
  m_skeletonCollapsed = false;
  m_isAssetLoaded = false;
}

void BaseEntity::InitSkinMgr() { m_skinMgr.Init(transform(), m_entityMaterial, m_layer); }

void BaseEntity::ChangeSkin(EntitySkinType type, std::int32_t bodyPartSn,
                            const std::map<EntitySkinType, std::int32_t>* nakedPartsDict) {
  ExpandSkeleton();
  std::shared_ptr<const ConfBodyPart> row = bodyPartSn != 0 ? ConfBodyPart::Get(bodyPartSn) : nullptr;
  // An sn of 0 and an sn missing from the table both leave the row null, so the naked part stands
  // in for either.
  if (nakedPartsDict && !row) {
    auto naked = nakedPartsDict->find(type);
    const std::int32_t sn = naked == nakedPartsDict->end() ? 0 : naked->second;
    if (sn == 0) {
      m_skinMgr.RemoveSkin(type);
      return;
    }
    row = ConfBodyPart::Get(sn);
  }
  // A naked sn that has no row itself also ends in removal.
  if (row) {
    m_skinMgr.ChangeSkin(type, row->modelSn());
  } else {
    m_skinMgr.RemoveSkin(type);
  }
}

void BaseEntity::ChangeSkinByDModel(const pb::DModel& dModel,
                                    const std::vector<std::int32_t>* nakedBodyParts) {
  m_skeletonCollapsed = false;
  m_skinMgr.ChangeSkin(dModel.skinSn());
  std::map<EntitySkinType, std::int32_t> naked;
  if (nakedBodyParts) {
    for (std::int32_t sn : *nakedBodyParts) {
      // Unknown sns are skipped, and of two with the same type the later one wins.
      if (auto row = ConfBodyPart::Get(sn)) naked[static_cast<EntitySkinType>(row->type())] = sn;
    }
  }
  const std::map<EntitySkinType, std::int32_t>* nakedMap = nakedBodyParts ? &naked : nullptr;
  // Once the hierarchy is back ExpandSkeleton returns early, so of these seven calls at most the
  // first rebuilds the bones.
  ChangeSkin(EntitySkinType::Head, dModel.headSn(), nakedMap);
  ChangeSkin(EntitySkinType::Hair, dModel.hairSn(), nakedMap);
  ChangeSkin(EntitySkinType::Cap, dModel.capSn(), nakedMap);
  ChangeSkin(EntitySkinType::Body, dModel.bodySn(), nakedMap);
  ChangeSkin(EntitySkinType::Hand, dModel.handSn(), nakedMap);
  ChangeSkin(EntitySkinType::Leg, dModel.legSn(), nakedMap);
  ChangeSkin(EntitySkinType::Foot, dModel.footSn(), nakedMap);
}

engine::Transform* BaseEntity::BindPointOfModelRoot(engine::GameObject* root, std::string_view bindName) {
  const auto* proxy = root ? root->GetComponent<EntityProxy>() : nullptr;
  return proxy && proxy->Owner() ? proxy->Owner()->GetBindPointTransform(bindName) : nullptr;
}

engine::Transform* BaseEntity::GetBindPointTransform(std::string_view bindName) const {
  if (engine::Transform* point = m_transformMgr.GetBindPointTransform(bindName)) return point;
  // Null while there is no model, so callers still have to check the result.
  return transform();
}

void BaseEntity::HideRenderers(bool hide) {
  m_transformMgr.setIsHideRenderer(hide);
  m_skinMgr.HideAllSkins(hide);
}

std::string BaseEntity::GetFileNameBySex(std::string_view fileName) const {
  return CommonUtils::GetFileNameBySex(fileName, m_isMale);
}

engine::Transform* BaseEntity::transform() const {
  engine::GameObject* root = m_gameObject.Get();
  return root ? root->transform() : nullptr;
}

engine::Vector3 BaseEntity::Position() const {
  engine::Transform* root = transform();
  return root ? root->position() : m_position;
}

void BaseEntity::setPosition(engine::Vector3 position) {
  // Stored even without a model, since OnModelArrived places the new instance from this field.
  m_position = position;
  if (engine::Transform* root = transform()) root->setPosition(position);
}

engine::Vector3 BaseEntity::Forward() const {
  engine::Transform* root = transform();
  return root ? root->forward() : m_forward;
}

void BaseEntity::setForward(engine::Vector3 forward) {
  if (forward == engine::Vector3(0, 0, 0)) return;
  m_forward = forward;
  if (engine::Transform* root = transform()) root->setRotation(engine::QuaternionLookRotation(forward));
}

engine::Quaternion BaseEntity::Rotation() const {
  engine::Transform* root = transform();
  return root ? root->rotation() : engine::Quaternion(1, 0, 0, 0);
}

void BaseEntity::setRotation(engine::Quaternion rotation) {
  if (engine::Transform* root = transform()) root->setRotation(rotation);
}

void BaseEntity::setVisible(bool visible) {
  m_visible = visible;
  RefreshVisible();
}

void BaseEntity::RefreshVisible() {
  // Goes through the virtual RealVisible, so a derived class can add its own reason to hide
  // without overwriting the stored flag.
  if (engine::GameObject* root = m_gameObject.Get()) root->SetActive(RealVisible());
}

void BaseEntity::setIsPause(bool pause) {
  m_isPause = pause;
  // Not 0: a paused model keeps moving in slow motion.
  if (engine::Animator* animator = m_animator.Get()) animator->setSpeed(pause ? 0.1f : 1.0f);
  if (engine::GameObject* root = m_gameObject.Get()) {
    if (pause) {
      engine::Tweens::PauseTarget(root->transform());
    } else {
      engine::Tweens::ResumeTarget(root->transform());
    }
  }
  for (const ActRef& act : m_actList) act->Pause(pause);
}

std::string BaseEntity::ModelSn() const { return m_cfgModel ? m_cfgModel->sn() : std::string(); }

}  // namespace game
