// The sample content is complete for what a user sees: every label of its screen templates takes its text
// from the string tables in each shipped language, as does every text key its tables and the code name, and
// every icon its tables name is a picture of the atlas bundle that the bundle map finds it in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/image/texture2d.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "framework/core/config_file.h"
#include "game/act/act_file.h"
#include "game/act/events/act_events_install.h"
#include "game/act/events/bullet_event.h"
#include "game/act/events/camera_events.h"
#include "game/act/events/effect_event.h"
#include "game/act/events/hit_event.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/config_test.h"
#include "tests/read_file.h"
#include "tools/configgen/table_schema.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = fs::path(build_paths::kProjectSourceDir) / "content";

// Labels whose text the code sets every time the screen shows (a dialog's buttons, the server list's
// caption): a key would put the table's text back over it at a change of language.
const std::set<std::string> kSetByCode = {"Dialog/m_okBtn", "Dialog/m_confirmBtn", "Dialog/m_cancelBtn",
                                          "InputDialog/m_okBtn", "CreateRole/ddServer"};

// A text a reader would read: a word of two letters or more, or CJK (not "X", "10", "+", an arrow or
// rich-text markup alone, such as an emoji's "<sprite=1>"). CJK characters are the UTF-8 sequences that start
// with 0xE3 to 0xE9 (U+3000 to U+9FFF).
bool Readable(const std::string& text) {
  std::string shown;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) shown += c;
    if (c == '>') inTag = false;
  }
  const auto letters =
      std::count_if(shown.begin(), shown.end(), [](unsigned char c) { return std::isalpha(c); });
  return letters >= 2 ||
         std::any_of(shown.begin(), shown.end(), [](unsigned char c) { return c >= 0xE3 && c <= 0xE9; });
}

struct Label {
  std::string where;  // "Login/btnGuest"
  std::string text;
  std::string key;
};

void CollectLabels(const engine::ui::TemplateNode& node, const std::string& root,
                   std::vector<Label>& labels) {
  if (!node.text.empty()) labels.push_back({root + "/" + node.name, node.text, node.Get("key")});
  for (const engine::ui::TemplateNode& child : node.children) CollectLabels(child, root, labels);
}

class SampleContentTest : public testing::ConfigTest {};

TEST_F(SampleContentTest, EveryLabelOfTheTemplatesHasItsTextInEveryLanguage) {
  ASSERT_TRUE(
      ConfLanguages::ReadBytes(Source("Languages", ReadFile(kContent / "config" / "Languages.json"))));
  std::vector<Label> labels;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".ui") continue;
    SCOPED_TRACE(entry.path().string());
    auto parsed = engine::ui::UiTemplate::Parse(ReadFile(entry.path()));
    ASSERT_TRUE(parsed) << parsed.error();
    CollectLabels(parsed.value(), parsed.value().name, labels);
  }
  // The walk sees the templates' labels.
  ASSERT_GT(labels.size(), 60u);
  for (const Label& label : labels) {
    SCOPED_TRACE(label.where + " \"" + label.text + "\"");
    if (kSetByCode.contains(label.where)) {
      EXPECT_TRUE(label.key.empty());
      continue;
    }
    if (!Readable(label.text)) continue;
    ASSERT_FALSE(label.key.empty());
    const auto row = ConfLanguages::Get(label.key);
    ASSERT_TRUE(row) << label.key;
    EXPECT_FALSE(row->zhCN().empty());
    EXPECT_FALSE(row->zhTW().empty());
    EXPECT_FALSE(row->enUS().empty());
  }
}

// The texts of a row's localised column: one key, or a list of them.
void CollectKeys(const Json& value, std::vector<std::string>& keys) {
  if (value.is_string() && !value.get<std::string>().empty()) keys.push_back(value.get<std::string>());
  if (value.is_array()) {
    for (const Json& item : value) CollectKeys(item, keys);
  }
}

bool Localised(const configgen::Column& column) {
  return column.encoding == configgen::Encoding::LocString ||
         column.encoding == configgen::Encoding::LocStringList;
}

TEST_F(SampleContentTest, EveryTextKeyOfTheTablesHasItsTextInEveryLanguage) {
  ASSERT_TRUE(
      ConfLanguages::ReadBytes(Source("Languages", ReadFile(kContent / "config" / "Languages.json"))));
  auto schema = configgen::ReadSchemaFile(
      (fs::path(build_paths::kProjectSourceDir) / "game" / "config" / "tables.schema").string());
  ASSERT_TRUE(schema) << schema.error();
  std::size_t walked = 0;
  for (const configgen::Table& table : schema.value().tables) {
    const fs::path source = kContent / "config" / (table.name + ".json");
    if (table.name == "Languages" || !fs::exists(source)) continue;
    for (const Json& row : Json::parse(ReadFile(source))) {
      std::vector<std::string> keys;
      for (const configgen::Field& field : table.fields) {
        if (!field.group) {
          if (Localised(field.column) && row.contains(field.column.name))
            CollectKeys(row[field.column.name], keys);
          continue;
        }
        if (!row.contains(field.group->name)) continue;
        for (const Json& sub : row[field.group->name]) {
          for (const configgen::Column& column : field.group->columns) {
            if (Localised(column) && sub.contains(column.name)) CollectKeys(sub[column.name], keys);
          }
        }
      }
      for (const std::string& key : keys) {
        SCOPED_TRACE(table.name + " " + row.value("sn", Json()).dump() + ": " + key);
        ++walked;
        const auto text = ConfLanguages::Get(key);
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->zhCN().empty());
        EXPECT_FALSE(text->zhTW().empty());
        EXPECT_FALSE(text->enUS().empty());
      }
    }
  }
  // The walk reaches the columns of the rows and of their groups.
  EXPECT_GT(walked, 300u);
}

// The keys the code names itself ("Code_..." and "UI_..." literals of the client's sources, comments aside):
// a key the table lacks shows as the key on a tip, a dialog's title or a number's unit.
std::set<std::string> KeysNamedByTheCode() {
  static const std::regex kKey(R"re("((?:Code|UI)_[A-Za-z0-9]+(?:_[A-Za-z0-9]+)*)")re");
  std::set<std::string> keys;
  for (const char* folder : {"apps", "framework", "game"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(build_paths::kProjectSourceDir) / folder)) {
      const std::string name = entry.path().filename().string();
      const bool source = entry.path().extension() == ".cpp" || entry.path().extension() == ".h";
      if (!source || name.ends_with("_test.cpp") ||
          entry.path().string().find("/testing/") != std::string::npos)
        continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::string code = line.substr(0, line.find("//"));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), kKey); it != std::sregex_iterator();
             ++it)
          keys.insert((*it)[1].str());
      }
    }
  }
  return keys;
}

TEST_F(SampleContentTest, EveryTextKeyTheCodeNamesHasItsTextInEveryLanguage) {
  ASSERT_TRUE(
      ConfLanguages::ReadBytes(Source("Languages", ReadFile(kContent / "config" / "Languages.json"))));
  const std::set<std::string> keys = KeysNamedByTheCode();
  // The walk sees a dialog's default title and a number's unit.
  for (const char* known : {"UI_Dialog_1", "UI_Common_8"}) EXPECT_TRUE(keys.contains(known)) << known;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const auto text = ConfLanguages::Get(key);
    EXPECT_TRUE(text);
    if (!text) continue;
    EXPECT_FALSE(text->zhCN().empty());
    EXPECT_FALSE(text->zhTW().empty());
    EXPECT_FALSE(text->enUS().empty());
  }
}

// The kinds of event an act file holds, by the class tags its events are read from.
std::set<std::string> EventKinds(const std::string& act) {
  auto events = ActFile::Read(ReadFile(kContent / "act" / (act + ".json")));
  EXPECT_TRUE(events) << act << ": " << events.error();
  std::set<std::string> kinds;
  if (!events) return kinds;
  for (const auto& event : events.value()) {
    if (dynamic_cast<const HitEvent*>(event.get())) kinds.insert("hit");
    if (dynamic_cast<const BulletEvent*>(event.get())) kinds.insert("bullet");
    if (dynamic_cast<const CameraShakeEvent*>(event.get())) kinds.insert("camera");
    if (dynamic_cast<const EffectEvent*>(event.get())) kinds.insert("effect");
  }
  return kinds;
}

// The skills' acts deliver their hurts through hits or bullets and shake the camera; between them the sample
// plays every kind, and the win act of the players and the fighting NPCs shows an effect with a shake.
TEST_F(SampleContentTest, TheSkillAndWinActsPlayHitsBulletsCameraShakesAndEffects) {
  InstallActEvents();
  std::set<std::string> skillActs, winActs, played;
  for (const Json& skill : Json::parse(ReadFile(kContent / "config" / "Skill.json"))) {
    for (const char* column : {"maleActName", "femaleActName"}) {
      for (const Json& act : skill.value(column, Json::array())) skillActs.insert(act.get<std::string>());
    }
  }
  for (const char* table : {"Player", "Npc"}) {
    for (const Json& row : Json::parse(ReadFile(kContent / "config" / (std::string(table) + ".json"))))
      if (!row.value("winAct", "").empty()) winActs.insert(row["winAct"].get<std::string>());
  }
  ASSERT_FALSE(skillActs.empty());
  for (const std::string& act : skillActs) {
    SCOPED_TRACE(act);
    const std::set<std::string> kinds = EventKinds(act);
    EXPECT_TRUE(kinds.contains("hit") || kinds.contains("bullet"));
    EXPECT_TRUE(kinds.contains("camera"));
    played.insert(kinds.begin(), kinds.end());
  }
  EXPECT_EQ(played, (std::set<std::string>{"bullet", "camera", "effect", "hit"}));
  ASSERT_FALSE(winActs.empty());
  for (const std::string& act : winActs) {
    SCOPED_TRACE(act);
    EXPECT_EQ(EventKinds(act), (std::set<std::string>{"camera", "effect"}));
  }
}

// An icon is a text member whose name holds "icon" (any case), at any depth, or a text in a list under one;
// the player's head pictures are PlayerICON's "assets" and a chapter's board pictures StageChapter's "imgBG"
// and "imgBoss".
void CollectIcons(const std::string& table, const Json& value, bool underIcon, std::set<std::string>& icons) {
  if (value.is_string()) {
    if (underIcon && !value.get<std::string>().empty()) icons.insert(value.get<std::string>());
  } else if (value.is_object()) {
    for (const auto& [member, item] : value.items()) {
      std::string lower = member;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      const bool icon = lower.find("icon") != std::string::npos ||
                        (table == "PlayerICON" && member == "assets") ||
                        (table == "StageChapter" && (member == "imgBG" || member == "imgBoss"));
      CollectIcons(table, item, icon, icons);
    }
  } else if (value.is_array()) {
    for (const Json& item : value) CollectIcons(table, item, underIcon, icons);
  }
}

// The images of the templates: a node's sprite, else what its kind shows by default.
void CollectImages(const engine::ui::TemplateNode& node, std::set<std::string>& images) {
  std::string fallback = node.kind == "image" ? node.text : "";
  for (const char* kind : {"button", "toggle", "input", "dropdown"}) {
    if (node.kind == kind) fallback = kind;
  }
  if (const std::string sprite = node.Get("sprite", fallback); !sprite.empty()) images.insert(sprite);
  for (const engine::ui::TemplateNode& child : node.children) CollectImages(child, images);
}

// Every icon the tables name and every image the templates name: the client shows each as its picture.
TEST_F(SampleContentTest, EveryIconAndTemplateImageIsAPictureOfTheAtlasBundle) {
  std::set<std::string> icons;
  for (const auto& entry : fs::directory_iterator(kContent / "config")) {
    if (entry.path().extension() != ".json") continue;
    CollectIcons(entry.path().stem().string(), Json::parse(ReadFile(entry.path())), false, icons);
  }
  // The walk sees a role's head picture, a skill's icon and a boss door's icon deep in its row.
  for (const char* known : {"assets_1", "skillIcon_1", "doorIcon_3", "imgBG_1", "imgBoss_1"})
    EXPECT_TRUE(icons.contains(known)) << known;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".ui") continue;
    auto parsed = engine::ui::UiTemplate::Parse(ReadFile(entry.path()));
    ASSERT_TRUE(parsed) << entry.path() << parsed.error();
    CollectImages(parsed.value(), icons);
  }
  for (const char* known : {"dialog_frame", "button", "shade", "bar_fill"})
    EXPECT_TRUE(icons.contains(known)) << known;

  // The bundle map sends atlas names to atlas.bundle, which lists each icon.
  const Json kinds = Json::parse(ReadFile(kContent / "BundleType.json"));
  const auto atlas = std::find_if(kinds["lstAllType"].begin(), kinds["lstAllType"].end(),
                                  [](const Json& kind) { return kind["Type"] == 4; });
  ASSERT_NE(atlas, kinds["lstAllType"].end());
  EXPECT_EQ((*atlas)["BundleName"], Json::array({"atlas.bundle"}));
  std::set<std::string> listed;
  const Json bundles = Json::parse(ReadFile(kContent / "bundle.json"));
  for (const Json& bundle : bundles["AllBundles"]) {
    if (bundle["name"] == "atlas.bundle") listed = bundle["allAssets"].get<std::set<std::string>>();
  }

  auto bundle = engine::AssetBundle::LoadFromFile(
      (fs::path(build_paths::kSampleContentDir) / "Windows" / "atlas.bundle").string());
  ASSERT_TRUE(bundle) << bundle.error();
  for (const std::string& icon : icons) {
    SCOPED_TRACE(icon);
    EXPECT_TRUE(listed.contains(icon));
    auto asset = bundle.value()->LoadAsset(icon);
    ASSERT_TRUE(asset) << asset.error();
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(asset.value()->bytes()));
    EXPECT_GT(picture.width(), 1);
    EXPECT_NE(picture.GetPixel(picture.width() / 2, picture.height() / 2), 0u);
  }
  bundle.value()->Unload(true);
}

TEST_F(SampleContentTest, TheShippedLogSettingsPrintAPictureMissingFromItsBundle) {
  // The asset loader reports a missing asset on its own channel, which prints nothing unless configured.
  Quillon::ConfigFile settings;
  ASSERT_TRUE(settings.LightLoad((kContent / "log.config").string()));
  EXPECT_TRUE(settings.Get("MissingAssets.ConsolePrinting", false));
  EXPECT_TRUE(settings.Get("MissingAssets.FilePrinting", false));
  EXPECT_THAT(settings.Get("MissingAssets.MinLevel", "Off"), ::testing::AnyOf("Warning", "Error"));
}

}  // namespace
}  // namespace game
