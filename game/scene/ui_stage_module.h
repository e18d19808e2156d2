// The world-space overlay's two roots (2D under the scene's "CanvasStage", 3D in the world) with their
// layers, each a pool of widgets of one template: filled at every preload, a widget taken switches a free
// one on (cloning the layer's first child when all are taken), a widget given back is switched off.
//
//   LoadResource    the roots and every layer's pool anew
//   ClearResource   (return to login) the references to the 2D root and its layers dropped; the pooled
//                   instances go with the template pools
#pragma once

#include <array>
#include <string_view>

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

class UIStageModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "UIStageModule";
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

  void LoadResource();
  void ClearResource();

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

  engine::WeakRef<engine::GameObject> m_stage;
  engine::WeakRef<engine::GameObject> m_stage3D;
  engine::WeakRef<engine::ui::Canvas> m_stageCanvas;
  std::array<engine::WeakRef<engine::Transform>, kLayers.size()> m_layers;
};

}  // namespace game
