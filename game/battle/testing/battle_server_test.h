// Test fixture of skill uses: the battle room's fixture (battle_test.h) with the test acts of testdata/act in
// the act bundle, the hit and bullet events and the probe events registered, the battle module initialised
// (its handlers and the acts' damage report) with an entered fight, and a connection to a scripted game
// server whose messages reach the module as they would in the game. Every change of a fighter's hp is
// recorded (hpChanges, hpOrder).
//
//   "ThreeHits", "TwoHits", "FiveHits"   hit events at 0.1 s steps from 0.1 s; the act lasts 0.5 s
//   "NoHit"                              no hit, 0.5 s
//   "PetAct"                             no hit, 1.5 s
//   "Enter"                              no hit, 10 s
//
//   class SkillUseTest : public game::testing::BattleServerTest {};
//   TEST_F(SkillUseTest, ...) { auto monster = Place<Target>(Pos1, 1000); Deliver(Skill(...)); Run(1); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "framework/core/file_utils.h"
#include "game/act/act_mgr.h"
#include "game/act/events/act_events_install.h"
#include "game/act/testing/probe_event.h"
#include "game/battle/battle_module.h"
#include "game/battle/testing/battle_messages.h"
#include "game/battle/testing/battle_test.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/testing/scripted_game_server.h"
#include "protocol/fight/fight.msg.h"

namespace game::testing {

class BattleServerTest : public BattleTest {
 protected:
  BattleServerTest() {
    std::filesystem::copy_file(
        std::filesystem::path(build_paths::kAssetTestdataDir) / "act.bundle",
        std::filesystem::path(m_folder.Shipped()) / Quillon::FileUtils::PlatformName() / "act.bundle",
        std::filesystem::copy_options::overwrite_existing);
    InstallActEvents();
    RegisterProbeEvents();
    battle.Init();
    battle.setHasEnterFight(true);
    battle.setDontShowSkill(false);
    m_hpListening = Messenger::AddListener(GameEvent::Battle_HpChange,
                                           MessengerCallback<FighterEntity*, std::int64_t>::Bind(
                                               this, [this](FighterEntity* fighter, std::int64_t before) {
                                                 hpChanges[fighter].push_back(fighter->HpCur() - before);
                                                 hpOrder.push_back(fighter);
                                               }));
    EXPECT_TRUE(testing::ConnectAsRunningGame(
        m_session, server, [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }
  ~BattleServerTest() override {
    GameManager::Instance().RemoveModule(m_session);
    m_session.DeInit();
    battle.DeInit();
    ActMgr::Instance().ClearAllAct();
  }

  // A fighter of that kind in the world and in the battle's slot, its model loaded; its hp changes count from
  // here.
  template <class T>
  std::shared_ptr<T> Place(pb::EPosType pos, std::int64_t hp, std::int64_t hpMax = 100000) {
    auto fighter = Spawn<T>(pos, hp, hpMax);
    battle.SetFighter(pos, fighter.get());
    // Its placing is no change to count.
    hpChanges.erase(fighter.get());
    std::erase(hpOrder, fighter.get());
    return fighter;
  }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) {
    ASSERT_TRUE(DeliverAndWait(server, std::move(msg),
                               [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }

  static std::shared_ptr<pb::DHurt> Hurt(pb::EPosType target, std::int64_t hurtReal, bool isCrit = false) {
    return testing::Hurt(target, hurtReal, isCrit);
  }
  static std::shared_ptr<pb::SCFightSkillHurt> Skill(pb::EPosType caster, std::int32_t skillSn,
                                                     std::vector<std::shared_ptr<pb::DHurt>> hurts) {
    return SkillHurt(caster, skillSn, std::move(hurts));
  }

  // Seconds of game time in 0.05 s frames.
  void Run(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05); }

  BattleModule& battle = BattleModule::Instance();
  std::map<FighterEntity*, std::vector<std::int64_t>> hpChanges;
  std::vector<FighterEntity*> hpOrder;  // whose hp changed, in order
  ScriptedGameServer server;

 private:
  StandInSession m_session;
  engine::ScopedConnection m_hpListening;
};

}  // namespace game::testing
