// The paged rankings on the game connection, from "/ranks" of the player's state (answers/ranks.json): the
// combat ranking ("combat", DCombatRank records), the stage ranking ("stage", DStageRank records) and the
// players at each stage ("stageProgress", DStageRank records by stage sn), "pageSize" entries a page.
//
//   CSRankCombat (3501)          SCRankCombat: the page asked for (clamped to 1..maxPage), maxPage, and the
//                                player's own entry as selfRank when the ranking holds one
//   CSRankStage (3511)           SCRankStage: the same over the stage ranking; the own entry is the one
//                                naming the player or the player's partner
//   CSRankStageProgress (3513)   SCRankStageProgress: the same over the players at the stage asked for,
//                                without an own entry
#include <algorithm>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace rank_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "ranks";
// A page size the data may give; anything else falls back to the default.
constexpr std::int64_t kDefaultPageSize = 10;
constexpr std::int64_t kMaxPageSize = 100;

std::int64_t PageSize(const PeerContext& peer) {
  const std::int64_t size = peer.state.Integer("/ranks/pageSize");
  return size >= 1 && size <= kMaxPageSize ? size : kDefaultPageSize;
}

bool Names(const Json& human, std::int64_t self) {
  return human.is_object() && IntOf(human, "humanId") == self;
}

// A DCombatRank names its player in one record, a DStageRank in a list of the player and the partner.
bool IsOwn(const Json& entry, std::int64_t self) {
  if (!entry.is_object() || !entry.contains("dHumanBase")) return false;
  const Json& humans = entry["dHumanBase"];
  if (!humans.is_array()) return Names(humans, self);
  return std::any_of(humans.begin(), humans.end(), [self](const Json& human) { return Names(human, self); });
}

// The page's members: rankPage, maxPage, the entries under `listName` and, when asked for, selfRank.
Json Page(const Json& all, std::int64_t asked, std::int64_t size, const char* listName, bool withSelf,
          std::int64_t self) {
  const Json list = all.is_array() ? all : Json::array();
  const auto count = static_cast<std::int64_t>(list.size());
  const std::int64_t maxPage = std::max<std::int64_t>(1, (count + size - 1) / size);
  const std::int64_t page = std::clamp<std::int64_t>(asked, 1, maxPage);
  Json entries = Json::array();
  for (std::int64_t i = (page - 1) * size; i < std::min(count, page * size); ++i)
    entries.push_back(list[static_cast<std::size_t>(i)]);
  Json members = {{"resultCode", 0}, {"rankPage", page}, {"maxPage", maxPage}, {listName, entries}};
  if (withSelf) {
    const auto own = std::find_if(list.begin(), list.end(), [self](const Json& e) { return IsOwn(e, self); });
    if (own != list.end()) members["selfRank"] = *own;
  }
  return members;
}

// The page asked for of the ranking at `pointer` as the reply `reply`, with the `extra` members.
void SendPage(PeerContext& peer, const char* reply, const std::string& pointer, std::int64_t asked,
              const char* listName, bool withSelf, const Json& extra = Json::object()) {
  Json members = Page(peer.state.Get(pointer), asked, PageSize(peer), listName, withSelf,
                      peer.state.Integer("/player/humanId"));
  members.update(extra);
  SendNamed(peer, kFeature, reply, members);
}

}  // namespace
}  // namespace rank_answers

void InstallRankAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace rank_answers;
  answers.OnMessage(pb::MsgDef::CSRankCombat, [](const GameRequest& request, PeerContext& peer) {
    if (const auto asked = request.As<pb::CSRankCombat>())
      SendPage(peer, "SCRankCombat", "/ranks/combat", asked->rankPage(), "dCombatRank", true);
  });
  answers.OnMessage(pb::MsgDef::CSRankStage, [](const GameRequest& request, PeerContext& peer) {
    if (const auto asked = request.As<pb::CSRankStage>())
      SendPage(peer, "SCRankStage", "/ranks/stage", asked->rankPage(), "dStageRank", true);
  });
  answers.OnMessage(pb::MsgDef::CSRankStageProgress, [](const GameRequest& request, PeerContext& peer) {
    const auto asked = request.As<pb::CSRankStageProgress>();
    if (!asked) return;
    SendPage(peer, "SCRankStageProgress", "/ranks/stageProgress/" + std::to_string(asked->stageSn()),
             asked->rankPage(), "dStageRank", false, {{"stageSn", asked->stageSn()}});
  });
}

}  // namespace devpeer
