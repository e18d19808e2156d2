// A player's fighter: its record, cards and anger, the heroes of its card skills and their preparation, the
// predicted schedule, the anger-skill time, its weapon, and a card skill played by player and hero.
#include "game/battle/player_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/hero_entity.h"
#include "game/battle/testing/battle_server_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/pet_entity.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/fight_summary.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using P = pb::EPosType;

class Target : public FighterEntity {};

// The constructor fills the tables, the stage and the card hook; a test builds a record with
// Record and turns it into a loaded fighter with Player. Other rows have to be in place before the
// step that reads them.
class PlayerEntityTest : public testing::BattleServerTest {
 protected:
  // The hitHurtProb values are percentages that split a skill's damage over its hits: 30, 30 and
  // 40 turn -100 into -30, -30 and -40. CD and pauseTime are in milliseconds, so skill 11 pauses
  // for 1.5 s.
  PlayerEntityTest() {
    // Cards 1 and 3 have skills (a card skill and an anger skill with a pet act), card 2 none.
    Rows<ConfSkill>(R"([
      {"sn": 11, "type": 3, "CD": 10000, "pauseTime": 1500, "hitHurtProb": [30, 30, 40],
       "maleActName": ["TwoHits"], "femaleActName": ["TwoHits"], "petActName": "PetAct"},
      {"sn": 33, "type": 4, "CD": 20000, "hitHurtProb": [100], "maleActName": ["NoHit"],
       "femaleActName": ["NoHit"], "petActName": "PetAct"}])");
    Rows<ConfCard>(R"([{"sn": 1, "enterActName": "Enter"}, {"sn": 2}, {"sn": 3, "enterActName": "Enter"}])");
    // A card reaches its skill through its row here, found by card sn and star, so the star has to
    // match the level 1 that Record gives to its cards.
    Rows<ConfCardAddStar>(R"([
      {"sn": 1, "star": 1, "skillSn": 11, "petModelSn": "Fighter"},
      {"sn": 2, "star": 1, "petModelSn": "Fighter"},
      {"sn": 3, "star": 1, "skillSn": 33, "petModelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "winAct": "NoHit", "dieAct": ["NoHit"]}])");
    // The distance is in hundredths, so 250 becomes an attack range of 2.5. Of the two model1
    // entries, "bad" lacks the ";" before a bind point, so one weapon is made.
    Rows<ConfWeaponBase>(R"([{"sn": 70, "weaponAtkDistance": 250, "model1": ["Blade;t_rpalm", "bad"],
                              "weaponACAsset1": "gun"}])");
    Rows<ConfStage>(R"([{"sn": 100, "limitSec": 60, "type": 101}])");
    battle.setStageSn(100);
    // Card 1 alone is in the collection; the null for other cards exercises a start without an
    // anger of their own.
    BattleHooks::Get().cards.myCardInfo = [](std::int32_t cardSn) -> std::shared_ptr<pb::DCardInfo> {
      if (cardSn != 1) return nullptr;
      auto card = std::make_shared<pb::DCardInfo>();
      card->setCardAngerInit(40);
      return card;
    };
  }

  static std::shared_ptr<pb::DFightHuman> Record(std::int64_t id, P pos, std::vector<std::int32_t> cards,
                                                 std::int32_t weaponSn = 70) {
    auto human = std::make_shared<pb::DFightHuman>();
    auto base = std::make_shared<pb::DHumanBase>();
    base->setHumanId(id);
    base->setName("Alice");
    base->setPlayerSn(1);
    human->setDHumanBase(base);
    auto model = std::make_shared<pb::DModel>();
    model->setModelSn("Fighter");
    human->setDModel(model);
    auto place = std::make_shared<pb::DHumanPos>();
    place->setId(id);
    place->setEPosType(pos);
    place->setHpMax(1000);
    place->setHpCur(900);
    auto fight = std::make_shared<pb::DCardFightInfo>();
    fight->setWeaponSn(weaponSn);
    // The two lists run in parallel: entry i of the auto flags belongs to card i, so both grow
    // together.
    for (const std::int32_t sn : cards) {
      auto card = std::make_shared<pb::DCardBaseInfo>();
      card->setCardSn(sn);
      card->setCardStarLv(1);
      fight->cardInfo().push_back(card);
      fight->isAutoSkillAnger().push_back(false);
    }
    place->setDCardFightInfo(fight);
    human->setDHumanPos(place);
    return human;
  }

  // Returns a fighter that is in the world and in its battle slot, with its assets loaded; a load
  // that outlasts 40 frames fails the test.
  std::shared_ptr<PlayerEntity> Player(bool main, std::shared_ptr<pb::DFightHuman> record) {
    auto player = std::make_shared<PlayerEntity>();
    // Set before Init, since the starting anger of the cards depends on whether this is the main
    // player.
    player->setIsMainPlayer(main);
    player->Init(std::move(record));
    WorldModule::Instance().AddEntity(player);
    battle.SetFighter(player->PosType(), player.get());
    EXPECT_TRUE(FramesUntil([&] { return player->IsAllAssetLoaded(); }, 40));
    Frames(1);
    return player;
  }

  std::vector<std::pair<float, std::int32_t>> Schedule() const {
    std::vector<std::pair<float, std::int32_t>> entries;
    for (const auto& info : battle.SkillInfoList()) entries.emplace_back(info.time, info.cardSn);
    return entries;
  }
};

TEST_F(PlayerEntityTest, TheRecordGivesIdSlotHpCardsAngerWeaponHeroesAndTheSchedule) {
  auto player = Player(true, Record(7, P::Pos11, {1, 2, 3}));
  EXPECT_EQ(player->ID, 7);
  EXPECT_EQ(player->PosType(), P::Pos11);
  EXPECT_EQ(player->Name(), "Alice");
  EXPECT_EQ(player->HpCur(), 900);
  EXPECT_EQ(player->HpMax(), 1000);
  EXPECT_FLOAT_EQ(player->AttackRange(), 2.5f);
  EXPECT_EQ(player->layer(), "Player");
  EXPECT_EQ(player->HorseModelSn(), "horse_01") << "the male horse";

  // The main player's cards start with their own anger; a card the collection lacks with 0.
  EXPECT_EQ(player->GetCardAnger(0), 40);
  EXPECT_EQ(player->GetCardAnger(1), 0);
  EXPECT_EQ(player->GetCardAnger(5), 0);
  auto partner = Player(false, Record(8, P::Pos12, {1}));
  EXPECT_EQ(partner->GetCardAnger(0), 0) << "another player's cards start at 0";

  // Skills 1, none, 3: heroes for the two with skills, prepared in card order, round and round.
  EXPECT_THAT(player->NormalSkillList(), ElementsAre(11, 33));
  EXPECT_EQ(player->HeroDict().size(), 2u);
  EXPECT_EQ(player->PrepareSkillSn(), 11);
  // The argument is the skill just used, and the one after it in the list comes next: 11 gives 33,
  // and 33, being last, wraps round to 11.
  player->SetNextPrepareSkillSn(11);
  EXPECT_EQ(player->PrepareSkillSn(), 33);
  EXPECT_FLOAT_EQ(player->PrepareHeroTime(), 2) << "cardSkillCastCD";
  player->SetNextPrepareSkillSn(33);
  EXPECT_EQ(player->PrepareSkillSn(), 11);
  player->SetNextPrepareSkillSn(404);
  EXPECT_EQ(player->PrepareSkillSn(), 11);

  // 2 s between card skills, CDs of 10 and 20 s, a 60 s limit: 12, 34, 46 (68 is past it). The partner's
  // card follows at 12, 24, ... as another player's.
  std::vector<std::pair<float, std::int32_t>> own;
  // The schedule is shared by both players, so the partner's entries, marked isCp, are left out
  // here.
  for (const auto& info : battle.SkillInfoList()) {
    if (!info.isCp) own.emplace_back(info.time, info.cardSn);
  }
  // A cast comes 2 s plus its card's CD after the one before: 0 + 2 + 10 = 12, then 12 + 2 + 20 =
  // 34, then 34 + 2 + 10 = 46.
  EXPECT_EQ(own, (std::vector<std::pair<float, std::int32_t>>{{12, 1}, {34, 3}, {46, 1}}));
}

// The schedule grows by steps until it passes the stage's limit, so it needs both a limit and a
// step above 0; lacking either, it has to stay empty.
TEST_F(PlayerEntityTest, AScheduleEndsWithoutAStageOrAStepThatMovesOn) {
  battle.setStageSn(0);
  Player(true, Record(7, P::Pos11, {1}));
  EXPECT_THAT(Schedule(), IsEmpty()) << "no stage row";
  battle.setStageSn(100);
  // The CD of -2000 ms cancels the 2 s between card skills, which makes the step exactly 0.
  Rows<ConfSkill>(R"([{"sn": 11, "type": 3, "CD": -2000, "hitHurtProb": [100]}])");
  Player(false, Record(8, P::Pos12, {1}));
  EXPECT_THAT(Schedule(), IsEmpty()) << "a step of 0 s would never end";
}

// Messages address anger by card sn, the getters by card index: with cards 1 and 3, sn 3 is index
// 1. A change that must be ignored shows as an entry missing from the recorded events.
TEST_F(PlayerEntityTest, AngerAndAutoFlagsChangeOnlyForTheirCardsWithTheirEvents) {
  auto player = Player(true, Record(7, P::Pos11, {1, 3}));
  std::vector<std::pair<std::int32_t, std::int32_t>> angers;
  std::vector<std::pair<int, bool>> flags;
  const engine::ScopedConnection hearAnger = Messenger::AddListener(
      GameEvent::Battle_AngerChange,
      MessengerCallback<PlayerEntity*, std::int32_t, std::int32_t>::Bind(
          this, [&](PlayerEntity*, std::int32_t sn, std::int32_t anger) { angers.emplace_back(sn, anger); }));
  const engine::ScopedConnection hearFlag = Messenger::AddListener(
      GameEvent::Battle_AutoCastAngerSkillChange,
      MessengerCallback<PlayerEntity*, int, bool>::Bind(
          this, [&](PlayerEntity*, int index, bool isAuto) { flags.emplace_back(index, isAuto); }));

  auto anger = std::make_shared<pb::DCardAnger>();
  anger->setCardSN(3);
  anger->setAngerCur(75);
  auto change = std::make_shared<pb::SCFightAngerChange>();
  change->dCardAnger().push_back(anger);
  auto stranger = std::make_shared<pb::DCardAnger>();
  // Card 9 is not one of this player's, so it must not raise an event.
  stranger->setCardSN(9);
  change->dCardAnger().push_back(stranger);
  // The anger message is built without a slot, so it goes to the battle's main player, who has to
  // be set before it is delivered.
  battle.setMainPlayer(player.get());
  Deliver(change);
  EXPECT_EQ(player->GetCardAnger(1), 75);
  EXPECT_THAT(angers, ElementsAre(std::make_pair(3, 75)));

  // Both indices lie just outside the two cards and are ignored without an event.
  for (const int index : {-1, 2}) player->SetAutoSkillAnger(index, true);
  player->SetAutoSkillAnger(1, true);
  EXPECT_THAT(flags, ElementsAre(std::make_pair(1, true)));
  EXPECT_TRUE(player->IsAutoSkillAnger(1));
  EXPECT_FALSE(player->IsAutoSkillAnger(2));

  // The anger of a skill report goes to its caster, even one whose skill has no row.
  int casts = 0;
  const engine::ScopedConnection hearCast = Messenger::AddListener(
      GameEvent::Battle_PlayerCastSkill, MessengerCallback<PlayerEntity*, std::int32_t>::Bind(
                                             this, [&](PlayerEntity*, std::int32_t) { ++casts; }));
  auto report = Skill(P::Pos11, 404, {});
  // The entry for card 3 is used again with a new value; this time the caster's slot in the report
  // picks the player.
  anger->setAngerCur(5);
  report->setDCardAnger(anger);
  Deliver(report);
  EXPECT_EQ(player->GetCardAnger(1), 5);
  EXPECT_EQ(casts, 1);
}

// The player's act uses up the first two damage shares. The third waits until the hero's act has
// ended as well, so the monster's total is right whatever hits the acts contain. The pause is
// announced at its start and again at its end.
TEST_F(PlayerEntityTest, ACardSkillPlayedByPlayerAndHeroDeliversItsRestAfterBothAndAnnouncesItsPause) {
  auto player = Player(true, Record(7, P::Pos11, {1, 3}));
  auto monster = Place<Target>(P::Pos1, 5000);
  std::vector<bool> usingAnger;
  const engine::ScopedConnection hear =
      Messenger::AddListener(GameEvent::Battle_UsingAngerSkill,
                             MessengerCallback<PlayerEntity*, bool>::Bind(
                                 this, [&](PlayerEntity*, bool on) { usingAnger.push_back(on); }));
  player->StartFight();
  Run(1.6f);  // the entry delay; then the first hero enters beside the player
  ASSERT_NE(player->PrepareHero(), nullptr);
  // Kept because PrepareHero becomes null once the skill is cast, while this hero goes on to
  // perform.
  HeroEntity* prepared = player->PrepareHero();
  EXPECT_TRUE(prepared->IsActive());

  Deliver(Skill(P::Pos11, 11, {Hurt(P::Pos1, -100)}));
  EXPECT_THAT(usingAnger, ElementsAre(true));
  EXPECT_TRUE(player->IsUsingAngerSkill());
  EXPECT_TRUE(battle.IsPlayerUsingAngerSkill());
  EXPECT_EQ(player->PrepareSkillSn(), 33) << "the next card's hero comes next";
  EXPECT_EQ(player->PrepareHero(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return hpChanges[monster.get()].size() == 2; }, 20, 0.05));
  EXPECT_THAT(hpChanges[monster.get()], ElementsAre(-30, -30)) << "the player's two hits";
  Run(0.6f);
  EXPECT_EQ(hpChanges[monster.get()].size(), 2u) << "the hero's act still plays";
  EXPECT_TRUE(prepared->IsActive()) << "the prepared hero performs";
  // Together with the 0.6 s above this makes 1.8 s, longer than the 1.5 s pause of skill 11.
  Run(1.2f);
  EXPECT_THAT(hpChanges[monster.get()], ElementsAre(-30, -30, -40));
  EXPECT_FALSE(prepared->IsActive());
  EXPECT_FALSE(player->IsUsingAngerSkill());
  EXPECT_THAT(usingAnger, ElementsAre(true, false)) << "false once, when the pause has run out";

  // The same skill again while its hero performs: the pool grows.
  auto first = player->GetHeroBySkillSn(11);
  EXPECT_EQ(first.get(), prepared) << "free again";
  // The call before took the free hero, so this one finds none and adds another to the skill's
  // pool.
  auto second = player->GetHeroBySkillSn(11);
  EXPECT_NE(first, second);
  EXPECT_EQ(player->HeroDict().at(11).size(), 2u);
}

// The hero pointer stays usable after ClearShow: clearing deactivates the hero, but the pool in
// HeroDict holds it until the player leaves the world.
TEST_F(PlayerEntityTest, ThePreparedHeroHidesWithThePlayerAndGoesWithShowClearingAndTheWinRevives) {
  auto player = Player(true, Record(7, P::Pos11, {1}));
  player->StartFight();
  ASSERT_TRUE(FramesUntil([&] { return player->PrepareHero() != nullptr; }, 60, 0.05));
  HeroEntity* hero = player->PrepareHero();
  player->setIsInSkillSpecialMode(true);
  EXPECT_TRUE(hero->HideInBattle()) << "during a close-up";
  player->setIsInSkillSpecialMode(false);
  player->setVisible(false);
  EXPECT_TRUE(hero->HideInBattle());
  player->setVisible(true);
  EXPECT_FALSE(hero->HideInBattle());

  player->ClearShow(nullptr);
  EXPECT_EQ(player->PrepareHero(), nullptr);
  EXPECT_FALSE(hero->IsActive());

  player->Die(false);
  player->OnWin();
  EXPECT_FALSE(player->IsDead());
  ASSERT_TRUE(FramesUntil([&] { return !player->ActList().empty(); }, 10, 0.01));
  EXPECT_EQ(player->ActList().front()->Name(), "NoHit") << "its ConfPlayer row's win act";

  // A weak reference, as a shared one would keep the hero alive and hide whether the player let it
  // go.
  const std::weak_ptr<HeroEntity> held = player->HeroDict().at(11).front();
  // The test's own shared pointer keeps the player readable after the world has dropped it.
  WorldModule::Instance().RemoveEntityImmediate(player.get());
  EXPECT_TRUE(player->HeroDict().empty());
  EXPECT_TRUE(held.expired()) << "its heroes leave the world with it";
}

// A weapon is out while its player fights and no act hides it. The argument of StopFight tells
// whether the fight goes on with another wave, and so whether the weapon stays out.
TEST_F(PlayerEntityTest, WeaponsShowWhileFightingAndStayOutBetweenWaves) {
  auto player = Player(true, Record(7, P::Pos11, {1}));
  ASSERT_EQ(player->WeaponList().size(), 1u) << "the malformed entry is skipped";
  engine::GameObject* weapon = player->WeaponList().front().Get();
  EXPECT_FALSE(weapon->activeSelf());
  player->StartFight();
  EXPECT_TRUE(weapon->activeSelf());
  player->StopFight(true);
  EXPECT_TRUE(weapon->activeSelf()) << "between the waves of a fight";
  player->setIsHideWeaponInAct(true);
  EXPECT_FALSE(weapon->activeSelf());
  player->setIsHideWeaponInAct(false);
  player->StopFight(false);
  EXPECT_FALSE(weapon->activeSelf());

  // The next fight with another weapon: the old models go.
  Rows<ConfWeaponBase>(R"([{"sn": 71, "weaponAtkDistance": 100, "model1": []}])");
  // Slot, card and weapon change at once, and row 71 has no models, so nothing takes the place of
  // the old blade.
  player->ResetFightHuman(Record(7, P::Pos13, {3}, 71));
  EXPECT_THAT(player->WeaponList(), IsEmpty());
  EXPECT_EQ(player->PosType(), P::Pos13);
  EXPECT_FLOAT_EQ(player->AttackRange(), 1);
  EXPECT_THAT(player->NormalSkillList(), ElementsAre(33));
  EXPECT_EQ(player->HeroDict().count(11), 0u) << "the unused card's heroes leave";
}

// CreatePet makes the pet on request, and the player then owns it: a second call replaces the
// first pet, and DeInit removes the last one.
TEST_F(PlayerEntityTest, APetFollowsItsPlayerShowsWithItAndGoesWithIt) {
  // A fixed seed gives the move-speed timer the same random start in each run.
  engine::Random::Shared().InitState(5);
  auto player = Player(true, Record(7, P::Pos11, {}));
  EXPECT_EQ(player->Pet(), nullptr) << "the fight makes none";
  player->ShowPet(false);  // nothing to show
  EXPECT_GE(player->ChangeMoveSpeedTime(), 0.0f);
  EXPECT_LE(player->ChangeMoveSpeedTime(), 3.0f);
  float last = player->ChangeMoveSpeedTime();
  bool wrapped = false;
  // 70 frames of 0.05 s make 3.5 s, longer than the 3 s cycle, so the timer has to wrap wherever
  // it started. A fall in its value marks the wrap.
  for (int frame = 0; frame < 70 && !wrapped; ++frame) {
    Frames(1, 0.05);
    wrapped = player->ChangeMoveSpeedTime() < last;
    last = player->ChangeMoveSpeedTime();
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FLOAT_EQ(last, 0.0f) << "it starts again at 3 s";

  player->CreatePet("Fighter");
  PetEntity* first = player->Pet();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Master(), player.get());
  const auto& world = WorldModule::Instance().EntityList();
  const auto registered = [&world](const BaseEntity* entity) {
    return std::any_of(world.begin(), world.end(), [entity](const auto& e) { return e.get() == entity; });
  };
  EXPECT_TRUE(registered(first));
  // The bare pointer dangles once the next pet is made, so the replacement is checked through a
  // weak reference.
  const std::weak_ptr<BaseEntity> firstRef = first->weak_from_this();
  player->CreatePet("Fighter");
  EXPECT_TRUE(firstRef.expired()) << "the earlier pet gives way";
  PetEntity* pet = player->Pet();
  ASSERT_TRUE(FramesUntil([pet] { return pet->IsAllAssetLoaded(); }, 40));
  player->setPosition({4, 0, 4});
  player->ResetPetPositionAndForward();
  EXPECT_LE(glm::distance(pet->Position(), player->Position()), PetEntity::kFollowRadius + 0.01f);
  player->ShowPet(false);
  EXPECT_FALSE(pet->Visible());
  player->ShowPet(true);
  EXPECT_TRUE(pet->Visible());

  const std::weak_ptr<BaseEntity> petRef = pet->weak_from_this();
  player->DeInit();
  EXPECT_EQ(player->Pet(), nullptr);
  EXPECT_TRUE(petRef.expired());
}

}  // namespace
}  // namespace game
