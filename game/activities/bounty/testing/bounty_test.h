// Test fixture of the bounty room: the shared cells' fixture on the sample content (player kOwnId with its
// snapshot, a scripted game server) with the team and bounty modules running and the bounty screens
// installed, two bounty rows, and a team built in a line. A system message shows as "msg <sn>".
//
//   Deliver(BountyTeam({kOwnId, kMate}, {true, true, false, true}));
//   Deliver(Times(0, 3, 2));   // SCTeamBountyTimes: result, reward multiple, fights
//   RunBattle(); Deliver(FightEntry(13));   // the battle, in an arena fight
//
// Bounties: kBounty 1 ("Forest bounty", stage list "12;5", 10 act per fight and multiple, 3 fights, 5
// multiples, unlocked by stage 1) and 2 ("Cave bounty", stage list "12", locked behind stage 2). Parameters:
// "bountyActMaxNum" 5, "bountyActBuyCostGlodNum" "1;0|2;0|3;20|5;50", "bountyMultipleCostGlodNum" 30.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/activities/bounty/bounty_install.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/testing/battle_messages.h"
#include "game/config/conf_bounty.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/social/chat/chat_module.h"
#include "game/social/team/team_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game::testing {

class BountyTest : public WidgetsTest, protected HeardEvents {
 protected:
  static constexpr std::int64_t kOwnId = 4'000'000'001;
  static constexpr std::int32_t kBounty = 1;
  static constexpr std::int64_t kMate = 7001;
  static constexpr std::int64_t kMate2 = 7002;

  explicit BountyTest(const std::vector<std::string>& standIns = kTouchedScreens) : WidgetsTest(standIns) {
    SysMsgRows::Numbered(2, {"OK", "Cancel"});
    LoadTable<ConfParam>("Param", R"([{"sn": "bountyActMaxNum", "value": "5"},
        {"sn": "bountyActBuyCostGlodNum", "value": "1;0|2;0|3;20|5;50"},
        {"sn": "bountyMultipleCostGlodNum", "value": "30"}, {"sn": "bountyFriendWaitTime", "value": "10"}])");
    LoadTable<ConfBounty>("Bounty", R"([
        {"sn": 1, "name": "Forest bounty", "desc": "Beasts", "unlockStageSn": 1, "stageList": ["12;5"],
         "consumeAct": 10, "maxChallengeNum": 3, "maxMultiple": 5, "showAward": ["2;1", "3;0"]},
        {"sn": 2, "name": "Cave bounty", "desc": "Bats", "unlockStageSn": 2, "stageList": ["12"],
         "consumeAct": 20, "maxChallengeNum": 4, "maxMultiple": 3, "showAward": []}])");
    Texts({});
    // The shortage tips come through the system message table.
    SysMsgRows::Add({{5002, {"", "NotEnoughGold", 0, {}}}, {5003, {"", "NotEnoughAct", 0, {}}}});
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    InstallBounty();
    chat.Init();
    team.Init();
    bounty.Init();
    Deliver(Snapshot(kOwnId));
  }
  ~BountyTest() override {
    if (m_battleRuns) {
      BattleModule::Instance().Stop();
      BattleModule::Instance().StopFight();
      BattleModule::Instance().DeInit();
    }
    bounty.DeInit();
    team.DeInit();
    chat.DeInit();
    BattleHooks::Get() = BattleHooks{};
    WidgetHooks::Get() = WidgetHooks{};
    BountyHooks::Get() = BountyHooks{};
  }

  // The battle running on the player and the team as the client composes it, for the screens that ask it
  // about the fight; its stages: 12 the bounties' (301), 13 an arena's (110).
  void RunBattle() {
    LoadTable<ConfStage>("Stage", R"([{"sn": 12, "type": 301}, {"sn": 13, "type": 110}])");
    BattleHooks& hooks = BattleHooks::Get();
    hooks.player.humanInfo = [] { return PlayerModule::Instance().humanInfo(); };
    hooks.player.teamMember = [](std::int64_t id) { return TeamModule::Instance().GetMember(id); };
    hooks.team.teamData = [] { return TeamModule::Instance().MyTeamData(); };
    BattleModule::Instance().Init();
    m_battleRuns = true;
  }
  // The server's entry into a fight of that stage, the player alone and no waves.
  static std::shared_ptr<pb::SCFightEnter> FightEntry(std::int32_t stageSn) {
    return FightEnter(kOwnId, 0, stageSn, pb::EStageMonsterType::SMChallenge, 0, {});
  }

  static std::shared_ptr<pb::DMemberInfo> Member(std::int64_t id,
                                                 pb::EMemberStatus status = pb::EMemberStatus::EMS_Null) {
    auto member = std::make_shared<pb::DMemberInfo>();
    member->setDHumanBase(HumanBase(id));
    member->setEMemberStatus(status);
    return member;
  }
  static std::shared_ptr<pb::SCTeamInfo> BountyTeam(std::vector<std::int64_t> members,
                                                    std::vector<bool> flags,
                                                    pb::ETeamPlay play = pb::ETeamPlay::ETP_Bounty) {
    auto data = std::make_shared<pb::DTeamData>();
    auto info = std::make_shared<pb::DTeamInfo>();
    auto team = std::make_shared<pb::DTeam>();
    team->setETeamPlay(play);
    team->setTeamID("B-1");
    team->setTeamSN(1);
    team->setTeamPlaySN(kBounty);
    team->setStageSn(12);
    info->setDTeam(team);
    data->setDTeamInfo(info);
    for (const std::int64_t id : members) data->dMemberInfo().push_back(Member(id));
    data->isEnableJoin() = std::move(flags);
    auto msg = std::make_shared<pb::SCTeamInfo>();
    msg->setDTeamData(data);
    return msg;
  }
  // Texts of the language table, the same in every language, beside the money-shortage tips' own (which the
  // system message table reads when it is loaded).
  static void Texts(std::vector<std::pair<std::string, std::string>> texts) {
    texts.emplace_back("NotEnoughGold", "msg 5002");
    texts.emplace_back("NotEnoughAct", "msg 5003");
    std::string rows;
    for (const auto& [sn, text] : texts) {
      rows += std::string(rows.empty() ? "" : ",") + R"({"sn": ")" + sn + R"(", "zhCN": ")" + text +
              R"(", "zhTW": ")" + text + R"(", "enUS": ")" + text + R"("})";
    }
    LoadTable<ConfLanguages>("Languages", "[" + rows + "]");
  }
  // The tip on show after the frames a tip takes, "" when none is. The tip is closed: a tip stays up for its
  // tween, and the next read is to see only what came after.
  std::string ShownTip() {
    Frames(2);
    std::string text = Tip();
    if (Loaded("TipsPanel")) Manager().Close(Type("TipsPanel"), false);
    Frames(1);
    return text;
  }
  // The player's action points and gold.
  void Money(std::int64_t act, std::int64_t gold) {
    auto money = std::make_shared<pb::DMoney>();
    money->setAct(act);
    money->setGold(gold);
    auto change = std::make_shared<pb::SCMoneyInfoChange>();
    change->setMoney(money);
    Deliver(change);
  }
  static std::shared_ptr<pb::SCTeamBountyTimes> Times(std::int32_t result, std::int32_t reward,
                                                      std::int32_t fight) {
    auto msg = std::make_shared<pb::SCTeamBountyTimes>();
    msg->setResultCode(result);
    msg->setRewardTimes(reward);
    msg->setFightTimes(fight);
    return msg;
  }

  ChatModule& chat = ChatModule::Instance();
  TeamModule& team = TeamModule::Instance();
  BountyModule& bounty = BountyModule::Instance();

 private:
  bool m_battleRuns = false;
};

}  // namespace game::testing
