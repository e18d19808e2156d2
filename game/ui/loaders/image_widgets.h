// Small image components of screen templates:
//   LocalizationImage  reloads its image's sprite by name after a change of language, so that the atlas of
//                      the new language supplies it (nothing for an image that showed no sprite)
//   ImageAutoSize      gives its image the size of its sprite when created
//   PolygonImage       makes a simple image draw its sprite's own polygon instead of the rect's quad
//   Empty4Raycast      draws nothing and still takes pointer hits over its rect
// RegisterImageWidgetKinds adds their template kinds (with ImageEx and the preview image):
//   imageex (sprite=, localized, autosize, polygon, unmasked), empty4raycast, renderimage (scale=, depth; a
//   raw image and the preview image, whose model code hands over) and the bare word uieffect (time=) on it
#pragma once

#include <string>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/vertex_helper.h"
#include "engine/ui/widgets.h"

namespace game {

class LocalizationImage : public engine::Cloneable<LocalizationImage> {
 public:
  LocalizationImage() = default;
  LocalizationImage(const LocalizationImage& other) : Cloneable(other) {}

  void OnChangeLanguage();
  const std::string& spriteName() const { return m_strImgName; }

 protected:
  void Awake() override;
  void OnDestroy() override { m_languageChanged.Disconnect(); }

 private:
  engine::WeakRef<engine::ui::Image> m_img;
  std::string m_strImgName;
  engine::ScopedConnection m_languageChanged;
};

class ImageAutoSize : public engine::Cloneable<ImageAutoSize> {
 public:
  engine::WeakRef<engine::ui::Image> img;  // the image on the same object when not set

 protected:
  void Awake() override;
};

class PolygonImage : public engine::Cloneable<PolygonImage>, public engine::ui::IMeshModifier {
 public:
  void ModifyMesh(engine::ui::VertexHelper& vh) override;
};

class Empty4Raycast : public engine::Cloneable<Empty4Raycast, engine::ui::Graphic> {
 protected:
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override { vh.Clear(); }
};

void RegisterImageWidgetKinds();

}  // namespace game
