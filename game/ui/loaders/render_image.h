// A 3D model shown inside the 2D interface: RenderImage owns an orthographic camera that stands at a slot of
// its own far below the scene (slot n at (n × 100, −2000, 0), 10,000 slots used round), holds the model in
// front of it on the render layer "UIPrefab", and shows what it renders into a texture of the widget's size
// in render pixels (the rect size over the UI scale) on the raw image of its object. Each camera sees only
// its own models, so previews that share a slot after the slots came round do not see each other.
//
//   enabled with a model     texture made, camera and raw image enabled
//   enabled without model    nothing shows until ChangePrefab hands one over
//   disabled                 texture released at once, camera and raw image disabled
//   rect resized             camera follows; an existing texture is made again at the new size
//
// UIEffect shows its effect object together with the preview image of its object, for a while.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/media/camera.h"
#include "engine/media/render.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace game {

class RenderImage : public engine::Cloneable<RenderImage> {
 public:
  static constexpr int kSlotCount = 10000;
  static constexpr float kSlotSpacing = 100;
  static constexpr float kSlotDepth = -2000;

  engine::WeakRef<engine::GameObject> m_prefab;
  bool m_renderDepth = false;
  engine::WeakRef<engine::ui::RectTransform> m_posTrans;
  float m_scale = 1;

  // The local scale of the nearest canvas above; (1, 1, 1) off a canvas.
  engine::Vector3 CanvasScale();

  void CreateCamera();
  void InitPrefab(engine::GameObject* model);
  void ShowImage();
  void CreateTexture();
  void DestroyTexture();
  void ChangePrefab(engine::GameObject* model);
  // The rect's size changed.
  void OnRectTransformDimensionsChange();

  engine::Camera* camera() const { return m_camera.Get(); }
  const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return m_renderTexture; }
  engine::ui::RawImage* rawImage() const { return m_rawImage.Get(); }
  // The slot of the next camera.
  static int s_prefabIndex();
  static void setPrefabIndex(int index);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override { ShowImage(); }
  void OnDisable() override;
  // The engine reports no size changes of a rect, so the widget looks once a frame.
  void LateUpdate() override;

 private:
  engine::Vector2 RectSize() const;
  void UpdateProjection(engine::Vector2 size);

  engine::WeakRef<engine::ui::RawImage> m_rawImage;
  std::shared_ptr<engine::RenderTexture> m_renderTexture;
  engine::WeakRef<engine::Camera> m_camera;
  engine::WeakRef<engine::ui::Canvas> m_canvas;
  float m_oldWidth = 0;
  float m_oldHeight = 0;
};

class UIEffect : public engine::Cloneable<UIEffect> {
 public:
  engine::WeakRef<engine::GameObject> m_effectGo;
  float m_effectTime = 1;

  // Only while active in the scene; a show in progress starts over.
  void Play();
  void ShowEffect(bool show);
  bool playing() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine PlayEffect();

  engine::WeakRef<RenderImage> m_renderImage;
  engine::RoutineHandle m_waitForPlay;
};

void RegisterRenderImageKinds();

}  // namespace game
