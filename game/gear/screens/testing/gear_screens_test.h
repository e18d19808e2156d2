// Test fixture of the equipment screens: the shared cells' fixture on the sample content (sprites named at
// once, the player and card modules, a scripted game server that records the requests, stand-in screens),
// the equipment screens installed, the equipment catalogue of equip_test_data.h, the store initialised and a
// player of level 30 with 1000 coins.
//
//   class TipsTest : public game::testing::GearScreensTest {};
//   TEST_F(TipsTest, ...) { HoldEquip({Piece(...)}); OpenAndShow("EquipDetailPanel", EquipShowData{...}); }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gear/equip_module.h"
#include "game/gear/screens/gear_screens_install.h"
#include "game/gear/testing/equip_test_data.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/loaders/render_image.h"
#include "protocol/core/equip.msg.h"

namespace game::testing {

class GearScreensTest : public WidgetsTest {
 protected:
  static constexpr std::int64_t kPlayerId = 7001;
  static constexpr std::int64_t kCoins = 1000;

  explicit GearScreensTest(const std::vector<std::string>& standIns) {
    RegisterRenderImageKinds();
    InstallGearScreens();
    // After the screens' own classes, so that the stand-ins take their places.
    m_gearStandIns.emplace(standIns);
    LoadEquipTables();
    equip.Init();
    auto data = Snapshot(kPlayerId, 30);
    data->dHuman()->money()->setCoin(kCoins);
    Deliver(data);
  }
  ~GearScreensTest() override { equip.DeInit(); }

  void HoldEquip(const std::vector<std::shared_ptr<pb::DItem>>& items) {
    auto msg = std::make_shared<pb::SCEquipInfo>();
    msg->dItemList() = items;
    Deliver(msg);
  }
  static std::string Msg(int sn) { return SysMsgManager::Instance().GetMsg(sn); }
  // The attribute rows a list shows, as "HpMax +12".
  static std::vector<std::string> AttrRows(const UIList* list) {
    std::vector<std::string> rows;
    if (!list) return rows;
    list->Foreach<FetterAttrItem>([&rows](FetterAttrItem* row) {
      if (row->gameObject()->activeSelf() && row->Data())
        rows.push_back(std::string(PropName(row->Data()->prop)) + " " + row->Data()->per);
    });
    return rows;
  }
  // The tip shown, which is then closed.
  std::string TakeTip() {
    const std::string text = Tip();
    if (Loaded("TipsPanel")) Manager().Close(PanelRegistry::Find("TipsPanel"), false);
    Frames(1);
    return text;
  }

  EquipModule& equip = EquipModule::Instance();

 private:
  std::optional<StandInScreens> m_gearStandIns;
};

}  // namespace game::testing
