// The weapon screens against the local peer in one process: the login's weapons fill the weapon screen, a
// bag cell opens the detail beside the worn weapon of its kind, and the card's stunt badge opens the skill
// sheet, all with the sample content's weapon tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "engine/ui/ui_input.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/config/conf_weapon_stunt.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/gear/screens/weapon_detail_panel.h"
#include "game/gear/screens/weapon_main_panel.h"
#include "game/gear/screens/weapon_select_panels.h"
#include "game/gear/screens/weapon_widgets.h"
#include "protocol/core/login.msg.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WeaponScreensDevPeerTest : public testing::WeaponScreensTest {
 protected:
  WeaponScreensDevPeerTest() : WeaponScreensTest({}), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    // The sample content's weapons, as the running client reads them.
    const fs::path config = fs::path(build_paths::kProjectSourceDir) / "content" / "config";
    testing::LoadTable<ConfWeaponBase>("WeaponBase", Read(config / "WeaponBase.json"));
    testing::LoadTable<ConfWeaponAmmo>("WeaponAmmo", Read(config / "WeaponAmmo.json"));
    testing::LoadTable<ConfWeaponIntensify>("WeaponIntensify", Read(config / "WeaponIntensify.json"));
    testing::LoadTable<ConfWeaponStunt>("WeaponStunt", Read(config / "WeaponStunt.json"));
    testing::LoadTable<ConfSkill>("Skill", Read(config / "Skill.json"));
    UnlockWeapons();
    weapons.Reset();
    // The game connection moves to the peer, and the player logs in there.
    bool connected = false;
    const engine::ScopedConnection heard =
        ConnectAPI::Instance()->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
            this, [&connected](Quillon::NetErrors) { connected = true; }));
    ConnectAPI::Instance()->Connect("127.0.0.1", peer.gamePort());
    EXPECT_TRUE(PumpUntil([&] { return connected; }));
    auto login = std::make_shared<pb::CSLogin>();
    login->setHumanId(1001);
    login->setDbId(1);
    ConnectAPI::QueuePacket(login);
    EXPECT_TRUE(PumpUntil([this] {
      return weapons.AllBodyWeapons().size() == 2 && weapons.AllBagWeapons().size() == 2;
    })) << m_log.Text();
  }

  WeaponMainPanel* Main() { return Shown<WeaponMainPanel>(); }

  devpeer::DevPeer peer;
};

TEST_F(WeaponScreensDevPeerTest, TheLoginsWeaponsFillTheScreenTheDetailAndTheSkillSheet) {
  OpenAndShow("WeaponMainPanel");
  ASSERT_NE(Main(), nullptr) << m_log.Text();
  std::vector<std::string> bag;
  Main()->lstAllWeapons->Foreach<WeaponItem>(
      [&bag](WeaponItem* cell) { bag.push_back(cell->Info()->weaponId()); });
  EXPECT_THAT(bag, ::testing::ElementsAre("w4", "w3"));  // the SR before the R
  EXPECT_EQ(Main()->singleWeapon->Info()->weaponId(), "w1");
  EXPECT_EQ(Main()->multiWeapon->Info()->weaponId(), "w2");
  EXPECT_EQ(Main()->ttlAttr->text(), "+" + std::to_string(WeaponMainCtrl::TotalAttr()));
  EXPECT_NE(Main()->ttlAttr->text(), "+0");
  Picture("weapon_devpeer", "weapon_screen");

  // w3 scores above the worn w1: the cell and the card say so.
  WeaponItem* better = Main()->lstAllWeapons->Find<WeaponItem>(
      [](WeaponItem* cell) { return cell->Info()->weaponId() == "w3"; });
  EXPECT_TRUE(better->goStatus->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(better->btnItem->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return Shown<WeaponDetailPanel>() != nullptr; }));
  Frames(3);
  auto* detail = CtrlOf<WeaponDetailCtrl, WeaponDetailPanel>();
  ASSERT_NE(detail->rightTips(), nullptr);
  EXPECT_EQ(Shown<WeaponDetailPanel>()->weaponTips->info()->weaponId(), "w1");
  EXPECT_EQ(detail->rightTips()->info()->weaponId(), "w3");
  EXPECT_TRUE(detail->rightTips()->goTransformRed->activeInHierarchy());
  Picture("weapon_devpeer", "detail");

  // The worn card's badge opens the sheet of the worn weapon.
  WeaponSuitItem* badge = Shown<WeaponDetailPanel>()->weaponTips->skillItem;
  ASSERT_TRUE(engine::ui::UiInput::Click(badge->btnSkill->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return Shown<WeaponSkillInfoPanel>() != nullptr; }));
  Frames(3);
  auto* sheet = Shown<WeaponSkillInfoPanel>();
  EXPECT_EQ(sheet->txtWeaponName->text(), ConfWeaponBase::Get(1)->name());
  EXPECT_TRUE(sheet->goStunt->activeSelf());  // w1's skills are three of one stunt
}

}  // namespace
}  // namespace game
