/*
 * Checks the bundle lookup against small JSON maps and the template loading against a running
 * panel manager. The map tests write both files into a shipped folder, call LoadConf and then
 * query, since nothing is read before that call. The template tests start a load, let frames pass
 * for the callbacks to arrive, and then look at the instances and the log.
 */
#include "game/ui/panels/asset_loader_ex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "framework/l10n/localization.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Supplies one pair of files that agree with each other; the tests replace one of the two to
// provoke a failure.
class BundleMapTest : public testing::GameTest {
 protected:
  // A null argument leaves that file as it is, which is how a test keeps "bundle.json" absent.
  void Write(const char* bundles, const char* types) {
    if (bundles) m_folder.Write("shipped/bundle.json", bundles);
    if (types) m_folder.Write("shipped/BundleType.json", types);
  }

  // "Tips" sits in three bundles and "Dup" in two, so a lookup has to choose; "Hero" and "icons"
  // have one home each.
  static constexpr const char* kBundles = R"({"AllBundles": [
    {"name": "shared.bundle", "type": 3, "allAssets": ["Tips", "Hero"]},
    {"name": "ui_zhtw.bundle", "type": 3, "allAssets": ["Tips"]},
    {"name": "ui_enus.bundle", "allAssets": ["Tips"]},
    {"name": "first.bundle", "allAssets": ["Dup"]},
    {"name": "second.bundle", "allAssets": ["Dup"]},
    {"name": "atlas.bundle", "allAssets": ["icons"]}]})";
  // The Panel entry names "second.bundle" before "first.bundle", the reverse of kBundles, so the
  // "Dup" row shows which order counts. Type 1 has an empty list, and Sound has no entry at all.
  static constexpr const char* kTypes = R"({"lstAllType": [
    {"Type": 3, "HasLan": true, "BundleName": ["shared.bundle", "second.bundle", "first.bundle"],
     "Lan": {"zhTW": ["ui_zhtw.bundle"], "enUS": ["ui_enus.bundle"]}},
    {"Type": 4, "HasLan": false, "BundleName": ["atlas.bundle"]},
    {"Type": 1, "BundleName": []}]})";
};

TEST_F(BundleMapTest, AnAssetResolvesToItsBundleForTheCurrentLanguage) {
  Write(kBundles, kTypes);
  AssetLoaderEx::LoadConf();
  struct Case {
    const char* locale;
    const char* asset;
    BundleType type;
    const char* bundle;
  };
  const Case cases[] = {
      {"zhTW", "Tips", BundleType::Panel, "ui_zhtw.bundle"},  // the language's bundle before the shared one
      {"koKR", "Tips", BundleType::Panel, "shared.bundle"},   // a locale without bundles of its own
      {"zhTW", "Hero", BundleType::Panel, "shared.bundle"},
      {"zhCN", "Dup", BundleType::Panel, "first.bundle"},  // the first in the file, whatever the list's order
      {"zhCN", "Unlisted", BundleType::Panel, "shared.bundle"},  // the kind's first bundle
      {"zhCN", "icons", BundleType::Atlas, "atlas.bundle"},
      {"zhCN", "tips", BundleType::Panel, "shared.bundle"},  // names compare exactly
      {"zhCN", "x", BundleType::Scene, ""},                  // a kind without bundles
      {"zhCN", "x", BundleType::Sound, ""},                  // a kind without entry
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.locale) + " " + row.asset);
    // GetBundleName asks for the locale on each call, so setting it here is enough and the maps
    // need no reload.
    ASSERT_TRUE(Quillon::Localization::SetLocaleName(row.locale));
    EXPECT_EQ(AssetLoaderEx::GetBundleName(row.asset, row.type), row.bundle);
  }
  // The locale is still zhCN from the last row, which has no bundles of its own, yet the bundles
  // of both languages are listed.
  EXPECT_THAT(
      *AssetLoaderEx::GetBundleNameList(BundleType::Panel),
      ElementsAre("shared.bundle", "second.bundle", "first.bundle", "ui_zhtw.bundle", "ui_enus.bundle"));
  EXPECT_THAT(*AssetLoaderEx::GetBundleNameList(BundleType::Atlas), ElementsAre("atlas.bundle"));
  EXPECT_FALSE(AssetLoaderEx::GetBundleNameList(BundleType::Sound));
  // "first.bundle" comes earlier in the file and holds "Dup" too, but it is skipped because the
  // given list does not name it.
  EXPECT_EQ(AssetLoaderEx::GetBundleName("Dup", {"second.bundle"}), "second.bundle");
  EXPECT_EQ(AssetLoaderEx::BundleConfFileName(), m_folder.Shipped() + "/bundle.json");
}

// First covers a file that was never there, then files that go bad after a successful load.
TEST_F(BundleMapTest, AFileThatFailsKeepsItsPreviousMapAndTheOtherIsStillRead) {
  Write(nullptr, kTypes);
  AssetLoaderEx::LoadConf();
  EXPECT_FALSE(AssetLoaderEx::BundleConf());
  EXPECT_TRUE(AssetLoaderEx::BundleTypeConfMap());
  // The type map is loaded and could offer "shared.bundle" as a fallback, but without the bundle
  // map the lookup stops before reaching it.
  EXPECT_EQ(AssetLoaderEx::GetBundleName("Tips", BundleType::Panel), "");  // no "bundle.json"
  // Exactly one error shows that "BundleType.json" was read without complaint after the other file
  // failed.
  ASSERT_EQ(m_log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_THAT(m_log.Messages(LogLevel::Error)[0],
              HasSubstr("解析Bundle 配置文件出错：\nFileUtils.LoadString - "));

  // This good load provides the previous maps that the rows below must preserve. The log is
  // cleared so that the earlier error cannot satisfy the first row.
  Write(kBundles, kTypes);
  AssetLoaderEx::LoadConf();
  m_log.Clear();
  struct Case {
    const char* name;
    const char* bundles;
    const char* types;
    const char* error;
  };
  // Each row spoils one file and keeps the other valid, so the expected error can come from the
  // spoilt one alone.
  const Case cases[] = {
      {"bad JSON", "{\"AllBundles\": [", kTypes, "解析Bundle 配置文件出错：\n"},
      {"a member of the wrong shape", R"({"AllBundles": [{"name": 3}]})", kTypes,
       "解析Bundle 配置文件出错：\n"},
      {"a bundle name leaving the folder", R"({"AllBundles": [{"name": "../evil.bundle"}]})", kTypes,
       "bundle name \"../evil.bundle\" refused: name contains \"..\""},
      {"a language bundle leaving the folder", kBundles,
       R"({"lstAllType": [{"Type": 3, "HasLan": true, "BundleName": ["a.bundle"], "Lan": {"zhCN": ["/etc/x"]}}]})",
       "解析BundleType 配置文件出错：\nbundle name \"/etc/x\" refused"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Write(row.bundles, row.types);
    AssetLoaderEx::LoadConf();
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, row.error)) << m_log.Text();
    // This answer needs both old maps. Had the last row's type file been accepted, the Panel kind
    // would list only "a.bundle", and the fallback would return that name instead.
    EXPECT_EQ(AssetLoaderEx::GetBundleName("Hero", BundleType::Panel), "shared.bundle");
    m_log.Clear();
  }
}

class TemplateLoadTest : public testing::PanelTest {};

// The callbacks write to a local vector by reference, so the frames must run inside the test,
// before that vector goes away.
TEST_F(TemplateLoadTest, GuideTemplatesLoadByNameAndAMissingOneCallsBackWithNone) {
  std::vector<engine::GameObject*> loaded;
  AssetLoaderEx::LoadGuide("Mail", [&](engine::GameObject* instance) { loaded.push_back(instance); });
  AssetLoaderEx::LoadGuide("NoSuchGuide", [&](engine::GameObject* instance) { loaded.push_back(instance); });
  Frames(3);
  ASSERT_EQ(loaded.size(), 2u);
  ASSERT_NE(loaded[0], nullptr);
  EXPECT_TRUE(loaded[0]->activeSelf());
  EXPECT_NE(loaded[0]->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(loaded[1], nullptr);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LoadGuide - not find perfab NoSuchGuide"));
}

TEST_F(TemplateLoadTest, AMissingTemplateOfAClassThatDeclaresItsWidgetsStandsInFromThem) {
  PanelClass described;
  described.name = "TestDescribedPanel";
  described.prefabName = "NotShipped";
  described.ctrlName = "TestDescribedCtrl";
  described.widgets = {{"m_title", "text", "Described"}, {"m_okBtn", "button", "OK"}};
  // A static local is initialised once, so repeating the test in one process does not add the
  // class again.
  static PanelType type = PanelRegistry::Add(described);
  Manager().Open(type, std::string("x"));
  Frames(3);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LoadUI - not find perfab NotShipped"));
  ASSERT_TRUE(Manager().IsPanelOpened(type));
  BasePanel* view = Manager().FindPanel(type);
  // The declared name finds the child, and its kind and text have become a Text widget that reads
  // "Described".
  EXPECT_EQ(view->FindWidget<engine::ui::Text>("m_title")->text(), "Described");
  EXPECT_NE(view->FindWidget<engine::ui::Button>("m_okBtn"), nullptr);
}

}  // namespace
}  // namespace game
