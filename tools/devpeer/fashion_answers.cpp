// The player's clothing on the game connection, from the player's state ("/fashion": the held records in
// "items", each piece's part and top star in "pieces", the exp of each star's levels in "levelExp"). The
// records and the total bonus at login are data (answers/fashion.json).
//
//   CSClothingUse (1805)     a held piece worn or taken off; wearing takes off the piece worn on its part.
//                            SCClothingUse {sn}, then SCClothingBaseInfo with the records changed; a piece
//                            not held: sysMsg kNotHeld
//   CSClothingAddLv (1803)   one crit, by the count of level-ups: plain (+30), x2 (+60), plain, then one that
//                            fills the level; a filled level rises, the last level of a star the star, the
//                            overflow kept. SCClothingAddLv {sn, [crit]}, then SCClothingBaseInfo; a piece
//                            not held, one that does not grow or one at its top: sysMsg kNotHeld / kAtTop
//   CSClothingSetNew (1807)  the pieces' new marks cleared: SCClothingBaseInfo with them
// Crits are not random, so runs repeat.
#include <string>
#include <vector>

#include "protocol/core/clothing.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace fashion_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "fashion";
constexpr int kNotHeld = 18001;
constexpr int kAtTop = 18002;

enum CritKind { kCritNot = 0, kCrit2 = 1, kCritAddLv = 3 };
constexpr int kPlainExp = 30;

Json* FindItem(Json& all, int sn) {
  Json& items = all["fashion"]["items"];
  if (!items.is_array()) return nullptr;
  for (Json& item : items) {
    if (item.is_object() && item.value("sn", 0) == sn) return &item;
  }
  return nullptr;
}

Json Piece(const Json& all, int sn) {
  const Json& pieces = all["fashion"]["pieces"];
  const std::string key = std::to_string(sn);
  return pieces.is_object() && pieces.contains(key) ? pieces[key] : Json::object();
}

// The exp a star's level needs; 0 past the table.
int LevelExp(const Json& all, int star, int level) {
  const Json& levels = all["fashion"]["levelExp"];
  if (!levels.is_array() || star < 0 || star >= static_cast<int>(levels.size())) return 0;
  const Json& row = levels[star];
  if (!row.is_array() || level < 0 || level >= static_cast<int>(row.size())) return 0;
  return row[level].is_number_integer() ? row[level].get<int>() : 0;
}

int TopLevel(const Json& all, int star) {
  const Json& levels = all["fashion"]["levelExp"];
  if (!levels.is_array() || star < 0 || star >= static_cast<int>(levels.size()) || !levels[star].is_array())
    return 0;
  return static_cast<int>(levels[star].size()) - 1;
}

void Use(const GameRequest& request, PeerContext& peer) {
  const auto use = request.As<pb::CSClothingUse>();
  if (!use) return;
  Json changed = Json::array();
  peer.state.Update([&](Json& all) {
    Json* item = FindItem(all, use->sn());
    if (!item) return;
    const Json part = Piece(all, use->sn()).value("part", Json());
    if (use->isUse() && !part.is_null()) {
      for (Json& other : all["fashion"]["items"]) {
        if (&other == item || !other.value("isUse", false)) continue;
        if (Piece(all, other.value("sn", 0)).value("part", Json()) != part) continue;
        other["isUse"] = false;
        changed.push_back(other);
      }
    }
    (*item)["isUse"] = use->isUse();
    changed.push_back(*item);
  });
  if (changed.empty()) {
    SendNamed(peer, kFeature, "SCClothingUse", {{"sn", use->sn()}, {"sysMsg", kNotHeld}});
    return;
  }
  SendNamed(peer, kFeature, "SCClothingUse", {{"sn", use->sn()}});
  SendNamed(peer, kFeature, "SCClothingBaseInfo", {{"dClothingInfo", changed}});
}

void AddLevel(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSClothingAddLv>();
  if (!ask) return;
  int refused = 0;
  Json crit;
  Json record;
  peer.state.Update([&](Json& all) {
    Json* item = FindItem(all, ask->sn());
    if (!item) {
      refused = kNotHeld;
      return;
    }
    int star = item->value("starLv", 0);
    int level = item->value("level", 0);
    int exp = item->value("exp", 0);
    const int maxStar = Piece(all, ask->sn()).value("maxStarLv", 0);
    const int need = LevelExp(all, star, level);
    if (star >= maxStar || need <= 0) {
      refused = kAtTop;
      return;
    }
    const int count = all["fashion"].value("crits", 0);
    all["fashion"]["crits"] = count + 1;
    int kind = kCritNot;
    int gained = kPlainExp;
    if (count % 4 == 1) {
      kind = kCrit2;
      gained = 2 * kPlainExp;
    } else if (count % 4 == 3) {
      kind = kCritAddLv;
      gained = need - exp;
    }
    exp += gained;
    int levels = 0;
    if (exp >= need) {
      levels = 1;
      exp -= need;
      if (level < TopLevel(all, star)) {
        ++level;
      } else {
        ++star;
        level = 0;
      }
    }
    (*item)["starLv"] = star;
    (*item)["level"] = level;
    (*item)["exp"] = exp;
    crit = {{"eClothingCritType", kind}, {"addExp", gained}, {"addLv", levels}};
    record = *item;
  });
  if (refused != 0) {
    SendNamed(peer, kFeature, "SCClothingAddLv", {{"sn", ask->sn()}, {"sysMsg", refused}});
    return;
  }
  SendNamed(peer, kFeature, "SCClothingAddLv", {{"sn", ask->sn()}, {"dClothingCrit", Json::array({crit})}});
  SendNamed(peer, kFeature, "SCClothingBaseInfo", {{"dClothingInfo", Json::array({record})}});
}

void SetNew(const GameRequest& request, PeerContext& peer) {
  const auto seen = request.As<pb::CSClothingSetNew>();
  if (!seen) return;
  Json changed = Json::array();
  peer.state.Update([&](Json& all) {
    for (const std::int32_t sn : seen->sn()) {
      Json* item = FindItem(all, sn);
      if (!item || !item->value("isNew", false)) continue;
      (*item)["isNew"] = false;
      changed.push_back(*item);
    }
  });
  if (!changed.empty()) SendNamed(peer, kFeature, "SCClothingBaseInfo", {{"dClothingInfo", changed}});
}

}  // namespace
}  // namespace fashion_answers

void InstallFashionAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace fashion_answers;
  answers.OnMessage(pb::MsgDef::CSClothingUse, Use);
  answers.OnMessage(pb::MsgDef::CSClothingAddLv, AddLevel);
  answers.OnMessage(pb::MsgDef::CSClothingSetNew, SetNew);
}

}  // namespace devpeer
