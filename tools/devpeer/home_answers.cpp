// The home on the game connection, from "/home" of the player's state (answers/home.json). The home itself
// and its pushes on the peer's clock (own and partner furniture, a suite and its slot, a removal, the
// commerce orders, a monster report and the two honorees) are data answers to CSHomeInfo.
//
//   "shop": {"slots": [...DHomeShopInfo], "log": [...DHomeShopBuyInfo], "nextStartSeconds": 93600,
//            "soldOutMsg": 31801, "buyer": "Player"}
//
//   CSHomeShopInfo (3821)       SCHomeShopInfo with the slots as kept (in their own order) and the renewal
//                               "nextStartSeconds" after the peer's time; then SCHomeShopBuyInfo with the log
//   CSHomeShopFurniture (3817)  a slot on offer: SCHomeShopFurniture, SCHomeShopChange (sold out) and a log
//                               record of the buyer at the peer's time; sold out or unknown: "soldOutMsg"
//   CSSellFurniture (3823)      SCSellFurniture with the pieces asked for, then SCHomeFurnitureNumChange
//                               (the count less the pieces) or SCHomeFurnitureRemove of the own records sold
//
//   "placing": {"refusedMsg": 31003, "fruitSns": [2], "ripeSeconds": 120, "maxLevel": 2}
//
//   CSHomePos (3805)            the side kept (both house positions swap with it): SCHomePos
//   CSHomeAddLv (3813)          the own level + 1 up to "maxLevel": SCHomeAddLv; at the top: "refusedMsg"
//   CSHomeFurnitureUse (3807)   the own stored piece of that id (a suite piece), else the first stored one of
//                               that sn and quality, placed at the five numbers (a fruit sn planted now,
//                               ripe "ripeSeconds" later): SCHomeFurnitureUse
//   CSHomeFurnitureMove (3809)  an own piece moved: SCHomeFurnitureMove
//   CSHomeFurnitureUnload (3811)  an own piece back into storage: SCHomeFurnitureUnload
//   CSHomeHouseMove (3853)      the own house moved: SCHomeHouseMove
//   CSHomeFurnitureHarvest (3855)  a ripe own piece planted again: SCHomeFurnitureHarvest
// A position that is not five numbers, an unknown or unfitting piece and an unripe harvest get "refusedMsg".
//
//   "suites": {"list": [...DHomeFurnitureSuite], "wish": [0, 0, 0], "refusedMsg": 31003}
//
//   CSHomeInfo (3802)           also: SCHomeWishFurnitureInfo with "wish", and SCHomeFurnitureSuite with
//   "list"
//                               when it holds any
//   CSHomeFurnitureSuiteChange (3843)  the first own piece of that sn and quality in no listed suite goes
//   into
//                               the slot (the suite listed when it was not): SCHomeFurnitureSuiteChange
//   CSHomeFurnitureSuiteAddQuality (3845)  a listed suite whose every slot holds an own piece above its
//                               quality rises by one, up to 6: SCHomeFurnitureSuiteAddQuality
//   CSHomeWishFurnitureChange (3847)  a slot of "wish" takes the sn (0 empties it): SCHomeWishFurnitureChange
//   CSHomeCPDonateFurniture (3871)  with a second own piece of the sn yellow or better, one piece of that sn
//                               and quality leaves: SCHomeCPDonateFurniture, then its count or its removal
// Every refusal is "refusedMsg".
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_shop.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace home_answers {
namespace {

constexpr const char* kFeature = "home";
// The longest renewal a script may ask for, so that a bad number cannot overflow the clock.
constexpr std::int64_t kMaxRenewalSeconds = 366LL * 24 * 3600;

// Reads a whole number and falls back on anything else, such as null, text or a fraction. Callers
// pass value(key, json()), so a missing key arrives as null and takes the fallback too.
std::int64_t Number(const nlohmann::json& value, std::int64_t fallback = 0) {
  return value.is_number_integer() ? value.get<std::int64_t>() : fallback;
}

void SendShop(const GameRequest&, PeerContext& peer) {
  const nlohmann::json shop = peer.state.Get("/home/shop");
  // A missing or negative number gives 0, a renewal due at once. 93600 seconds, for example, puts
  // nextStartTime 93,600,000 ms after the peer's time.
  const std::int64_t seconds = std::clamp<std::int64_t>(
      Number(shop.value("nextStartSeconds", nlohmann::json())), 0, kMaxRenewalSeconds);
  const nlohmann::json slots = shop.value("slots", nlohmann::json::array());
  SendNamed(peer, kFeature, "SCHomeShopInfo",
            {{"dHomeShopInfo", slots}, {"nextStartTime", peer.clock.NowMs() + seconds * 1000}});
  SendNamed(peer, kFeature, "SCHomeShopBuyInfo", {{"dBuyInfo", shop.value("log", nlohmann::json::array())}});
}

// Marks the slot and writes the log inside one Update, leaving the outcome in locals, and sends
// the messages after it from those locals. The same split between changing and answering is used
// by the other handlers that call Update.
void Buy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeShopFurniture>();
  // A request that does not yield the expected message gets no answer at all, not even a refusal.
  // The other handlers that read their request do the same.
  if (!asked) return;
  const std::int32_t index = asked->index();
  bool bought = false;
  std::int32_t refusal = 0;
  std::string buyer;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& shop = all["home"]["shop"];
    // Read before the first return, so that every refusal has its code. The fallback is 1 because
    // sysMsg 0 is what a success sends.
    refusal = static_cast<std::int32_t>(Number(shop.value("soldOutMsg", nlohmann::json()), 1));
    buyer = shop.value("buyer", std::string("Player"));
    if (!shop["slots"].is_array()) return;
    for (nlohmann::json& slot : shop["slots"]) {
      if (!slot.is_object() || Number(slot.value("index", nlohmann::json())) != index) continue;
      if (slot.value("isSellOut", false)) return;
      slot["isSellOut"] = true;
      bought = true;
    }
    // An index that matched no slot ends here, with the log untouched.
    if (!bought) return;
    nlohmann::json& log = shop["log"];
    if (!log.is_array()) log = nlohmann::json::array();
    log.push_back({{"index", index}, {"name", buyer}, {"time", peer.clock.NowMs()}});
  });
  if (!bought) {
    SendNamed(peer, kFeature, "SCHomeShopFurniture", {{"sysMsg", refusal}, {"index", index}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeShopFurniture", {{"sysMsg", 0}, {"index", index}});
  SendNamed(peer, kFeature, "SCHomeShopChange", {{"index", index}, {"isSellOut", true}});
  // Carries only the new record, while SendShop sends the whole log.
  SendNamed(peer, kFeature, "SCHomeShopBuyInfo",
            {{"dBuyInfo", {{{"index", index}, {"name", buyer}, {"time", peer.clock.NowMs()}}}}});
}

// Takes the asked number from the matching records in stored order and may spread one request
// entry over several of them. Changed and emptied records are collected apart, because they are
// announced by different messages.
void Sell(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSSellFurniture>();
  if (!asked) return;
  nlohmann::json sold = nlohmann::json::array();
  nlohmann::json removed = nlohmann::json::array();
  nlohmann::json counts = nlohmann::json::array();
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& pieces = all["home"]["info"]["dHomeFurniture"];
    if (!pieces.is_array()) pieces = nlohmann::json::array();
    for (const auto& entry : asked->dFurnitureRemove()) {
      // Entries without a positive number are skipped before they reach the echoed list, so the
      // reply does not name them.
      if (!entry || entry->removeNum() <= 0) continue;
      sold.push_back({{"furnitureSn", entry->furnitureSn()},
                      {"eQuality", static_cast<int>(entry->eQuality())},
                      {"removeNum", entry->removeNum()}});
      std::int64_t left = entry->removeNum();
      // The loop header has no increment, because erase already returns the following piece; each
      // other branch steps on by itself.
      for (auto piece = pieces.begin(); piece != pieces.end() && left > 0;) {
        if (Number(piece->value("furnitureSn", nlohmann::json())) != entry->furnitureSn() ||
            Number(piece->value("quality", nlohmann::json())) != static_cast<int>(entry->eQuality())) {
          ++piece;
          continue;
        }
        // A record without a num, or with one below 1, counts as a single piece, so every match
        // lowers what is left to take.
        const std::int64_t num = std::max<std::int64_t>(Number(piece->value("num", nlohmann::json()), 1), 1);
        // With records of 3 and 5 and 4 asked for, the first gives 3 and is erased, the second
        // gives 1 and stays with 4.
        const std::int64_t taken = std::min(num, left);
        left -= taken;
        const std::string id = piece->value("furnitureId", std::string());
        if (taken == num) {
          removed.push_back(id);
          piece = pieces.erase(piece);
        } else {
          (*piece)["num"] = num - taken;
          counts.push_back({{"furnitureId", id}, {"num", num - taken}});
          ++piece;
        }
      }
    }
  });
  SendNamed(peer, kFeature, "SCSellFurniture", {{"sysMsg", 0}, {"dFurnitureRemove", sold}});
  // Counts go out before removals. When one entry lowers a record and a later entry of the same
  // request uses it up, the removal must be the last word on that id.
  for (const nlohmann::json& count : counts) SendNamed(peer, kFeature, "SCHomeFurnitureNumChange", count);
  if (!removed.empty()) SendNamed(peer, kFeature, "SCHomeFurnitureRemove", {{"furnitureId", removed}});
}

// The length every position in a request must have; Use, Move and MoveHouse refuse any other.
constexpr std::size_t kPosLength = 5;

// Gives an empty object when the node is missing or of another type, because value() on a json
// that is not an object throws. Callers can then read single settings with their own fallbacks.
nlohmann::json Placing(PeerContext& peer) {
  const nlohmann::json placing = peer.state.Get("/home/placing");
  return placing.is_object() ? placing : nlohmann::json::object();
}

// The fallback 1 keeps a refusal apart from the 0 that means success, even when the state names no
// message.
std::int32_t Refusal(PeerContext& peer) {
  return static_cast<std::int32_t>(Number(Placing(peer).value("refusedMsg", nlohmann::json()), 1));
}

std::int64_t OwnId(PeerContext& peer) { return Number(peer.state.Get("/player/humanId")); }

// Returns a reference into the state being updated, so it is meant for use inside an Update
// callback. Missing levels are created on the way and anything but an array is replaced by an
// empty one, so callers can loop without checking.
nlohmann::json& OwnPieces(nlohmann::json& all) {
  nlohmann::json& pieces = all["home"]["info"]["dHomeFurniture"];
  if (!pieces.is_array()) pieces = nlohmann::json::array();
  return pieces;
}

// The pointer leads into the piece array itself, so writing through it changes the state. It must
// not be kept across an insertion or removal in that array, which moves the elements.
nlohmann::json* PieceById(nlohmann::json& all, const std::string& id) {
  for (nlohmann::json& piece : OwnPieces(all)) {
    if (piece.is_object() && piece.value("furnitureId", std::string()) == id) return &piece;
  }
  return nullptr;
}

// A piece is in storage when its pos is missing, is not an array or is empty. Unload writes the
// empty form, and Use gives the piece a position again.
bool IsStored(const nlohmann::json& piece) {
  const auto pos = piece.find("pos");
  return pos == piece.end() || !pos->is_array() || pos->empty();
}

nlohmann::json PosOf(const std::vector<std::int32_t>& pos) { return nlohmann::json(pos); }

void SetSide(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomePos>();
  if (!asked) return;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& info = all["home"]["info"];
    // The positions swap only when the side really changes, so asking twice for the same side
    // leaves them alone. A state without isLeft counts as left.
    if (info.value("isLeft", true) != asked->isLeft()) std::swap(info["housePos"], info["cpHousePos"]);
    info["isLeft"] = asked->isLeft();
  });
  SendNamed(peer, kFeature, "SCHomePos", {{"sysMsg", 0}, {"isLeft", asked->isLeft()}});
}

void AddLevel(const GameRequest&, PeerContext& peer) {
  // Without a maxLevel the top is 1, and a missing meHomeLv counts as 0. With a top of 2, level 1
  // rises to 2 and the next request is refused.
  const std::int64_t top = Number(Placing(peer).value("maxLevel", nlohmann::json()), 1);
  std::int64_t level = 0;
  bool raised = false;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& info = all["home"]["info"];
    level = Number(info.value("meHomeLv", nlohmann::json()));
    if (level >= top) return;
    // The increment comes first, so the state and the reply both get the new level.
    info["meHomeLv"] = ++level;
    raised = true;
  });
  if (!raised) {
    SendNamed(peer, kFeature, "SCHomeAddLv", {{"sysMsg", Refusal(peer)}, {"humanId", OwnId(peer)}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeAddLv", {{"sysMsg", 0}, {"humanId", OwnId(peer)}, {"homeLv", level}});
}

// Looks for the piece by id when the request has one and otherwise takes the first stored match of
// sn and quality. The settings are read before the Update, and the callback works with those
// copies.
void Use(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureUse>();
  if (!asked) return;
  const nlohmann::json placing = Placing(peer);
  const nlohmann::json fruitSns = placing.value("fruitSns", nlohmann::json::array());
  const std::int64_t ripeSeconds =
      std::clamp<std::int64_t>(Number(placing.value("ripeSeconds", nlohmann::json())), 0, kMaxRenewalSeconds);
  // Stays null on every path that places nothing, which is how the refusal below is recognised.
  nlohmann::json placed;
  peer.state.Update([&](nlohmann::json& all) {
    if (asked->pos().size() != kPosLength) return;
    nlohmann::json* piece = nullptr;
    if (!asked->furnitureId().empty()) {
      piece = PieceById(all, asked->furnitureId());
      // A piece that already stands somewhere is refused here; changing its place is left to Move.
      if (piece && !IsStored(*piece)) piece = nullptr;
    } else {
      for (nlohmann::json& candidate : OwnPieces(all)) {
        if (candidate.is_object() && IsStored(candidate) &&
            Number(candidate.value("furnitureSn", nlohmann::json())) == asked->furnitureSn() &&
            Number(candidate.value("quality", nlohmann::json())) == static_cast<int>(asked->eQuality())) {
          piece = &candidate;
          break;
        }
      }
    }
    if (!piece) return;
    (*piece)["pos"] = PosOf(asked->pos());
    const nlohmann::json sn = (*piece)["furnitureSn"];
    // Only an sn listed in fruitSns gets new planting times. With ripeSeconds 120, a piece planted
    // at 10,000 ms is ripe at 130,000 ms.
    if (std::find(fruitSns.begin(), fruitSns.end(), sn) != fruitSns.end()) {
      (*piece)["plantTime"] = peer.clock.NowMs();
      (*piece)["fruitRipeTime"] = peer.clock.NowMs() + ripeSeconds * 1000;
    }
    // A full copy, so the reply does not depend on a pointer into the state after the Update has
    // ended.
    placed = *piece;
  });
  if (placed.is_null()) {
    SendNamed(peer, kFeature, "SCHomeFurnitureUse", {{"sysMsg", Refusal(peer)}, {"humanId", OwnId(peer)}});
    return;
  }
  // A piece that carries no planting times reports 0 for both.
  SendNamed(peer, kFeature, "SCHomeFurnitureUse",
            {{"sysMsg", 0},
             {"humanId", OwnId(peer)},
             {"furnitureId", placed.value("furnitureId", std::string())},
             {"pos", placed["pos"]},
             {"plantTime", Number(placed.value("plantTime", nlohmann::json()))},
             {"fruitRipeTime", Number(placed.value("fruitRipeTime", nlohmann::json()))}});
}

void Move(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureMove>();
  if (!asked) return;
  bool moved = false;
  peer.state.Update([&](nlohmann::json& all) {
    // A position of the wrong length gives the same null as an unknown id, so both end in one
    // refusal.
    nlohmann::json* piece =
        asked->pos().size() == kPosLength ? PieceById(all, asked->furnitureId()) : nullptr;
    if (!piece) return;
    (*piece)["pos"] = PosOf(asked->pos());
    moved = true;
  });
  nlohmann::json reply = {
      {"sysMsg", moved ? 0 : Refusal(peer)}, {"humanId", OwnId(peer)}, {"furnitureId", asked->furnitureId()}};
  // The position is added only on success, so a refusal does not repeat the one that was turned
  // down.
  if (moved) reply["pos"] = PosOf(asked->pos());
  SendNamed(peer, kFeature, "SCHomeFurnitureMove", reply);
}

void Unload(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureUnload>();
  if (!asked) return;
  bool unloaded = false;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json* piece = PieceById(all, asked->furnitureId());
    // A piece already in storage is refused like an unknown one. Otherwise only the position is
    // emptied: the record and its id stay in the list, where Use can find them again.
    if (!piece || IsStored(*piece)) return;
    (*piece)["pos"] = nlohmann::json::array();
    unloaded = true;
  });
  SendNamed(peer, kFeature, "SCHomeFurnitureUnload",
            {{"sysMsg", unloaded ? 0 : Refusal(peer)},
             {"humanId", OwnId(peer)},
             {"furnitureId", asked->furnitureId()}});
}

void MoveHouse(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeHouseMove>();
  if (!asked) return;
  if (asked->pos().size() != kPosLength) {
    SendNamed(peer, kFeature, "SCHomeHouseMove", {{"sysMsg", Refusal(peer)}, {"humanId", OwnId(peer)}});
    return;
  }
  // This is the same housePos that SetSide swaps with cpHousePos, so a moved house changes over
  // with the side.
  peer.state.Set("/home/info/housePos", PosOf(asked->pos()));
  SendNamed(peer, kFeature, "SCHomeHouseMove",
            {{"sysMsg", 0}, {"humanId", OwnId(peer)}, {"pos", PosOf(asked->pos())}});
}

// Replants in place: the piece keeps its position and gets a new planting time and ripe time
// counted from now. The reply names the piece but not the new times.
void Harvest(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureHarvest>();
  if (!asked) return;
  const std::int64_t ripeSeconds = std::clamp<std::int64_t>(
      Number(Placing(peer).value("ripeSeconds", nlohmann::json())), 0, kMaxRenewalSeconds);
  bool harvested = false;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json* piece = PieceById(all, asked->furnitureId());
    // The comparison is strict, so a piece is ripe from its very ripe time on: with fruitRipeTime
    // 130,000 it is refused at 129,999 and harvested at 130,000.
    if (!piece || IsStored(*piece) ||
        Number(piece->value("fruitRipeTime", nlohmann::json())) > peer.clock.NowMs())
      return;
    (*piece)["plantTime"] = peer.clock.NowMs();
    (*piece)["fruitRipeTime"] = peer.clock.NowMs() + ripeSeconds * 1000;
    harvested = true;
  });
  SendNamed(peer, kFeature, "SCHomeFurnitureHarvest",
            {{"sysMsg", harvested ? 0 : Refusal(peer)}, {"furnitureId", asked->furnitureId()}});
}

// ------------------------------------------------------------------------- suites, wishes and gifts

nlohmann::json& Suites(nlohmann::json& all) {
  // Repairs the node and its list so that callers can index both. The "wish" member is not created
  // here, which is why ChangeWish checks it. The returned reference points into the state, as that
  // of OwnPieces does.
  nlohmann::json& suites = all["home"]["suites"];
  if (!suites.is_object()) suites = nlohmann::json::object();
  if (!suites["list"].is_array()) suites["list"] = nlohmann::json::array();
  return suites;
}

// Reads the suites' own message number, separate from the one under "placing" that Refusal uses.
std::int32_t SuiteRefusal(PeerContext& peer) {
  return static_cast<std::int32_t>(Number(peer.state.Get("/home/suites/refusedMsg"), 1));
}

// Looks through every slot of every listed suite, so a piece counts as taken wherever it sits.
// Slots that are not text are passed over.
bool InListedSuite(const nlohmann::json& list, const std::string& id) {
  for (const nlohmann::json& suite : list) {
    for (const nlohmann::json& slot : suite.value("furnitureId", nlohmann::json::array())) {
      if (slot.is_string() && slot.get<std::string>() == id) return true;
    }
  }
  return false;
}

// The pointer goes stale when a suite is added to the list, so it has to be taken again after a
// push_back.
nlohmann::json* ListedSuite(nlohmann::json& list, std::int64_t suiteSn) {
  for (nlohmann::json& suite : list) {
    if (suite.is_object() && Number(suite.value("suiteSn", nlohmann::json())) == suiteSn) return &suite;
  }
  return nullptr;
}

// Slots beyond this are not a suite's, so a bad index cannot grow the list without end.
constexpr std::int64_t kMaxSuiteSlots = 16;
// The quality at which RaiseSuite stops: a suite at 5 can still rise to 6, one at 6 is refused.
constexpr std::int64_t kTopSuiteQuality = 6;
// The lowest quality that Donate counts towards the two good pieces it asks for.
constexpr int kYellow = 5;

void SendSuitesAndWishes(const GameRequest&, PeerContext& peer) {
  const nlohmann::json suites = peer.state.Get("/home/suites");
  // Without a suites object neither message is sent. With one, the wishes go out even when empty,
  // while the suites need at least one entry.
  if (!suites.is_object()) return;
  SendNamed(peer, kFeature, "SCHomeWishFurnitureInfo",
            {{"furnitureSn", suites.value("wish", nlohmann::json::array())}});
  const nlohmann::json list = suites.value("list", nlohmann::json::array());
  if (list.is_array() && !list.empty())
    SendNamed(peer, kFeature, "SCHomeFurnitureSuite", {{"dHomeFurnitureSuite", list}});
}

// Finds a free piece first and touches the list only afterwards, so a refused request leaves no
// empty new suite behind. Putting the piece into a used slot drops the old id from the list, which
// frees that piece for other slots.
void ChangeSuitePiece(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureSuiteChange>();
  if (!asked) return;
  std::string placed;
  peer.state.Update([&](nlohmann::json& all) {
    // Index 0 to 15 is accepted, and a suite sn of 0 is refused; placed then stays empty and leads
    // to the refusal.
    if (asked->suiteSn() == 0 || asked->index() < 0 || asked->index() >= kMaxSuiteSlots) return;
    nlohmann::json& list = Suites(all)["list"];
    for (const nlohmann::json& piece : OwnPieces(all)) {
      const std::string id = piece.value("furnitureId", std::string());
      if (Number(piece.value("furnitureSn", nlohmann::json())) == asked->furnitureSn() &&
          Number(piece.value("quality", nlohmann::json())) == static_cast<int>(asked->eQuality()) &&
          !InListedSuite(list, id)) {
        // Copied as text, since the id is also needed for the reply after the Update.
        placed = id;
        break;
      }
    }
    if (placed.empty()) return;
    nlohmann::json* suite = ListedSuite(list, asked->suiteSn());
    if (!suite) {
      list.push_back(
          {{"suiteSn", asked->suiteSn()}, {"furnitureId", nlohmann::json::array()}, {"quality", 0}});
      // Taken from the list after the push_back, because the earlier lookup found nothing to point
      // at. The new suite starts at quality 0 with no slots.
      suite = &list.back();
    }
    nlohmann::json& slots = (*suite)["furnitureId"];
    if (!slots.is_array()) slots = nlohmann::json::array();
    while (static_cast<std::int64_t>(slots.size()) <= asked->index()) slots.push_back("");
    // The loop above has padded the list far enough for this write: index 2 in a new suite first
    // makes three empty entries, and the third then takes the id.
    slots[static_cast<std::size_t>(asked->index())] = placed;
  });
  if (placed.empty()) {
    SendNamed(peer, kFeature, "SCHomeFurnitureSuiteChange", {{"sysMsg", SuiteRefusal(peer)}});
    return;
  }
  SendNamed(
      peer, kFeature, "SCHomeFurnitureSuiteChange",
      {{"sysMsg", 0}, {"suiteSn", asked->suiteSn()}, {"index", asked->index()}, {"furnitureId", placed}});
}

void RaiseSuite(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeFurnitureSuiteAddQuality>();
  if (!asked) return;
  // 0 stands for not raised and selects the refusal below.
  std::int64_t raised = 0;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json* suite = ListedSuite(Suites(all)["list"], asked->suiteSn());
    if (!suite) return;
    const std::int64_t quality = Number(suite->value("quality", nlohmann::json()));
    const nlohmann::json slots = suite->value("furnitureId", nlohmann::json::array());
    // An empty suite is turned away here, since the loop below would find nothing to object to and
    // let it rise.
    if (quality >= kTopSuiteQuality || slots.empty()) return;
    for (const nlohmann::json& slot : slots) {
      const nlohmann::json* piece = slot.is_string() ? PieceById(all, slot.get<std::string>()) : nullptr;
      // Each piece must be strictly better than the suite. With pieces of 3, 4 and 3 a suite at 2
      // rises to 3, and the next request stops at the first 3. A slot whose piece is no longer
      // owned also blocks the rise.
      if (!piece || Number(piece->value("quality", nlohmann::json())) <= quality) return;
    }
    raised = quality + 1;
    (*suite)["quality"] = raised;
  });
  if (raised == 0) {
    SendNamed(peer, kFeature, "SCHomeFurnitureSuiteAddQuality", {{"sysMsg", SuiteRefusal(peer)}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeFurnitureSuiteAddQuality",
            {{"sysMsg", 0}, {"suiteSn", asked->suiteSn()}, {"quality", raised}});
}

void ChangeWish(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeWishFurnitureChange>();
  if (!asked) return;
  bool changed = false;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& wish = Suites(all)["wish"];
    // The number of wishes is fixed by the array in the state: an index beyond its end is refused,
    // where a suite's slots would grow. The sign is tested before the cast, which would turn a
    // negative index into a huge one.
    if (!wish.is_array() || asked->index() < 0 || static_cast<std::size_t>(asked->index()) >= wish.size())
      return;
    wish[static_cast<std::size_t>(asked->index())] = asked->furnitureSn();
    changed = true;
  });
  if (!changed) {
    SendNamed(peer, kFeature, "SCHomeWishFurnitureChange", {{"sysMsg", SuiteRefusal(peer)}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeWishFurnitureChange",
            {{"sysMsg", 0}, {"furnitureSn", asked->furnitureSn()}, {"index", asked->index()}});
}

// Goes through the pieces once, counting the good ones of that sn and remembering the first record
// that can be given away, and changes nothing until both conditions are known. The piece given
// needs only the asked quality, which may be below yellow.
void Donate(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeCPDonateFurniture>();
  if (!asked) return;
  std::string given;
  std::int64_t left = 0;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& pieces = OwnPieces(all);
    int goodOnes = 0;
    // end() means none found yet. The iterator stays valid because the loop neither adds nor
    // removes pieces; Suites may add keys elsewhere in the state but does not touch this array.
    auto chosen = pieces.end();
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
      if (!piece->is_object() ||
          Number(piece->value("furnitureSn", nlohmann::json())) != asked->furnitureSn())
        continue;
      const std::int64_t quality = Number(piece->value("quality", nlohmann::json()));
      const std::int64_t num = std::max<std::int64_t>(Number(piece->value("num", nlohmann::json()), 1), 1);
      // A single record holding two pieces is enough on its own. More than 2 makes no difference
      // to the test, and the cap keeps a large num from overflowing the int.
      if (quality >= kYellow) goodOnes += static_cast<int>(std::min<std::int64_t>(num, 2));
      // A piece placed in a suite is not given away, though it still counts as one of the good
      // ones.
      if (quality == static_cast<int>(asked->eQuality()) && chosen == pieces.end() &&
          !InListedSuite(Suites(all)["list"], piece->value("furnitureId", std::string())))
        chosen = piece;
    }
    if (goodOnes < 2 || chosen == pieces.end()) return;
    // The id and the remaining count are read before the erase below, which invalidates the
    // iterator.
    given = chosen->value("furnitureId", std::string());
    left = std::max<std::int64_t>(Number(chosen->value("num", nlohmann::json()), 1), 1) - 1;
    if (left > 0) {
      (*chosen)["num"] = left;
    } else {
      pieces.erase(chosen);
    }
  });
  if (given.empty()) {
    SendNamed(peer, kFeature, "SCHomeCPDonateFurniture", {{"sysMsg", SuiteRefusal(peer)}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeCPDonateFurniture",
            {{"sysMsg", 0},
             {"furnitureSn", asked->furnitureSn()},
             {"eQuality", static_cast<int>(asked->eQuality())}});
  // left tells which change was made to the record: from a num of 3 the count message says 2, from
  // a num of 1 the record is gone and its removal is sent.
  if (left > 0) {
    SendNamed(peer, kFeature, "SCHomeFurnitureNumChange", {{"furnitureId", given}, {"num", left}});
  } else {
    // The inner braces make an array of one id, the shape Sell also sends.
    SendNamed(peer, kFeature, "SCHomeFurnitureRemove", {{"furnitureId", {given}}});
  }
}

}  // namespace
}  // namespace home_answers

// Ties each request to its handler. The handlers are plain functions that keep nothing between
// calls: what lasts is in peer.state, and the context reaches them with each request, so the one
// passed here is not needed.
void InstallHomeAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace home_answers;
  answers.OnMessage(pb::MsgDef::CSHomeShopInfo, SendShop);
  answers.OnMessage(pb::MsgDef::CSHomeShopFurniture, Buy);
  answers.OnMessage(pb::MsgDef::CSSellFurniture, Sell);
  answers.OnMessage(pb::MsgDef::CSHomePos, SetSide);
  answers.OnMessage(pb::MsgDef::CSHomeAddLv, AddLevel);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureUse, Use);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureMove, Move);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureUnload, Unload);
  answers.OnMessage(pb::MsgDef::CSHomeHouseMove, MoveHouse);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureHarvest, Harvest);
  // Suites, wishes and gifts.
  answers.OnMessage(pb::MsgDef::CSHomeInfo, SendSuitesAndWishes);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureSuiteChange, ChangeSuitePiece);
  answers.OnMessage(pb::MsgDef::CSHomeFurnitureSuiteAddQuality, RaiseSuite);
  answers.OnMessage(pb::MsgDef::CSHomeWishFurnitureChange, ChangeWish);
  answers.OnMessage(pb::MsgDef::CSHomeCPDonateFurniture, Donate);
}

}  // namespace devpeer
