// Roles at the account centre, and the player's honour on the game connection.
//
//   POST /Role/getRoleInfo    {aid, rid}: for a role of the script ("role", "moreRoles") or of the other
//                             players ("/players/others"), "role" (the record, with attributes grown with its
//                             level where it names none) and, when it has a partner there, "broInfo";
//                             retcode 5202 for any other role
//   POST /Role/getRoleAttrs   {rid, aid}: for those roles, "attrs" with each source's bonus as a JSON text of
//                             HpMax, Atk and Def, grown with the role's level; retcode 5202 for any other
//   POST /Friend/addBro       the body as sent is kept in "/players/addBro"; 5201 when the asked role already
//                             has a partner, 5202 when it is no known role, else 0
//   CSHumanProp (1139)        SCHumanPropChange (1140) for a known role: what level, cards, equipment,
//                             honour and clothing add to HpMax, Atk and Def (level grown with the role's
//                             level, the same figures as getRoleAttrs); nothing for another role
//   CSPromote (1031)          the next level of "/honour", or the next rank's first level at the top of a
//                             rank ("/honour/maxLv" by rank): SCPromote 0 and SCPromoteChange; at the top of
//                             the last rank SCPromote 10301 and nothing else
// The honour of the login is data (answers/roles.json).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/core/attributes.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace role_answers {
namespace {

using Json = nlohmann::json;

constexpr int kNoSuchRole = 5202;
constexpr int kHasPartner = 5201;
constexpr int kHonourAtTop = 10301;

// The role of that id: the script's own, or another player's from the state; null when none.
Json KnownRole(const PeerContext& peer, std::int64_t roleId) {
  auto matches = [roleId](const Json& role) {
    return role.is_object() && role.value("gm_account_role_id", std::int64_t{-1}) == roleId;
  };
  if (matches(peer.script.role)) return peer.script.role;
  for (const Json& role : peer.script.moreRoles) {
    if (matches(role)) return role;
  }
  const Json others = peer.state.Get("/players/others");
  if (others.is_array()) {
    for (const Json& role : others) {
      if (matches(role)) return role;
    }
  }
  return nullptr;
}

// The record with the attributes a role of its level has, where it names none.
Json RoleRecord(const Json& role) {
  const std::int64_t level = role.value("level", std::int64_t{1});
  Json record = {{"hpMax", 100 * level},     {"atk", 10 * level},   {"def", 5 * level},
                 {"fight_val", 200 * level}, {"honour_promote", 1}, {"honour_lv", 1}};
  record.update(role);
  return record;
}

Json RoleInfo(const RouteRequest& request, PeerContext& peer) {
  const Json role = KnownRole(peer, request.Number("rid", -1));
  if (role.is_null()) return {{"retcode", kNoSuchRole}, {"desc", "no such role"}};
  Json reply = {{"role", RoleRecord(role)}};
  const Json bro = KnownRole(peer, role.value("bro_role_id", std::int64_t{0}));
  if (!bro.is_null()) reply["broInfo"] = RoleRecord(bro);
  return reply;
}

std::string Group(std::int64_t hpMax, std::int64_t atk, std::int64_t def) {
  return Json{{"HpMax", hpMax}, {"Atk", atk}, {"Def", def}}.dump();
}

Json RoleAttrs(const RouteRequest& request, PeerContext& peer) {
  const std::int64_t roleId = request.Number("rid", -1);
  const Json role = KnownRole(peer, roleId);
  if (role.is_null()) return {{"retcode", kNoSuchRole}, {"desc", "no such role"}};
  const std::int64_t level = role.value("level", std::int64_t{1});
  return {{"attrs",
           {{"HumanId", roleId},
            {"Name", role.value("name", std::string())},
            {"Type", 0},
            {"Level", Group(100 * level, 10 * level, 5 * level)},
            {"HomeFurniturePropJSON", Group(20 * role.value("home_lv", std::int64_t{0}), 0, 0)},
            {"CardStarPropJSON", Group(300, 40, 0)},
            {"Fashion", "{}"},
            {"ItemEquip", Group(50, 25, 10)},
            {"HonourPromotePropJSON", ""},
            {"Base", ""},
            {"GMProp", ""},
            {"SuitPropJSON", ""}}}};
}

Json AddBro(const RouteRequest& request, PeerContext& peer) {
  peer.state.Update([&request](Json& all) {
    Json& asked = all["players"]["addBro"];
    if (!asked.is_array()) asked = Json::array();
    asked.push_back(request.body);
  });
  const Json role = KnownRole(peer, request.Number("friendRid", -1));
  if (role.is_null()) return {{"retcode", kNoSuchRole}, {"desc", "no such role"}};
  if (role.value("bro_role_id", std::int64_t{0}) >= 1) return {{"retcode", kHasPartner}, {"desc", "paired"}};
  return Json::object();
}

void AddProp(std::vector<std::shared_ptr<pb::DPropValue>>& into, std::int64_t hpMax, std::int64_t atk,
             std::int64_t def) {
  for (const auto& [type, value] :
       {std::pair{pb::EProp::HpMax, hpMax}, std::pair{pb::EProp::Atk, atk}, std::pair{pb::EProp::Def, def}}) {
    auto prop = std::make_shared<pb::DPropValue>();
    prop->setType(type);
    prop->setValue(static_cast<std::int32_t>(value));
    into.push_back(std::move(prop));
  }
}

void HumanProp(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHumanProp>();
  if (!asked) return;
  const Json role = KnownRole(peer, asked->humanId());
  if (role.is_null()) return;
  const std::int64_t level = role.value("level", std::int64_t{1});
  pb::SCHumanPropChange change;
  change.setHumanId(asked->humanId());
  AddProp(change.levelProp(), 100 * level, 10 * level, 5 * level);
  AddProp(change.cardProp(), 300, 40, 0);
  AddProp(change.equipProp(), 50, 25, 10);
  AddProp(change.promoteProp(), 20, 2, 1);
  AddProp(change.clothingProp(), 30, 0, 0);
  peer.outbox.Send(change);
}

void Promote(const GameRequest&, PeerContext& peer) {
  bool raised = false;
  std::int32_t lv = 0;
  std::int32_t advLv = 0;
  peer.state.Update([&](Json& all) {
    Json& honour = all["honour"];
    if (!honour.is_object()) honour = Json::object();
    lv = honour.value("promoteLv", 1);
    advLv = honour.value("promoteAdvLv", 1);
    const Json maxLv = honour.value("maxLv", Json::object());
    auto top = [&maxLv](std::int32_t rank) { return maxLv.value(std::to_string(rank), 0); };
    if (lv < top(advLv)) {
      ++lv;
    } else if (top(advLv + 1) > 0) {
      ++advLv;
      lv = 1;
    } else {
      return;
    }
    honour["promoteLv"] = lv;
    honour["promoteAdvLv"] = advLv;
    raised = true;
  });
  pb::SCPromote answer;
  answer.setSysMsg(raised ? 0 : kHonourAtTop);
  peer.outbox.Send(answer);
  if (!raised) return;
  pb::SCPromoteChange change;
  change.setPromoteLv(lv);
  change.setPromoteAdvLv(advLv);
  peer.outbox.Send(change);
}

}  // namespace
}  // namespace role_answers

void InstallRoleAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace role_answers;
  answers.OnRoute("/Role/getRoleInfo", RoleInfo);
  answers.OnRoute("/Role/getRoleAttrs", RoleAttrs);
  answers.OnRoute("/Friend/addBro", AddBro);
  answers.OnMessage(pb::MsgDef::CSPromote, Promote);
  answers.OnMessage(pb::MsgDef::CSHumanProp, HumanProp);
}

}  // namespace devpeer
