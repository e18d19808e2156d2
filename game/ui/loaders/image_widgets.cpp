/*
 * Implements the small image components and the template kinds that attach them. The localized and
 * auto-sized ones do their work on waking, so the image must have its sprite name or its sprite by
 * then. PolygonImage instead steps in whenever the mesh is built and replaces the finished quad.
 */
#include "game/ui/loaders/image_widgets.h"

#include <array>

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/loaders/image_ex.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/render_image.h"

namespace game {

void LocalizationImage::Awake() {
  m_languageChanged = Messenger::AddListener(GameEvent::UI_ChangeLanguage,
                                             MessengerCallback<>(this, &LocalizationImage::OnChangeLanguage));
  m_img = GetComponent<engine::ui::Image>();
  // The name is remembered once; a sprite name given to the image later is not followed.
  m_strImgName = m_img ? m_img->sprite() : std::string();
  OnChangeLanguage();
}

void LocalizationImage::OnChangeLanguage() {
  engine::ui::Image* image = m_img.Get();
  if (image && !m_strImgName.empty()) ImageLoader::LoadSprite(m_strImgName, image);
}

void ImageAutoSize::Awake() {
  if (!img) img = GetComponent<engine::ui::Image>();
  if (engine::ui::Image* image = img.Get()) image->SetNativeSize();
}

void PolygonImage::ModifyMesh(engine::ui::VertexHelper& vh) {
  auto* image = GetComponent<engine::ui::Image>();
  if (!isActiveAndEnabled() || !image || image->type() != engine::ui::Image::Type::Simple) return;
  const std::shared_ptr<engine::Sprite>& sprite = image->shownSpriteAsset();
  // Six indices are two triangles, the quad the image draws already. A mesh without exactly four
  // vertices is not the plain quad and is left alone.
  if (!sprite || sprite->triangles().size() == 6 || vh.currentVertCount() != 4) return;
  const engine::Rect rect = image->GetPixelAdjustedRect();
  const engine::Vector2 corner0(rect.xMin(), rect.yMin());
  const engine::Vector2 corner2(rect.xMax(), rect.yMax());
  const engine::Bounds bounds = sprite->bounds();
  const engine::Vector2 center(bounds.center.x, bounds.center.y);
  engine::Vector2 size(bounds.size().x, bounds.size().y);
  // A sprite flat on an axis spreads over nothing on it.
  if (size.x == 0) size.x = 1;
  // Every vertex then equals the centre on that axis, so t becomes 0 / 1 + 0.5, the middle of the
  // rect, instead of 0 / 0.
  if (size.y == 0) size.y = 1;
  vh.Clear();
  const auto& vertices = sprite->vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // t runs from 0 to 1 across the sprite's bounds. With centre 0 and size 40, x = -20 gives 0,
    // the left edge, and x = 20 gives 1, the right edge.
    const engine::Vector2 t = (vertices[i] - center) / size + 0.5f;
    engine::ui::UIVertex vertex;
    vertex.position = {corner0.x + (corner2.x - corner0.x) * t.x, corner0.y + (corner2.y - corner0.y) * t.y,
                       0};
    vertex.color = image->color();
    vertex.uv0 = sprite->uv()[i];
    vh.AddVert(vertex);
  }
  // Vertices were added in the sprite's order, so its indices hold unchanged.
  const auto& triangles = sprite->triangles();
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

void RegisterImageWidgetKinds() {
  using engine::GameObject;
  using engine::ui::TemplateNode;
  engine::ui::UiTemplate::RegisterKind("imageex", [](GameObject& object, const TemplateNode& node) {
    ImageEx* image = object.AddComponent<ImageEx>();
    // The name goes in before the components are added, because LocalizationImage reads it on
    // waking. That one in turn precedes ImageAutoSize, which needs the loaded sprite to take its
    // size.
    image->setSprite(node.Get("sprite", node.text));
    image->setMaskable(!node.Has("unmasked"));
    if (node.Has("localized")) object.AddComponent<LocalizationImage>();
    if (node.Has("autosize")) object.AddComponent<ImageAutoSize>();
    if (node.Has("polygon")) object.AddComponent<PolygonImage>();
  });
  engine::ui::UiTemplate::RegisterKind(
      "empty4raycast", [](GameObject& object, const TemplateNode&) { object.AddComponent<Empty4Raycast>(); });
  RegisterRenderImageKinds();
}

}  // namespace game
