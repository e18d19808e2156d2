// The player's weapon development, wearing, dismantling and ammunition pages on the game connection, from the
// player's state ("/weapon/...", and the sample tables' numbers in "/weaponDev", answers/weapon_dev.json).
// The ammunition chips (Money5) pay for opening pages and come from dismantling.
//
//   CSWeaponIntensify (1305)  the material's quality worth of points into the part (levels gained while the
//                             next level's points are reached); SCWeaponIntensify, then SCWeaponDevelopInfo
//                             with the kind's record and SCWeaponRemove of the material
//   CSWeaponShift (1307)      the bag weapon worn, the kind's worn one back to the bag; SCWeaponShift, then
//                             SCWeaponRemove of the new one from the bag and SCWeaponInfo with both
//   CSWeaponResolve (1309)    the weapon, or with isOneKey every bag weapon below quality 2, into chips;
//                             SCWeaponResolve with a line each, then SCWeaponRemove and SCMoneyInfoChange
//   CSWeaponAddLv (1315)      the next page opened for the top page's cost in chips, empty;
//   SCMoneyInfoChange,
//                             SCWeaponAmmoInfo with the new top, then SCWeaponAddLv
// A request the state cannot serve (a weapon, part or kind it lacks, too few chips, the last page) is refused
// with sysMsg -1, which the client only logs.
#include <string>
#include <vector>

#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/money_record.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace weapon_dev_answers {
namespace {

using Json = nlohmann::json;

constexpr int kRefused = -1;
constexpr const char* kFeature = "weapon development";

int Number(const Json& table, int key, int fallback = 0) {
  return static_cast<int>(IntOf(table, std::to_string(key), fallback));
}

int At(const Json& list, int index, int fallback = 0) {
  return list.is_array() && index >= 0 && static_cast<std::size_t>(index) < list.size() &&
                 list[index].is_number_integer()
             ? list[index].get<int>()
             : fallback;
}

int KindOfSn(Json& all, int weaponSn) { return Number(all["weaponDev"]["kinds"], weaponSn); }
int QualityOfSn(Json& all, int weaponSn) { return Number(all["weaponDev"]["qualities"], weaponSn); }

Json& Items(Json& all) {
  Json& items = all["weapon"]["items"];
  if (!items.is_array()) items = Json::array();
  return items;
}

// The weapon of that id in the state; null without one.
Json* FindWeapon(Json& all, const std::string& id) {
  for (Json& weapon : Items(all)) {
    if (weapon.is_object() && weapon.value("weaponId", "") == id) return &weapon;
  }
  return nullptr;
}

bool Worn(const Json& weapon) { return weapon.value("isBody", false); }

void RemoveWeapons(Json& all, const std::vector<std::string>& ids) {
  Json& items = Items(all);
  for (auto it = items.begin(); it != items.end();) {
    const bool gone =
        it->is_object() && std::find(ids.begin(), ids.end(), it->value("weaponId", "")) != ids.end();
    it = gone ? items.erase(it) : it + 1;
  }
}

int ChipsOf(Json& all) {
  const Json& chips = all["weaponDev"]["chips"];
  return chips.is_number_integer() ? chips.get<int>() : 0;
}

// The client replaces its whole money record with each change, so the other kinds go along with the chips.
void SendChips(PeerContext& peer, int chips) {
  Json money = MoneyRecord(peer.state.Snapshot());
  money["Money5"] = chips;
  SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
}

void Intensify(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSWeaponIntensify>();
  if (!ask) return;
  const int kind = static_cast<int>(ask->eWeaponType());
  const int part = static_cast<int>(ask->eWeaponPart());
  Json reply = {{"eWeaponType", kind}, {"eWeaponPart", part}};
  Json record;
  std::vector<std::string> used;
  peer.state.Update([&](Json& all) {
    if (ask->costWeaponId().empty()) return;
    const std::string& id = ask->costWeaponId().front();
    const Json* material = FindWeapon(all, id);
    if (!material || Worn(*material)) return;
    const int sn = material->value("weaponSn", 0);
    const int points = Number(all["weaponDev"]["planPerMaterial"], QualityOfSn(all, sn));
    if (KindOfSn(all, sn) != kind || points <= 0 || part < 1) return;
    Json& develop = all["weapon"]["develop"];
    if (!develop.is_array()) develop = Json::array();
    Json* own = nullptr;
    for (Json& entry : develop) {
      if (entry.is_object() && entry.value("eWeaponType", 0) == kind) own = &entry;
    }
    if (!own) {
      develop.push_back({{"eWeaponType", kind}, {"dWeaponPartInfo", Json::array()}});
      own = &develop.back();
    }
    Json& parts = (*own)["dWeaponPartInfo"];
    while (parts.size() < static_cast<std::size_t>(part))
      parts.push_back({{"eWeaponPart", parts.size() + 1}, {"intensifyLv", 0}, {"plan", 0}});
    Json& shown = parts[part - 1];
    int level = shown.value("intensifyLv", 0);
    int plan = shown.value("plan", 0) + points;
    int gained = 0;
    const Json& levels = all["weaponDev"]["levelPoints"];
    for (int need = At(levels, level + 1); need > 0 && plan >= need; need = At(levels, level + 1)) {
      plan -= need;
      ++level;
      ++gained;
    }
    shown["intensifyLv"] = level;
    shown["plan"] = plan;
    reply["addIntensifyLv"] = gained;
    reply["addPlan"] = points;
    record = *own;
    used.push_back(id);
    RemoveWeapons(all, used);
  });
  if (record.is_null()) reply["sysMsg"] = kRefused;
  SendNamed(peer, kFeature, "SCWeaponIntensify", reply);
  if (record.is_null()) return;
  SendNamed(peer, kFeature, "SCWeaponDevelopInfo", {{"dWeaponDevelopInfo", Json::array({record})}});
  SendNamed(peer, kFeature, "SCWeaponRemove", {{"removeId", used}});
}

void Shift(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSWeaponShift>();
  if (!ask) return;
  Json changed = Json::array();
  peer.state.Update([&](Json& all) {
    Json* wearing = FindWeapon(all, ask->newWeaponId());
    if (!wearing || Worn(*wearing)) return;
    const int kind = KindOfSn(all, wearing->value("weaponSn", 0));
    if (kind == 0) return;
    (*wearing)["isBody"] = true;
    changed.push_back(*wearing);
    for (Json& weapon : Items(all)) {
      if (&weapon == wearing || !Worn(weapon) || KindOfSn(all, weapon.value("weaponSn", 0)) != kind) continue;
      weapon.erase("isBody");
      changed.push_back(weapon);
    }
  });
  SendNamed(peer, kFeature, "SCWeaponShift", {{"sysMsg", changed.empty() ? kRefused : 0}});
  if (changed.empty()) return;
  SendNamed(peer, kFeature, "SCWeaponRemove", {{"removeId", Json::array({ask->newWeaponId()})}});
  SendNamed(peer, kFeature, "SCWeaponInfo", {{"dWeaponInfo", changed}});
}

void Resolve(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSWeaponResolve>();
  if (!ask) return;
  Json lines = Json::array();
  std::vector<std::string> gone;
  int chips = 0;
  peer.state.Update([&](Json& all) {
    const int each = all["weaponDev"].value("chipsPerDismantle", 0);
    for (const Json& weapon : Items(all)) {
      if (!weapon.is_object() || Worn(weapon)) continue;
      const int sn = weapon.value("weaponSn", 0);
      const int quality = QualityOfSn(all, sn);
      const bool chosen = ask->isOneKey() ? quality < 2 : weapon.value("weaponId", "") == ask->weaponId();
      if (!chosen) continue;
      gone.push_back(weapon.value("weaponId", ""));
      lines.push_back({{"equipSn", sn}, {"quality", quality}, {"addItemSn", {5}}, {"addItemNum", {each}}});
    }
    RemoveWeapons(all, gone);
    chips = ChipsOf(all) + each * static_cast<int>(gone.size());
    all["weaponDev"]["chips"] = chips;
  });
  SendNamed(peer, kFeature, "SCWeaponResolve", {{"info", lines}});
  if (gone.empty()) return;
  SendNamed(peer, kFeature, "SCWeaponRemove", {{"removeId", gone}});
  SendChips(peer, chips);
}

void AddLevel(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSWeaponAddLv>();
  if (!ask) return;
  const int kind = static_cast<int>(ask->eWeaponType());
  Json tops;
  int chips = 0;
  peer.state.Update([&](Json& all) {
    Json& summaries = all["weapon"]["tops"];
    if (!summaries.is_array()) return;
    Json* top = nullptr;
    for (Json& summary : summaries) {
      if (summary.is_object() && summary.value("eWeaponType", 0) == kind) top = &summary;
    }
    if (!top) return;
    const int page = top->value("maxAmmoSn", 0);
    const Json& costs = all["weaponDev"]["pageCosts"];
    const int cost = At(costs, page, -1);
    // The last page has no next one to open.
    if (cost < 0 || At(costs, page + 1, -1) < 0 || ChipsOf(all) < cost) return;
    chips = ChipsOf(all) - cost;
    all["weaponDev"]["chips"] = chips;
    (*top)["maxAmmoSn"] = page + 1;
    const int slots = all["weaponDev"].value("slotsPerPage", 3);
    Json& pages = all["weapon"]["pages"];
    if (!pages.is_array()) pages = Json::array();
    pages.push_back({{"eWeaponType", kind},
                     {"ammoSn", page + 1},
                     {"propValue", Json(std::vector<int>(slots, 0))},
                     {"newPropValue", Json(std::vector<int>(slots, 0))}});
    tops = summaries;
  });
  if (!tops.is_null()) {
    SendChips(peer, chips);
    SendNamed(peer, kFeature, "SCWeaponAmmoInfo", {{"dWeaponAmmoTopInfo", tops}});
  }
  SendNamed(peer, kFeature, "SCWeaponAddLv",
            {{"eWeaponType", kind}, {"sysMsg", tops.is_null() ? kRefused : 0}});
}

}  // namespace
}  // namespace weapon_dev_answers

void InstallWeaponDevAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace weapon_dev_answers;
  answers.OnMessage(pb::MsgDef::CSWeaponIntensify, Intensify);
  answers.OnMessage(pb::MsgDef::CSWeaponShift, Shift);
  answers.OnMessage(pb::MsgDef::CSWeaponResolve, Resolve);
  answers.OnMessage(pb::MsgDef::CSWeaponAddLv, AddLevel);
}

}  // namespace devpeer
