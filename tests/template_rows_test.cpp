// Every row of a shared cell class in the sample screen templates finds the widgets it shows its entry with:
// each template is built as the composed client builds it (its view binds its lists, which make their rows
// of the view's classes), each row of a known class is bound, and the members it could not find are named.
// A template that names a row's children as another cell does shows empty rows without any error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/client/composition.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/equip_widgets.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/home/screens/furniture_item.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/produce_item.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/weapon_records.msg.h"
#include "tests/read_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The members a row needs to show its entry, by their template names, as binding found them (null: not
// found).
using Members = std::vector<std::pair<const char*, const void*>>;

// A cell class: its members once a row of it on the object is bound, or none when the object holds no such
// row. Only the members every entry of the class needs are listed (not a name line a template may leave out).
struct RowClass {
  const char* name;
  std::function<std::optional<Members>(engine::GameObject&)> bound;
};

// Rows bind on their first entry; an empty one binds them and shows nothing.
template <class TRow>
RowClass Row(
    const char* name, std::function<Members(const TRow&)> members,
    std::function<void(TRow&)> bind = [](TRow& row) { row.UpdateData({}); }) {
  return {name,
          [members = std::move(members),
           bind = std::move(bind)](engine::GameObject& object) -> std::optional<Members> {
            TRow* row = object.GetComponent<TRow>();
            if (!row) return std::nullopt;
            bind(*row);
            return members(*row);
          }};
}

const std::vector<RowClass>& RowClasses() {
  static const std::vector<RowClass> classes = {
      // Any reward entry: the item picture, or a card's (with its quality badge) or a chip's (with its mark).
      Row<ProduceItem>("ProduceItem",
                       [](const ProduceItem& row) {
                         return Members{
                             {"m_qualityImg", row.m_qualityImg},   {"m_iconImg", row.m_iconImg},
                             {"m_cardImg", row.m_cardImg},         {"m_cardQualityImg", row.m_cardQualityImg},
                             {"m_cardPieceGo", row.m_cardPieceGo}, {"m_numLb", row.m_numLb},
                             {"m_itemBtn", row.m_itemBtn}};
                       }),
      Row<RewardItem>("RewardItem",
                      [](const RewardItem& row) {
                        return Members{{"imgQuality", row.imgQuality},
                                       {"imgIcon", row.imgIcon},
                                       {"txtNum", row.txtNum},
                                       {"m_itemBtn", row.m_itemBtn}};
                      }),
      Row<ResultItem>("ResultItem",
                      [](const ResultItem& row) {
                        return Members{{"goCardInfo", row.goCardInfo}, {"imgQuality", row.imgQuality},
                                       {"imgIcon", row.imgIcon},       {"imgLight", row.imgLight},
                                       {"btnItem", row.btnItem},       {"chipItem", row.chipItem}};
                      }),
      // An item cell: every list of them shows configured items or server produces, among which a card's
      // chips come with their own face. Its touch matters only where the list holds such entries, its red
      // marks only in the bag.
      Row<PackageItem>(
          "PackageItem",
          [](const PackageItem& row) {
            return Members{{"imgItem", row.imgItem},         {"imgQuality", row.imgQuality},
                           {"txtNum", row.txtNum},           {"imgChipQuality", row.imgChipQuality},
                           {"imgChipItem", row.imgChipItem}, {"txtChipNum", row.txtChipNum}};
          },
          // It binds as it shows an item; none shows the empty frame.
          [](PackageItem& row) { row.Init(nullptr, 0, false); }),
      Row<ResourceItem>("ResourceItem",
                        [](const ResourceItem& row) {
                          return Members{{"txtDesc", row.txtDesc}, {"btnGoto", row.btnGoto}};
                        }),
      Row<ConsumeItem>("ConsumeItem",
                       [](const ConsumeItem& row) {
                         return Members{{"imgItem", row.imgItem}, {"txtNum", row.txtNum}};
                       }),
      // The gear, wardrobe, furniture and bond cells, by the faces every one of their rows shows; a cell that
      // binds only on an entry of its kind is given a none of that kind.
      Row<ClothingItem>(
          "ClothingItem",
          [](const ClothingItem& row) {
            return Members{{"imgBG", row.imgBG}, {"imgIcon", row.imgIcon}};
          },
          [](ClothingItem& row) { row.UpdateData(std::int32_t{0}); }),
      Row<WeaponItem>(
          "WeaponItem",
          [](const WeaponItem& row) {
            return Members{{"imgIcon", row.imgIcon}, {"imgQuality", row.imgQuality}};
          },
          [](WeaponItem& row) { row.UpdateData(std::shared_ptr<pb::DWeaponInfo>()); }),
      Row<EquipItem>(
          "EquipItem",
          [](const EquipItem& row) {
            return Members{
                {"imgIcon", row.imgIcon}, {"imgQuality", row.imgQuality}, {"labLevel", row.labLevel}};
          },
          [](EquipItem& row) { row.Init(nullptr, {}, {}, nullptr); }),
      Row<EquipProp>(
          "EquipProp",
          [](const EquipProp& row) {
            return Members{{"labType", row.labType}, {"labVal", row.labVal}};
          },
          [](EquipProp& row) { row.Init(nullptr, 0, 0, "", 0); }),
      Row<FetterAttrItem>("FetterAttrItem",
                          [](const FetterAttrItem& row) {
                            return Members{{"imgAttr", row.imgAttr}, {"txtPer", row.txtPer}};
                          }),
      Row<Home::FurnitureItem>("FurnitureItem",
                               [](const Home::FurnitureItem& row) {
                                 return Members{{"imgIcon", row.imgIcon}, {"imgQuality", row.imgQuality}};
                               }),
  };
  return classes;
}

// "Reward" under "lstRewards" of "StageReward": where a row stands in its template.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* up = object.transform()->parent(); up; up = up->parent())
    path = up->gameObject()->name() + "/" + path;
  return path;
}

struct Checked {
  std::vector<std::string> missing;  // "StageReward/goPos/.../Reward0 (ProduceItem): m_numLb"
  std::vector<std::string> rows;     // each checked row, as "<class> in <template>"
};

// Gives every row an empty entry, which binds its widgets and the lists it holds (whose rows are then bound
// in turn); a row shows nothing of an empty entry.
void BindRows(engine::GameObject& object) {
  if (auto* row = object.GetComponent<UIListItem>()) row->UpdateData({});
  for (engine::Transform* child : object.transform()->children()) BindRows(*child->gameObject());
}

void CheckRows(engine::GameObject& object, Checked& checked) {
  for (const RowClass& rowClass : RowClasses()) {
    const std::optional<Members> members = rowClass.bound(object);
    if (!members) continue;
    checked.rows.push_back(std::string(rowClass.name) + " in " + PathOf(object));
    for (const auto& [name, found] : *members) {
      if (!found) checked.missing.push_back(PathOf(object) + " (" + rowClass.name + "): " + name);
    }
  }
  for (engine::Transform* child : object.transform()->children()) CheckRows(*child->gameObject(), checked);
}

class TemplateRowsTest : public testing::GameTest {
 protected:
  TemplateRowsTest() {
    EXPECT_TRUE(client::Compose({}));
    // Views bind their widgets only in a running game.
    Services().isGaming = [] { return true; };
  }

  // Builds a screen template as the client does, binds its rows and checks those of the known classes.
  void Check(const std::string& text, Checked& checked) {
    auto parsed = engine::ui::UiTemplate::Parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    const PanelType type = PanelRegistry::Find(parsed.value().kind);
    if (!type || !type->hasCode) return;
    auto built = engine::ui::UiTemplate::Build(parsed.value());
    ASSERT_TRUE(built) << built.error();
    engine::GameObject* root = built.value();
    root->SetActive(true);
    BindRows(*root);
    CheckRows(*root, checked);
    engine::GameObject::Destroy(root);
    RunFrames(1);
  }

  const fs::path m_screens = fs::path(build_paths::kProjectSourceDir) / "content" / "ui" / "screens";
};

TEST_F(TemplateRowsTest, EveryRowOfASharedCellFindsTheWidgetsItShowsWith) {
  Checked checked;
  for (const auto& entry : fs::directory_iterator(m_screens)) {
    if (entry.path().extension() != ".ui") continue;
    SCOPED_TRACE(entry.path().filename().string());
    Check(ReadFile(entry.path()), checked);
  }
  // The walk reached rows of every class, those its screen binds at once and those inside another row.
  for (const RowClass& rowClass : RowClasses()) {
    EXPECT_TRUE(std::any_of(checked.rows.begin(), checked.rows.end(), [&](const std::string& row) {
      return row.starts_with(rowClass.name);
    })) << rowClass.name;
  }
  EXPECT_THAT(checked.rows,
              ::testing::IsSupersetOf({"ProduceItem in StageReward/goPos/Frame/lstRewards/Reward0",
                                       "ProduceItem in BountyAward/Frame/srAllAwards/m_list/Record0/"
                                       "lstItems/Item0"}));
  EXPECT_THAT(checked.missing, ::testing::IsEmpty());
}

TEST_F(TemplateRowsTest, ARowNamedAsAnotherCellIsReportedByTheMembersItMisses) {
  // The stage's rewards with the bag cell's names for the count and the touch.
  std::string text = ReadFile(m_screens / "StageReward.ui");
  for (const auto& [ours, theirs] : {std::pair{"m_numLb", "txtNum"}, std::pair{"m_itemBtn", "btnItem"}}) {
    const std::size_t at = text.find(ours);
    ASSERT_NE(at, std::string::npos) << ours;
    text.replace(at, std::string(ours).size(), theirs);
  }
  Checked checked;
  Check(text, checked);
  EXPECT_THAT(checked.missing,
              ::testing::ElementsAre("StageReward/goPos/Frame/lstRewards/Reward0 (ProduceItem): m_numLb",
                                     "StageReward/goPos/Frame/lstRewards/Reward0 (ProduceItem): m_itemBtn"));
}

}  // namespace
}  // namespace game
