/*
 * Dresses an entity in skin parts, skin textures and adornments. A part's prefab is only a source:
 * its skinned renderers are rebuilt under the entity's root, bound by bone name, and the source is
 * given back. An adornment is the loaded instance itself, held to a bone by constraints. Loads may
 * end late or out of order, so parts compare a request number and adornments an epoch before a
 * result is used. Hooks from EntitySkin let the manager register and unregister renderers with
 * EntityMaterial. Init has to come first, since it sets the root and maps the bones.
 */
#include "game/scene/entity_skin_mgr.h"

#include <algorithm>

#include "engine/constraints.h"
#include "engine/game_object.h"
#include "engine/image/texture2d.h"
#include "engine/media/layer_mask.h"
#include "engine/media/renderer.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player_skin.h"
#include "game/scene/entity_material.h"
#include "game/shell/core/game_log.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

constexpr const char* kMainTexture = "_MainTex";

// Goes depth first from the root and keys by object name; when two nodes share a name, the one
// visited last wins.
void MapBones(engine::Transform* node, BoneMap& bones) {
  bones[node->gameObject()->name()] = node;
  for (engine::Transform* child : node->children()) MapBones(child, bones);
}

// Null both for an unknown name and for a bone destroyed since the map was built.
engine::Transform* FindBone(const BoneMap& bones, std::string_view name) {
  auto found = bones.find(name);
  return found == bones.end() ? nullptr : found->second.Get();
}

// The model row of a part or adornment that names an asset; none (logged) otherwise.
std::shared_ptr<const ConfModel> LoadableModel(const std::string& modelSn) {
  auto row = ConfModel::Get(modelSn);
  if (!row) {
    GameLog::Logic().Error("Model表格找不到Sn:{0}", modelSn);
    return nullptr;
  }
  if (row->assetName().empty()) {
    GameLog::Logic().Error("Model表格Sn:{0}没有配置资源", modelSn);
    return nullptr;
  }
  return row;
}

constexpr auto kSkinCategory = PrefabLoader::PrefabCategory::Skin;

// The single loader shared by parts and adornments. While one is set, they take their objects from
// it and not from PrefabLoader; setting an empty one turns that off.
EntitySkinMgr::DevelopmentLoader& Development() {
  static EntitySkinMgr::DevelopmentLoader loader;
  return loader;
}

}  // namespace

// ---- EntitySkin

void EntitySkin::Init(EntitySkinType type, engine::Transform* rootTrans, Hook onLoaded, Hook onUnloaded) {
  m_skinType = type;
  m_rootTrans = rootTrans;
  m_onLoaded = std::move(onLoaded);
  m_onUnloaded = std::move(onUnloaded);
  m_visible = true;
  m_init = true;
}

void EntitySkin::DeInit() {
  // Unloading runs the hook, so the manager can unregister the renderers. A load that ends after
  // this finds m_init false and gives its instance back.
  UnLoadAsset();
  m_init = false;
  m_isLoading = false;
}

void EntitySkin::LoadAsset(const std::string& modelSn, const BoneMap& bones) {
  if (const EntitySkinMgr::DevelopmentLoader& develop = Development()) {
    const std::uint64_t request = ++m_request;
    // A model the host lacks keeps the current parts, as a failed load does.
    if (engine::GameObject* instance = develop(modelSn)) OnArrived(request, instance, bones, false);
    return;
  }
  const auto row = LoadableModel(modelSn);
  if (!row) return;
  // Set before the load starts, so that a callback run at once would clear it and not be
  // overwritten.
  m_isLoading = true;
  const std::uint64_t request = ++m_request;
  const std::string bundle = AssetLoaderEx::GetBundleName(row->assetName(), BundleType::Character);
  // The bones are those of the request: a later InitBones of the manager does not reach a load in flight.
  std::weak_ptr<EntitySkin> self = weak_from_this();
  PrefabLoader::LoadAsync(
      bundle, row->assetName(),
      [self, request, bones](engine::GameObject* instance) {
        if (auto skin = self.lock()) {
          skin->OnArrived(request, instance, bones);
        } else {
          // The skin is gone, but the instance was still handed to this callback, so it has to be
          // given back here.
          PrefabLoader::Destroy(instance, kSkinCategory);
        }
      },
      kSkinCategory,
      [self, request] {
        if (auto skin = self.lock()) skin->OnFailed(request);
      });
}

// Takes over the instance whatever the outcome: it is copied from or refused, and released in both
// cases. With requests 5 and 6 out, the arrival of 5 is refused and m_isLoading stays set until 6
// ends.
void EntitySkin::OnArrived(std::uint64_t request, engine::GameObject* instance, const BoneMap& bones,
                           bool pooled) {
  const auto release = [pooled](engine::GameObject* source) {
    if (pooled) {
      PrefabLoader::Destroy(source, kSkinCategory);
    } else {
      engine::Object::DestroyImmediate(source);
    }
  };
  // An earlier request overtaken by a later one, a skin de-initialised meanwhile, or the model it would hang
  // on gone (its scene unloaded): nothing is built.
  const bool latest = request == m_request;
  if (latest) m_isLoading = false;
  if (!latest || !m_init || !m_rootTrans) {
    release(instance);
    return;
  }
  // The old parts go only now, so the entity stays dressed while the new ones load.
  UnLoadAsset();
  CreateSkin(instance, bones);
  release(instance);
  // Comes after CreateSkin because the hook walks the nodes it has just added.
  if (m_onLoaded) m_onLoaded(*this);
}

void EntitySkin::OnFailed(std::uint64_t request) {
  // The current parts stay; the entity waiting for all its parts goes on.
  if (request == m_request) m_isLoading = false;
}

void EntitySkin::CreateSkin(engine::GameObject* source, const BoneMap& bones) {
  for (engine::SkinnedMeshRenderer* renderer :
       source->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
    m_gameObjectList.emplace_back(ProcessBonedObject(*renderer, m_rootTrans.Get(), bones));
  }
}

// The source's bones go away with the source, so the copy is bound to the entity's own bones,
// looked up by name.
engine::GameObject* EntitySkin::ProcessBonedObject(const engine::SkinnedMeshRenderer& renderer,
                                                   engine::Transform* parentTrans, const BoneMap& bones) {
  engine::GameObject* node = engine::GameObject::Create(renderer.gameObject()->name(), parentTrans);
  node->setLayer(engine::LayerMask::NameToLayer("Player"));
  auto* bound = node->AddComponent<engine::SkinnedMeshRenderer>();
  bound->boneNames = renderer.boneNames;
  // One slot per name, null when the bone is missing, so that the bone indices in the mesh keep
  // their meaning.
  for (const std::string& boneName : renderer.boneNames) bound->bones.emplace_back(FindBone(bones, boneName));
  bound->rootBoneName = renderer.rootBoneName;
  bound->rootBone = FindBone(bones, renderer.rootBoneName);
  bound->sharedMesh = renderer.sharedMesh;
  bound->setSharedMaterial(renderer.sharedMaterial());
  bound->castShadows = renderer.castShadows;
  bound->receiveShadows = renderer.receiveShadows;
  bound->useLightProbes = renderer.useLightProbes;
  bound->reflectionProbeUsage = renderer.reflectionProbeUsage;
  // The renderer's own copy, so that a texture change touches this entity alone.
  if (auto material = bound->material()) m_materials.push_back(std::move(material));
  // A part hidden before its load ended must not appear when it arrives.
  node->SetActive(m_visible);
  return node;
}

void EntitySkin::UnLoadAsset() {
  if (m_gameObjectList.empty()) return;
  // The hook runs while the nodes still exist: GameObjects leaves out destroyed ones, so after the
  // loop below no renderer would be unregistered. A part with nothing built has returned above,
  // without the hook.
  if (m_onUnloaded) m_onUnloaded(*this);
  for (const auto& node : m_gameObjectList) {
    if (engine::GameObject* alive = node.Get()) engine::Object::DestroyImmediate(alive);
  }
  m_gameObjectList.clear();
  m_materials.clear();
}

void EntitySkin::ChangeSkinTexture(const std::shared_ptr<engine::Texture>& texture) {
  for (const auto& material : m_materials) {
    // The search is case-sensitive: a material named body_skin is changed, while body_Skin and
    // cloth are not.
    if (material->name().find("skin") != std::string::npos) material->SetTexture(kMainTexture, texture);
  }
}

void EntitySkin::setVisible(bool visible) {
  m_visible = visible;
  for (const auto& node : m_gameObjectList) {
    if (engine::GameObject* alive = node.Get()) alive->SetActive(visible);
  }
}

std::vector<engine::GameObject*> EntitySkin::GameObjects() const {
  std::vector<engine::GameObject*> nodes;
  for (const auto& node : m_gameObjectList) {
    if (engine::GameObject* alive = node.Get()) nodes.push_back(alive);
  }
  return nodes;
}

// ---- EntitySkinMgr

EntitySkinMgr::~EntitySkinMgr() {
  // Adornment loads in flight need no cancelling, as m_epoch goes with the manager and their
  // callbacks test it before they touch this.
  ClearAdorning();
  ClearSkinTex();
}

void EntitySkinMgr::Init(engine::Transform* rootTrans, std::weak_ptr<EntityMaterial> entityMtrl,
                         std::string layer) {
  m_rootTrans = rootTrans;
  m_entityMtrl = std::move(entityMtrl);
  m_layer = std::move(layer);
  InitBones();
}

void EntitySkinMgr::InitBones() {
  // Rebuilt from nothing, so names of removed nodes do not linger. Bones added later are found
  // only after another call.
  m_bones.clear();
  if (engine::Transform* root = m_rootTrans.Get()) MapBones(root, m_bones);
}

void EntitySkinMgr::ChangeSkin(EntitySkinType type, const std::string& modelSn) {
  std::shared_ptr<EntitySkin>& skin = m_skins[type];
  if (!skin) {
    skin = std::make_shared<EntitySkin>();
    // The hooks hold this, which works because the manager owns its parts. The part keeps the root
    // given here until DeInit drops it.
    skin->Init(
        type, m_rootTrans.Get(), [this](EntitySkin& loaded) { OnSkinLoaded(loaded); },
        [this](EntitySkin& unloaded) { OnSkinUnloaded(unloaded); });
    // A part first asked for while all are hidden starts hidden.
    skin->setVisible(!m_hideAllSkins);
  }
  skin->LoadAsset(modelSn, m_bones);
}

void EntitySkinMgr::RemoveSkin(EntitySkinType type) {
  // The part's entry stays in m_skins, so its visibility carries over to the next ChangeSkin.
  if (EntitySkin* skin = GetSkin(type)) skin->UnLoadAsset();
}

void EntitySkinMgr::ShowSkin(EntitySkinType type, bool visible) {
  if (EntitySkin* skin = GetSkin(type)) skin->setVisible(visible);
}

void EntitySkinMgr::HideAllSkins(bool hide) {
  m_hideAllSkins = hide;
  // Overrides what ShowSkin set for single parts: one hidden that way is shown again by
  // HideAllSkins(false).
  for (const auto& [type, skin] : m_skins) skin->setVisible(!hide);
}

// Textures are kept by part type, separately from the parts. Parts that exist get theirs here, and
// OnSkinLoaded gives them to parts that finish loading later. An unknown skinSn returns before the
// clearing, so the textures in use stay.
void EntitySkinMgr::ChangeSkin(std::int32_t skinSn) {
  const auto row = ConfPlayerSkin::Get(skinSn);
  if (!row) return;
  ClearSkinTex();
  const std::pair<EntitySkinType, const std::string*> assets[] = {
      {EntitySkinType::Head, &row->headSkinAsset()},
      {EntitySkinType::Body, &row->bodySkinAsset()},
      {EntitySkinType::Hand, &row->handSkinAsset()},
      {EntitySkinType::Leg, &row->legSkinAsset()},
      {EntitySkinType::Foot, &row->footSkinAsset()}};
  for (const auto& [type, asset] : assets) {
    m_skinTexDict[type] =
        TextureLoader::Load(AssetLoaderEx::GetBundleName(*asset, BundleType::Character), *asset);
  }
  for (const auto& [type, skin] : m_skins) {
    auto texture = m_skinTexDict.find(type);
    if (texture != m_skinTexDict.end()) skin->ChangeSkinTexture(texture->second);
  }
}

// Looks at parts only, not adornments. It is true when there are no parts, and a failed load
// counts as finished, so a caller waiting for it is not held up.
bool EntitySkinMgr::IsAllAssetLoaded() const {
  for (const auto& [type, skin] : m_skins) {
    if (skin->IsLoading()) return false;
  }
  return true;
}

void EntitySkinMgr::DeInit() {
  for (const auto& [type, skin] : m_skins) skin->DeInit();
  m_skins.clear();
  ClearSkinTex();
  ClearAdorning();
  // Adornment loads in flight remember the old number: one asked for at 3 now finds 4 and gives
  // its instance back. Part loads need no such step, as their callbacks find the skin gone.
  ++*m_epoch;
}

EntitySkin* EntitySkinMgr::GetSkin(EntitySkinType type) const {
  auto found = m_skins.find(type);
  return found == m_skins.end() ? nullptr : found->second.get();
}

std::shared_ptr<engine::Texture> EntitySkinMgr::SkinTexture(EntitySkinType type) const {
  auto found = m_skinTexDict.find(type);
  return found == m_skinTexDict.end() ? nullptr : found->second;
}

void EntitySkinMgr::OnSkinLoaded(EntitySkin& skin) {
  for (engine::GameObject* node : skin.GameObjects()) OnAddSkin(node);
  auto texture = m_skinTexDict.find(skin.SkinType());
  if (texture != m_skinTexDict.end()) skin.ChangeSkinTexture(texture->second);
}

void EntitySkinMgr::OnSkinUnloaded(EntitySkin& skin) {
  for (engine::GameObject* node : skin.GameObjects()) OnRemoveSkin(node);
}

void EntitySkinMgr::OnAddSkin(engine::GameObject* node) {
  if (auto material = m_entityMtrl.lock()) material->AddRenderers(node);
  // Replaces the Player layer that ProcessBonedObject gave the part; adornments pass through here
  // as well.
  SceneObjectUtils::SetLayerInChildrens(node, engine::LayerMask::NameToLayer(m_layer));
}

void EntitySkinMgr::OnRemoveSkin(engine::GameObject* node) {
  auto material = m_entityMtrl.lock();
  if (material && node) material->RemoveRenderers(node);
}

void EntitySkinMgr::SetDevelopmentLoader(DevelopmentLoader loader) { Development() = std::move(loader); }

// onFailed serves asynchronous loads alone: a failed synchronous one, or a model row that is
// missing or names no asset, ends with neither callback. By the time onLoaded gets the node, it is
// already anchored and registered.
void EntitySkinMgr::AddAdorning(const std::string& modelSn, const std::string& bindPoint, bool isAsync,
                                AdorningLoaded onLoaded, AdorningFailed onFailed) {
  if (const DevelopmentLoader& develop = Development()) {
    engine::GameObject* node = develop(modelSn);
    if (!node) {
      if (isAsync && onFailed) onFailed();
      return;
    }
    const auto row = ConfModel::Get(modelSn);
    OnAddAdorning(node, bindPoint, row ? row->modelScale() : 1);
    if (onLoaded) onLoaded(node);
    return;
  }
  const auto row = LoadableModel(modelSn);
  if (!row) return;
  const std::string bundle = AssetLoaderEx::GetBundleName(row->assetName(), BundleType::Character);
  const float modelScale = row->modelScale();
  if (!isAsync) {
    engine::GameObject* node = PrefabLoader::Load(bundle, row->assetName(), kSkinCategory);
    if (!node) return;
    OnAddAdorning(node, bindPoint, modelScale);
    if (onLoaded) onLoaded(node);
    return;
  }
  std::weak_ptr<std::uint64_t> epoch = m_epoch;
  const std::uint64_t requested = *m_epoch;
  PrefabLoader::LoadAsync(
      bundle, row->assetName(),
      [this, epoch, requested, bindPoint, modelScale, onLoaded](engine::GameObject* node) {
        const auto now = epoch.lock();
        // Tested before this is used: now is null once the manager is destroyed, and a different
        // number means that DeInit came in between.
        if (!now || *now != requested) {
          PrefabLoader::Destroy(node, kSkinCategory);
          return;
        }
        OnAddAdorning(node, bindPoint, modelScale);
        if (onLoaded) onLoaded(node);
      },
      kSkinCategory,
      [epoch, requested, onFailed] {
        const auto now = epoch.lock();
        if (now && *now == requested && onFailed) onFailed();
      });
}

void EntitySkinMgr::OnAddAdorning(engine::GameObject* node, const std::string& bindPoint, float modelScale) {
  engine::Transform* bone = FindBone(m_bones, bindPoint);
  // An unknown bindPoint falls back to the root, so the adornment still follows the entity.
  engine::Transform* anchor = bone ? bone : m_rootTrans.Get();
  auto* follow = node->AddComponent<engine::ParentConstraint>();
  // The anchor has to be source 0, because HideAdorning finds adornments by comparing that source
  // with the bone.
  follow->AddSource({anchor, 1});
  follow->setConstraintActive(true);
  auto* scale = node->AddComponent<engine::ScaleConstraint>();
  scale->AddSource({anchor, 1});
  scale->setScaleOffset(engine::Vector3(modelScale, modelScale, modelScale));
  scale->setConstraintActive(true);
  m_adorningList.emplace_back(node);
  OnAddSkin(node);
}

void EntitySkinMgr::RemoveAdorning(engine::GameObject* node) {
  // A null node must not match, since an adornment destroyed elsewhere also reads as null. A node
  // not in the list is left alone, so a second call does not give it back twice.
  auto found = std::find_if(m_adorningList.begin(), m_adorningList.end(),
                            [&](const auto& adorning) { return node && adorning.Get() == node; });
  if (found == m_adorningList.end()) return;
  m_adorningList.erase(found);
  RemoveAdorningImp(node);
}

void EntitySkinMgr::RemoveAdorningImp(engine::GameObject* node) {
  if (!node) return;
  // The constraints come off before the instance goes back to the loader; if it were handed out
  // again with them on, OnAddAdorning would add a second pair.
  if (auto* follow = node->GetComponent<engine::ParentConstraint>()) engine::Object::DestroyImmediate(follow);
  if (auto* scale = node->GetComponent<engine::ScaleConstraint>()) engine::Object::DestroyImmediate(scale);
  // Unregistered before Destroy, so that its materials get their own shader and values back first.
  OnRemoveSkin(node);
  PrefabLoader::Destroy(node, kSkinCategory);
}

void EntitySkinMgr::HideAdorning(std::string_view bindPoint, bool hide) {
  engine::Transform* bone = FindBone(m_bones, bindPoint);
  // An adornment that fell back to the root is not reached by its missing bone's name, only by the
  // root's own name, which MapBones includes.
  if (!bone) return;
  for (engine::GameObject* node : Adornings()) {
    const auto* follow = node->GetComponent<engine::ParentConstraint>();
    if (follow && follow->GetSource(0).sourceTransform.Get() == bone) node->SetActive(!hide);
  }
}

std::vector<engine::GameObject*> EntitySkinMgr::Adornings() const {
  std::vector<engine::GameObject*> nodes;
  for (const auto& node : m_adorningList) {
    if (engine::GameObject* alive = node.Get()) nodes.push_back(alive);
  }
  return nodes;
}

void EntitySkinMgr::ClearAdorning() {
  std::vector<engine::WeakRef<engine::GameObject>> adornings;
  // The list is emptied first, so it does not hold nodes that are being given back.
  adornings.swap(m_adorningList);
  for (const auto& node : adornings) RemoveAdorningImp(node.Get());
}

void EntitySkinMgr::ClearSkinTex() {
  for (const auto& [type, texture] : m_skinTexDict) {
    // Each texture ChangeSkin loaded is given back once; empty slots are skipped.
    if (texture) TextureLoader::Destroy(texture.get());
  }
  m_skinTexDict.clear();
}

}  // namespace game
