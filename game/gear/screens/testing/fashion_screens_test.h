// Test fixture of the clothing screens: the equipment screens' fixture with the wardrobe catalogue of
// fashion_test_data.h, the clothing store initialised, the clothing function open and 100 gold (a level-up
// costs 30). Wardrobe() builds the wardrobe of the role panel's clothing tab, as kWardrobe lays it out, on
// the window layer.
//
//   class WardrobeTest : public game::testing::FashionScreensTest {};
//   TEST_F(WardrobeTest, ...) { Hold({Clothing(kCap, true)}); ClothingWardrobe* w = Wardrobe(); ... }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_template.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_wardrobe.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/gear/testing/fashion_test_data.h"
#include "game/ui/panels/panel_manager.h"

namespace game::testing {

class FashionScreensTest : public GearScreensTest {
 protected:
  static constexpr std::int64_t kGold = 100;

  // The wardrobe's widgets as the role panel's template holds them under its clothing tab.
  static constexpr const char* kWardrobe = R"(Wardrobe clothingwardrobe at=0,0,750,1334
  Shade image sprite=shade at=0,0,750,1334 color=#000000cc
  BonusLabel text "Clothing bonus" key=UI_Wardrobe_Bonus at=40,60,300,40 size=26
  txtClothingAddAttr text at=340,60,200,40 size=26
  bodyClothingParts at=40,120,670,400
)"
                                           R"(%SLOTS%)"
                                           R"(  Tabs togglegroup at=40,540,670,70
    tglSuit toggle "Suits" key=UI_Wardrobe_Suits at=0,0,120,70
    tglFashion toggle "" at=0,0,10,10
    tglClothingParts at=125,0,545,70
      Cap toggle "Caps" key=UI_Wardrobe_Cap at=0,0,105,70
      Body toggle "Tops" key=UI_Wardrobe_Body at=110,0,105,70
      Legs toggle "Legs" key=UI_Wardrobe_Legs at=220,0,105,70
      Feet toggle "Shoes" key=UI_Wardrobe_Feet at=330,0,105,70
      Others toggle "Others" key=UI_Wardrobe_Others at=440,0,105,70
  goSuit at=40,630,670,680 inactive
    lstAllSuits vlayout spacing=10 at=0,0,670,680
      Suit clothingsuititem at=0,0,670,250 inactive
        txtSuitName text at=0,0,670,40 size=26
        lstAllClothings hlayout spacing=8 at=0,45,670,200
)"
                                           R"(%SUITROW%)"
                                           R"(  goClothing at=40,630,670,680 inactive
    lstAllClothing grid cell=150,240 columns=4 spacing=10 at=0,0,670,680
)"
                                           R"(%LISTROW%)";

  // One clothing row as a template line at that indent, of that name and kind flags.
  static std::string RowLines(const std::string& indent, const std::string& name, const std::string& flags,
                              bool withEquip) {
    std::string row = indent + name + " clothingitem " + flags + " at=0,0,150,240 inactive\n";
    const std::string in = indent + "  ";
    row += in + "goAllInfo at=0,0,150,190\n";
    row += in + "  imgBG image sprite=item_quality00 at=0,0,150,150\n";
    row += in + "  imgIcon image at=15,15,120,120\n";
    row += in + "  txtName text at=0,150,150,36 size=18\n";
    row += in + "  goInfo at=0,0,150,150\n";
    row += in + "    goStar image at=4,4,32,32\n";
    row += in + "      txtStar text at=0,0,32,32 size=18\n";
    row += in + "    txtLv text at=80,118,66,30 size=18\n";
    row += in + "  goIsMax text \"MAX\" key=UI_Clothing_Max at=80,118,66,30 size=18 inactive\n";
    row += in + "  goNotUse text \"Worn\" key=UI_Clothing_Worn at=0,118,80,30 size=18 inactive\n";
    row += in + "  goIsNew text \"New\" at=100,0,50,26 size=18 inactive\n";
    row += in + "  goTips image sprite=red_dot at=126,0,24,24 inactive\n";
    row += in + "btnItem button \"\" at=0,0,150,150 color=#ffffff00\n";
    if (withEquip) row += in + "btnEquip button \"Wear\" key=UI_Clothing_Wear at=20,195,110,40\n";
    return row;
  }
  static std::string WardrobeTemplate() {
    std::string text = kWardrobe;
    std::string slots;
    for (int part = 0; part <= 8; ++part) {
      std::string slot = RowLines("    ", "Slot" + std::to_string(part), "noclick", false);
      // Slots stand in two rows and are all shown.
      slot.replace(
          slot.find("at=0,0,150,240 inactive"), 23,
          "at=" + std::to_string(part % 5 * 134) + "," + std::to_string(part / 5 * 200) + ",130,190");
      slots += slot;
    }
    auto put = [&text](const std::string& mark, const std::string& lines) {
      text.replace(text.find(mark), mark.size(), lines);
    };
    put("%SLOTS%", slots);
    put("%SUITROW%", RowLines("          ", "Piece", "", false));
    put("%LISTROW%", RowLines("      ", "Piece", "", true));
    return text;
  }

  FashionScreensTest() : GearScreensTest({"FashionUpgeradPanel", "ClothesTipsPanel"}) {
    Prepare(LoadFashionTables);
  }
  // With other tables (the sample content's) loaded before the store is set up.
  explicit FashionScreensTest(const std::vector<std::string>& standIns,
                              const std::function<void()>& loadTables = LoadFashionTables)
      : GearScreensTest(standIns) {
    Prepare(loadTables);
  }
  ~FashionScreensTest() override { fashion.DeInit(); }

  void Hold(std::vector<std::shared_ptr<pb::DClothingInfo>> list) { Deliver(ClothingInfo(std::move(list))); }

  // The wardrobe, built and shown on the window layer.
  ClothingWardrobe* Wardrobe() {
    auto built = engine::ui::UiTemplate::Build(WardrobeTemplate());
    EXPECT_TRUE(built) << built.error();
    if (!built) return nullptr;
    engine::GameObject* root = built.value();
    root->transform()->SetParent(PanelManager::Instance().LayerCanvas(PanelLayer::Window)->transform(),
                                 false);
    root->SetActive(true);
    Frames(1);
    return root->GetComponent<ClothingWardrobe>();
  }

  FashionModule& fashion = FashionModule::Instance();

 private:
  void Prepare(const std::function<void()>& loadTables) {
    loadTables();
    fashion.Init();
    Deliver(UnlockAll(kPlayerId, {{pb::EMod::ModClothing, 0}}));
    player.humanInfo()->money()->setGold(kGold);
  }
};

}  // namespace game::testing
