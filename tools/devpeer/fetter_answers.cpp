// Card fetters on the game connection, from "/fetters" of the player's state (answers/fetters.json):
//
//   "fetters": [{"fetterSn": 1, "fetterStarLv": -1, "starDraw": {"3": 0}}, ...]   starDraw: claimed star by
//   card
//
//   CSLogin                      SCCardFetterInfo with every fetter
//   CSCardFetterActive (3715)    a held fetter rises one level (the peer reads no tables, so it has no cap):
//                                SCCardFetterActive with the new level
//   CSCardStarLvDrawGold (3745)  the member's owned card's star is claimed: SCCardStarLvDrawGold with it
//
// A fetter the player does not hold, or a member card not owned, is refused with system message -1.
#include <memory>
#include <string>

#include "protocol/cards/card.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/card_state.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace fetter_answers {
namespace {

constexpr std::int32_t kRefused = -1;

std::shared_ptr<pb::DCardFetterInfo> FetterOf(const nlohmann::json& entry) {
  auto fetter = std::make_shared<pb::DCardFetterInfo>();
  fetter->setFetterSn(entry.value("fetterSn", 0));
  fetter->setFetterStarLv(entry.value("fetterStarLv", -1));
  if (const auto draws = entry.find("starDraw"); draws != entry.end() && draws->is_object()) {
    for (const auto& [cardSn, star] : draws->items()) {
      if (!star.is_number_integer()) continue;
      auto draw = std::make_shared<pb::DCardStarDraw>();
      try {
        draw->setCardSn(std::stoi(cardSn));
      } catch (const std::exception&) {
        continue;
      }
      draw->setDrawStar(star.get<std::int32_t>());
      fetter->starDraw().push_back(draw);
    }
  }
  return fetter;
}

// The held fetter of that sn, or null.
nlohmann::json* HeldFetter(nlohmann::json& all, std::int32_t fetterSn) {
  nlohmann::json& fetters = all["fetters"];
  if (!fetters.is_array()) return nullptr;
  for (nlohmann::json& fetter : fetters) {
    if (fetter.is_object() && fetter.value("fetterSn", 0) == fetterSn) return &fetter;
  }
  return nullptr;
}

void Activate(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardFetterActive>();
  pb::SCCardFetterActive answer;
  answer.setFetterSn(ask ? ask->fetterSn() : 0);
  answer.setSysMsg(kRefused);
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json* fetter = HeldFetter(all, answer.fetterSn());
    if (!fetter) return;
    const std::int32_t level = fetter->value("fetterStarLv", -1) + 1;
    (*fetter)["fetterStarLv"] = level;
    answer.setFetterStarLv(level);
    answer.setSysMsg(0);
  });
  peer.outbox.Send(answer);
}

void DrawGold(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardStarLvDrawGold>();
  pb::SCCardStarLvDrawGold answer;
  answer.setFetterSn(ask ? ask->fetterSn() : 0);
  answer.setCardSn(ask ? ask->cardSn() : 0);
  answer.setSysMsg(kRefused);
  std::optional<std::int32_t> star;
  for (const auto& card : OwnedCards(peer.state)) {
    if (card->dBaseInfo() && card->dBaseInfo()->cardSn() == answer.cardSn())
      star = card->dBaseInfo()->cardStarLv();
  }
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json* fetter = HeldFetter(all, answer.fetterSn());
    if (!fetter || !star) return;
    (*fetter)["starDraw"][std::to_string(answer.cardSn())] = *star;
    answer.setCardStarLv(*star);
    answer.setSysMsg(0);
  });
  peer.outbox.Send(answer);
}

}  // namespace
}  // namespace fetter_answers

void InstallFetterAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace fetter_answers;
  answers.OnMessage(pb::MsgDef::CSCardFetterActive, Activate);
  answers.OnMessage(pb::MsgDef::CSCardStarLvDrawGold, DrawGold);
  answers.OnMessage(pb::MsgDef::CSLogin, [](const GameRequest&, PeerContext& peer) {
    pb::SCCardFetterInfo info;
    const nlohmann::json fetters = peer.state.Get("/fetters");
    if (fetters.is_array()) {
      for (const auto& entry : fetters) {
        if (entry.is_object()) info.dCardFetterInfo().push_back(FetterOf(entry));
      }
    }
    peer.outbox.Send(info);
  });
}

}  // namespace devpeer
