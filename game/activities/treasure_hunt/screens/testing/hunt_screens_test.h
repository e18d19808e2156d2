// Test fixture of the hunt's screens: the bounty room's fixture (player kOwnId, the team and chat modules,
// system messages as "msg <sn>", a scripted game server) with the friends and the hunt's module running, the
// hunt's screens installed, two hunt levels and the hunt's parameters, and a dig team built in a line.
//
//   Deliver(DigTeam({{kOwnId, true}, {kMate, false}}));
//   EnterHunt();                      // the module on level 1, as the entrance enters it
//   CoinsAndGold(100, 0);
//
// Levels: 1 (unlocked from the start, 10 coins a dig, 5 times at most) and 2 (unlocked by stage 3).
// Parameters: "teamNameLength" 4|12, "teamPWDLength" 4|8, "digNum" 4, "digAddTimesCostGold" 10.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_template.h"
#include "game/activities/bounty/testing/bounty_test.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screens_install.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_map.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/loaders/render_image.h"
#include "protocol/cards/daily.msg.h"

namespace game::testing {

class HuntScreensTest : public BountyTest {
 protected:
  static constexpr std::int32_t kHunt = 1;
  static constexpr const char* kPassword = "4711";

  static std::vector<std::string> StandIns() {
    std::vector<std::string> standIns = kTouchedScreens;
    for (const char* name : {"ChatBoxPanel", "RoleInfoPanel", "TreasureHuntSmallMapPanel"})
      standIns.emplace_back(name);
    return standIns;
  }

  HuntScreensTest() : BountyTest(StandIns()) {
    LoadTable<ConfParam>("Param", R"([{"sn": "bountyFriendWaitTime", "value": "10"},
        {"sn": "teamNameLength", "value": "4|12"}, {"sn": "teamPWDLength", "value": "4|8"},
        {"sn": "digNum", "value": "4"}, {"sn": "digAddTimesCostGold", "value": "10"}])");
    LoadTable<ConfDig>("Dig", R"([
        {"sn": 1, "mapName": "Meadow", "taskMapSn": 20, "digMapSn": 21, "showImage": "meadow",
         "showItems": [], "showWeapons": [], "unlockStageSn": 0, "costCoinOnce": 10, "maxTimes": 5},
        {"sn": 2, "mapName": "Desert", "taskMapSn": 20, "digMapSn": 21, "showImage": "desert",
         "showItems": [], "showWeapons": [], "unlockStageSn": 3, "costCoinOnce": 20, "maxTimes": 8}])");
    LoadTable<ConfMap>(
        "Map", R"([{"sn": 20, "type": 8, "asset": "Street"}, {"sn": 21, "type": 8, "asset": "Street"}])");
    Texts({{"Code_TreasureHunt_1", "after {0}"},
           {"Code_TreasureHunt_2", "x{0}"},
           {"Code_TreasureHunt_3", "Create"},
           {"Code_TreasureHunt_4", "Rename"},
           {"Code_TreasureHunt_5", "{0}'s team"},
           {"Code_TreasureHunt_8", "{0} teams"},
           {"Code_TreasureHunt_9", "password"},
           {"NotEnoughCoin", "msg 5001"}});
    SysMsgRows::Add({{5001, {"", "NotEnoughCoin", 0, {}}},
                     {5002, {"", "NotEnoughGold", 0, {}}},
                     {5003, {"", "NotEnoughAct", 0, {}}}});
    InstallTreasureHuntScreens();
    // The kinds of the hunt's templates that their own rooms register: portraits, the joystick, loot cells.
    RegisterRenderImageKinds();
    RegisterInteractiveTemplateKinds();
    engine::ui::UiTemplate::RegisterKind("weaponitem",
                                         [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                           object.AddComponent<WeaponItem>();
                                         });
    UsePlatform(2);
    friends.Init();
    hunt.Init();
  }
  ~HuntScreensTest() override {
    hunt.Hide(false);
    hunt.DeInit();
    friends.DeInit();
    TreasureHuntScreenHooks::Get() = TreasureHuntScreenHooks{};
  }

  // The module on that level's task map, as the entrance enters it.
  void EnterHunt(std::int32_t sn = kHunt) {
    hunt.Enter(sn, true);
    Frames(4);
  }

  struct Mate {
    std::int64_t id;
    bool leader = false;
    pb::EMemberStatus status = pb::EMemberStatus::EMS_Null;
    std::int32_t rewardTimes = 0;
    bool help = false;
  };
  // The player's dig team of those members (names "P<id>"), with that team times and password.
  static std::shared_ptr<pb::SCTeamInfo> DigTeam(const std::vector<Mate>& mates, std::int32_t teamTimes = 0,
                                                 const std::string& password = "") {
    auto msg = BountyTeam({}, {}, pb::ETeamPlay::ETP_Dig);
    const auto& data = msg->dTeamData();
    data->dTeamInfo()->dTeam()->setTeamPlaySN(kHunt);
    data->dTeamInfo()->dTeam()->setTeamSN(31);
    data->dTeamInfo()->setTeamName("Diggers");
    data->dTeamInfo()->setTeamTimes(teamTimes);
    data->dTeamInfo()->setTeamPWD(password);
    for (const Mate& mate : mates) {
      auto member = Member(mate.id, mate.status);
      member->dHumanBase()->setName("P" + std::to_string(mate.id));
      member->setIsLeader(mate.leader);
      member->setRewardTimes(mate.rewardTimes);
      member->setIsHelp(mate.help);
      data->dMemberInfo().push_back(member);
    }
    return msg;
  }
  void CoinsAndGold(std::int64_t coins, std::int64_t gold) {
    auto money = std::make_shared<pb::DMoney>();
    money->setCoin(coins);
    money->setGold(gold);
    auto change = std::make_shared<pb::SCMoneyInfoChange>();
    change->setMoney(money);
    Deliver(change);
  }
  void FreeDigs(std::int32_t left) {
    auto info = std::make_shared<pb::DDailyResetInfo>();
    info->setType(pb::EDailyResetType::DigFreeNum);
    info->setMaxValue(left);
    auto msg = std::make_shared<pb::SCDailyResetInfo>();
    msg->dDailyResetInfo().push_back(info);
    Deliver(msg);
  }
  // Presses the dialog's OK (of a one- or two-button dialog).
  void Answer() {
    Frames(2);
    const char* ok = Showing("DialogPanel", "m_okBtn") ? "m_okBtn" : "m_confirmBtn";
    ASSERT_TRUE(Click("DialogPanel", ok)) << DialogText();
    Frames(2);
  }
  void Press(const std::string& screen, const char* button) {
    ASSERT_TRUE(Click(screen, button)) << screen << "/" << button;
    Frames(2);
  }
  std::string TextOf(const std::string& screen, const char* name) {
    auto* text = Widget<engine::ui::Text>(screen, name);
    return text ? text->text() : "<none>";
  }

  FriendModule& friends = FriendModule::Instance();
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
};

}  // namespace game::testing
