// The player's equipment on the game connection, from the player's state ("/equip/items", each piece's part
// by its sn in "/equip/parts"). The full list at login is data (answers/equip.json). Each answer is followed
// by the SCEquipUpdate (1604) of what changed, as the game server pushes it.
//
//   CSEquipPutOn (1611)      the bag piece worn, the part's worn piece back to the bag; SCEquipPutOn, then
//                            Del of the piece's bag record, Add of it worn, Add of the other in the bag
//   CSEquipIntensify (1615)  the worn piece one level up, the material gone; SCEquipIntensify, then Del of
//   the
//                            material and Mod of the piece
//   CSEquipLock (1627)       the piece's lock as asked; SCEquipLock, then Mod of the piece
//   CSEquipDecompose (1621)  the bag pieces named, or the bag's pieces of the quality asked (their ConfItem
//                            quality from "/equip/qualities", none there: none), gone; SCEquipDecompose with
//                            a line a piece (2 shards of "/equip/shard"), then Del of each
// A request for a piece the state does not hold answers nothing but the reply's failure form.
#include <algorithm>
#include <string>
#include <vector>

#include "protocol/core/equip.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace equip_answers {
namespace {

constexpr int kBody = 1;
constexpr int kBag = 2;
constexpr int kAdd = 1;
constexpr int kDel = 2;
constexpr int kMod = 3;
constexpr int kShardsAPiece = 2;

using Json = nlohmann::json;

// The piece of that id in the list, or the end.
Json::iterator Find(Json& items, const std::string& itemId) {
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item->is_object() && item->value("itemId", "") == itemId) return item;
  }
  return items.end();
}

int ContainerOf(const Json& item) {
  return item.contains("dEquip") ? item["dEquip"].value("container", kBody) : kBody;
}

int PartOf(const Json& all, const Json& item) {
  // A state without the parts table has no parts (a const operator[] on a missing key is undefined).
  const Json parts = all.value(Json::json_pointer("/equip/parts"), Json::object());
  return static_cast<int>(IntOf(parts, std::to_string(item.value("itemSn", 0))));
}

Json Change(int option, const Json& item) {
  Json update = {
      {"option", option}, {"itemId", item.value("itemId", "")}, {"itemSn", item.value("itemSn", 0)}};
  if (option != kDel) update["dItem"] = item;
  return update;
}

void SendUpdates(PeerContext& peer, const Json& updates) {
  if (!updates.empty()) SendNamed(peer, "equipment", "SCEquipUpdate", {{"updateList", updates}});
}

void PutOn(const GameRequest& request, PeerContext& peer) {
  const auto putOn = request.As<pb::CSEquipPutOn>();
  if (!putOn) return;
  Json updates = Json::array();
  std::string takenOff;
  bool worn = false;
  peer.state.Update([&](Json& all) {
    Json& items = all["equip"]["items"];
    if (!items.is_array()) return;
    const auto piece = Find(items, putOn->itemId());
    if (piece == items.end() || ContainerOf(*piece) != kBag) return;
    const int part = PartOf(all, *piece);
    for (Json& other : items) {
      if (&other == &*piece || ContainerOf(other) == kBag || PartOf(all, other) != part) continue;
      other["dEquip"]["container"] = kBag;
      takenOff = other.value("itemId", "");
      updates.push_back(Change(kAdd, other));
    }
    (*piece)["dEquip"]["container"] = kBody;
    updates.insert(updates.begin(), {Change(kDel, *piece), Change(kAdd, *piece)});
    worn = true;
  });
  if (!worn) return;
  SendNamed(peer, "equipment", "SCEquipPutOn", {{"itemId", putOn->itemId()}, {"takeOffId", takenOff}});
  SendUpdates(peer, updates);
}

void Intensify(const GameRequest& request, PeerContext& peer) {
  const auto intensify = request.As<pb::CSEquipIntensify>();
  if (!intensify) return;
  Json updates = Json::array();
  int level = 0;
  bool done = false;
  peer.state.Update([&](Json& all) {
    Json& items = all["equip"]["items"];
    if (!items.is_array()) return;
    auto piece = Find(items, intensify->itemId());
    auto material = Find(items, intensify->costItemId());
    if (piece == items.end() || material == items.end() || piece == material) return;
    level = (*piece)["dEquip"].value("intensifyLv", 0);
    const Json gone = *material;
    items.erase(material);
    piece = Find(items, intensify->itemId());
    (*piece)["dEquip"]["intensifyLv"] = ++level;
    updates = {Change(kDel, gone), Change(kMod, *piece)};
    done = true;
  });
  SendNamed(peer, "equipment", "SCEquipIntensify", {{"itemId", intensify->itemId()}, {"intensifyLv", level}});
  if (done) SendUpdates(peer, updates);
}

void Lock(const GameRequest& request, PeerContext& peer) {
  const auto lock = request.As<pb::CSEquipLock>();
  if (!lock) return;
  Json updates = Json::array();
  peer.state.Update([&](Json& all) {
    Json& items = all["equip"]["items"];
    if (!items.is_array()) return;
    const auto piece = Find(items, lock->itemId());
    if (piece == items.end()) return;
    (*piece)["dEquip"]["isLock"] = lock->isLock();
    updates.push_back(Change(kMod, *piece));
  });
  if (updates.empty()) return;
  SendNamed(peer, "equipment", "SCEquipLock", {{"itemId", lock->itemId()}, {"isLock", lock->isLock()}});
  SendUpdates(peer, updates);
}

void Decompose(const GameRequest& request, PeerContext& peer) {
  const auto decompose = request.As<pb::CSEquipDecompose>();
  if (!decompose) return;
  const std::vector<std::string> named = decompose->itemId();
  const int quality = static_cast<int>(decompose->quality());
  Json lines = Json::array();
  Json updates = Json::array();
  peer.state.Update([&](Json& all) {
    Json& items = all["equip"]["items"];
    if (!items.is_array()) return;
    const Json& qualities = all["equip"]["qualities"];
    const int shard = all["equip"].value("shard", 0);
    for (auto item = items.begin(); item != items.end();) {
      const std::string id = item->value("itemId", "");
      const std::string sn = std::to_string(item->value("itemSn", 0));
      const bool byQuality = named.empty() && quality != 0 && qualities.is_object() &&
                             qualities.contains(sn) && qualities[sn] == quality;
      const bool byId = std::find(named.begin(), named.end(), id) != named.end();
      if (ContainerOf(*item) != kBag || (!byId && !byQuality)) {
        ++item;
        continue;
      }
      lines.push_back({{"equipSn", item->value("itemSn", 0)},
                       {"addItemSn", Json::array({shard})},
                       {"addItemNum", Json::array({kShardsAPiece})}});
      updates.push_back(Change(kDel, *item));
      item = items.erase(item);
    }
  });
  SendNamed(peer, "equipment", "SCEquipDecompose", {{"info", lines}});
  SendUpdates(peer, updates);
}

}  // namespace
}  // namespace equip_answers

void InstallEquipAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace equip_answers;
  answers.OnMessage(pb::MsgDef::CSEquipPutOn, PutOn);
  answers.OnMessage(pb::MsgDef::CSEquipIntensify, Intensify);
  answers.OnMessage(pb::MsgDef::CSEquipLock, Lock);
  answers.OnMessage(pb::MsgDef::CSEquipDecompose, Decompose);
}

}  // namespace devpeer
