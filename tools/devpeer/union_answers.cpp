// The unions on the game connection, from "/union" of the player's state (answers/union.json): the unions
// ("unions", DUnion records), their member lists by union id ("members", DUnionMember records with the
// applicants among them), the player's union ("myUnionId", 0 for none) and the unions applied to
// ("applied"). The day's and yesterday's boss, the clothing pool and the allocation log are data answers.
//
//   CSUnionInfo (1701)      SCUnionInfo: the own union, or the unions applied to
//   CSUnionQuery (1703)     SCUnionQuery: the unions whose name holds the text (all for an empty one)
//   CSCreateUnion (1705)    in a union or a taken name: "refusals/create"; else a union of the player as
//                           captain, SCUnionInfo, then SCCreateUnion 0
//   CSUnionMember (1707)    SCUnionMember of the union asked for
//   CSUnionJoin (1709)      in a union, no such union or a full one: "refusals/join"; 0 picks the first open
//                           union that admits at once. Admitting at once: member, SCUnionInfo, SCUnionJoin 0;
//                           approval needed: an applicant entry, SCUnionJoin 0
//   CSUnionLeave (1711)     the own union: the player leaves (SCUnionLeave 0, then SCUnionInfo); an
//                           application: withdrawn (SCUnionLeave 0)
//   CSUnionAuditing (1713)  an applicant of the own union accepted (a member) or rejected (gone): 0
//   CSUnionEdit (1715)      the own union's proclamation, join type and minimum: SCUnionEdit 0, SCUnionInfo
//   CSUnionPosition (1719)  the member's post (handing over the captaincy makes the player an ordinary
//                           member): SCUnionPosition 0
//   CSUnionExpel (1721)     the member gone: SCUnionExpel 0
// Only the own union's officers are obeyed: any other request of 1713 to 1721 gets "refusals/rights".
#include <algorithm>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/union.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace union_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "union";
constexpr int kCaptain = 3;
constexpr int kNormal = 0;
// Posts from which a member may accept, edit, appoint and expel.
constexpr int kOfficer = 2;

Json& Array(Json& parent, const char* key) {
  Json& member = parent[key];
  if (!member.is_array()) member = Json::array();
  return member;
}

Json* FindUnion(Json& all, std::int64_t unionId) {
  for (Json& record : Array(all, "unions")) {
    if (IntOf(record, "unionId") == unionId) return &record;
  }
  return nullptr;
}

Json& MembersOf(Json& all, std::int64_t unionId) {
  Json& lists = all["members"];
  if (!lists.is_object()) lists = Json::object();
  Json& list = lists[std::to_string(unionId)];
  if (!list.is_array()) list = Json::array();
  return list;
}

std::int64_t HumanIdOf(const Json& member) {
  return member.is_object() ? IntOf(member.value("dHumanBase", Json::object()), "humanId") : 0;
}

Json* FindMember(Json& list, std::int64_t humanId) {
  for (Json& member : list) {
    if (HumanIdOf(member) == humanId) return &member;
  }
  return nullptr;
}

int Refusal(const Json& all, const char* kind) {
  return static_cast<int>(IntOf(all.value("refusals", Json::object()), kind));
}

// The player's own member record.
Json OwnMember(const PeerContext& peer, std::int64_t self, std::int64_t unionId, int post, bool regular) {
  return {{"dHumanBase",
           {{"humanId", self},
            {"accountId", peer.script.role.value("gm_account_id", std::int64_t{0})},
            {"name", peer.script.role.value("name", std::string())},
            {"isOnline", true},
            {"playerSn", 1}}},
          {"eUnionPost", post},
          {"isRegulars", regular},
          {"unionId", unionId}};
}

void CountMembers(Json& all, std::int64_t unionId) {
  if (Json* record = FindUnion(all, unionId)) {
    const Json& list = MembersOf(all, unionId);
    (*record)["roleCount"] =
        std::count_if(list.begin(), list.end(), [](const Json& m) { return m.value("isRegulars", false); });
  }
}

// The union info as it stands: the own union, or the unions applied to.
Json UnionInfo(Json& all) {
  const std::int64_t own = IntOf(all, "myUnionId");
  Json unions = Json::array();
  if (own != 0) {
    if (Json* record = FindUnion(all, own)) unions.push_back(*record);
  } else {
    for (const Json& id : Array(all, "applied")) {
      if (Json* record = id.is_number_integer() ? FindUnion(all, id.get<std::int64_t>()) : nullptr)
        unions.push_back(*record);
    }
  }
  return {{"myUnionId", own}, {"dUnion", unions}};
}

// Runs `change` on the whole state and sends what it collected, in order, after.
struct Replies {
  std::vector<std::pair<std::string, Json>> messages;
  void Add(std::string name, Json members) { messages.emplace_back(std::move(name), std::move(members)); }
  void SendAll(PeerContext& peer) const {
    for (const auto& [name, members] : messages) SendNamed(peer, kFeature, name, members);
  }
};

// The change sees the player's human id, read before: the state is locked while it runs.
template <class Change>
void Answer(PeerContext& peer, Change change) {
  Replies replies;
  const std::int64_t self = peer.state.Integer("/player/humanId");
  peer.state.Update([&](Json& state) {
    Json& all = state["union"];
    if (!all.is_object()) all = Json::object();
    change(all, replies, self);
  });
  replies.SendAll(peer);
}

// The own union's record of the player, when the player's post is at least `post`.
Json* OwnOfficer(Json& all, std::int64_t self, int post) {
  const std::int64_t own = IntOf(all, "myUnionId");
  if (own == 0) return nullptr;
  Json* mine = FindMember(MembersOf(all, own), self);
  return mine && IntOf(*mine, "eUnionPost") >= post ? mine : nullptr;
}

void Query(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionQuery>();
  const std::string name = asked ? asked->name() : std::string();
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t) {
    Json found = Json::array();
    for (const Json& record : Array(all, "unions")) {
      if (record.value("name", std::string()).find(name) != std::string::npos) found.push_back(record);
    }
    replies.Add("SCUnionQuery", {{"dUnion", found}});
  });
}

void Create(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSCreateUnion>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    const bool taken =
        std::any_of(Array(all, "unions").begin(), Array(all, "unions").end(),
                    [&](const Json& u) { return u.value("name", std::string()) == asked->name(); });
    if (IntOf(all, "myUnionId") != 0 || taken) {
      replies.Add("SCCreateUnion", {{"resultCode", Refusal(all, "create")}});
      return;
    }
    std::int64_t id = 1;
    for (const Json& record : Array(all, "unions")) id = std::max(id, IntOf(record, "unionId") + 1);
    Array(all, "unions")
        .push_back({{"unionId", id},
                    {"name", asked->name()},
                    {"ownerName", peer.script.role.value("name", std::string())},
                    {"proclaim", asked->proclaim()},
                    {"level", 1},
                    {"exp", 0},
                    {"roleCount", 1},
                    {"maxRoleCount", 20},
                    {"joinType", asked->joinType()},
                    {"minCombat", asked->minCombat()},
                    {"money", 0}});
    MembersOf(all, id) = Json::array({OwnMember(peer, self, id, kCaptain, true)});
    all["myUnionId"] = id;
    all["applied"] = Json::array();
    replies.Add("SCUnionInfo", UnionInfo(all));
    replies.Add("SCCreateUnion", {{"resultCode", 0}});
  });
}

void Members(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionMember>();
  const std::int64_t id = asked ? asked->unionId() : 0;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t) {
    replies.Add("SCUnionMember", {{"unionId", id}, {"dUnionMember", MembersOf(all, id)}});
  });
}

void Join(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionJoin>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    const std::int64_t humanId = self;
    Json* target = nullptr;
    if (asked->unionId() == 0) {
      for (Json& record : Array(all, "unions")) {
        if (IntOf(record, "joinType") == 0 && IntOf(record, "roleCount") < IntOf(record, "maxRoleCount")) {
          target = &record;
          break;
        }
      }
    } else {
      target = FindUnion(all, asked->unionId());
    }
    if (IntOf(all, "myUnionId") != 0 || !target ||
        IntOf(*target, "roleCount") >= IntOf(*target, "maxRoleCount")) {
      replies.Add("SCUnionJoin", {{"resultCode", Refusal(all, "join")}});
      return;
    }
    const std::int64_t id = IntOf(*target, "unionId");
    Json& list = MembersOf(all, id);
    // A pending application is replaced by the new entry.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Json& m) { return HumanIdOf(m) == humanId; }),
        list.end());
    if (IntOf(*target, "joinType") == 0) {
      list.push_back(OwnMember(peer, self, id, kNormal, true));
      all["myUnionId"] = id;
      all["applied"] = Json::array();
      CountMembers(all, id);
      replies.Add("SCUnionInfo", UnionInfo(all));
    } else {
      list.push_back(OwnMember(peer, self, id, kNormal, false));
      Array(all, "applied").push_back(id);
    }
    replies.Add("SCUnionJoin", {{"resultCode", 0}});
  });
}

void Leave(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionLeave>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    const std::int64_t humanId = self;
    const std::int64_t id = asked->unionId();
    Json& list = MembersOf(all, id);
    const auto before = list.size();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Json& m) { return HumanIdOf(m) == humanId; }),
        list.end());
    if (list.size() == before) {
      replies.Add("SCUnionLeave", {{"resultCode", Refusal(all, "rights")}});
      return;
    }
    Json& applied = Array(all, "applied");
    applied.erase(std::remove(applied.begin(), applied.end(), Json(id)), applied.end());
    replies.Add("SCUnionLeave", {{"resultCode", 0}});
    if (IntOf(all, "myUnionId") == id) {
      all["myUnionId"] = 0;
      CountMembers(all, id);
      replies.Add("SCUnionInfo", UnionInfo(all));
    }
  });
}

void Audit(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionAuditing>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    Json* applicant = OwnOfficer(all, self, 1)
                          ? FindMember(MembersOf(all, IntOf(all, "myUnionId")), asked->humanId())
                          : nullptr;
    if (!applicant || applicant->value("isRegulars", false)) {
      replies.Add("SCUnionAuditing", {{"resultCode", Refusal(all, "rights")}});
      return;
    }
    const std::int64_t own = IntOf(all, "myUnionId");
    if (asked->isAccept()) {
      (*applicant)["isRegulars"] = true;
    } else {
      Json& list = MembersOf(all, own);
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const Json& m) { return HumanIdOf(m) == asked->humanId(); }),
                 list.end());
    }
    CountMembers(all, own);
    replies.Add("SCUnionAuditing", {{"resultCode", 0}});
  });
}

void Edit(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionEdit>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    Json* record = OwnOfficer(all, self, kOfficer) ? FindUnion(all, IntOf(all, "myUnionId")) : nullptr;
    if (!record) {
      replies.Add("SCUnionEdit", {{"resultCode", Refusal(all, "rights")}});
      return;
    }
    (*record)["proclaim"] = asked->proclaim();
    (*record)["joinType"] = asked->joinType();
    (*record)["minCombat"] = asked->minCombat();
    replies.Add("SCUnionEdit", {{"resultCode", 0}});
    replies.Add("SCUnionInfo", UnionInfo(all));
  });
}

void Appoint(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionPosition>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    Json* mine = OwnOfficer(all, self, kOfficer);
    Json* member = mine ? FindMember(MembersOf(all, IntOf(all, "myUnionId")), asked->humanId()) : nullptr;
    if (!member || asked->eUnionPost() < kNormal || asked->eUnionPost() > kCaptain ||
        (asked->eUnionPost() == kCaptain && IntOf(*mine, "eUnionPost") != kCaptain)) {
      replies.Add("SCUnionPosition", {{"resultCode", Refusal(all, "rights")}});
      return;
    }
    (*member)["eUnionPost"] = asked->eUnionPost();
    if (asked->eUnionPost() == kCaptain && member != mine) (*mine)["eUnionPost"] = kNormal;
    replies.Add("SCUnionPosition", {{"resultCode", 0}});
  });
}

void Expel(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionExpel>();
  if (!asked) return;
  Answer(peer, [&](Json& all, Replies& replies, std::int64_t self) {
    const std::int64_t own = IntOf(all, "myUnionId");
    Json& list = MembersOf(all, own);
    const Json* member = OwnOfficer(all, self, kOfficer) ? FindMember(list, asked->humanId()) : nullptr;
    if (!member || asked->humanId() == self) {
      replies.Add("SCUnionExpel", {{"resultCode", Refusal(all, "rights")}});
      return;
    }
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& m) { return HumanIdOf(m) == asked->humanId(); }),
               list.end());
    CountMembers(all, own);
    replies.Add("SCUnionExpel", {{"resultCode", 0}});
  });
}

}  // namespace
}  // namespace union_answers

void InstallUnionAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace union_answers;
  answers.OnMessage(pb::MsgDef::CSUnionInfo, [](const GameRequest&, PeerContext& peer) {
    Answer(peer,
           [](Json& all, Replies& replies, std::int64_t) { replies.Add("SCUnionInfo", UnionInfo(all)); });
  });
  answers.OnMessage(pb::MsgDef::CSUnionQuery, Query);
  answers.OnMessage(pb::MsgDef::CSCreateUnion, Create);
  answers.OnMessage(pb::MsgDef::CSUnionMember, Members);
  answers.OnMessage(pb::MsgDef::CSUnionJoin, Join);
  answers.OnMessage(pb::MsgDef::CSUnionLeave, Leave);
  answers.OnMessage(pb::MsgDef::CSUnionAuditing, Audit);
  answers.OnMessage(pb::MsgDef::CSUnionEdit, Edit);
  answers.OnMessage(pb::MsgDef::CSUnionPosition, Appoint);
  answers.OnMessage(pb::MsgDef::CSUnionExpel, Expel);
}

}  // namespace devpeer
