/*
 * Hands out overlay widgets such as name plates, talk bubbles and item names from one pool per
 * layer. LoadResource loads the two stages, finds each layer's node and fills it with a template
 * and its copies. The Add methods take an inactive child of the layer and the Destroy methods
 * deactivate it again, so the active flag alone tells whether a widget is taken. A layer whose
 * node was not found yields no widget, so LoadResource has to come before any Add.
 */
#include "game/scene/ui_stage_module.h"

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/ui/canvas.h"
#include "game/scene/base_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_item_name.h"
#include "game/scene/talk_bubble.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

constexpr const char* kStage = "UIStage";
constexpr const char* kStage3D = "UIStage3D";

// The root itself first, then each child's subtree in child order.
engine::Transform* FindDepthFirst(engine::Transform* node, std::string_view name) {
  if (node->gameObject()->name() == name) return node;
  for (engine::Transform* child : node->children()) {
    if (engine::Transform* found = FindDepthFirst(child, name)) return found;
  }
  return nullptr;
}

// Looks at direct children only; unlike FindDepthFirst, it does not find a node of that name
// deeper down.
engine::Transform* FindChild(engine::Transform* node, std::string_view name) {
  for (engine::Transform* child : node->children()) {
    if (child->gameObject()->name() == name) return child;
  }
  return nullptr;
}

}  // namespace

UIStageModule& UIStageModule::Instance() { return engine::Singleton<UIStageModule>::Instance(); }

void UIStageModule::LoadResource() {
  const std::string bundle = AssetLoaderEx::GetBundleName(kStage, BundleType::Panel);
  m_stage = PrefabLoader::Load(bundle, kStage);
  m_stage3D = PrefabLoader::Load(bundle, kStage3D);
  // Dropped before the search, so a stage that does not load leaves no canvas from an earlier
  // load.
  m_stageCanvas = nullptr;
  engine::GameObject* stage = m_stage.Get();
  // The canvas outlives scene changes and ClearResource only forgets it, so a second load finds
  // the old one here and does not stack another beside it.
  engine::GameObject* canvas = engine::GameObject::Find(kStageCanvasName);
  if (!canvas && stage) {
    // The screens' canvases come from the panel manager; the overlay's, under all of them, is its own.
    canvas = engine::ui::Canvas::Create(kStageCanvasName, kStageCanvasOrder)->gameObject();
    engine::Object::DontDestroyOnLoad(canvas);
  }
  if (canvas && stage) {
    // The false keeps the stage's local placement, so it is laid out relative to the canvas.
    stage->transform()->SetParent(canvas->transform(), false);
    m_stageCanvas = canvas->GetComponent<engine::ui::Canvas>();
  }
  engine::GameObject* stage3D = m_stage3D.Get();
  // The plates in the world take touches (an NPC's function button), as the screens do.
  if (stage3D && !stage3D->GetComponent<engine::ui::GraphicRaycaster>())
    stage3D->AddComponent<engine::ui::GraphicRaycaster>();
  for (std::size_t row = 0; row < kLayers.size(); ++row) {
    const Layer& layer = kLayers[row];
    engine::GameObject* root = layer.is3D ? stage3D : stage;
    engine::Transform* node = nullptr;
    // A 2D layer may sit at any depth of its stage, while a 3D layer must be a direct child. When
    // the stage itself did not load, the node stays null.
    if (root)
      node = layer.is3D ? FindChild(root->transform(), layer.node)
                        : FindDepthFirst(root->transform(), layer.node);
    // Stored even when null, so a reload does not leave a node of the previous stage in the table.
    m_layers[row] = node;
    if (!node) continue;
    if (engine::GameObject* widget = PrefabLoader::Load(bundle, std::string(layer.templateAsset)))
      PreloadInstance(node, widget, layer.preloaded);
  }
}

engine::ui::Canvas* UIStageModule::StageCanvas() const { return m_stageCanvas.Get(); }

// Drops references and destroys nothing. The 3D stage and its layers are kept, so plates in the
// world can still be taken, while the 2D layers give no widget until the next LoadResource.
void UIStageModule::ClearResource() {
  m_stage = nullptr;
  m_stageCanvas = nullptr;
  for (std::size_t row = 0; row < kLayers.size(); ++row) {
    if (!kLayers[row].is3D) m_layers[row] = nullptr;
  }
}

// The template is itself the first widget of the pool, so the count starts at 1: an amount of 3
// makes two copies, and an amount of 0 or 1 makes none.
void UIStageModule::PreloadInstance(engine::Transform* layer, engine::GameObject* widgetTemplate,
                                    int amount) {
  widgetTemplate->transform()->SetParent(layer, false);
  // Hidden before the copies are made, because a copy takes over the active flag and each must
  // start out as available.
  widgetTemplate->SetActive(false);
  for (int made = 1; made < amount; ++made) CreateInstance(layer);
}

// Copies the layer's first child as it stands, in use or not. Scale, position and rotation are
// therefore reset here, and the contents are up to whoever takes the widget. A layer without
// children gives null.
engine::GameObject* UIStageModule::CreateInstance(engine::Transform* layer) {
  engine::Transform* first = layer->GetChild(0);
  if (!first) return nullptr;
  engine::GameObject* clone = engine::Object::Instantiate(first->gameObject(), layer);
  clone->transform()->setLocalScale(engine::Vector3(1, 1, 1));
  clone->transform()->SetLocalPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
  return clone;
}

engine::GameObject* UIStageModule::TakeWidgetObject(Row row, std::string_view name, float scale) {
  engine::GameObject* widget = GetCacheInstance(LayerTrans(row));
  if (!widget) return nullptr;
  // An empty name leaves the one from the widget's last use.
  if (!name.empty()) widget->setName(std::string(name));
  // A widget taken again still has its last user's rotation and scale, so both are set on each
  // take; the position is left alone.
  widget->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  widget->transform()->setLocalScale(engine::Vector3(scale, scale, scale));
  return widget;
}

// The widget stays under its layer the whole time, so deactivating it is all that returning takes.
// The caller must drop its pointer, since the next take may give the same object to someone else.
void UIStageModule::GiveBack(engine::Component* widget) {
  if (widget) widget->gameObject()->SetActive(false);
}

void UIStageModule::RecordSceneItemName(int itemType, engine::Component* widget) {
  // One record per kind: a later widget replaces the earlier one, which stays on screen but can no
  // longer be looked up.
  m_dictSceneItemName[itemType] = widget;
}

engine::Component* UIStageModule::GetSceneItemName(int itemType) const {
  auto found = m_dictSceneItemName.find(itemType);
  return found == m_dictSceneItemName.end() ? nullptr : found->second.Get();
}

void UIStageModule::ForgetSceneItemName(int itemType, const engine::Component* widget) {
  auto found = m_dictSceneItemName.find(itemType);
  // Erases only a record that is still this widget's. If A and then B were recorded under the same
  // kind, forgetting A leaves B findable.
  if (found != m_dictSceneItemName.end() && found->second.Get() == widget) m_dictSceneItemName.erase(found);
}

PlayerName* UIStageModule::AddPlayerName(BaseEntity* entity) {
  if (!entity) return nullptr;
  PlayerName* plate = TakeWidget<PlayerName>(kPlayerName, entity->Name());
  if (plate) plate->Init(entity, entity->GetBindPointTransform("t_head"));
  return plate;
}

void UIStageModule::DestroyPlayerName(PlayerName* plate) { GiveBack(plate); }

TalkBubble* UIStageModule::AddTalkBubble(BaseEntity* entity, const std::string& text) {
  if (!entity) return nullptr;
  TalkBubble* bubble = TakeWidget<TalkBubble>(kTalkBubble, "TalkBubble");
  if (bubble) bubble->Init(text, entity->GetBindPointTransform("t_head"));
  return bubble;
}

void UIStageModule::DestroyTalkBubble(TalkBubble* bubble) { GiveBack(bubble); }

SceneItemName* UIStageModule::AddSceneItemName(const std::string& text, engine::Transform* followTrans,
                                               int itemType, bool mode2D, float scale) {
  // The mode picks the pool as well as the look, as 2D and 3D plates live under different layers.
  SceneItemName* plate =
      TakeWidget<SceneItemName>(mode2D ? kSceneItemName2D : kSceneItemName3D, "SceneItem", scale);
  if (!plate) return nullptr;
  plate->Init(text, followTrans, static_cast<SceneItemType>(itemType), mode2D);
  RecordSceneItemName(itemType, plate);
  return plate;
}

void UIStageModule::DestroySceneItemName(SceneItemName* plate) {
  if (!plate) return;
  // Under whatever kind it was recorded: a plate whose kind changed since must not stay found once returned.
  std::erase_if(m_dictSceneItemName, [plate](const auto& record) { return record.second.Get() == plate; });
  // Runs before GiveBack, which makes the plate available to the next taker.
  plate->DeInit();
  GiveBack(plate);
}

// Takes the first inactive child in child order. When all are in use the pool grows by one copy,
// and giving widgets back does not shrink it.
engine::GameObject* UIStageModule::GetCacheInstance(engine::Transform* layer) {
  if (!layer) return nullptr;
  engine::GameObject* free = nullptr;
  for (engine::Transform* child : layer->children()) {
    if (!child->gameObject()->activeSelf()) {
      free = child->gameObject();
      break;
    }
  }
  if (!free) free = CreateInstance(layer);
  // Activating marks the widget as taken; without this, two takes in a row would return the same
  // object.
  if (free) free->SetActive(true);
  return free;
}

}  // namespace game
