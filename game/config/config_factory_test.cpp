/*
 * Runs the whole loading path, from bundled assets through the asset loader into the tables. Each
 * test installs its content, starts the loader, sets the locale and calls LoadAsync; FinishLoads
 * must follow before the tables that load asynchronously are checked, unless their assets are
 * cached.
 */
#include "game/config/config_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/build_paths.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_function.h"
#include "game/config/conf_guide.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/config_tables.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/config/testing/config_test.h"
#include "tools/configgen/testing/catalogue_load_order.h"

namespace game {
namespace {

using Quillon::Locale;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

class ConfigFactoryTest : public testing::ConfigTest {
 protected:
  // SysMsg and Function both refer to the key Hi, so the text in their records shows which
  // Languages rows and which locale they were read with.
  std::map<std::string, std::vector<std::uint8_t>> Tables() {
    return {{"Languages",
             Source("Languages", R"([{"sn": "Hi", "zhCN": "你好", "zhTW": "你好", "enUS": "Hello"}])")},
            {"SysMsg", Source("SysMsg", R"([{"sn": 1, "title": "Hi"}])")},
            {"Function", Source("Function", R"([{"sn": 1, "order": 0, "name": "Hi"}])")}};
  }
};

TEST_F(ConfigFactoryTest, LoadsLanguagesFirstAndAtOnceThenTheOthersInNameOrder) {
  std::vector<std::string_view> names;
  for (const ConfigTable& table : ConfigTables()) names.push_back(table.name);
  // The expected order comes from the generator's catalogue, so this fails when the registered
  // tables and the catalogue drift apart.
  const std::vector<std::string_view> expected(configgen::testing::kCatalogueLoadOrder.begin(),
                                               configgen::testing::kCatalogueLoadOrder.end());
  EXPECT_EQ(names, expected);

  InstallConfigBundle(Tables());
  StartLoader();
  Quillon::Localization::SetLocale(Locale::enUS);
  ConfigFactory::LoadAsync();
  EXPECT_EQ(ConfLanguages::array().size(), 1u);  // read before the call returned
  EXPECT_THAT(ConfSysMsg::array(), IsEmpty());   // its asset arrives on a later frame
  FinishLoads();
  EXPECT_EQ(ConfSysMsg::Get(1)->title(), "Hello");
  EXPECT_EQ(ConfFunction::Get(1, 0)->name(), "Hello");
}

TEST_F(ConfigFactoryTest, AChangeOfLanguageReloadsEveryTableInTheNewLanguage) {
  InstallConfigBundle(Tables());
  StartLoader();
  Quillon::Localization::SetLocale(Locale::enUS);
  ConfigFactory::LoadAsync();
  FinishLoads();
  // Held across the reload, to compare the old record with the one that replaces it.
  const auto english = ConfSysMsg::Get(1);

  Quillon::Localization::SetLocale(Locale::zhCN);
  ConfigFactory::LoadAsync();  // every asset is cached now: all are read inside the call, Languages first
  EXPECT_EQ(ConfSysMsg::Get(1)->title(), "你好");
  EXPECT_EQ(ConfFunction::Get(1, 0)->name(), "你好");
  EXPECT_EQ(english->title(), "Hello");  // the earlier load's record, kept by its holder, never changes

  // New content: the other tables resolve through the Languages rows of the same load.
  Quillon::AssetLoader::Clearup();
  auto tables = Tables();
  // Only Languages differs from the first bundle. The other two tables have the same bytes as
  // before, so the new greeting can reach them only through the new Languages rows. The loader's
  // cache is cleared first, because cached assets would bring back the old content.
  tables["Languages"] = Source("Languages", R"([{"sn": "Hi", "zhCN": "您好", "enUS": "Good day"}])");
  InstallConfigBundle(tables);
  ConfigFactory::LoadAsync();
  FinishLoads();
  EXPECT_EQ(ConfSysMsg::Get(1)->title(), "您好");
  EXPECT_EQ(ConfFunction::Get(1, 0)->name(), "您好");
}

TEST_F(ConfigFactoryTest, ATableWhoseAssetIsMissingKeepsItsRecordsAndTheOthersLoad) {
  InstallConfigBundle(Tables());  // no Guide
  StartLoader();
  // Guide is filled straight from bytes because the bundle has no asset for it; the load then has
  // records that it could lose.
  ASSERT_TRUE(ConfGuide::ReadBytes(Source("Guide", R"([{"sn": 2}])")));
  ConfigFactory::LoadAsync();
  FinishLoads();
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "text asset is null"));
  EXPECT_NE(ConfGuide::Get(2), nullptr);
  EXPECT_NE(ConfSysMsg::Get(1), nullptr);
}

TEST_F(ConfigFactoryTest, ReadsEveryTableOfTheSampleContent) {
  std::filesystem::copy(
      build_paths::kSampleContentDir, m_folder.Shipped(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  StartLoader();
  Quillon::Localization::SetLocale(Locale::enUS);
  ConfigFactory::LoadAsync();
  FinishLoads();
  for (const ConfigTable& table : ConfigTables()) {
    SCOPED_TRACE(table.name);
    EXPECT_GT(table.Count(), 0u);
  }
  // Repeated keys are reported on the console, and faults in a row are logged with the prefix
  // "config table". A missing asset shows up in neither check, but in the row counts above.
  EXPECT_THAT(m_console.errors, IsEmpty());
  EXPECT_FALSE(log().Contains(Quillon::LogLevel::Error, "config table"));
  EXPECT_THAT(ConfSysMsg::Get(14005)->btnName(), ElementsAre("OK", "Cancel"));
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::fightSpeedGear),
              Optional(ElementsAre(100, 150, 200)));
  // Looked up by position among the group's repetitions, so blank repetitions dropped before it
  // would not change the result.
  EXPECT_EQ(ConfFunction::Get(2, 1)->confFunctionsub().AtPosition(1)->openValue(), 10105);
}

}  // namespace
}  // namespace game
