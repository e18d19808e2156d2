// The world-space overlay's two roots (2D under the scene's "CanvasStage", 3D in the world) with their
// layers, each a pool of widgets of one template: filled at every preload, a widget taken switches a free
// one on (cloning the layer's first child when all are taken), a widget given back is switched off.
//
//   LoadResource    the roots and every layer's pool anew (the canvas "CanvasStage" made when missing)
//   ClearResource   (return to login) the references to the 2D root and its layers dropped; the pooled
//                   instances go with the template pools
//
// The widgets belong to their users, which plug in through TakeWidget and GiveBack: their Add operation
// takes a widget of its row (named, rotation none, scaled) and initialises it; their Destroy operation
// gives it back (switched off; it keeps its name and contents until taken again). Scene item names are
// recorded per item type (the latest taken); giving one back forgets the record only when it holds that
// widget. Reset (relogin) forgets the records. The player name plate is this module's own (player_name.h).
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "game/shell/core/base_module.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

class BaseEntity;
class PlayerName;
class SceneItemName;
class TalkBubble;

class UIStageModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "UIStageModule";
  // The 2D root's canvas: the scene's when it has one, else made at the first load, below the screens.
  static constexpr const char* kStageCanvasName = "CanvasStage";
  static constexpr int kStageCanvasOrder = -10;
  static UIStageModule& Instance();
  std::string_view Name() const override { return kName; }

  // A layer of the overlay, with its widget template and how many are made ahead.
  struct Layer {
    std::string_view node;
    bool is3D;
    std::string_view templateAsset;
    int preloaded;
  };
  static constexpr std::array<Layer, 12> kLayers = {{
      {"hpBarSelf", false, "HpBarSelf", 1},
      {"hpBarFriend", false, "HpBarFriend", 6},
      {"hpBarEnemy", false, "HpBarEnemy", 6},
      {"hurt", false, "HurtNumTips", 24},
      {"hurtCrit", false, "HurtNumTips", 12},
      {"playerName", true, "PlayerName", 10},
      {"NpcInfo", true, "NPCInfo", 10},
      {"talkBubble", false, "TalkBubble", 1},
      {"sceneItemName", true, "SceneItemName", 10},
      {"sceneItemName", false, "SceneItemName", 10},
      {"campPlayerName", false, "CampPlayerName", 10},
      {"proceedsFurnitureInfo", true, "ProceedsFurnitureInfo", 10},
  }};

  // The rows of kLayers.
  enum Row : std::size_t {
    kHpBarSelf,
    kHpBarFriend,
    kHpBarEnemy,
    kHurt,
    kHurtCrit,
    kPlayerName,
    kNpcInfo,
    kTalkBubble,
    kSceneItemName3D,
    kSceneItemName2D,
    kCampPlayerName,
    kProceedsFurnitureInfo,
  };

  void LoadResource();
  void ClearResource();
  void Reset() override { m_dictSceneItemName.clear(); }

  // A free widget of the row's layer, switched on: renamed unless `name` is empty, rotation none, scale
  // (scale, scale, scale). Its component W, or none without the layer or when the widget lacks W.
  template <class W>
  W* TakeWidget(Row row, std::string_view name, float scale = 1) {
    engine::GameObject* widget = TakeWidgetObject(row, name, scale);
    return widget ? widget->GetComponent<W>() : nullptr;
  }
  // Switches the widget's node off; none does nothing.
  static void GiveBack(engine::Component* widget);

  // Scene item names by item type: the latest recorded wins.
  void RecordSceneItemName(int itemType, engine::Component* widget);
  engine::Component* GetSceneItemName(int itemType) const;
  // Forgets the record of the type only when it holds this widget, so returning an earlier widget of a
  // type leaves the later one found.
  void ForgetSceneItemName(int itemType, const engine::Component* widget);

  // A name plate following the entity's "t_head" (its root without one).
  PlayerName* AddPlayerName(BaseEntity* entity);
  static void DestroyPlayerName(PlayerName* plate);
  // A speech bubble with the text as given, over the entity's "t_head" (its root without one).
  TalkBubble* AddTalkBubble(BaseEntity* entity, const std::string& text);
  static void DestroyTalkBubble(TalkBubble* bubble);
  // A scene item's plate of the 2D or 3D layer, named "SceneItem", scaled, recorded for its kind.
  SceneItemName* AddSceneItemName(const std::string& text, engine::Transform* followTrans, int itemType,
                                  bool mode2D, float scale);
  // Forgets every record that holds this plate (its kind may have changed since it was recorded),
  // de-initialises it and gives it back.
  void DestroySceneItemName(SceneItemName* plate);

  // The layer node of a row of kLayers, or none before LoadResource (and, for 2D layers, after
  // ClearResource).
  engine::Transform* LayerTrans(std::size_t row) const { return m_layers[row].Get(); }
  engine::GameObject* Stage() const { return m_stage.Get(); }
  engine::GameObject* Stage3D() const { return m_stage3D.Get(); }
  engine::ui::Canvas* StageCanvas() const;

  // A free widget of the layer, switched on.
  static engine::GameObject* GetCacheInstance(engine::Transform* layer);

 private:
  static void PreloadInstance(engine::Transform* layer, engine::GameObject* widgetTemplate, int amount);
  static engine::GameObject* CreateInstance(engine::Transform* layer);
  engine::GameObject* TakeWidgetObject(Row row, std::string_view name, float scale);

  engine::WeakRef<engine::GameObject> m_stage;
  engine::WeakRef<engine::GameObject> m_stage3D;
  engine::WeakRef<engine::ui::Canvas> m_stageCanvas;
  std::array<engine::WeakRef<engine::Transform>, kLayers.size()> m_layers;
  std::map<int, engine::WeakRef<engine::Component>> m_dictSceneItemName;
};

}  // namespace game
