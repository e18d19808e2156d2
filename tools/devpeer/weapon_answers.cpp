// The player's weapon ammunition on the game connection, from the player's state ("/weapon/pages", one
// record a page). The weapons, development and ammunition summaries at login are data
// (answers/weapon.json).
//
//   CSWeaponAmmoPage (1317)   SCWeaponAmmoPage with the kind's pages numbered openAmmoSn - 9 to openAmmoSn
//   CSWeaponAmmoFlush (1311)  a re-rolled value for the slot, kept as its newPropValue; SCWeaponAmmoFlush
//                             with the old and the new value (sysMsg -1, only logged, for a slot the state
//                             lacks)
//   CSWeaponAmmoPick (1313)   the slot takes the re-rolled value when asked (isNew), the re-roll is cleared;
//                             SCWeaponAmmoPick, then SCWeaponAmmoPage with the changed page
// Re-rolls are not random: the next value follows from the old one and the slot, so runs repeat.
#include <string>

#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace weapon_answers {
namespace {

using Json = nlohmann::json;

constexpr int kPageBlock = 10;
// A refusal the client only logs.
constexpr int kNoSuchSlot = -1;

int KindOf(pb::EWeaponType type) { return static_cast<int>(type); }

bool IsPage(const Json& page, int kind, int sn) {
  return page.is_object() && page.value("eWeaponType", 1) == kind && page.value("ammoSn", 0) == sn;
}

// The page of that kind and number in the state; null without one.
Json* FindPage(Json& all, int kind, int sn) {
  Json& pages = all["weapon"]["pages"];
  if (!pages.is_array()) return nullptr;
  for (Json& page : pages) {
    if (IsPage(page, kind, sn)) return &page;
  }
  return nullptr;
}

bool HasSlot(const Json& page, int pos) {
  const Json& values = page["propValue"];
  return pos >= 1 && values.is_array() && static_cast<std::size_t>(pos) <= values.size();
}

Json& Rerolled(Json& page) {
  Json& rerolled = page["newPropValue"];
  if (!rerolled.is_array()) rerolled = Json::array();
  while (rerolled.size() < page["propValue"].size()) rerolled.push_back(0);
  return rerolled;
}

int NextValue(int old, int pos) { return 10 + (old + 7 * pos) % 22; }

void AskPages(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSWeaponAmmoPage>();
  if (!ask) return;
  const int kind = KindOf(ask->eWeaponType());
  Json found = Json::array();
  const Json pages = peer.state.Get("/weapon/pages");
  if (pages.is_array()) {
    for (const Json& page : pages) {
      const int sn = page.is_object() ? page.value("ammoSn", 0) : 0;
      if (page.is_object() && page.value("eWeaponType", 1) == kind && sn <= ask->openAmmoSn() &&
          sn > ask->openAmmoSn() - kPageBlock) {
        found.push_back(page);
      }
    }
  }
  SendNamed(peer, "weapon", "SCWeaponAmmoPage", {{"dWeaponAmmoInfo", found}});
}

void Flush(const GameRequest& request, PeerContext& peer) {
  const auto flush = request.As<pb::CSWeaponAmmoFlush>();
  if (!flush) return;
  const int kind = KindOf(flush->eWeaponType());
  int old = 0;
  int rolled = 0;
  bool done = false;
  peer.state.Update([&](Json& all) {
    Json* page = FindPage(all, kind, flush->ammoSn());
    if (!page || !HasSlot(*page, flush->pos())) return;
    old = (*page)["propValue"][flush->pos() - 1].get<int>();
    rolled = NextValue(old, flush->pos());
    Rerolled(*page)[flush->pos() - 1] = rolled;
    done = true;
  });
  Json reply = {{"eWeaponType", kind}, {"ammoSn", flush->ammoSn()}, {"pos", flush->pos()}};
  if (done) {
    reply["oldPropValue"] = old;
    reply["newPropValue"] = rolled;
  } else {
    reply["sysMsg"] = kNoSuchSlot;
  }
  SendNamed(peer, "weapon", "SCWeaponAmmoFlush", reply);
}

void Pick(const GameRequest& request, PeerContext& peer) {
  const auto pick = request.As<pb::CSWeaponAmmoPick>();
  if (!pick) return;
  const int kind = KindOf(pick->eWeaponType());
  Json changed;
  peer.state.Update([&](Json& all) {
    Json* page = FindPage(all, kind, pick->ammoSn());
    if (!page || !HasSlot(*page, pick->pos())) return;
    Json& rerolled = Rerolled(*page);
    const int index = pick->pos() - 1;
    if (pick->isNew() && rerolled[index].get<int>() > 0) (*page)["propValue"][index] = rerolled[index];
    rerolled[index] = 0;
    changed = *page;
  });
  Json reply = {{"eWeaponType", kind}, {"ammoSn", pick->ammoSn()}, {"pos", pick->pos()}};
  if (changed.is_null()) reply["sysMsg"] = kNoSuchSlot;
  SendNamed(peer, "weapon", "SCWeaponAmmoPick", reply);
  if (!changed.is_null())
    SendNamed(peer, "weapon", "SCWeaponAmmoPage", {{"dWeaponAmmoInfo", Json::array({changed})}});
}

}  // namespace
}  // namespace weapon_answers

void InstallWeaponAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace weapon_answers;
  answers.OnMessage(pb::MsgDef::CSWeaponAmmoPage, AskPages);
  answers.OnMessage(pb::MsgDef::CSWeaponAmmoFlush, Flush);
  answers.OnMessage(pb::MsgDef::CSWeaponAmmoPick, Pick);
}

}  // namespace devpeer
