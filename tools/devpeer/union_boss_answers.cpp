// The union boss on the game connection, on the union's state ("/union": the day's boss "boss", the pool
// "clothing", the log "log", the pieces given to the player "myClothing", the members) and the feature's
// data "/unionBoss" (answers/union_boss.json: the refusals, the most purchases, what a fight takes and
// gives, what an exchange gives per fight left, the pieces' prices, when the given piece is announced).
//
//   CSUnionBossBuyTimes (1757)   purchases left and below the most: one fight more, SCUnionBossBuyTimes 0
//                                with the counts; else "refusals/noPurchase"
//   CSUnionBossExchange (1755)   every fight door down: SCUnionBossExchange 0, the fights left gone, then
//                                SCUnionBossFightResult as an exchange; else "refusals/notPassed"
//   CSUnionBossFight (1759)      a fight left on a door still standing: SCUnionBossFight 0, one fight less,
//                                the door's stage fought as the fight answers fight a challenge (kind
//                                "unionBoss"); as its last wave ends, the door loses "fight/hurtPercent" of
//                                its hit points, the player's damage and fight are added to the door's
//                                members and SCUnionBossFightResult comes with the fight's rewards. No fight
//                                left: 42509; a door down: "refusals/doorDown"
//   CSUnionBossClothingExchange (1767)  an officer: a copy made for the pool, SCUnionBossClothing, then 0
//   CSUnionBossAllocation (1769) an officer and a copy in the pool: the copy to the member, a log entry,
//                                SCUnionBossClothing and SCUnionBossAllocationLog, then 0; a piece given to
//                                the player is announced by SCUnionBossMyClothing "myClothingDelayMs" later
//   CSUnionBossRecvClothing (1772) a piece given to the player: SCUnionBossMyClothing without it, then 0
//   CSUnionBossClothingSell (1775) an officer and a copy in the pool: the union paid its price,
//                                SCUnionBossClothing, then 0
// A request the player may not make gets "refusals/noRight"; one about a piece not there, "refusals/noCopy".
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/fight_stream.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace union_boss_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "union_boss";
constexpr const char* kFightKind = "unionBoss";
constexpr std::int32_t kNoFightsLeft = 42509;
// Posts that may allot (assistant and captain).
constexpr std::int64_t kAllotter = 2;

Json& Array(Json& parent, const char* key) {
  Json& member = parent[key];
  if (!member.is_array()) member = Json::array();
  return member;
}

int Refusal(const PeerContext& peer, const char* kind) {
  return static_cast<int>(peer.state.Integer(std::string("/unionBoss/refusals/") + kind));
}

void Reply(PeerContext& peer, const char* name, int resultCode) {
  SendNamed(peer, kFeature, name, {{"resultCode", resultCode}});
}

// A door's hit points summed over its monsters.
struct DoorHp {
  std::int64_t total = 0;
  std::int64_t left = 0;
};
DoorHp HpOf(const Json& door) {
  DoorHp hp;
  for (const Json& wave : door.value("dUnionMonsters", Json::array())) {
    for (const Json& pos : wave.value("dUnionMonsterPos", Json::array())) {
      const Json monster = pos.value("dMonsterPos", Json::object());
      hp.total += std::max<std::int64_t>(0, IntOf(monster, "hpMax"));
      hp.left += std::max<std::int64_t>(0, IntOf(monster, "hpCur"));
    }
  }
  return hp;
}

Json* DoorAt(Json& boss, std::int64_t idx) {
  Json& doors = Array(boss, "dUnionBossDoor");
  if (idx < 0 || idx >= static_cast<std::int64_t>(doors.size())) return nullptr;
  return &doors[static_cast<std::size_t>(idx)];
}

// Takes that many hit points off the door's monsters, first to last; what was taken.
std::int64_t Damage(Json& door, std::int64_t amount) {
  std::int64_t taken = 0;
  for (Json& wave : Array(door, "dUnionMonsters")) {
    for (Json& pos : Array(wave, "dUnionMonsterPos")) {
      Json& monster = pos["dMonsterPos"];
      const std::int64_t cur = std::max<std::int64_t>(0, IntOf(monster, "hpCur"));
      const std::int64_t hit = std::min(cur, amount - taken);
      monster["hpCur"] = cur - hit;
      taken += hit;
    }
  }
  return taken;
}

std::int64_t HumanIdOf(const Json& member) {
  return member.is_object() ? IntOf(member.value("dHumanBase", Json::object()), "humanId") : 0;
}

Json* OwnMember(Json& all, std::int64_t self) {
  Json& lists = all["members"];
  if (!lists.is_object()) return nullptr;
  Json& list = lists[std::to_string(IntOf(all, "myUnionId"))];
  if (!list.is_array()) return nullptr;
  for (Json& member : list) {
    if (HumanIdOf(member) == self) return &member;
  }
  return nullptr;
}

bool MayAllot(Json& all, std::int64_t self) {
  const Json* mine = OwnMember(all, self);
  return mine && IntOf(*mine, "eUnionPost") >= kAllotter;
}

bool Take(Json& list, std::int64_t sn) {
  const auto found = std::find(list.begin(), list.end(), Json(sn));
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// Runs `change` on the union's state, the player's human id read before (the state is locked meanwhile).
template <class Change>
void OnUnion(PeerContext& peer, Change change) {
  const std::int64_t self = peer.state.Integer("/player/humanId");
  peer.state.Update([&](Json& state) {
    Json& all = state["union"];
    if (!all.is_object()) all = Json::object();
    change(all, state, self);
  });
}

void BuyTimes(const GameRequest&, PeerContext& peer) {
  const std::int64_t most = peer.state.Integer("/unionBoss/maxBuyTimes");
  Json answer = {{"resultCode", Refusal(peer, "noPurchase")}};
  OnUnion(peer, [&](Json& all, Json&, std::int64_t) {
    Json& boss = all["boss"];
    if (!boss.is_object() || IntOf(boss, "overplusTimes") < 1 || IntOf(boss, "buyTimes") >= most) return;
    boss["buyTimes"] = IntOf(boss, "buyTimes") + 1;
    boss["overplusTimes"] = IntOf(boss, "overplusTimes") - 1;
    boss["myTimes"] = IntOf(boss, "myTimes") + 1;
    answer = {{"resultCode", 0},
              {"buyTimes", boss["buyTimes"]},
              {"overplusTimes", boss["overplusTimes"]},
              {"myTimes", boss["myTimes"]}};
  });
  SendNamed(peer, kFeature, "SCUnionBossBuyTimes", answer);
}

void Exchange(const GameRequest&, PeerContext& peer) {
  const Json rates = peer.state.Get("/unionBoss/exchange");
  bool passed = false;
  std::int64_t left = 0;
  OnUnion(peer, [&](Json& all, Json&, std::int64_t) {
    Json& boss = all["boss"];
    if (!boss.is_object()) return;
    passed = !Array(boss, "dUnionBossDoor").empty();
    for (const Json& door : Array(boss, "dUnionBossDoor")) passed = passed && HpOf(door).left == 0;
    if (!passed) return;
    left = IntOf(boss, "myTimes");
    boss["myTimes"] = 0;
  });
  if (!passed) return Reply(peer, "SCUnionBossExchange", Refusal(peer, "notPassed"));
  Reply(peer, "SCUnionBossExchange", 0);
  SendNamed(peer, kFeature, "SCUnionBossFightResult",
            {{"isExchange", true},
             {"addMoney", left * IntOf(rates, "moneyPerFight")},
             {"addExp", left * IntOf(rates, "expPerFight")},
             {"addHurt", 0.0},
             {"drops", Json::array()}});
}

void Fight(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionBossFight>();
  if (!asked) return;
  int code = 0;
  std::int64_t stageSn = 0;
  const int doorDown = Refusal(peer, "doorDown");
  OnUnion(peer, [&](Json& all, Json&, std::int64_t) {
    Json& boss = all["boss"];
    Json* door = boss.is_object() ? DoorAt(boss, asked->doorIdx()) : nullptr;
    if (!door || HpOf(*door).left == 0) {
      code = doorDown;
    } else if (IntOf(boss, "myTimes") < 1) {
      code = kNoFightsLeft;
    } else {
      boss["myTimes"] = IntOf(boss, "myTimes") - 1;
      stageSn = IntOf(*door, "stageSn");
    }
  });
  Reply(peer, "SCUnionBossFight", code);
  if (code != 0) return;
  peer.state.Set("/unionBoss/fighting", asked->doorIdx());
  EnterStageFight(peer, kFightKind, static_cast<std::int32_t>(stageSn));
}

// After the fight answers streamed a wave: when it is a boss door's last, its result as the wave ends.
void AfterWave(const GameRequest&, PeerContext& peer) {
  const Json current = peer.state.Get("/fight/current");
  const Json waves = peer.state.Get(std::string("/fight/") + kFightKind + "/waves");
  if (!current.is_object() || current.value("kind", "") != kFightKind || !waves.is_array() ||
      current.value("wave", std::int64_t{0}) != static_cast<std::int64_t>(waves.size()))
    return;
  const Json fight = peer.state.Get("/unionBoss/fight");
  const std::int64_t idx = peer.state.Integer("/unionBoss/fighting");
  double added = 0;
  OnUnion(peer, [&](Json& all, Json& state, std::int64_t self) {
    Json* door = all["boss"].is_object() ? DoorAt(all["boss"], idx) : nullptr;
    if (!door) return;
    const DoorHp hp = HpOf(*door);
    const std::int64_t taken = Damage(*door, hp.total * IntOf(fight, "hurtPercent") / 100);
    added = hp.total > 0 ? static_cast<double>(taken) * 100.0 / static_cast<double>(hp.total) : 0.0;
    Json& fighters = Array(*door, "dUnionBossDoorMember");
    auto mine =
        std::find_if(fighters.begin(), fighters.end(), [&](const Json& m) { return HumanIdOf(m) == self; });
    if (mine == fighters.end()) {
      const Json* member = OwnMember(all, self);
      fighters.push_back(
          {{"dHumanBase", member ? member->value("dHumanBase", Json::object())
                                 : Json{{"humanId", self}, {"name", state["player"].value("name", "")}}},
           {"eUnionPost", member ? IntOf(*member, "eUnionPost") : 0},
           {"bossHP", 0},
           {"times", 0},
           {"doorIdx", idx}});
      mine = fighters.end() - 1;
    }
    (*mine)["bossHP"] = IntOf(*mine, "bossHP") + taken;
    (*mine)["times"] = IntOf(*mine, "times") + 1;
  });
  const std::int64_t endsAt = current.value("endsAtMs", std::int64_t{0});
  PushNamed(peer, kFeature, "SCUnionBossFightResult",
            {{"isExchange", false},
             {"addHurt", added},
             {"addMoney", IntOf(fight, "addMoney")},
             {"addExp", IntOf(fight, "addExp")},
             {"drops", fight.value("drops", Json::array())}},
            std::chrono::milliseconds(std::max<std::int64_t>(0, endsAt - peer.clock.NowMs())),
            kFightStreamTag);
}

std::int64_t PriceOf(const PeerContext& peer, std::int64_t sn, const char* kind) {
  return peer.state.Integer("/unionBoss/prices/" + std::to_string(sn) + "/" + kind);
}

// The loot requests: the player's right, then the change; what to send after, in order.
struct Loot {
  int code = 0;
  int noCopy = 0;  // the refusal of a piece not there, read before the state is locked
  std::vector<std::pair<std::string, Json>> pushes;
};

template <class Change>
Loot OnLoot(PeerContext& peer, bool needsRight, Change change) {
  Loot loot;
  loot.noCopy = Refusal(peer, "noCopy");
  const int noRight = Refusal(peer, "noRight");
  OnUnion(peer, [&](Json& all, Json& state, std::int64_t self) {
    if (needsRight && !MayAllot(all, self)) {
      loot.code = noRight;
      return;
    }
    change(all, state, self, loot);
  });
  return loot;
}

void Finish(PeerContext& peer, const Loot& loot, const char* reply) {
  for (const auto& [name, members] : loot.pushes) SendNamed(peer, kFeature, name, members);
  Reply(peer, reply, loot.code);
}

Json Pool(Json& all) { return {{"clothingSn", Array(all, "clothing")}}; }

template <class TRequest>
std::int64_t SnOf(const GameRequest& request) {
  const auto asked = request.As<TRequest>();
  return asked ? asked->clothingSn() : 0;
}

void MakeCopy(const GameRequest& request, PeerContext& peer) {
  const std::int64_t sn = SnOf<pb::CSUnionBossClothingExchange>(request);
  const std::int64_t price = PriceOf(peer, sn, "buy");
  Finish(peer,
         OnLoot(peer, true,
                [&](Json& all, Json&, std::int64_t, Loot& loot) {
                  Array(all, "clothing").push_back(sn);
                  for (Json& record : Array(all, "unions")) {
                    if (IntOf(record, "unionId") == IntOf(all, "myUnionId"))
                      record["money"] = IntOf(record, "money") - price;
                  }
                  loot.pushes.emplace_back("SCUnionBossClothing", Pool(all));
                }),
         "SCUnionBossClothingExchange");
}

void Allot(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionBossAllocation>();
  if (!asked) return;
  bool toPlayer = false;
  const std::int64_t now = peer.clock.NowMs();
  Loot loot = OnLoot(peer, true, [&](Json& all, Json&, std::int64_t self, Loot& loot) {
    if (!Take(Array(all, "clothing"), asked->clothingSn())) {
      loot.code = loot.noCopy;
      return;
    }
    const Json* me = OwnMember(all, self);
    std::string memberName;
    std::int64_t memberAccount = 0;
    Json& lists = all["members"];
    for (const Json& member : lists.value(std::to_string(IntOf(all, "myUnionId")), Json::array())) {
      if (HumanIdOf(member) != asked->memberHumanId()) continue;
      memberName = member["dHumanBase"].value("name", "");
      memberAccount = IntOf(member["dHumanBase"], "accountId");
    }
    Array(all, "log")
        .push_back({{"time", now},
                    {"operatorHumanId", self},
                    {"operatorAccountId", me ? IntOf((*me)["dHumanBase"], "accountId") : 0},
                    {"operatorName", me ? (*me)["dHumanBase"].value("name", "") : ""},
                    {"memberHumanId", asked->memberHumanId()},
                    {"memberAccountId", memberAccount},
                    {"memberName", memberName},
                    {"clothingSn", asked->clothingSn()}});
    toPlayer = asked->memberHumanId() == self;
    if (toPlayer) Array(all, "myClothing").push_back(asked->clothingSn());
    loot.pushes.emplace_back("SCUnionBossClothing", Pool(all));
    loot.pushes.emplace_back("SCUnionBossAllocationLog", Json{{"dAllocationLog", Array(all, "log")}});
  });
  Finish(peer, loot, "SCUnionBossAllocation");
  if (loot.code == 0 && toPlayer) {
    PushNamed(peer, kFeature, "SCUnionBossMyClothing", {{"clothingSn", peer.state.Get("/union/myClothing")}},
              std::chrono::milliseconds(peer.state.Integer("/unionBoss/myClothingDelayMs")));
  }
}

void Receive(const GameRequest& request, PeerContext& peer) {
  const std::int64_t sn = SnOf<pb::CSUnionBossRecvClothing>(request);
  Finish(
      peer,
      OnLoot(
          peer, false,
          [&](Json& all, Json&, std::int64_t, Loot& loot) {
            if (!Take(Array(all, "myClothing"), sn)) {
              loot.code = loot.noCopy;
              return;
            }
            loot.pushes.emplace_back("SCUnionBossMyClothing", Json{{"clothingSn", Array(all, "myClothing")}});
          }),
      "SCUnionBossRecvClothing");
}

void Sell(const GameRequest& request, PeerContext& peer) {
  const std::int64_t sn = SnOf<pb::CSUnionBossClothingSell>(request);
  const std::int64_t price = PriceOf(peer, sn, "sell");
  Finish(peer,
         OnLoot(peer, true,
                [&](Json& all, Json&, std::int64_t, Loot& loot) {
                  if (!Take(Array(all, "clothing"), sn)) {
                    loot.code = loot.noCopy;
                    return;
                  }
                  for (Json& record : Array(all, "unions")) {
                    if (IntOf(record, "unionId") == IntOf(all, "myUnionId"))
                      record["money"] = IntOf(record, "money") + price;
                  }
                  loot.pushes.emplace_back("SCUnionBossClothing", Pool(all));
                }),
         "SCUnionBossClothingSell");
}

}  // namespace
}  // namespace union_boss_answers

void InstallUnionBossAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace union_boss_answers;
  answers.OnMessage(pb::MsgDef::CSUnionBossBuyTimes, BuyTimes);
  answers.OnMessage(pb::MsgDef::CSUnionBossExchange, Exchange);
  answers.OnMessage(pb::MsgDef::CSUnionBossFight, Fight);
  answers.OnMessage(pb::MsgDef::CSFightStart, AfterWave, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSFightStartNext, AfterWave, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSUnionBossClothingExchange, MakeCopy);
  answers.OnMessage(pb::MsgDef::CSUnionBossAllocation, Allot);
  answers.OnMessage(pb::MsgDef::CSUnionBossRecvClothing, Receive);
  answers.OnMessage(pb::MsgDef::CSUnionBossClothingSell, Sell);
}

}  // namespace devpeer
