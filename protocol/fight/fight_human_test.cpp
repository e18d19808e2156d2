// GenFightHuman: which source fills a fighter record, and that what it writes lands in the records it reads.
#include "protocol/fight/fight_human.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "protocol/core/test_bytes.h"

namespace pb {
namespace {

using test::Hex;

// Leaves npcSN unset rather than set to 0 when no NPC is asked for, so the position reads as a
// player's.
std::shared_ptr<DHumanPos> Position(std::int64_t id, std::int32_t npcSn = 0) {
  auto position = std::make_shared<DHumanPos>();
  position->setId(id);
  position->setEPosType(EPosType::Pos1);
  if (npcSn != 0) position->setNpcSN(npcSn);
  return position;
}

// Honour levels start at 1 and 1, away from the fixture's promotion levels 4 and 6, so a test can
// tell a written level from an untouched one.
std::shared_ptr<DHumanBase> Base(std::int64_t id, std::string name, std::int32_t playerSn) {
  auto base = std::make_shared<DHumanBase>();
  base->setHumanId(id);
  base->setName(std::move(name));
  base->setPlayerSn(playerSn);
  base->setHonourAdvLv(1);
  base->setHonourLv(1);
  base->setDICON(std::make_shared<DICON>());
  base->dICON()->setIcon(3);
  return base;
}

std::shared_ptr<DModel> Model(std::string modelSn) {
  auto model = std::make_shared<DModel>();
  model->setModelSn(std::move(modelSn));
  model->setHairSn(40);
  model->setHasBodyParts(false);
  return model;
}

// Player template 2 makes the fixture's table answer template_female, so the bro_model set here
// disappears once the fight writes the model. The attributes record is what tells a partner from a
// team member, which has none.
std::shared_ptr<DBro> Partner(std::int64_t id, std::string name) {
  auto partner = std::make_shared<DBro>();
  partner->setDHumanBase(Base(id, std::move(name), 2));
  partner->setDModel(Model("bro_model"));
  partner->setDProp(std::make_shared<DProp>());
  return partner;
}

// The tables and modules of a fight on a chapter stage of level 30.
struct Fixture {
  Fixture() {
    own = std::make_shared<DHuman>();
    own->setDHumanBase(Base(7, "own", 1));
    own->setDModel(Model("own_model"));
    own->setDProp(std::make_shared<DProp>());
    member = std::make_shared<DMemberInfo>();
    member->setDHumanBase(Base(8, "member", 2));
    member->setDModel(Model("member_model"));
    partner = Partner(9, "partner");

    sources.stageLevel = 30;
    sources.ownHumanId = 7;
    sources.own = own;
    sources.promoteAdvLv = 4;
    sources.promoteLv = 6;
    sources.partner = partner;
    // The lambda holds this and reads member at the time of the call, so a Fixture has to stay
    // where it was built: a copy would go on asking the first object.
    sources.teamMember = [this](std::int64_t id) { return id == 8 ? member : nullptr; };
    sources.playerModelSn = [](std::int32_t playerSn) -> std::optional<std::string> {
      if (playerSn == 1) return "template_male";
      if (playerSn == 2) return "template_female";
      return std::nullopt;
    };
    sources.npc = [](std::int32_t sn) -> std::optional<FightNpc> {
      // The row lists one sn for each of the types 1 to 7 and then 199, which bodyPartType maps to
      // 9, a type with no place in the appearance.
      if (sn == 501) return FightNpc{"Bandit", "npc_bandit", {101, 102, 103, 104, 105, 106, 107, 199}};
      if (sn == 502) return FightNpc{"Guard", "npc_guard", {}};
      return std::nullopt;
    };
    sources.bodyPartType = [](std::int32_t sn) -> std::optional<std::int32_t> {
      static const std::map<std::int32_t, std::int32_t> kTypes = {{101, 1}, {102, 2}, {103, 3}, {104, 4},
                                                                  {105, 5}, {106, 6}, {107, 7}, {199, 9}};
      const auto it = kTypes.find(sn);
      return it == kTypes.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    };
  }

  // The same objects as in sources, kept here so that a test can look at a source after the call.
  // Replacing one here does not replace the pointer in sources.
  std::shared_ptr<DHuman> own;
  std::shared_ptr<DMemberInfo> member;
  std::shared_ptr<DBro> partner;
  FightHumanSources sources;
};

TEST(GenFightHuman, OwnPlayerSharesTheSnapshotsRecordsAndWritesThePromotionLevelsAndModelIntoThem) {
  Fixture f;
  const auto position = Position(7);
  const auto human = GenFightHuman(position, f.sources);

  EXPECT_EQ(human->dHumanPos(), position);
  ASSERT_NE(human->dHumanBase(), nullptr);
  EXPECT_EQ(human->dHumanBase(), f.own->dHumanBase());
  EXPECT_EQ(human->dHumanBase()->humanId(), 7);
  EXPECT_EQ(human->dHumanBase()->name(), "own");
  EXPECT_EQ(human->dHumanBase()->dICON()->icon(), 3);
  EXPECT_EQ(human->dHumanBase()->honourAdvLv(), 4);
  EXPECT_EQ(human->dHumanBase()->honourLv(), 6);
  ASSERT_NE(human->dModel(), nullptr);
  EXPECT_EQ(human->dModel(), f.own->dModel());
  EXPECT_EQ(human->dModel()->modelSn(), "template_male");
  EXPECT_EQ(human->dModel()->hairSn(), 40);
  EXPECT_TRUE(human->dModel()->hasBodyParts());
  EXPECT_EQ(human->dProp(), f.own->dProp());
  // The client's record carries no trained cards or weapon.
  EXPECT_TRUE(human->dCardEducate().empty());
  EXPECT_EQ(human->dWeaponEducate(), nullptr);

  // The snapshot itself now holds what the fight wrote.
  EXPECT_EQ(f.own->dHumanBase()->honourAdvLv(), 4);
  EXPECT_EQ(f.own->dHumanBase()->honourLv(), 6);
  EXPECT_EQ(f.own->dModel()->modelSn(), "template_male");
  EXPECT_TRUE(f.own->dModel()->hasBodyParts());
}

TEST(GenFightHuman, OtherFightersAreThePartnerOrTheTeamMemberByStageType) {
  struct Case {
    const char* what;
    EStageType stageType;
    std::int64_t id;
    std::int64_t partnerId;
    std::string name;
    std::string modelSn;
    bool hasBodyParts;
    bool withAttributes;
  };
  // The ids matter as well as the stage type: position 12 matches neither the own id 7 nor the
  // partner's 9 and still gets the partner, while in the bounty case partner 9 is present and has
  // to be passed over for member 8.
  const Case cases[] = {
      {"partner in a chapter fight", EStageType::STSmall, 9, 9, "partner", "template_female", true, true},
      {"partner whatever its id", EStageType::STArena, 12, 9, "partner", "template_female", true, true},
      {"partner with a negative id: no body parts", EStageType::STSmall, -9, -9, "partner", "template_female",
       false, true},
      {"home challenge: the deploy's partner", EStageType::STHomeChallenge, 10, 9, "deploy partner",
       "template_female", true, true},
      {"team bounty: the member of that id, without attributes", EStageType::STBounty, 8, 9, "member",
       "template_female", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.partner = Partner(c.partnerId, "partner");
    f.sources.partner = f.partner;
    const auto deployPartner = Partner(10, "deploy partner");
    f.sources.homeChallengePartner = deployPartner;
    f.sources.stageType = c.stageType;
    const auto human = GenFightHuman(Position(c.id), f.sources);
    ASSERT_NE(human->dHumanBase(), nullptr);
    EXPECT_EQ(human->dHumanBase()->name(), c.name);
    // Still the 1 set by Base: the promotion levels 4 and 6 in the sources belong to the own
    // player and must not reach another fighter.
    EXPECT_EQ(human->dHumanBase()->honourAdvLv(), 1);
    ASSERT_NE(human->dModel(), nullptr);
    EXPECT_EQ(human->dModel()->modelSn(), c.modelSn);
    EXPECT_EQ(human->dModel()->hasBodyParts(), c.hasBodyParts);
    EXPECT_EQ(human->dProp() != nullptr, c.withAttributes);
    EXPECT_EQ(human->dHumanPos()->id(), c.id);
    // The fighter's base record and appearance are its source's own, with the template's model written in.
    const auto source = c.stageType == EStageType::STBounty
                            ? std::pair(f.member->dHumanBase(), f.member->dModel())
                        : c.stageType == EStageType::STHomeChallenge
                            ? std::pair(deployPartner->dHumanBase(), deployPartner->dModel())
                            : std::pair(f.partner->dHumanBase(), f.partner->dModel());
    EXPECT_EQ(human->dHumanBase(), source.first);
    EXPECT_EQ(human->dModel(), source.second);
    EXPECT_EQ(source.second->modelSn(), c.modelSn);
    EXPECT_EQ(source.second->hasBodyParts(), c.hasBodyParts);
  }
}

TEST(GenFightHuman, NpcPlayersAreBuiltFromTheirRowAtTheStagesLevel) {
  Fixture f;
  // The npcSN decides here; the id -100 is only carried into the base record. The negative id does
  // not clear the body-part flag as it does for a partner.
  const auto bandit = GenFightHuman(Position(-100, 501), f.sources);
  EXPECT_EQ(bandit->dHumanBase()->humanId(), -100);
  EXPECT_EQ(bandit->dHumanBase()->name(), "Bandit");
  EXPECT_EQ(bandit->dHumanBase()->level(), 30);
  EXPECT_FALSE(bandit->dHumanBase()->playerSnSpecified());
  const auto& model = *bandit->dModel();
  EXPECT_EQ(model.modelSn(), "npc_bandit");
  EXPECT_TRUE(model.hasBodyParts());
  EXPECT_EQ(model.capSn(), 101);
  EXPECT_EQ(model.hairSn(), 102);
  EXPECT_EQ(model.headSn(), 103);
  EXPECT_EQ(model.bodySn(), 104);
  EXPECT_EQ(model.handSn(), 105);
  EXPECT_EQ(model.legSn(), 106);
  EXPECT_EQ(model.footSn(), 107);
  EXPECT_FALSE(model.skinSnSpecified()) << "type 9 is no body part";
  EXPECT_EQ(bandit->dProp(), nullptr);

  const auto guard = GenFightHuman(Position(-101, 502), f.sources);
  EXPECT_FALSE(guard->dModel()->hasBodyParts());
  EXPECT_TRUE(guard->dModel()->hasBodyPartsSpecified());
  // 0A 09 is field 1 with the nine bytes of npc_guard, and 48 00 is field 9 with the value 0. The
  // false flag is written because it was set; an unset one would leave no bytes.
  EXPECT_EQ(Hex(guard->dModel()->Serialize()), "0A 09 6E 70 63 5F 67 75 61 72 64 48 00")
      << "no body-part member is set";
}

TEST(GenFightHuman, AMissingSourceLeavesTheIdAndThePositionAlone) {
  struct Case {
    const char* what;
    std::int64_t id;
    std::int32_t npcSn;
    EStageType stageType;
    std::function<void(Fixture&)> change;
  };
  // In each row just the source that the fight would read is missing. The home challenge row keeps
  // partner 9 in place, which must not stand in for the missing deploy partner, and the member
  // lookup answers null for 12 because the fixture knows 8 alone.
  const Case cases[] = {
      {"NPC row missing", 5, 999, EStageType::STSmall, [](Fixture&) {}},
      {"no member of that id", 12, 0, EStageType::STBounty, [](Fixture&) {}},
      {"no partner", 9, 0, EStageType::STSmall, [](Fixture& f) { f.sources.partner = nullptr; }},
      {"no home challenge partner", 9, 0, EStageType::STHomeChallenge, [](Fixture&) {}},
      {"no snapshot", 7, 0, EStageType::STSmall, [](Fixture& f) { f.sources.own = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.sources.stageType = c.stageType;
    c.change(f);
    const auto position = Position(c.id, c.npcSn);
    const auto human = GenFightHuman(position, f.sources);
    EXPECT_EQ(human->dHumanPos(), position);
    ASSERT_NE(human->dHumanBase(), nullptr);
    // Comparing the bytes with a base record holding the id alone also catches a stray name, level
    // or template that no single check names.
    DHumanBase idAlone;
    idAlone.setHumanId(c.id);
    EXPECT_EQ(Hex(human->dHumanBase()->Serialize()), Hex(idAlone.Serialize()));
    EXPECT_EQ(human->dModel(), nullptr);
    EXPECT_EQ(human->dProp(), nullptr);
  }
}

TEST(GenFightHuman, AReplayedBattleGivesItsStoredRecords) {
  Fixture f;
  // Built while replayHumans is still null, so these go the ordinary way: position 8 on an STSmall
  // stage takes the partner, whose base record has id 9, and position 7 the own player. The vector
  // has to outlive the calls below, since sources keeps a plain pointer to it.
  const std::vector<std::shared_ptr<DFightHuman>> stored = {GenFightHuman(Position(8), f.sources),
                                                            GenFightHuman(Position(7), f.sources)};
  f.sources.replayHumans = &stored;
  EXPECT_EQ(GenFightHuman(Position(7), f.sources), stored[1]);
  // The lookup goes by the base record's humanId: stored[0] was asked for as 8 but holds base id
  // 9, so 9 finds it.
  EXPECT_EQ(GenFightHuman(Position(9), f.sources), stored[0]) << "stored under the partner's id";

  // A partner is still set in sources, yet a position the replay lacks does not fall back to it.
  const auto missing = GenFightHuman(Position(77), f.sources);
  EXPECT_EQ(missing->dHumanBase()->humanId(), 77);
  EXPECT_EQ(missing->dModel(), nullptr);
}

}  // namespace
}  // namespace pb
