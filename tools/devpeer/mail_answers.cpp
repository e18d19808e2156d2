// The mail box, from "/social/mails" of the player's state (answers/social.json): each entry a DMail's
// members by name. "/social/mailArrivals" ({afterSeconds, mail}) are mails still on their way.
//
//   CSLogin           SCMailList of the mails that have arrived (a mail without times arrives now and is kept
//                     thirty days); each arrival joins the box, stamped with the
//                     time it falls due, and is pushed as SCMailNewRemind (3104) once the clock reaches it
//   CSReadMail        the mail is read; SCReadMail (success false for a mail not in the box)
//   CSPickupMailItem  a mail with attachments not yet taken is taken (and read); SCPickupItemMailResult with
//                     its id and then SCMailList; for any other an empty result
//   CSDeleteMail      that mail goes (the empty id: every mail); SCMailList of the rest
//
// A mail still on its way is in no list and cannot be read, taken or deleted.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/mail.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace mail_answers {
namespace {

constexpr const char* kMailFeature = "mail";
constexpr const char* kMails = "/social/mails";
constexpr const char* kArrivals = "/social/mailArrivals";
// The longest a scripted mail may wait, so that a bad number cannot hold a push for ever.
constexpr std::int64_t kMaxArrivalSeconds = 3600;
constexpr std::int64_t kKeptMs = 30LL * 24 * 3600 * 1000;

// A scripted mail without times arrives now (or when it falls due) and is kept thirty days.
nlohmann::json Stamped(nlohmann::json mail, std::int64_t arrivesMs) {
  if (!mail.contains("acceptTimestamp")) mail["acceptTimestamp"] = arrivesMs;
  if (!mail.contains("deleteTimestamp"))
    mail["deleteTimestamp"] = mail["acceptTimestamp"].get<std::int64_t>() + kKeptMs;
  return mail;
}

nlohmann::json StoredMails(const PeerContext& peer) {
  nlohmann::json mails = peer.state.Get(kMails);
  return mails.is_array() ? mails : nlohmann::json::array();
}

bool Arrived(const nlohmann::json& mail, const PeerContext& peer) {
  return mail.is_object() && mail.value("acceptTimestamp", std::int64_t{0}) <= peer.clock.NowMs();
}

void SendList(PeerContext& peer) {
  nlohmann::json shown = nlohmann::json::array();
  for (const nlohmann::json& mail : StoredMails(peer)) {
    if (Arrived(mail, peer)) shown.push_back(mail);
  }
  SendNamed(peer, kMailFeature, "SCMailList", {{"mails", shown}});
}

// The arrived mail of that id, changed by `change` (which answers whether it changed it); false when none.
template <class Change>
bool ChangeMail(PeerContext& peer, const std::string& id, Change change) {
  nlohmann::json mails = StoredMails(peer);
  bool changed = false;
  for (nlohmann::json& mail : mails) {
    if (Arrived(mail, peer) && mail.value("id", std::string()) == id) changed = change(mail) || changed;
  }
  if (changed) peer.state.Set(kMails, mails);
  return changed;
}

void LogIn(const GameRequest&, PeerContext& peer) {
  nlohmann::json mails = nlohmann::json::array();
  for (const nlohmann::json& mail : StoredMails(peer)) {
    if (mail.is_object()) mails.push_back(Stamped(mail, peer.clock.NowMs()));
  }
  peer.state.Set(kMails, mails);
  SendList(peer);
  const nlohmann::json arrivals = peer.state.Get(kArrivals);
  if (!arrivals.is_array()) return;
  for (const nlohmann::json& arrival : arrivals) {
    if (!arrival.is_object() || !arrival.contains("mail") || !arrival["mail"].is_object()) continue;
    const std::int64_t after =
        std::clamp<std::int64_t>(arrival.value("afterSeconds", std::int64_t{0}), 0, kMaxArrivalSeconds);
    nlohmann::json mail = arrival["mail"];
    mail.erase("acceptTimestamp");
    mail = Stamped(std::move(mail), peer.clock.NowMs() + after * 1000);
    mails.push_back(mail);
    PushNamed(peer, kMailFeature, "SCMailNewRemind", {{"mail", mail}}, std::chrono::seconds(after));
  }
  peer.state.Set(kMails, mails);
  peer.state.Set(kArrivals, nlohmann::json::array());
}

void Read(const GameRequest& request, PeerContext& peer) {
  const auto read = request.As<pb::CSReadMail>();
  const std::string id = read ? read->id() : std::string();
  const bool found = ChangeMail(peer, id, [](nlohmann::json& mail) {
    mail["read"] = true;
    return true;
  });
  SendNamed(peer, kMailFeature, "SCReadMail", {{"id", id}, {"success", found}});
}

void PickUp(const GameRequest& request, PeerContext& peer) {
  const auto pickup = request.As<pb::CSPickupMailItem>();
  const std::string id = pickup ? pickup->id() : std::string();
  const bool taken = ChangeMail(peer, id, [](nlohmann::json& mail) {
    const nlohmann::json produces = mail.value("produces", nlohmann::json::array());
    if (!produces.is_array() || produces.empty() || mail.value("pickup", false)) return false;
    mail["pickup"] = true;
    mail["read"] = true;
    return true;
  });
  SendNamed(peer, kMailFeature, "SCPickupItemMailResult",
            {{"id", taken ? nlohmann::json::array({id}) : nlohmann::json::array()}});
  // The client's copy of the mail changes only with the next list.
  if (taken) SendList(peer);
}

void Delete(const GameRequest& request, PeerContext& peer) {
  const auto remove = request.As<pb::CSDeleteMail>();
  const std::string id = remove ? remove->id() : std::string();
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& mail : StoredMails(peer)) {
    const bool chosen = id.empty() || mail.value("id", std::string()) == id;
    if (!(Arrived(mail, peer) && chosen)) kept.push_back(mail);
  }
  peer.state.Set(kMails, kept);
  SendList(peer);
}

}  // namespace
}  // namespace mail_answers

void InstallMailAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace mail_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, LogIn);
  answers.OnMessage(pb::MsgDef::CSReadMail, Read);
  answers.OnMessage(pb::MsgDef::CSPickupMailItem, PickUp);
  answers.OnMessage(pb::MsgDef::CSDeleteMail, Delete);
}

}  // namespace devpeer
