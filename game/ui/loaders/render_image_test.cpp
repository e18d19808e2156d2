/*
 * Checks previews and effects through what they leave on the camera, raw image, texture and model,
 * rather than by comparing pixels. The fixture builds widgets under one canvas, and the tests then
 * resize, disable, clone or play them. Several expectations rest on shared state: the screen scale
 * and quality setting that a test sets itself, and the slot counter, which has to stand at 0 when
 * a test that checks camera positions begins.
 */
#include "game/ui/loaders/render_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::ui::RectTransform;

class RenderImageTest : public testing::GameTest {
 protected:
  RenderImageTest() { m_canvas = engine::ui::Canvas::Create("Canvas")->gameObject(); }

  RenderImage* NewPreview(engine::Vector2 size, engine::GameObject* model = nullptr, bool active = true) {
    engine::GameObject* object = RectTransform::CreateObject("Preview", m_canvas);
    RectTransform::Of(object)->setSizeDelta(size);
    // Inactive while it is being built, so that Awake and OnEnable first run with the size and the
    // model in place.
    object->SetActive(false);
    object->AddComponent<engine::ui::RawImage>();
    RenderImage* preview = object->AddComponent<RenderImage>();
    preview->m_prefab = model;
    object->SetActive(active);
    return preview;
  }
  // The child part is there to show that the layer is set below the root as well.
  static engine::GameObject* NewModel() {
    engine::GameObject* model = engine::GameObject::Create("Model");
    engine::GameObject::Create("Part", model->transform());
    return model;
  }

  engine::GameObject* m_canvas;
};

// At a screen scale of 0.5, 300 by 400 units become 600 by 800 pixels. The camera's size is half
// the height, 200, and its aspect 300 / 400 = 0.75. An antialiasing setting of 0 is raised to one
// sample.
TEST_F(RenderImageTest, APreviewRendersItsModelIntoATextureInRenderPixels) {
  GameSettingManager::Instance().SetScreenScale(0.5f);
  engine::QualitySettings::setAntiAliasing(0);
  engine::GameObject* model = NewModel();
  RenderImage* preview = NewPreview({300, 400}, model);

  const std::shared_ptr<engine::RenderTexture> texture = preview->renderTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 600);
  EXPECT_EQ(texture->height(), 800);
  EXPECT_EQ(texture->depth(), 0);
  EXPECT_EQ(texture->antiAliasing(), 1);
  engine::Camera* camera = preview->camera();
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 200);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 100);
  EXPECT_EQ(camera->backgroundColor(), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(camera->cullingMask(), 1 << engine::LayerMask::NameToLayer("UIPrefab"));
  EXPECT_FALSE(camera->allowHDR());
  EXPECT_EQ(camera->targetTexture(), texture);
  EXPECT_TRUE(preview->rawImage()->enabled());
  EXPECT_EQ(preview->rawImage()->textureAsset(), texture);

  EXPECT_EQ(model->transform()->parent(), camera->transform());
  EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(0, 0, 50));
  EXPECT_EQ(model->transform()->localScale(), engine::Vector3(100, 100, 100));
  EXPECT_EQ(model->transform()->GetChild(0)->gameObject()->layer(),
            engine::LayerMask::NameToLayer("UIPrefab"));
  EXPECT_TRUE(camera->Sees(*model));

  preview->setEnabled(false);  // the texture goes at once
  // The local shared pointer keeps the texture object alive, so its release count can be read
  // after the preview has dropped it.
  EXPECT_EQ(texture->releaseCount(), 1);
  EXPECT_FALSE(preview->renderTexture());
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(camera->targetTexture());
  EXPECT_FALSE(preview->rawImage()->enabled());
  EXPECT_FALSE(preview->rawImage()->textureAsset());
}

TEST_F(RenderImageTest, WithoutAModelNothingShowsUntilOneIsHandedOver) {
  RenderImage* preview = NewPreview({100, 100});
  // Awake makes the camera even without a model, but ShowImage returns early and leaves it
  // disabled.
  EXPECT_FALSE(preview->camera()->enabled());
  EXPECT_FALSE(preview->rawImage()->enabled());
  EXPECT_FALSE(preview->renderTexture());

  engine::GameObject* model = NewModel();
  engine::ui::RectTransform* place = RectTransform::Of(RectTransform::CreateObject("Place", m_canvas));
  place->setAnchoredPosition({7, -3});
  // Place and scale are set before ChangePrefab, because InitPrefab reads them only while placing
  // the model. It takes x and y from the place, keeps the depth of 50, and scales by 2 × 100 =
  // 200.
  preview->m_posTrans = place;
  preview->m_scale = 2;
  preview->ChangePrefab(model);
  EXPECT_TRUE(preview->camera()->enabled());
  EXPECT_TRUE(preview->rawImage()->enabled());
  EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(7, -3, 50));
  EXPECT_EQ(model->transform()->localScale(), engine::Vector3(200, 200, 200));
}

TEST_F(RenderImageTest, AResizeWhileDisabledOnlyMovesTheCameraAndTheNextEnablingSizesTheTexture) {
  RenderImage* preview = NewPreview({300, 400}, NewModel());
  preview->setEnabled(false);
  RectTransform::Of(preview->gameObject())->setSizeDelta({200, 100});
  // Called by hand, since a disabled widget is not expected to poll. Half the new height of 100 is
  // 50, and 200 / 100 gives an aspect of 2.
  preview->OnRectTransformDimensionsChange();
  EXPECT_FLOAT_EQ(preview->camera()->orthographicSize(), 50);
  EXPECT_FLOAT_EQ(preview->camera()->aspect(), 2);
  EXPECT_FALSE(preview->renderTexture());
  preview->setEnabled(true);
  EXPECT_EQ(preview->renderTexture()->width(), 200);

  // Enabled, the widget notices a resize itself and makes the texture again.
  RectTransform::Of(preview->gameObject())->setSizeDelta({120, 60});
  // One frame lets LateUpdate compare the rect with the stored size and replace the texture.
  Frames(1);
  EXPECT_EQ(preview->renderTexture()->width(), 120);
  EXPECT_EQ(preview->renderTexture()->height(), 60);
}

// With height 0 the aspect stays at the 1 set by CreateCamera, and the orthographic size is 0. The
// scale of 0 is replaced by 1, so the width stays 300, while the height is raised from 0 to 1.
TEST_F(RenderImageTest, AFlatRectOrAZeroScaleDividesByNothing) {
  GameSettingManager::Instance().SetScreenScale(0);
  RenderImage* preview = NewPreview({300, 0}, NewModel());
  EXPECT_FLOAT_EQ(preview->camera()->aspect(), 1);  // kept
  EXPECT_FLOAT_EQ(preview->camera()->orthographicSize(), 0);
  EXPECT_EQ(preview->renderTexture()->width(), 300);  // rendered at canvas size
  EXPECT_EQ(preview->renderTexture()->height(), 1);   // at least one pixel
}

TEST_F(RenderImageTest, The10001stPreviewSharesSlotZeroWithTheFirstWithoutSeeingItsModel) {
  std::vector<RenderImage*> previews;
  // The bound is inclusive, so 10,001 previews are made: number 10,000 stands at 9999 × 100 =
  // 999900, the last wraps to slot 0, and the counter ends at 1.
  for (int i = 0; i <= RenderImage::kSlotCount; ++i) previews.push_back(NewPreview({10, 10}));
  EXPECT_EQ(previews[0]->camera()->transform()->position(), engine::Vector3(0, -2000, 0));
  EXPECT_EQ(previews[RenderImage::kSlotCount - 1]->camera()->transform()->position(),
            engine::Vector3(999900, -2000, 0));
  EXPECT_EQ(previews.back()->camera()->transform()->position(), engine::Vector3(0, -2000, 0));
  EXPECT_EQ(RenderImage::s_prefabIndex(), 1);

  engine::GameObject* first = NewModel();
  engine::GameObject* last = NewModel();
  previews.front()->ChangePrefab(first);
  previews.back()->ChangePrefab(last);
  // Both models share position and layer, so neither distance nor the culling mask can separate
  // them; that is left to each camera's culling root.
  EXPECT_EQ(first->transform()->position(), last->transform()->position());
  EXPECT_TRUE(previews.front()->camera()->Sees(*first));
  EXPECT_FALSE(previews.front()->camera()->Sees(*last));
  EXPECT_FALSE(previews.back()->camera()->Sees(*first));
}

// The original takes slot 0 and the clone slot 1, hence x = 100. The clone's model has to hang
// under the new camera, not under the one copied along with it.
TEST_F(RenderImageTest, AClonedPreviewTakesACameraAndASlotOfItsOwn) {
  RenderImage* original = NewPreview({100, 100}, NewModel());
  RenderImage* copy = engine::Object::Instantiate(original, m_canvas->transform());
  ASSERT_TRUE(copy->camera());
  EXPECT_NE(copy->camera(), original->camera());
  EXPECT_EQ(copy->camera()->transform()->position(), engine::Vector3(100, -2000, 0));
  EXPECT_EQ(copy->m_prefab->transform()->parent(), copy->camera()->transform());
  EXPECT_NE(copy->renderTexture(), original->renderTexture());
  // The copied camera is still a child until its destruction takes effect, so a frame passes
  // before the children are counted.
  Frames(1);
  EXPECT_EQ(copy->transform()->childCount(), 1);  // the copied camera went
}

TEST_F(RenderImageTest, AnEffectShowsWithItsPreviewForItsTimeFromTheLatestPlay) {
  // Kept inactive until the effect component is attached and filled in, so that its Awake finds
  // both the effect object and the preview to hide.
  RenderImage* preview = NewPreview({100, 100}, NewModel(), false);
  engine::GameObject* effect = engine::GameObject::Create("Sparkle", preview->transform());
  UIEffect* show = preview->gameObject()->AddComponent<UIEffect>();
  show->m_effectGo = effect;
  show->m_effectTime = 1;
  preview->gameObject()->SetActive(true);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(preview->enabled());

  show->Play();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(preview->enabled());
  RunFrames(1, 0.6);
  // Restarted at 0.6 s, the show runs until 1.6 s. It is still on at 1.2 s, when the first play
  // would have ended at 1.0 s, and off at 1.8 s.
  show->Play();  // starts over
  RunFrames(1, 0.6);
  EXPECT_TRUE(effect->activeSelf());
  RunFrames(1, 0.6);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(preview->enabled());
  EXPECT_FALSE(show->playing());

  show->Play();
  // Ends the show through UIEffect's OnDisable, with no frame needed for the routine to finish.
  show->setEnabled(false);  // disabled during a show: over at once
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(show->playing());
}

}  // namespace
}  // namespace game
