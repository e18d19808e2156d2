/*
 * Checks the screen effects by stepping frames and reading back what the engine recorded: blits,
 * camera renders, discard counts and log lines. The main fixture loads the shaders and builds a
 * camera and then a manager, so the set-up is complete before a test body starts. A test adds a
 * marker to switch the effect on and steps frames, because the manager reacts to markers in its
 * Update. A second, bare fixture leaves the shaders unloaded and lets its tests build the scene
 * themselves.
 */
#include "framework/render/screen_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/game_object.h"
#include "framework/graphics/graphics_manager.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using engine::Camera;
using engine::GameObject;
using ::testing::ElementsAre;

class ScreenEffectsTest : public ::testing::Test, public FrameworkFixture {
 protected:
  // The camera is made before the manager, so the manager's OnEnable already finds a main camera
  // and runs Init during AddComponent. In the other order the set-up would wait for the first
  // Update.
  ScreenEffectsTest() {
    for (auto name : {ScreenEffectsRender::GLOW_MASK_SHADER, ScreenEffectsRender::BLOOM_SHADER_NAME,
                      ScreenEffectsRender::DISTORTION_SHADER_NAME})
      engine::Shader::Load(std::string(name));
    SetScreen(1920, 1080);
    m_camera = MakeMainCamera();
    m_manager = GameObject::Create("ScreenEffects")->AddComponent<ScreenEffectsMgr>();
  }
  // Screen sizes set by a test are device-wide state and would otherwise carry over into the next
  // test.
  ~ScreenEffectsTest() override { engine::Device::Reset(); }

  // Starts from the current facts so that a size change leaves the platform and capability fields
  // as they were.
  static void SetScreen(int width, int height) {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.screenWidth = width;
    facts.screenHeight = height;
    engine::Device::Set(facts);
  }
  static Camera* MakeMainCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->setTag(Camera::kMainCameraTag);
    auto* camera = object->AddComponent<Camera>();
    // A depth of -1 lets the set-up test tell a derived depth, -2, from a default one.
    camera->setDepth(-1);
    return camera;
  }
  // Objects already waiting for destruction are skipped, so the count shows the cameras that will
  // remain.
  static int EffectsCameraObjects() {
    int count = 0;
    for (auto* transform : GameObject::FindObjectsOfType<engine::Transform>(true)) {
      if (transform->name() == ScreenEffectsMgr::kEffectsCameraName &&
          !transform->gameObject()->destroyPending())
        ++count;
    }
    return count;
  }
  // Adding the component enables it, which registers the marker at once; the render component
  // follows on the next frame.
  ScreenEffectGlow* Marker() { return GameObject::Create("Crystal")->AddComponent<ScreenEffectGlow>(); }

  // Plain pointers to components the fixture never deletes. A test that destroys the object behind
  // one must not use that pointer again.
  Camera* m_camera;
  ScreenEffectsMgr* m_manager;
};

// The first checks run before any frame, which proves that Init ran while the manager was being
// added. The pose needs one frame, since it is copied in Update.
TEST_F(ScreenEffectsTest, SetsUpAnEffectsCameraBehindTheMainOne) {
  ScreenEffectsRender* render = m_camera->GetComponent<ScreenEffectsRender>();
  ASSERT_NE(render, nullptr);
  EXPECT_FALSE(m_camera->allowHDR());
  Camera* effects = m_manager->m_effectsCamera();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(render->m_effectsCamera.Get(), effects);
  EXPECT_FLOAT_EQ(effects->depth(), -2);
  EXPECT_EQ(effects->clearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(effects->backgroundColor(), engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(effects->enabled());
  EXPECT_EQ(effects->cullingMask(), 0x00800101);
  EXPECT_EQ(ScreenEffectsObject::Get(), m_manager->gameObject());

  m_camera->transform()->setPosition({1, 2, 3});
  Frames(1);
  EXPECT_EQ(effects->transform()->position(), engine::Vector3(1, 2, 3));
  // Init leaves the component enabled; Update turns it off because the count is 0.
  EXPECT_FALSE(render->enabled());  // no marker yet
}

TEST_F(ScreenEffectsTest, TheMaskKeepsTheScreensAspectAt512PixelsHigh) {
  struct Case {
    int screenWidth, screenHeight, maskWidth;
  };
  Marker();
  // The widths are screen ratio times 512, cut to whole pixels: 1920 / 1080 gives 910.2 and so
  // 910, and 1080 / 1920 gives exactly 288. The third case has the first one's ratio and therefore
  // its width.
  for (const Case& c : {Case{1920, 1080, 910}, Case{1080, 1920, 288}, Case{1280, 720, 910}}) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
    SetScreen(c.screenWidth, c.screenHeight);
    Frames(2);
    const auto& mask = m_camera->GetComponent<ScreenEffectsRender>()->maskTexture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), c.maskWidth);
    EXPECT_EQ(mask->height(), 512);
    EXPECT_EQ(mask->depth(), 32);
    const auto& renders = m_manager->m_effectsCamera()->renders();
    ASSERT_FALSE(renders.empty());
    EXPECT_EQ(renders.back().target, mask);
    EXPECT_EQ(renders.back().replacementShader, "Hidden/ScreenEffectsMask");
    EXPECT_EQ(renders.back().replacementTag, "RenderType");
  }
}

TEST_F(ScreenEffectsTest, TheMaskIsMadeAgainOnlyWhenItsSizeChanges) {
  Marker();
  Frames(2);
  auto* render = m_camera->GetComponent<ScreenEffectsRender>();
  // A copy of the shared pointer, not a reference: it keeps the first texture alive, so a new
  // texture cannot reuse its address and compare equal.
  const auto first = render->maskTexture();
  Frames(2);
  EXPECT_EQ(render->maskTexture(), first);
  EXPECT_GE(first->discardCount(), 2);
  // 1280 / 1024 * 512 is 640, which differs from 910 and forces a new texture.
  SetScreen(1280, 1024);
  Frames(1);
  EXPECT_NE(render->maskTexture(), first);
}

TEST_F(ScreenEffectsTest, AScreenOfNoHeightPassesTheImageThroughWithoutAMask) {
  // Without a marker the render component would be off and there would be no blit to look at.
  Marker();
  SetScreen(1920, 0);
  Frames(2);
  EXPECT_EQ(m_camera->GetComponent<ScreenEffectsRender>()->maskTexture(), nullptr);
  ASSERT_FALSE(engine::Graphics::blits().empty());
  EXPECT_EQ(engine::Graphics::blits().back().shader, "");
  EXPECT_TRUE(failures.empty());
}

// The first frame runs before the record is cleared, so the five blits belong to one frame while
// the discard counts cover two. The textures are identified by their role: a is the first pass's
// destination and b the second's.
TEST_F(ScreenEffectsTest, TheGlowBlursTheMaskFourTimesThenAddsItOverTheImage) {
  Marker();
  Frames(1);
  engine::Graphics::ClearBlits();
  Frames(1);
  const auto& blits = engine::Graphics::blits();
  ASSERT_EQ(blits.size(), 5u);
  const auto mask = m_camera->GetComponent<ScreenEffectsRender>()->maskTexture();
  const auto a = blits[0].destination;
  const auto b = blits[1].destination;
  ASSERT_NE(a, b);
  EXPECT_EQ(blits[0].source, mask);
  // Source, destination, pass and offset are compared as one tuple, so a swapped texture or a
  // wrong order fails even if the offsets are right.
  std::vector<std::tuple<engine::RenderTexture*, engine::RenderTexture*, int, float>> passes;
  for (int i = 0; i < 4; ++i)
    passes.emplace_back(blits[i].source.get(), blits[i].destination.get(), blits[i].pass,
                        blits[i].floats.at("_BlurOffset"));
  EXPECT_THAT(passes,
              ElementsAre(std::tuple(mask.get(), a.get(), 0, 1.0f), std::tuple(a.get(), b.get(), 0, 2.0f),
                          std::tuple(b.get(), a.get(), 0, 3.0f), std::tuple(a.get(), b.get(), 0, 5.0f)));
  EXPECT_EQ(a->width(), mask->width());
  EXPECT_EQ(a->height(), 512);
  EXPECT_EQ(a->depth(), 0);
  // Once a frame each, and the pool served the same two textures in both frames.
  EXPECT_EQ(a->discardCount(), 2);
  EXPECT_EQ(b->discardCount(), 2);
  EXPECT_EQ(blits[4].shader, "Hidden/ScreenEffectsGlow");
  EXPECT_EQ(blits[4].pass, 1);
  EXPECT_EQ(blits[4].textures.at("_BlurTex"), b);
  EXPECT_EQ(blits[4].destination, nullptr);  // the screen
  // Both temporaries must be back in the pool once the frame ends.
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 0);

  // The debug flag changes just the composite, from pass 1 to pass 2.
  m_camera->GetComponent<ScreenEffectsRender>()->m_debug = true;
  Frames(1);
  EXPECT_EQ(engine::Graphics::blits().back().pass, 2);
}

TEST_F(ScreenEffectsTest, TheRenderComponentFollowsTheRegisteredMarkers) {
  ScreenEffectGlow* marker = Marker();
  ScreenEffectsMgr::RegisterScreenEffect(marker);  // twice: one entry
  EXPECT_EQ(ScreenEffectsMgr::GetActiveScreenEffectsCount(), 1);
  // A null effect matches no entry, so the marker's registration stays.
  ScreenEffectsMgr::UnRegisterScreenEffect(nullptr);
  EXPECT_EQ(ScreenEffectsMgr::GetActiveScreenEffectsCount(), 1);
  Frames(1);
  auto* render = m_camera->GetComponent<ScreenEffectsRender>();
  EXPECT_TRUE(render->enabled());

  marker->setEnabled(false);
  EXPECT_TRUE(render->enabled());  // until the manager's next frame
  Frames(1);
  EXPECT_FALSE(render->enabled());
  EXPECT_EQ(EffectsCameraObjects(), 1);  // the camera stays until the manager is disabled
  // OnDisable destroys the effects camera immediately and OnEnable builds another through Init, so
  // no frame is needed between these checks.
  m_manager->setEnabled(false);
  EXPECT_EQ(EffectsCameraObjects(), 0);
  m_manager->setEnabled(true);
  EXPECT_EQ(EffectsCameraObjects(), 1);
}

TEST_F(ScreenEffectsTest, ANewMainCameraGetsANewSetUpAndTheOldEffectsCameraGoes) {
  // By id: the new camera may be allocated where the destroyed one was.
  const int oldEffects = m_manager->m_effectsCamera()->GetInstanceID();
  // Destroying the camera empties the manager's weak reference, which is what makes the next
  // Update run Init.
  engine::Object::DestroyImmediate(m_camera->gameObject());
  Camera* replacement = MakeMainCamera();
  Frames(1);
  EXPECT_EQ(m_manager->m_mainCamera(), replacement);
  EXPECT_NE(replacement->GetComponent<ScreenEffectsRender>(), nullptr);
  ASSERT_NE(m_manager->m_effectsCamera(), nullptr);
  EXPECT_NE(m_manager->m_effectsCamera()->GetInstanceID(), oldEffects);
  // The effects camera is a separate object and does not go with the main one; a count of 1 shows
  // that Init removed the old one.
  EXPECT_EQ(EffectsCameraObjects(), 1);
}

// Destroying the manager drops the list. The marker then finds no manager in OnDisable and skips
// unregistering, so the count stays 0 and no new list appears.
TEST_F(ScreenEffectsTest, AMarkerDisabledAfterTheManagerWentTouchesNoList) {
  ScreenEffectGlow* marker = Marker();
  engine::Object::DestroyImmediate(m_manager->gameObject());
  EXPECT_EQ(ScreenEffectsMgr::Get(), nullptr);
  EXPECT_EQ(ScreenEffectsMgr::GetActiveScreenEffectsCount(), 0);
  marker->setEnabled(false);
  EXPECT_EQ(ScreenEffectsMgr::GetActiveScreenEffectsCount(), 0);
  EXPECT_EQ(ScreenEffectsObject::Get(), nullptr);
}

// Deactivating the manager's object runs its OnDisable, hence the missing camera and the disabled
// component before any frame has passed. Activating it again runs Init.
TEST_F(ScreenEffectsTest, TheGraphicsSettingsSwitchTheEffectsOnOnlyAtHigh) {
  Marker();
  auto* graphics = GameObject::Create("Graphics")->AddComponent<GraphicsManager>();  // Medium
  EXPECT_FALSE(m_manager->gameObject()->activeSelf());
  EXPECT_EQ(EffectsCameraObjects(), 0);
  EXPECT_FALSE(m_camera->GetComponent<ScreenEffectsRender>()->enabled());
  graphics->setRenderQualityLevel(GraphicsQuality::High);
  EXPECT_TRUE(m_manager->gameObject()->activeSelf());
  EXPECT_EQ(EffectsCameraObjects(), 1);
  // Init already enabled the component; the frames show that Update leaves it on, as the marker is
  // still registered.
  Frames(2);
  EXPECT_TRUE(m_camera->GetComponent<ScreenEffectsRender>()->enabled());
}

class ScreenEffectsWithoutShadersTest : public ::testing::Test, public FrameworkFixture {};

// The two errors arise at different moments: the mask shader is looked up when the render
// component wakes, the glow shader when an image is composited. The second therefore needs a
// marker and some frames.
TEST_F(ScreenEffectsWithoutShadersTest, MissingShadersAreReportedOnTheEffectsChannel) {
  GameObject* object = GameObject::Create("Main Camera");
  object->setTag(Camera::kMainCameraTag);
  object->AddComponent<Camera>();
  GameObject::Create("Effects")->AddComponent<ScreenEffectsMgr>();
  GameObject::Create("Crystal")->AddComponent<ScreenEffectGlow>();
  Frames(3);
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "Failed to load ScreenEffectsRender Shader: Hidden/ScreenEffectsMask"));
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "Failed to load ScreenEffectsRender Shader: Hidden/ScreenEffectsGlow"));
  EXPECT_NE(object->GetComponent<ScreenEffectsRender>(), nullptr);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScreenEffectsWithoutShadersTest, WithoutRenderTexturesTheManagerStaysOff) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.supportsRenderTextures = false;
  // Must precede the manager, which reads the capability once, in Awake.
  engine::Device::Set(facts);
  GameObject* camera = GameObject::Create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->AddComponent<Camera>();
  auto* manager = GameObject::Create("Effects")->AddComponent<ScreenEffectsMgr>();
  GameObject::Create("Crystal")->AddComponent<ScreenEffectGlow>();
  Frames(2);
  EXPECT_FALSE(manager->enabled());
  EXPECT_EQ(manager->m_effectsCamera(), nullptr);
  EXPECT_EQ(camera->GetComponent<ScreenEffectsRender>(), nullptr);
  engine::Device::Reset();
}

}  // namespace
}  // namespace Quillon
