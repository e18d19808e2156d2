// The root of everything that stands in a scene with a model: one pooled model instance loaded by a row of
// the model table, its body parts (EntitySkinMgr) and bind points (EntityTransformMgr), a position and a
// facing that exist before the model arrives and survive a model change, and its visibility and pause.
// Entities are held by shared pointers (their owner and the world registry); an asynchronous completion
// holds a weak one.
//
//   Init                 initialised, visible, a new material manager; Entity_Create with the entity
//   LoadAssetBySn/Asset  the model load; a new load arms the all-loaded check again
//   (model arrives)      ignored (back to the pool) after DeInit; else it replaces the model (the old one's
//                        renderers restored), is placed at the stored position and facing, its renderers go
//                        to the material manager, OnLoadedAsset runs (proxy, bind points, skins, layer)
//   (later requests)     the latest model request wins: an earlier one arriving later goes back to the pool,
//                        and the entity counts as loading until the latest arrives
//   Update               the first update with the model and every part in place calls AssetLoadedCallback
//                        once per load, never inside a load completion; a turn or glide under way goes
//                        on in scaled time (also while paused); the renderers hide while the camera is
//                        within 2 units, when asked; the acts advance (dt 0 while paused), finished ones
//                        go back to their pool
//   IsPause              the animator at 0.1 (a paused model moves in slow motion), the acts paused
//   (skeleton)           collapsed in the first update with everything in place, keeping the bind points
//                        ("t_" nodes) as scene nodes; expanded again before a body-part change
//   DeInit               callbacks dropped, acts stopped, materials restored, model and parts back to their
//                        pools; Entity_Destroy. An act or model that arrives afterwards goes back to its
//                        pool.
//
// The model's collision shape comes from its row (collisionType 1: a capsule of radius and height, 2: a box
// of three sizes, in centimetres); with too few parameters the error is logged and the model's own shape,
// if any, stays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/callback.h"
#include "engine/nav/collider.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/act/act_mgr.h"
#include "game/scene/animator_param.h"
#include "game/scene/entity_material.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/scene/entity_transform_mgr.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/bundle_conf.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pb {
class DModel;
}

namespace game {

class ConfModel;

class BaseEntity : public std::enable_shared_from_this<BaseEntity> {
 public:
  using PrefabCategory = PrefabLoader::PrefabCategory;
  using ActRef = ActMgr::ActRef;
  static constexpr float TurnRoundTime = 0.15f;
  static constexpr float SmoothMoveTime = 0.05f;

  BaseEntity();
  virtual ~BaseEntity();
  BaseEntity(const BaseEntity&) = delete;
  BaseEntity& operator=(const BaseEntity&) = delete;

  virtual void Init();
  virtual void DeInit();
  virtual void Update(float deltaTime);

  void LoadAssetBySn(const std::string& modelSn, BundleType type, PrefabCategory oc);
  void LoadAsset(const std::string& assetName, BundleType type, PrefabCategory oc);
  // The model of another row, with the bundle type and category of the last load.
  void ChangeModel(const std::string& modelSn);
  // The model and every body part are in place.
  virtual bool IsAllAssetLoaded() const;

  // One body part by ConfBodyPart sn (0: none); without a row, the naked part of that kind stands in when a
  // map of them is given, else the part goes.
  void ChangeSkin(EntitySkinType type, std::int32_t bodyPartSn,
                  const std::map<EntitySkinType, std::int32_t>* nakedPartsDict = nullptr);
  // The skin textures and the seven parts of an appearance record, with the naked parts when given.
  void ChangeSkinByDModel(const pb::DModel& dModel, const std::vector<std::int32_t>* nakedBodyParts);

  // The bind point's node, or the model root without one.
  engine::Transform* GetBindPointTransform(std::string_view bindName) const;
  // For the act events: the bind point of the entity whose model root `root` is (its root placement when
  // it has no such point); none when `root` is no entity's model root.
  static engine::Transform* BindPointOfModelRoot(engine::GameObject* root, std::string_view bindName);
  virtual void HideRenderers(bool hide);
  // Nothing without a model or with an empty name. The act plays on the model root; once it is handed over
  // (at once from its pool, or after its load) it is kept while it plays and given to `callback`.
  virtual void PlayAct(const std::string& name, ActMgr::OnGetAct callback = nullptr,
                       float simulationSpeed = 1, const ActMgr::EventTypes* ignoreFilter = nullptr,
                       ActMgr::OnFinished onFinished = nullptr);
  // Every kept act of that name; an empty name: nothing.
  void StopAct(const std::string& name, bool interrupt);
  // Every kept act back to its pool, last first.
  void StopAllAct();
  void StopActEvents(const std::string& name, const ActMgr::EventTypes& events);
  const std::vector<ActRef>& ActList() const { return m_actList; }

  // The animator's first parameter of that name, by the value's kind: a float, int or bool parameter takes a
  // value of its own kind only (nothing is converted), a trigger fires whatever the value. Nothing without
  // an animator or such a parameter.
  using AnimatorValue = std::variant<bool, int, float>;
  void SetAnimatorParam(AnimatorParam param, AnimatorValue value);
  // Switched off and on, state "stand" from its start.
  void ResetAnimator();
  // Those parameters at their defaults, their triggers cleared.
  void ResetAnimatorParams(const std::vector<AnimatorParam>& params);
  // Layer 0's current state, or its next one during a transition, carries the tag.
  bool IsInAnimatorState(std::string_view tag) const;
  // The pose 5 s on at once (a death pose landed).
  void SkipAnim();

  // "male_{0}" or "female_{0}" by the model's sex.
  std::string GetFileNameBySex(std::string_view fileName) const;

  virtual engine::Vector3 Position() const;
  virtual void setPosition(engine::Vector3 position);
  virtual engine::Vector3 Forward() const;
  virtual void setForward(engine::Vector3 forward);  // a zero vector is ignored
  virtual engine::Quaternion Rotation() const;
  virtual void setRotation(engine::Quaternion rotation);
  // At once, or gliding there over the next frames (smoothing time SmoothMoveTime).
  void SetPosition(engine::Vector3 position, bool smoothMove);
  // At once, or turning there about the vertical axis over the next frames (smoothing time TurnRoundTime).
  void SetForward(engine::Vector3 forward, bool turnRound);
  // Faces the other entity along the ground at once; nothing when it stands on the same spot.
  void FaceTarget(const BaseEntity& entity);

  bool Visible() const { return m_visible; }
  void setVisible(bool visible);
  virtual bool RealVisible() const { return m_visible; }
  virtual void RefreshVisible();

  bool IsPause() const { return m_isPause; }
  // A hint to the cache ahead of Update: the object's first line and the lines of the fields the update
  // reads, with the line after them, where a derived class's own start.
  void PrefetchUpdate() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&m_isPause);
    __builtin_prefetch(reinterpret_cast<const char*>(&m_isPause) + 64);
  }
  void setIsPause(bool pause);
  // The battle's fighters answer true.
  virtual bool IsFighter() const { return false; }

  // The shape for taps and collision tests, and the height of its world box when it was made.
  engine::Collider* EntityCollider() const { return m_entityCollider.Get(); }
  void setEntityCollider(engine::Collider* collider) { m_entityCollider = collider; }
  float Height() const { return m_height; }
  void setHeight(float height) { m_height = height; }
  // Hide the renderers while the main camera is within 2 units (the home scenes, for players).
  bool NeedDetectCameraCollision() const { return m_needDetectCameraCollision; }
  void setNeedDetectCameraCollision(bool detect) { m_needDetectCameraCollision = detect; }

  std::int64_t ID = 0;
  const std::string& Name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& layer() const { return m_layer; }
  void setLayer(std::string layer) { m_layer = std::move(layer); }
  const std::string& BundleName() const { return m_bundleName; }
  std::string ModelSn() const;
  bool IsMale() const { return m_isMale; }
  bool IsInit() const { return m_init; }

  // Called with the entity once model and parts are all in place.
  engine::Event<BaseEntity*> AssetLoadedCallback;

  EntitySkinMgr& SkinMgr() { return m_skinMgr; }
  EntityTransformMgr& TransformMgr() { return m_transformMgr; }
  // Made anew by every Init; none before the first.
  EntityMaterial* GetEntityMaterial() const { return m_entityMaterial.get(); }
  engine::GameObject* gameObject() const { return m_gameObject.Get(); }
  engine::Transform* transform() const;
  engine::Animator* animator() const { return m_animator.Get(); }

 protected:
  // The model instance is in place (base: proxy, bind points, skins, layer).
  virtual void OnLoadedAsset();
  // Releases the model; isDeInit when the entity is being de-initialised, not re-modelled.
  virtual void OnUnloadedAsset(bool isDeInit);
  virtual void InitSkinMgr();
  virtual void OnAllAssetLoaded();
  virtual void ResetStatus();

  std::string m_name = "Entity";
  std::shared_ptr<const ConfModel> m_cfgModel;
  engine::WeakRef<engine::GameObject> m_gameObject;
  EntitySkinMgr m_skinMgr;
  EntityTransformMgr m_transformMgr;
  std::shared_ptr<EntityMaterial> m_entityMaterial;
  bool m_init = false;
  engine::Vector3 m_position{0, 0, 0};
  engine::Vector3 m_forward{0, 0, 1};
  bool m_visible = true;
  BundleType m_bundleType = BundleType::Character;
  PrefabCategory m_objectCategory = PrefabCategory::Default;
  std::string m_layer = "Default";
  std::string m_bundleName;
  bool m_isAssetLoaded = false;
  bool m_isMale = true;
  float m_targetAngle = 0;
  float m_turnRoundVelocity = 0;
  engine::Vector3 m_targetPosition{0, 0, 0};
  engine::Vector3 m_smoothMoveVelocity{0, 0, 0};
  engine::WeakRef<engine::Collider> m_entityCollider;
  float m_height = 0;
  engine::WeakRef<engine::Transform> m_cameraTrans;
  bool m_collisionWithCamera = false;

 private:
  void UpdateTurnRound();
  void UpdateSmoothMove();
  void CollapseSkeleton();
  void ExpandSkeleton();
  void DetectCameraCollision();
  void UpdateActs(float deltaTime);
  void CreateCollider();
  void OnModelArrived(std::uint64_t request, engine::GameObject* instance, const std::string& assetName,
                      PrefabCategory oc);

  // The latest model request's number (DeInit moves it on, so that nothing in flight lands), and the
  // number of Inits, which an act in flight compares with its request's.
  std::uint64_t m_modelRequest = 0;
  std::uint64_t m_initCount = 0;

 protected:
  // What every frame's update reads, together and last, so that a derived class's own fields of the
  // update can follow on the same cache line.
  bool m_isPause = false;
  bool m_checkAllAssetLoaded = false;
  bool m_isTurnRound = false;
  bool m_isSmoothMove = false;
  bool m_needDetectCameraCollision = false;
  // The animator's skeleton was seen collapsed, so the frame's check need not reach the animator. Cleared
  // wherever the skeleton is expanded, or the animator or the model changes.
  bool m_skeletonCollapsed = false;
  engine::WeakRef<engine::Animator> m_animator;
  std::vector<ActRef> m_actList;
};

}  // namespace game
