/*
 * Runs the manager against a simulated device and reads the outcome back from the engine: the
 * selected level, shader limits, active flags and log lines. Each manager test sets the device
 * facts it depends on before making a manager, because the level is chosen during creation, while
 * the start-up logs need a frame to run. The last two tests cover GraphicsResolution, whose list
 * is shared by the whole process and is therefore cleared around each use.
 */
#include "framework/graphics/graphics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/quality_settings.h"
#include "engine/media/render.h"
#include "engine/media/screen.h"
#include "framework/graphics/graphics_resolution.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GraphicsManagerTest : public ::testing::Test, public FrameworkFixture {
 protected:
  // Device facts are process-wide, so they are reset to keep one test's density or GPU limits out
  // of the next.
  ~GraphicsManagerTest() override { engine::Device::Reset(); }

  // Copies the current facts and changes the density alone. Call it before Make, as Awake reads
  // the density once.
  void SetDpi(float dpi) {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.screenDpi = dpi;
    engine::Device::Set(facts);
  }
  // Awake has run when this returns, so the level is already applied. Start waits for Frames.
  GraphicsManager* Make() { return engine::GameObject::Create("Graphics")->AddComponent<GraphicsManager>(); }
  std::string EngineLevel() const {
    return engine::QualitySettings::names()[engine::QualitySettings::GetQualityLevel()];
  }
};

TEST_F(GraphicsManagerTest, TheScreenDensityChoosesTheLevelAtStart) {
  struct Case {
    float dpi;
    GraphicsQuality quality;
    const char* engineLevel;
    int lod;
  };
  // Loaded before any manager exists, so that it is among the loaded shaders whose own limit is
  // set.
  auto shader = engine::Shader::Load("Standard");
  // 179.9 and 180 sit on either side of the threshold, and 0 takes the Medium branch.
  for (const Case& c :
       {Case{0, GraphicsQuality::Medium, "Medium", 201}, Case{179.9f, GraphicsQuality::Low, "Low", 101},
        Case{180, GraphicsQuality::Medium, "Medium", 201},
        Case{400, GraphicsQuality::Medium, "Medium", 201}}) {
    SCOPED_TRACE(c.dpi);
    SetDpi(c.dpi);
    GraphicsManager* manager = Make();
    EXPECT_EQ(manager->RenderQualityLevel(), c.quality);
    EXPECT_EQ(EngineLevel(), c.engineLevel);
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), c.lod);
    EXPECT_EQ(shader->maximumLOD(), c.lod);
    EXPECT_FALSE(manager->RealtimeShadows());
    // Removes the manager before the next density, so that each case starts without an earlier
    // one.
    engine::Object::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(GraphicsManagerTest, AnAskedLevelIsHonouredAndHighSwitchesTheScreenEffectsOn) {
  SetDpi(200);
  engine::GameObject* effects = engine::GameObject::Create("ScreenEffects");
  // Named before Make, so that the level applied in Awake already switches the effects off.
  ScreenEffectsObject::Set(effects);
  GraphicsManager* manager = Make();
  EXPECT_FALSE(effects->activeSelf());  // Medium

  manager->setRenderQualityLevel(GraphicsQuality::High);
  EXPECT_EQ(manager->RenderQualityLevel(), GraphicsQuality::High);
  // High shares the engine level with Medium, so the shader limit and the effects have to prove
  // that it was applied.
  EXPECT_EQ(EngineLevel(), "Medium");
  EXPECT_EQ(engine::Shader::globalMaximumLOD(), 301);
  EXPECT_TRUE(effects->activeSelf());

  manager->setRenderQualityLevel(GraphicsQuality::Low);
  EXPECT_EQ(EngineLevel(), "Low");
  EXPECT_FALSE(effects->activeSelf());
}

TEST_F(GraphicsManagerTest, LowQualityObjectsAreSwitchedOncePerApplication) {
  SetDpi(200);
  GraphicsManager* manager = Make();
  engine::GameObject* tree = engine::GameObject::Create("Tree");
  engine::GameObject* grass = engine::GameObject::Create("Grass");
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  // The tree is registered twice and one object is destroyed afterwards. The log below must show
  // the tree once and the destroyed object not at all.
  for (engine::GameObject* object : {tree, grass, tree, gone})
    manager->RegisterLowQualityDisableObject(object);
  engine::Object::DestroyImmediate(gone);
  EXPECT_TRUE(tree->activeSelf());  // registration alone applies nothing

  // Drops the messages logged while the manager was made, since the list below is compared in
  // full.
  m_log.Clear();
  manager->setRenderQualityLevel(GraphicsQuality::Low);
  EXPECT_FALSE(tree->activeSelf());
  EXPECT_FALSE(grass->activeSelf());
  // The frame rate is logged before the objects are visited, and they follow in order of
  // registration.
  EXPECT_THAT(m_log.Messages(LogLevel::Info),
              ElementsAre("Target frame rate: 0", "Low Quality Disable: Tree", "Low Quality Disable: Grass"));

  manager->DeregisterLowQualityDisableObject(grass);
  manager->setRenderQualityLevel(GraphicsQuality::Medium);
  EXPECT_TRUE(tree->activeSelf());
  // Switched off at Low and then deregistered, the grass is not switched back on.
  EXPECT_FALSE(grass->activeSelf());
}

TEST_F(GraphicsManagerTest, NamedLevelsTakeTheLastMatchAndAnUnknownNameChangesNothing) {
  // "Medium" stands at indexes 1 and 2, so the expected level is 2.
  engine::QualitySettings::setNames({"Low", "Medium", "Medium"});
  GraphicsManager::SetQualityByName("Medium");
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(engine::QualitySettings::expensiveChangesApplied());
  // The unknown name must leave index 2 selected and log an error.
  GraphicsManager::SetQualityByName("Ultra");
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "GraphicsManager: Quality Level not found: Ultra"));
}

TEST_F(GraphicsManagerTest, StartLogsTheSystemAndTheGpuLimitsOrReportsAMissingQuery) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.graphicsDeviceVersion = "Metal 2";
  // Entries are matched by position: index 6, 4096, is logged as the maximum texture size, and the
  // last, 16, as the vertex attributes.
  facts.gpuLimits = std::array<std::int32_t, 13>{23, 15, 8, 16, 16, 32, 4096, 4096, 8192, 224, 256, 15, 16};
  engine::Device::Set(facts);
  Make();
  Frames(1);
  const std::vector<std::string> info = m_log.Messages(LogLevel::Info);
  EXPECT_THAT(info, ::testing::Contains("SystemInfo - Graphics Metal Support: True"));
  EXPECT_THAT(info, ::testing::Contains("SystemInfo - Screen Resolution: 1280x720"));
  EXPECT_THAT(info, ::testing::Contains("GPU - Max Texture Size: 4096"));
  // The limits are logged after the system information, which makes this the very last line.
  EXPECT_EQ(info.back(), "GPU - Vertex Max Attribs: 16");

  // A device without the query: reported, and the rest of start-up goes on.
  facts.gpuLimits.reset();
  engine::Device::Set(facts);
  m_log.Clear();
  // The first manager still exists, and the newer one takes its place in GraphicsManager::Get.
  GraphicsManager* second = Make();
  Frames(1);
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "SystemInfo - Graphics Metal Support: True"));
  EXPECT_FALSE(m_log.Contains(LogLevel::Info, "GPU Limits:"));
  // Exactly one error is allowed, so the absent query must not set off others.
  EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(HasSubstr("GPU limits unavailable")));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(GraphicsManager::Get(), second);
}

TEST(GraphicsResolutionTest, KeepsOneSortedEntryPerSize) {
  GraphicsResolution::Clear();
  EXPECT_TRUE(GraphicsResolution::add(1920, 1080));
  EXPECT_TRUE(GraphicsResolution::add(1280, 720));
  EXPECT_TRUE(GraphicsResolution::add(1280, 1024));
  // A repeated size is refused, and the list below still holds three entries.
  EXPECT_FALSE(GraphicsResolution::add(1920, 1080));
  std::vector<std::pair<int, int>> sizes;
  for (const auto& r : GraphicsResolution::list()) sizes.emplace_back(r.x(), r.y());
  EXPECT_THAT(sizes, ElementsAre(std::pair(1280, 720), std::pair(1280, 1024), std::pair(1920, 1080)));
  GraphicsResolution::Clear();

  GraphicsResolution a(1920, 1080);
  GraphicsResolution b(1920, 1080);
  // A changed aspect ratio must affect neither equality, hash nor order.
  b.setAspectRatio(1);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // 6647 is 23 * 17 * 17, the constant part of the hash, so the total is 40367.
  EXPECT_EQ(a.GetHashCode(), 6647 + 17 * 1920 + 1080);
  EXPECT_EQ(a.CompareTo(&b), 0);
  EXPECT_EQ(a.CompareTo(nullptr), 1);
  EXPECT_EQ(GraphicsResolution(1280, 720).CompareTo(&a), -1);
  EXPECT_FLOAT_EQ(a.aspectRatio(), 1920.0f / 1080.0f);
}

TEST(GraphicsResolutionTest, FillsFromTheSupportedResolutionsWhenEmpty) {
  GraphicsResolution::Clear();
  // The list is filled on the next read because it was cleared first. The sizes are given largest
  // first to show that filling sorts them.
  engine::Screen::setResolutions({{1920, 1080, 60}, {800, 600, 60}});
  const auto list = GraphicsResolution::list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().x(), 800);
  engine::Screen::setResolutions({});
  GraphicsResolution::Clear();
}

}  // namespace
}  // namespace Quillon
