/*
 * Requests boot camp data from the server, keeps the replies, and turns them into red dots, panels
 * and an ordered member list that the camp scene seats from. Requests drop the reply they replace,
 * so a null pointer means "still waiting", and the scene's entry routine polls for exactly that.
 * The two rankings may arrive in either order; the handler that finds both held merges them and
 * asks for members the list lacks. Update drives the time-based dots and the final Close, while
 * m_visit lets Leave and Clear cancel an entry routine that is still suspended.
 */
#include "game/activities/boot_camp/boot_camp_module.h"

#include <algorithm>
#include <set>

#include "game/activities/boot_camp/boot_camp_hooks.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_newbie_sign.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"

namespace game {

namespace {

constexpr int kTipFinalPrizeLater = 40004;
constexpr int kTipFinalPrizeTaken = 40003;
constexpr std::int32_t kBootCampModuleGoldSn = 2;

// The screens that belong to the camp and go with it.
constexpr std::string_view kCampScreens[] = {
    "BootCampPanel",
    "BootCampGradurationPanel",
    "BootCampRenamePanel",
    "BootCampRealTimeRankPanel",
    "BootCampYesterdayRankPanel",
    "BootCampIntroducePanel",
    "BootCampGiftsPanel",
    "BootCampGiftGetPanel",
    "BootCampGiftGetRecordPanel",
    "BootCampRecruitArchivesPanel",
    "BootCampRecruitInfoPanel",
};

// Server time, not the device clock, because it is compared with the time fields of server
// replies.
std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

// Gives 0 both for a null member and for one without its inner record, so callers can compare or
// look up ids without checking first. An id of 0 therefore means "nobody".
std::int64_t HumanIdOf(const pb::DNewbieHumanBase* member) {
  return member && member->dHumanBase() ? member->dHumanBase()->humanId() : 0;
}

// Works just for requests that carry no fields, since the packet is queued as default-constructed.
// CSNewbieHumanInfo needs ids and is built by hand in RefreshSceneList.
template <class T>
void Send() {
  ConnectAPI::QueuePacket(std::make_shared<T>());
}

}  // namespace

// Handlers for replies that stay held take the shared pointer itself; the others take a reference
// and copy out what they need before the message goes away.
void BootCampModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCNewbieInfo,
                 On<pb::SCNewbieInfo>(this, [this](const auto& msg) { OnNewbieInfo(msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieHumanSign,
                 On<pb::SCNewbieHumanSign>(this, [this](const auto& msg) { OnHumanSign(*msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieName,
                 On<pb::SCNewbieName>(this, [this](const auto& msg) { OnNewbieName(*msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieRank,
                 On<pb::SCNewbieRank>(this, [this](const auto& msg) { OnRank(msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieRankCopy,
                 On<pb::SCNewbieRankCopy>(this, [this](const auto& msg) { OnRankCopy(msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieHumanInfo,
                 On<pb::SCNewbieHumanInfo>(this, [this](const auto& msg) { OnHumanInfo(*msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieEndAward,
                 On<pb::SCNewbieEndAward>(this, [this](const auto& msg) { OnEndAward(*msg); }));
  handler.RegMsg(pb::MsgDef::SCNewbieStageProgressRate,
                 On<pb::SCNewbieStageProgressRate>(this, [this](const auto& msg) {
                   // The rate counts in ten-thousandths: 2500 becomes 0.25. The cast comes before
                   // the division so that the fraction survives.
                   m_stageRankPct = static_cast<float>(msg->rate()) / 10000;
                 }));
  // The payload is ignored; the arrival of the message alone turns the gift dot on.
  handler.RegMsg(pb::MsgDef::SCNewbieFirstPassGift,
                 On<pb::SCNewbieFirstPassGift>(this, [this](const auto&) { SetGiftStatus(true); }));
  handler.RegEvent(GameEvent::Player_NewbieIdChange,
                   MessengerCallback<>::Bind(this, [this] { OnNewbieIdChange(); }));
  handler.RegEvent(GameEvent::Player_ReceivePlayerData,
                   MessengerCallback<>::Bind(this, [this] { OnReceivePlayerData(); }));
}

// Keeps the stage percentage, the place-fight flag and the shown camp index, which ResetSingleton
// also puts back to their defaults.
void BootCampModule::Reset() {
  BaseModule::Reset();
  Clear();
}

void BootCampModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Clear();
  m_stageRankPct = 0;
  m_fromPlaceFight = false;
  m_currCampIndex = 0;
}

// Entities go first, while the module still holds the map that names them. The last step changes
// m_visit, so an EnterScene still waiting for the replies dropped here wakes up and ends instead
// of waiting for pointers that stay null.
void BootCampModule::Clear() {
  RemoveAllEntities();
  m_newbieRank.reset();
  m_newbieRankCopy.reset();
  m_newbieInfo.reset();
  m_newbieHumanInSceneList.clear();
  m_newbieHumanCaches.clear();
  m_requestNewbieHumanNotInRank = false;
  m_isEnter = false;
  m_isInScene = false;
  m_campInfoArr.clear();
  m_camera = {};
  ++m_visit;
}

// Close sets the id to 0, which makes this false from then on until a new id arrives.
bool BootCampModule::IsActive() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->newbieId() > 0;
}

std::int32_t BootCampModule::SignSn() const {
  return m_newbieInfo && m_newbieInfo->dNewbieHuman() ? m_newbieInfo->dNewbieHuman()->signSn() : 0;
}

// An empty name counts as no name. Without held info the fallback text is formatted with camp id
// 0.
std::string BootCampModule::NewbieName() const {
  const auto info = m_newbieInfo ? m_newbieInfo->dNewbieInfo() : nullptr;
  if (info && !info->newbieName().empty()) return info->newbieName();
  return LocText::GetLocString("newbieName", info ? info->newbieId() : 0);
}

// The rank is a joint one, so more than one member can be top at the same time. A missing copy, an
// empty ranking or an absent player gives false.
bool BootCampModule::IsTopInRank() const {
  if (!m_newbieRankCopy || m_newbieRankCopy->dNewbieRank().empty()) return false;
  const auto own = FindOwnEntry(m_newbieRankCopy->dNewbieRank());
  return own && own->rankJoint() == 1;
}

// Finds members from either ranking or from a member info reply, also those who have no seat in
// the scene. Null means that no such record has been cached since the last Clear.
BootCampModule::Member BootCampModule::GetNewbieHumanBase(std::int64_t humanId) const {
  const auto found = m_newbieHumanCaches.find(humanId);
  return found == m_newbieHumanCaches.end() ? nullptr : found->second;
}

float BootCampModule::GetStageProgress(std::int32_t stageSn) const {
  const auto info = m_newbieInfo ? m_newbieInfo->dNewbieInfo() : nullptr;
  // A race without stages has no progress rather than a division by zero.
  if (!info || info->maxStageNum() == 0) return 0;
  // With stageSnUnlock 100 and maxStageNum 50, stage 110 gives 10 / 50 = 0.2. Stage 95 would give
  // -0.1 and is raised to 0. There is no upper limit: stage 160 gives 1.2.
  const double progress =
      (static_cast<double>(stageSn) - info->stageSnUnlock()) / static_cast<double>(info->maxStageNum());
  return static_cast<float>(std::max(0.0, progress));
}

// Null entries are skipped, and an entry without a member record compares as id 0.
std::shared_ptr<pb::DNewbieRank> BootCampModule::FindOwnEntry(const Ranking& ranking) {
  const std::int64_t own = PlayerModule::Instance().HumanId();
  for (const auto& entry : ranking) {
    if (entry && HumanIdOf(entry->dHumanBase().get()) == own) return entry;
  }
  return nullptr;
}

// Relies on the ranking being sorted by ascending rank, since it treats everyone from the first
// worse rank onward as beaten. With ranks 1, 2, 2, 4, 5 and the player at index 1, the first worse
// rank is at index 3, so the result is (5 - 3) / (5 - 1) = 0.5. The tied member at index 2 does
// not count as beaten.
float BootCampModule::GetPassPctInRank(const Ranking& ranking) {
  const std::int64_t own = PlayerModule::Instance().HumanId();
  const auto count = static_cast<std::int64_t>(ranking.size());
  std::int64_t ownIndex = -1;
  for (std::int64_t i = 0; i < count; ++i) {
    if (ranking[i] && HumanIdOf(ranking[i]->dHumanBase().get()) == own) {
      ownIndex = i;
      break;
    }
  }
  // Fewer than two entries leave nobody to compare with and would make the divisor count - 1 zero.
  if (ownIndex < 0 || count < 2) return 0;
  const std::int32_t ownRank = ranking[ownIndex]->rankJoint();
  for (std::int64_t i = ownIndex; i < count; ++i) {
    if (ranking[i] && ranking[i]->rankJoint() > ownRank)
      return static_cast<float>(static_cast<double>(count - i) / static_cast<double>(count - 1));
  }
  return 0;
}

// The old reply is dropped before sending, so that EnterScene, which waits for a non-null pointer,
// cannot go on with stale data.
void BootCampModule::RequestNewbieInfo() {
  m_newbieInfo.reset();
  Send<pb::CSNewbieInfo>();
}

void BootCampModule::RequestRealTimeRank() {
  m_newbieRank.reset();
  Send<pb::CSNewbieRank>();
}

void BootCampModule::RequestYesterdayRank() {
  // A copy that is still current stays held and nothing is sent, so EnterScene's wait is already
  // met for this part. The comparison includes equality: a new copy is requested only once the
  // time is strictly past.
  if (m_newbieRankCopy && Now() <= m_newbieRankCopy->timeNextGet()) return;
  m_newbieRankCopy.reset();
  Send<pb::CSNewbieRankCopy>();
}

void BootCampModule::RequestStageProgressRate() { Send<pb::CSNewbieStageProgressRate>(); }

// The flags are set at once, but the fight is stopped and the scene loaded inside the mask's
// callback. A Close in between therefore already sees the camp as entered and calls Leave.
void BootCampModule::Enter(bool fromPlaceFight) {
  m_isEnter = true;
  m_fromPlaceFight = fromPlaceFight;
  PopupManager::ShowMask(true, [] {
    BattleModule::Instance().StopFight();
    SceneModule::Instance().LoadScene(MapType::BootCamp, CacheMapType::BootCamp, true);
  });
}

// Takes down the visit but keeps the rankings, the member list and the caches, so a later Enter
// can reuse a ranking copy that is still current. Clear is what drops those.
void BootCampModule::Leave() {
  RemoveAllEntities();
  m_isEnter = false;
  m_isInScene = false;
  // Ends an EnterScene that is still suspended; otherwise it could open the main panel after the
  // player has gone.
  ++m_visit;
  // Returns the player to where Enter was called from: the place fight, or the home screen through
  // the hook if one is set.
  if (m_fromPlaceFight) {
    BattleModule::Instance().EnterPlaceFight(true);
  } else if (const auto& showHome = BootCampHooks::Get().showHome) {
    showHome();
  }
  for (const std::string_view screen : kCampScreens) {
    // A screen name without a registered panel type is skipped.
    if (const PanelType type = PanelRegistry::Find(screen)) PanelManager::Instance().Destory(type);
  }
}

// The order inside the callback matters. The id is zeroed first, so IsActive is already false
// while the rest is taken down. Leave must come before Clear, because Clear resets m_isEnter and
// the player would then not be sent out of the scene. Leave is skipped when the camp was not
// entered, since it would move the player to another screen.
void BootCampModule::Close() {
  PopupManager::ShowMask(true, [this] {
    PlayerModule::Instance().SetNewbieId(0);
    if (m_isEnter) Leave();
    Clear();
  });
}

// Does nothing until the camp info has arrived. The moment now equals timeEnd already counts as
// ended, so the waiting tip is shown only while some time is left.
void BootCampModule::AcceptFinalPrize() {
  const auto info = m_newbieInfo ? m_newbieInfo->dNewbieInfo() : nullptr;
  if (!info) return;
  const std::int64_t now = Now();
  if (now < info->timeEnd()) {
    PopupManager::ShowTips(kTipFinalPrizeLater, {CommonUtils::TimeToDisplay(
                                                    std::max<std::int64_t>(0, info->timeEnd() - now), true)});
  } else if (info->isEndAwarded()) {
    PopupManager::ShowTips(kTipFinalPrizeTaken);
  } else if (const PanelType graduation = PanelRegistry::Find("BootCampGradurationPanel")) {
    PanelManager::Instance().Open(graduation);
  }
}

// The saved flag is inverted: 1 means unchecked and shows the dot, 0 means checked. The value is
// written first because RefreshCheckDot reads it back from the player data.
void BootCampModule::SetIntroduceCheckedStatus(bool checked) {
  PlayerModule::Instance().SavePlayerData(PlayerSavedData::BootCampIntroduceUnchecked, checked ? 0 : 1);
  RefreshCheckDot(static_cast<int>(PlayerSavedData::BootCampIntroduceUnchecked),
                  static_cast<int>(RedPointType::BootCampIntroduce));
}

void BootCampModule::SetRealTimeRankCheckedStatus(bool checked) {
  PlayerModule::Instance().SavePlayerData(PlayerSavedData::BootCampRealTimeRankUnchecked, checked ? 0 : 1);
  RefreshCheckDot(static_cast<int>(PlayerSavedData::BootCampRealTimeRankUnchecked),
                  static_cast<int>(RedPointType::BootCampRealTimeRank));
}

void BootCampModule::SetGiftStatus(bool show) {
  RedPointManager::Instance().UpdateStatus(RedPointType::BootCampGift, show, 0);
}

// The parameters are the enum values passed as plain ints and cast back here. A player without a
// saved value reads as 0, so no dot appears until something has stored a 1.
void BootCampModule::RefreshCheckDot(int key, int dot) {
  const bool unchecked =
      PlayerModule::Instance().GetPlayerData<std::int32_t>(static_cast<PlayerSavedData>(key), 0) == 1;
  RedPointManager::Instance().UpdateStatus(static_cast<RedPointType>(dot), unchecked, 0);
}

// A new camp makes the introduction and the real-time ranking unread again. When the id drops to 0
// the saved flags are left alone.
void BootCampModule::OnNewbieIdChange() {
  if (!IsActive()) return;
  SetIntroduceCheckedStatus(false);
  SetRealTimeRankCheckedStatus(false);
}

// The saved flags can be read only after the player data has come in, so both dots are worked out
// again here.
void BootCampModule::OnReceivePlayerData() {
  RefreshCheckDot(static_cast<int>(PlayerSavedData::BootCampIntroduceUnchecked),
                  static_cast<int>(RedPointType::BootCampIntroduce));
  RefreshCheckDot(static_cast<int>(PlayerSavedData::BootCampRealTimeRankUnchecked),
                  static_cast<int>(RedPointType::BootCampRealTimeRank));
}

// Runs every frame, so each dot is first checked for being off; that keeps UpdateStatus from being
// called again and again. Until the info reply is held, no timer is evaluated.
void BootCampModule::Update() {
  BaseModule::Update();
  const auto info = m_newbieInfo ? m_newbieInfo->dNewbieInfo() : nullptr;
  if (!info) return;
  const std::int64_t now = Now();
  RedPointManager& dots = RedPointManager::Instance();
  if (!dots.IsShowRed(RedPointType::BootCampFinalAward) && !info->isEndAwarded() && now > info->timeEnd())
    dots.UpdateStatus(RedPointType::BootCampFinalAward, true, 0);
  if (m_newbieRankCopy && !dots.IsShowRed(RedPointType::BootCampYesterdayRank) && now < info->timeEnd()) {
    const std::int64_t next = m_newbieRankCopy->timeNextGet();
    // A copy is identified by its timeNextGet: it is unseen while the saved value differs from it.
    // With timeNextGet 1000 and 900 saved, the dot lights at once; with 1000 saved it stays off
    // until now reaches 1001 and a newer copy can be fetched. An empty ranking never counts as
    // unseen.
    const bool unseen = !m_newbieRankCopy->dNewbieRank().empty() &&
                        PlayerModule::Instance().GetPlayerData<std::int64_t>(
                            PlayerSavedData::BootCampYesterdayRankNextTime, 0) != next;
    if (now > next || unseen) dots.UpdateStatus(RedPointType::BootCampYesterdayRank, true, 0);
  }
  // After Close has run its Clear, m_newbieInfo is null and the early return above stops this from
  // firing again.
  if (now > info->timeClose()) Close();
}

// The reply is held even when it reports an error; Clear, run through Close, drops it again. On
// success the gift dot is set both ways, so a reply without the flag also turns off a dot left
// from before.
void BootCampModule::OnNewbieInfo(const std::shared_ptr<pb::SCNewbieInfo>& msg) {
  m_newbieInfo = msg;
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    Close();
    return;
  }
  SetGiftStatus(msg->dNewbieInfo() && msg->dNewbieInfo()->isFirstPassGift());
}

// The chat message goes out even when no own record is held to update. A signSn without a config
// row sends empty text.
void BootCampModule::OnHumanSign(const pb::SCNewbieHumanSign& msg) {
  if (m_newbieInfo && m_newbieInfo->dNewbieHuman()) {
    // The reply is the whole declaration: appending would list the labels twice.
    const auto& own = m_newbieInfo->dNewbieHuman();
    own->setSignSn(msg.signSn());
    own->labels() = msg.labels();
  }
  const auto sign = ConfNewbieSign::Get(msg.signSn());
  auto chat = std::make_shared<pb::CSChat>();
  chat->setType(pb::EChannel::ChannelNewbie);
  chat->setContent(sign ? sign->sign() : std::string());
  ConnectAPI::QueuePacket(std::move(chat));
}

// The new name is written into the held info, which NewbieName reads, before listeners are told to
// refresh.
void BootCampModule::OnNewbieName(const pb::SCNewbieName& msg) {
  if (m_newbieInfo && m_newbieInfo->dNewbieInfo()) m_newbieInfo->dNewbieInfo()->setNewbieName(msg.name());
  Messenger::Broadcast(GameEvent::BootCamp_UpdateNewbieInfo);
}

// Later records replace earlier ones with the same id. The map shares the record objects with the
// ranking, and entries stay until Clear, even when the ranking they came from is replaced.
void BootCampModule::Cache(const Ranking& ranking) {
  for (const auto& entry : ranking) {
    if (entry && entry->dHumanBase())
      m_newbieHumanCaches[HumanIdOf(entry->dHumanBase().get())] = entry->dHumanBase();
  }
}

// The message must be stored first, because RefreshSceneList reads m_newbieRank and not a
// parameter.
void BootCampModule::OnRank(const std::shared_ptr<pb::SCNewbieRank>& msg) {
  m_newbieRank = msg;
  RefreshSceneList();
  Cache(msg->dNewbieRank());
  Messenger::Broadcast(GameEvent::BootCamp_UpdateRealTimeRank);
}

// Yesterday's order decides the seats, so they do not shift each time today's ranking changes. The
// list is rebuilt from scratch here, and RefreshSceneList then swaps in today's records.
void BootCampModule::OnRankCopy(const std::shared_ptr<pb::SCNewbieRankCopy>& msg) {
  m_newbieRankCopy = msg;
  m_newbieHumanInSceneList.clear();
  for (const auto& entry : msg->dNewbieRank()) {
    if (entry && entry->dHumanBase()) m_newbieHumanInSceneList.push_back(entry->dHumanBase());
  }
  RefreshSceneList();
  Cache(msg->dNewbieRank());
  if (m_isInScene) {
    // Existing entities have to go first, because CreateCampEntities skips seats that are taken
    // and would leave the old members standing. Outside the scene nothing is built; EnterScene
    // does that through GotoCamp.
    RemoveAllEntities();
    CreateCampEntities(m_currCampIndex);
  }
}

// Called by both ranking handlers; the first to arrive returns here at once and the second does
// the merge.
void BootCampModule::RefreshSceneList() {
  if (!m_newbieRank || !m_newbieRankCopy) return;
  const Ranking& today = m_newbieRank->dNewbieRank();
  std::map<std::int64_t, Member> fresh;
  for (const auto& entry : today) {
    if (entry && entry->dHumanBase()) fresh[HumanIdOf(entry->dHumanBase().get())] = entry->dHumanBase();
  }
  std::set<std::int64_t> listed;
  // Taken by reference, so a fresher record replaces the old one in place and the member keeps the
  // same seat.
  for (Member& member : m_newbieHumanInSceneList) {
    const std::int64_t id = HumanIdOf(member.get());
    if (const auto found = fresh.find(id); found != fresh.end()) member = found->second;
    listed.insert(id);
  }
  // With 8 members listed and 10 in today's ranking, the ids not listed are asked for. A list at
  // least as long as today's ranking sends no request.
  if (m_newbieHumanInSceneList.size() >= today.size()) return;
  auto ask = std::make_shared<pb::CSNewbieHumanInfo>();
  for (const auto& entry : today) {
    const std::int64_t id = entry ? HumanIdOf(entry->dHumanBase().get()) : 0;
    if (entry && !listed.contains(id)) ask->humanIds().push_back(id);
  }
  // EnterScene keeps waiting while this is set, so the camps are first built with the late joiners
  // included. OnHumanInfo clears it.
  m_requestNewbieHumanNotInRank = true;
  ConnectAPI::QueuePacket(std::move(ask));
}

// Caches whatever comes in. The scene list grows only when RefreshSceneList has raised its flag,
// and the flag is used up by the first reply.
void BootCampModule::OnHumanInfo(const pb::SCNewbieHumanInfo& msg) {
  for (const auto& human : msg.dNewbieHuman()) {
    if (human && human->dHumanBase())
      m_newbieHumanCaches[HumanIdOf(human->dHumanBase().get())] = human->dHumanBase();
  }
  if (!m_requestNewbieHumanNotInRank) return;
  m_requestNewbieHumanNotInRank = false;
  std::set<std::int64_t> listed;
  for (const Member& member : m_newbieHumanInSceneList) listed.insert(HumanIdOf(member.get()));
  std::vector<std::shared_ptr<pb::DNewbieHuman>> joining;
  for (const auto& human : msg.dNewbieHuman()) {
    if (human && human->dHumanBase() && !listed.contains(HumanIdOf(human->dHumanBase().get())))
      joining.push_back(human);
  }
  // Earliest joiners come first; equal join times keep the order of the reply.
  std::stable_sort(joining.begin(), joining.end(),
                   [](const auto& a, const auto& b) { return a->timeJoin() < b->timeJoin(); });
  // Appending leaves the existing seats alone: with 7 members listed, two joiners take indices 7
  // and 8, which are seats 2 and 3 of camp 1. For that reason the shown camp needs no teardown, as
  // CreateCampEntities fills just the empty seats.
  for (const auto& human : joining) m_newbieHumanInSceneList.push_back(human->dHumanBase());
  if (m_isInScene) CreateCampEntities(m_currCampIndex);
}

// The awarded flag is set along with clearing the dot, as Update would light it again in the next
// frame otherwise. Both happen even if the popup panel is not registered.
void BootCampModule::OnEndAward(const pb::SCNewbieEndAward& msg) {
  if (m_newbieInfo && m_newbieInfo->dNewbieInfo()) m_newbieInfo->dNewbieInfo()->setIsEndAwarded(true);
  RedPointManager::Instance().UpdateStatus(RedPointType::BootCampFinalAward, false, 0);
  auto gold = std::make_shared<pb::DProduce>();
  gold->setSn(kBootCampModuleGoldSn);
  gold->setNum(msg.goldNum());
  if (const PanelType booty = PanelRegistry::Find("GetBootyPanel"))
    PanelManager::Instance().Open(booty, std::vector<std::shared_ptr<pb::DProduce>>{gold});
}

}  // namespace game
