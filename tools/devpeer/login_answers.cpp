// The login on the game connection, from the player's state ("/player", the script's player).
//
//   CSLogin (First)              SCHumanData of the player (its portrait and look, its owned cards and deploy
//                                groups too, its boot camp's id, its action points' maximum), then
//                                SCLoginResult 0 with the peer's time
//   CSLogin (Last)               SCBroData 0 without a partner: the first partner data of a login end the
//                                client's login work, so the other features' answers to CSLogin go before
//   CSLogout (LogoutActive)      SCLogout; a home logout gets no answer
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/card_state.h"
#include "tools/devpeer/deploy_state.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace login_answers {
namespace {

// The role's look (answers/player.json "model"), which the town, the fights and the screens' model areas
// dress it in; none where the state names none.
std::shared_ptr<pb::DModel> Look(const nlohmann::json& look) {
  if (!look.is_object()) return nullptr;
  auto model = std::make_shared<pb::DModel>();
  if (const auto sn = look.find("modelSn"); sn != look.end() && sn->is_string())
    model->setModelSn(sn->get<std::string>());
  const auto part = [&look](const char* key) { return static_cast<std::int32_t>(IntOf(look, key)); };
  model->setHeadSn(part("headSn"));
  model->setHairSn(part("hairSn"));
  model->setCapSn(part("capSn"));
  model->setBodySn(part("bodySn"));
  model->setHandSn(part("handSn"));
  model->setLegSn(part("legSn"));
  model->setFootSn(part("footSn"));
  model->setSkinSn(part("skinSn"));
  const auto parts = look.find("hasBodyParts");
  model->setHasBodyParts(parts != look.end() && parts->is_boolean() && parts->get<bool>());
  return model;
}

void OpenLogin(const GameRequest&, PeerContext& peer) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(peer.state.Integer("/player/humanId"));
  base->setAccountId(peer.state.Integer("/player/accountId"));
  const nlohmann::json name = peer.state.Get("/player/name");
  base->setName(name.is_string() ? name.get<std::string>() : std::string());
  base->setLevel(static_cast<std::int32_t>(peer.state.Integer("/player/level")));
  base->setCombat(static_cast<std::int32_t>(peer.state.Integer("/player/combat")));
  base->setPlayerSn(static_cast<std::int32_t>(peer.state.Integer("/player/playerSn")));
  // The role's portrait and its frame (answers/player.json "icon"), which its head cards show.
  if (const nlohmann::json icon = peer.state.Get("/player/icon"); icon.is_object()) {
    auto portrait = std::make_shared<pb::DICON>();
    portrait->setIcon(static_cast<std::int32_t>(IntOf(icon, "icon")));
    portrait->setIconFrame(static_cast<std::int32_t>(IntOf(icon, "iconFrame")));
    base->setDICON(std::move(portrait));
  }
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(base);
  // The boot camp the player belongs to (answers/boot_camp.json); 0: none.
  human->setNewbieId(static_cast<std::int32_t>(peer.state.Integer("/bootCamp/newbieId")));
  // The action points' maximum (answers/player.json); 0 hides the main screen's action-point counter.
  human->setActMax(static_cast<std::int32_t>(peer.state.Integer("/player/actMax")));
  if (auto model = Look(peer.state.Get("/player/model"))) human->setDModel(std::move(model));
  human->dCardInfo() = OwnedCards(peer.state);
  human->dCardDeploy() = StoredDeploys(peer.state);
  pb::SCHumanData data;
  data.setDHuman(human);
  data.setStageSn(static_cast<std::int32_t>(peer.state.Integer("/player/stageSn")));
  peer.outbox.Send(data);
  pb::SCLoginResult result;
  result.setResultCode(0);
  result.setServerTime(peer.clock.NowMs());
  peer.outbox.Send(result);
}

void CloseLogin(const GameRequest&, PeerContext& peer) {
  pb::SCBroData bro;
  bro.setResultCode(0);
  peer.outbox.Send(bro);
}

void Logout(const GameRequest& request, PeerContext& peer) {
  const auto logout = request.As<pb::CSLogout>();
  if (!logout || logout->type() != pb::ELogout::LogoutActive) return;
  pb::SCLogout answer;
  answer.setType(pb::ELogout::LogoutActive);
  peer.outbox.Send(answer);
}

}  // namespace
}  // namespace login_answers

void InstallLoginAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace login_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, OpenLogin, AnswerRegistry::Order::First);
  answers.OnMessage(pb::MsgDef::CSLogin, CloseLogin, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSLogout, Logout);
}

}  // namespace devpeer
