/*
 * Checks the image components on a real canvas, with sprites that come through ImageLoader.
 * Material and mesh results appear only after Frames lets the canvas update, while the localized
 * and auto-sized components act as soon as they are added to an active object. The material tests
 * also watch the process-wide tables of shared and stencil copies, so they disable their images at
 * the end and expect those tables to be empty. The last test builds the same components from
 * template text.
 */
#include "game/ui/loaders/image_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/stencil_material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/loaders/image_ex.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/loaders/testing/loader_test.h"

namespace game {
namespace {

using engine::ui::Image;
using engine::ui::RectTransform;

class ImageWidgetTest : public testing::LoaderTest {
 protected:
  ImageWidgetTest() { m_canvas = engine::ui::Canvas::Create("Canvas")->gameObject(); }

  template <class T = Image>
  T* NewImage(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = RectTransform::CreateObject(name, parent ? parent : m_canvas);
    return object->AddComponent<T>();
  }
  // One string names both the object and the sprite. The sprite is loaded without a widget and
  // handed over as an asset, so the image's own sprite name plays no part.
  ImageEx* NewImageEx(const char* sprite, engine::GameObject* parent = nullptr) {
    ImageEx* image = NewImage<ImageEx>(sprite, parent);
    image->setSpriteAsset(ImageLoader::LoadSprite(sprite, nullptr));
    return image;
  }

  engine::GameObject* m_canvas;
};

// Follows one shared copy from two holders down to none.
TEST_F(ImageWidgetTest, ImagesOfOneAtlasShareOneSplitAlphaMaterialUntilTheLastIsDisabled) {
  // Loaded before the images exist, because ImageEx looks the shader up by name when it wakes.
  auto shader = engine::Shader::Load(std::string(ImageEx::kShaderName));
  ImageEx* first = NewImageEx("icon_a");
  ImageEx* second = NewImageEx("icon_b");
  Frames(1);  // the canvas update asks each for its material

  ASSERT_EQ(AlphaMaterial::matList().size(), 1u);
  const AlphaMaterial::MatEntry& entry = AlphaMaterial::matList()[0];
  EXPECT_EQ(entry.count, 2);
  // A pointer of its own, so the copy can still be asked whether it was destroyed once its entry
  // is gone.
  const std::shared_ptr<engine::Material> shared = entry.customMat;
  EXPECT_EQ(first->lastRenderMaterial(), shared);
  EXPECT_EQ(second->lastRenderMaterial(), shared);
  // The name joins the base material and the alpha texture. Both icons have the alpha texture
  // icons_a, hence the single entry.
  EXPECT_EQ(shared->name(), "SplitAlpha: Default UI Material icons_a");
  EXPECT_TRUE(shared->IsKeywordEnabled("USE_SPLIT_ALPHA"));
  EXPECT_EQ(shared->GetTexture("_AlphaTex"), first->alphaTexture());
  EXPECT_EQ(shared->hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_EQ(shared->shader(), shader);
  EXPECT_EQ(engine::ui::Graphic::defaultGraphicMaterial()->shader(), shader);  // the base switched too

  // The repeat takes the count from 2 to 3 and gives the old hold back, to 2 again.
  first->SetAllDirty();  // asked again: the same material, one holder each still
  Frames(1);
  EXPECT_EQ(AlphaMaterial::matList()[0].count, 2);

  first->setEnabled(false);
  ASSERT_EQ(AlphaMaterial::matList().size(), 1u);
  EXPECT_EQ(AlphaMaterial::matList()[0].count, 1);
  EXPECT_FALSE(shared->destroyed());
  // Deactivating the object must release the hold just as disabling the component did.
  second->gameObject()->SetActive(false);
  EXPECT_TRUE(AlphaMaterial::matList().empty());
  EXPECT_TRUE(shared->destroyed());
}

// With no alpha texture the base passes straight through and nothing is counted, so the table
// stays empty until an alpha sprite is set.
TEST_F(ImageWidgetTest, AnImageWithoutAlphaTextureDrawsWithTheBaseMaterialOnTheImageExShader) {
  auto shader = engine::Shader::Load(std::string(ImageEx::kShaderName));
  ImageEx* plain = NewImageEx("poly");
  Frames(1);
  EXPECT_EQ(plain->lastRenderMaterial(), engine::ui::Graphic::defaultGraphicMaterial());
  EXPECT_EQ(plain->lastRenderMaterial()->shader(), shader);
  EXPECT_TRUE(AlphaMaterial::matList().empty());

  // The alpha sprite's texture serves when the shown sprite has none.
  plain->setAlphaSprite(ImageLoader::LoadSprite("plain", nullptr));
  // Setting the alpha sprite marked the material dirty, so one frame is enough for the image to
  // ask again.
  Frames(1);
  ASSERT_EQ(AlphaMaterial::matList().size(), 1u);
  EXPECT_EQ(plain->lastRenderMaterial()->GetTexture("_AlphaTex")->name(), "plain");
  plain->setEnabled(false);
  EXPECT_TRUE(AlphaMaterial::matList().empty());
}

// Three images sit under the same two masks and differ only in how they take part in masking: one
// plainly, one with a Mask of its own, one not maskable.
TEST_F(ImageWidgetTest, InsideTwoNestedMasksTheStencilIdIsThreeComparedEqualWithNothingWritten) {
  engine::GameObject* outer = NewImage("Outer")->gameObject();
  outer->AddComponent<engine::ui::Mask>();
  engine::GameObject* inner = NewImage("Inner", outer)->gameObject();
  inner->AddComponent<engine::ui::Mask>();
  ImageEx* masked = NewImageEx("icon_a", inner);
  ImageEx* ownMask = NewImageEx("icon_b", inner);
  ownMask->gameObject()->AddComponent<engine::ui::Mask>();
  ImageEx* unmasked = NewImageEx("icon_b", inner);
  unmasked->setMaskable(false);
  Frames(1);

  EXPECT_EQ(masked->stencilValue(), 2);
  const std::shared_ptr<engine::Material> drawn = masked->lastRenderMaterial();
  // Two masks give (1 << 2) - 1 = 3, used both as the reference and as the read mask.
  EXPECT_EQ(drawn->GetFloat("_Stencil"), 3);
  EXPECT_EQ(drawn->GetFloat("_StencilReadMask"), 3);
  EXPECT_EQ(drawn->GetFloat("_StencilWriteMask"), 0);
  EXPECT_EQ(drawn->GetFloat("_StencilComp"), static_cast<float>(engine::CompareFunction::Equal));
  EXPECT_EQ(drawn->GetFloat("_StencilOp"), static_cast<float>(engine::StencilOp::Keep));
  EXPECT_EQ(drawn->GetTexture("_AlphaTex"), masked->alphaTexture());
  // Only the plainly masked image asked for a stencil copy; the other two skip that step.
  EXPECT_EQ(engine::StencilMaterial::Holders(drawn), 1);
  // icon_a and icon_b share base material and alpha texture, so the first entry serves this image
  // as well.
  EXPECT_EQ(ownMask->lastRenderMaterial(),
            AlphaMaterial::matList()[0].customMat);  // its own mask: no stencil
  EXPECT_EQ(unmasked->stencilValue(), 0);

  // A canvas that sorts on its own starts the count again.
  engine::ui::Canvas* nested = inner->AddComponent<engine::ui::Canvas>();
  // The canvas sits on the inner object, so the count stops there: the inner mask still counts,
  // the outer one no longer does, and the id becomes (1 << 1) - 1 = 1.
  nested->setOverrideSorting(true);
  // The depth is cached, so without this call the image would go on drawing with 2.
  masked->RecalculateMasking();
  Frames(1);
  EXPECT_EQ(masked->stencilValue(), 1);
  EXPECT_EQ(masked->lastRenderMaterial()->GetFloat("_Stencil"), 1);
  EXPECT_EQ(engine::StencilMaterial::Holders(drawn), 0);  // the earlier stencil copy was given back
  masked->setEnabled(false);
  ownMask->setEnabled(false);
  unmasked->setEnabled(false);
  EXPECT_EQ(engine::StencilMaterial::count(), 0);
  EXPECT_TRUE(AlphaMaterial::matList().empty());
}

// The same sprite name must lead to another atlas once the locale changes.
TEST_F(ImageWidgetTest, ALocalizedImageTakesItsSpriteFromTheNewLanguagesAtlas) {
  Image* icon = NewImage("Icon");
  // Named before the component is added, since LocalizationImage remembers the name it finds on
  // waking. The image named Empty gets none and must stay without a sprite.
  icon->setSprite("icon_a");
  Image* empty = NewImage("Empty");
  icon->gameObject()->AddComponent<LocalizationImage>();
  empty->gameObject()->AddComponent<LocalizationImage>();
  EXPECT_EQ(icon->spriteAsset()->texture()->name(), "icons");

  // The locale changes first, because listeners reload during the broadcast and pick the atlas by
  // the locale of that moment.
  Quillon::Localization::SetLocaleName("zhTW");
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);
  EXPECT_EQ(icon->spriteAsset()->texture()->name(), "icons_zhtw");
  EXPECT_EQ(empty->sprite(), "");
  EXPECT_FALSE(empty->spriteAsset());

  engine::Object::DestroyImmediate(icon->gameObject());
  // Nothing is asserted here; the broadcast just has to pass without calling into the destroyed
  // component.
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);  // a destroyed one no longer listens
}

TEST_F(ImageWidgetTest, AnAutoSizedImageTakesItsSpritesSize) {
  Image* icon = NewImage("Icon");
  // The sprite must be there before the component, which measures it once, on waking.
  icon->setSpriteAsset(ImageLoader::LoadSprite("icon_a", nullptr));
  icon->gameObject()->AddComponent<ImageAutoSize>();
  EXPECT_EQ(RectTransform::Of(icon->gameObject())->size(), engine::Vector2(64, 32));
}

// Three vertices mean the sprite's triangle was drawn, four mean the ordinary quad was kept.
// Sliced and tiled images keep theirs even with a polygon sprite.
TEST_F(ImageWidgetTest, APolygonImageDrawsItsSpritesPolygonOnlyWhereThatIsAPolygon) {
  struct Case {
    const char* name;
    const char* sprite;
    Image::Type type;
    int vertices;
  };
  const Case cases[] = {
      {"polygon", "poly", Image::Type::Simple, 3},
      {"sliced", "poly", Image::Type::Sliced, 4},
      {"tiled", "poly", Image::Type::Tiled, 4},
      {"plain rectangle", "icon_a", Image::Type::Simple, 4},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Image* image = NewImage(row.name);
    RectTransform::Of(image->gameObject())->setSizeDelta({200, 100});
    image->setSpriteAsset(ImageLoader::LoadSprite(row.sprite, nullptr));
    image->setType(row.type);
    image->setColor({1, 0, 0, 1});
    image->gameObject()->AddComponent<PolygonImage>();
    Frames(1);
    EXPECT_EQ(image->mesh().currentVertCount(), row.vertices);
    if (row.vertices != 3) continue;
    // The triangle (-20,-20), (20,-20), (0,20) spread over the rect of 200 x 100 around its centre.
    const auto& vertices = image->mesh().vertices();
    // The bounds have centre (0, 0) and size 40 x 40. The corner (-20, -20) gives t = (0, 0), the
    // rect's lower left; (0, 20) gives t = (0.5, 1), the middle of its top edge.
    EXPECT_EQ(vertices[0].position, engine::Vector3(-100, -50, 0));
    EXPECT_EQ(vertices[1].position, engine::Vector3(100, -50, 0));
    EXPECT_EQ(vertices[2].position, engine::Vector3(0, 50, 0));
    // Texture coordinates come from the sprite as they are; stretching the shape over the rect
    // does not touch them.
    EXPECT_EQ(vertices[2].uv0, engine::Vector2(0.078125f, 0.40625f));
    EXPECT_EQ(vertices[1].color, engine::Color(1, 0, 0, 1));
    // A single triangle in the sprite's own vertex order, with nothing left of the quad's two.
    EXPECT_THAT(image->mesh().indices(), ::testing::ElementsAre(0, 1, 2));
  }
}

// The hit test must go by the rect, since the mesh has no vertices to go by.
TEST_F(ImageWidgetTest, AnEmptyRaycastTargetDrawsNothingAndIsStillHit) {
  Empty4Raycast* area = NewImage<Empty4Raycast>("Area");
  RectTransform::Of(area->gameObject())->SetTopLeftRect({10, 10, 100, 100});
  Frames(1);
  EXPECT_EQ(area->mesh().currentVertCount(), 0);
  EXPECT_EQ(engine::ui::UiInput::RaycastTop({50, 50}), area);
}

TEST_F(ImageWidgetTest, ScreenTemplatesCarryTheImageWidgets) {
  // The kinds have to be known before Build meets their words in the template text.
  RegisterImageWidgetKinds();
  auto built = engine::ui::UiTemplate::Build(R"(Card
  Icon imageex sprite=icon_a localized autosize polygon
  Hit empty4raycast at=0,0,50,50
  Model renderimage scale=2 depth uieffect time=3
)");
  ASSERT_TRUE(built) << built.error();
  engine::GameObject* screen = engine::Object::Instantiate(built.value(), m_canvas->transform());
  // The checks below read what the components did on waking, so the instance is made active first.
  screen->SetActive(true);
  engine::Transform* root = screen->transform();
  auto* icon = root->Find("Icon")->gameObject()->GetComponent<ImageEx>();
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->GetComponent<PolygonImage>());
  EXPECT_EQ(icon->spriteAsset()->name(), "icon_a");  // loaded by its localisation
  // This size proves the order too: the localized component had loaded icon_a before the auto-size
  // one measured it.
  EXPECT_EQ(RectTransform::Of(icon->gameObject())->size(), engine::Vector2(64, 32));
  EXPECT_TRUE(root->Find("Hit")->gameObject()->GetComponent<Empty4Raycast>());
  auto* preview = root->Find("Model")->gameObject()->GetComponent<RenderImage>();
  ASSERT_TRUE(preview && preview->camera());
  EXPECT_EQ(preview->m_scale, 2);
  EXPECT_TRUE(preview->m_renderDepth);
  // The bare word uieffect adds a component to the same object, and time= on that line sets its
  // duration.
  EXPECT_EQ(preview->GetComponent<UIEffect>()->m_effectTime, 3);
  // Destroys the template itself; the screen made from it is a separate object under the canvas.
  engine::Object::Destroy(built.value());
}

}  // namespace
}  // namespace game
