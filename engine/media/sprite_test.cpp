/*
 * Checks a sprite's geometry with worked numbers, the refusal of meshes whose lists disagree, and
 * how layer names are given numbers. The layer tests share one table held by the singletons, so
 * what one test registers stays for the next until ResetAllSingletons.
 */
#include "engine/media/sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/layer_mask.h"
#include "engine/singleton.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(SpriteTest, ARectangleMakesTheQuadAroundItsPivotOverItsPartOfTheTexture) {
  auto page = std::make_shared<SizedTexture>("icons", 256, 128);
  auto sprite = Sprite::Create(page, Rect{64, 32, 64, 32}, {0.5f, 0.5f});
  EXPECT_EQ(sprite->name(), "icons");
  EXPECT_THAT(sprite->vertices(),
              ElementsAre(Vector2(-32, -16), Vector2(-32, 16), Vector2(32, 16), Vector2(32, -16)));
  // The rectangle spans 64 to 128 of 256 across and 32 to 64 of 128 up, so both coordinates run
  // from 0.25 to 0.5.
  EXPECT_THAT(sprite->uv(), ElementsAre(Vector2(0.25f, 0.25f), Vector2(0.25f, 0.5f), Vector2(0.5f, 0.5f),
                                        Vector2(0.5f, 0.25f)));
  EXPECT_THAT(sprite->triangles(), ElementsAre(0, 1, 2, 2, 3, 0));
  EXPECT_EQ(sprite->bounds().size(), Vector3(64, 32, 0));
}

TEST(SpriteTest, AMeshThatDoesNotFitTogetherIsRefusedAndTheOldOneStays) {
  auto sprite = Sprite::Create(std::make_shared<SizedTexture>("icons", 64, 64), Rect{0, 0, 64, 64}, {0, 0});
  struct Case {
    const char* name;
    std::vector<Vector2> vertices;
    std::vector<Vector2> uv;
    std::vector<std::uint16_t> triangles;
    bool accepted;
  };
  // Each refused row breaks just one rule, so a failure points at the check concerned; the
  // accepted row comes last because it replaces the mesh.
  const std::vector<Case> cases = {
      {"one uv short", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}}, {0, 1, 2}, false},
      {"an index past the vertices", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 3}, false},
      {"indices not in triples", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {0, 1}, false},
      {"a triangle", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // The quad has 4 vertices and the rows offer 3, so the count alone tells whether the old mesh
    // stayed.
    const std::size_t before = sprite->vertices().size();
    EXPECT_EQ(sprite->OverrideGeometry(row.vertices, row.uv, row.triangles), row.accepted);
    EXPECT_EQ(sprite->vertices().size(), row.accepted ? row.vertices.size() : before);
  }
}

TEST(LayerMaskTest, TheEnginesLayersAreFixedAndTheProjectsTakeTheNextFreeFromEight) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  const int first = LayerMask::NameToLayer("LayerMaskTestA");
  EXPECT_GE(first, 8);
  // Asking again for a known name gives the same layer and takes no new one.
  EXPECT_EQ(LayerMask::NameToLayer("LayerMaskTestA"), first);
  EXPECT_EQ(LayerMask::LayerToName(first), "LayerMaskTestA");
  // Bits 0 and 5 are set, which is 33.
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 0b100001);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  int last = first;
  // At most 24 layers lie from 8 to 31, so 32 names are sure to fill them; the names left over get
  // -1, which max ignores.
  for (int i = 0; i < 32; ++i)
    last = std::max(last, LayerMask::NameToLayer("LayerMaskTestFill" + std::to_string(i)));
  EXPECT_EQ(last, 31);
  EXPECT_EQ(LayerMask::NameToLayer("OneTooMany"), -1);  // all 32 taken
}

TEST(LayerMaskTest, AFixedMaskIsBuiltAgainForEachLayerTable) {
  // The test above leaves the table full, and no new name would get a layer without this reset.
  ResetAllSingletons();
  FixedLayerMask mask{"FixedA", "FixedB"};
  EXPECT_EQ(mask.mask(), (1 << 8) | (1 << 9));
  // A new table gives the names other layers; a mask kept from the old one would miss them.
  ResetAllSingletons();
  // This name takes layer 8, which pushes the two fixed names on to 9 and 10.
  LayerMask::NameToLayer("TakenFirst");
  EXPECT_EQ(mask.mask(), (1 << 9) | (1 << 10));
  EXPECT_EQ(mask.mask(), LayerMask::GetMask({"FixedA", "FixedB"}));
  ResetAllSingletons();
}

}  // namespace
}  // namespace engine
