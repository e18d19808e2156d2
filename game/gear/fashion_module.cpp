/*
 * Turns the server's clothing messages into two maps that share the same record objects, one keyed
 * by sn and one by body part, and answers look-ups from them. Base-info messages write both maps,
 * then recompute the red dot, then broadcast the change. The table-derived look-ups are filled by
 * SetUp, which the const getters that need them call first, so those members are mutable. The dot
 * check joins both sides: it takes held records from the first map and compares them with the
 * tables and the player's items.
 */
#include "game/gear/fashion_module.h"

#include <algorithm>

#include "framework/core/text_utils.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

bool ClothingOpen() { return PlayerModule::Instance().HasFun(pb::EMod::ModClothing, true); }

}  // namespace

void FashionModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCClothingBaseInfo, On<pb::SCClothingBaseInfo>(this, [this](const auto& msg) {
                      OnSCClothingBaseInfo(*msg);
                    }));
  // Only the total is stored here: this handler neither recomputes the dot nor broadcasts
  // Fashion_InfoChange.
  EHandler().RegMsg(pb::MsgDef::SCClothingSumProp, On<pb::SCClothingSumProp>(this, [this](const auto& msg) {
                      m_TTLPropVal = msg->sumPropValue();
                    }));
  // Neither event carries clothing data. Money and unlocks are inputs of ClothingCanUp, so only
  // the dot has to be worked out again.
  EHandler().RegEvent(GameEvent::Player_MoneyChange,
                      MessengerCallback<>::Bind(this, [this] { UpdateDotWhileOpen(); }));
  EHandler().RegEvent(GameEvent::Player_ModUnlockChange,
                      MessengerCallback<>::Bind(this, [this] { UpdateDotWhileOpen(); }));
}

void FashionModule::Reset() {
  BaseModule::Reset();
  m_dictClothing.clear();
  m_dictUsedClothing.clear();
  m_TTLPropVal = 0;
}

void FashionModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  // The flag and the containers must be reset together. SetUp appends to the suits and part names,
  // so a second run over uncleared ones would list entries twice; cleared ones with the flag still
  // set would stay empty.
  m_setUp = false;
  m_allSuits.clear();
  m_DictMaxLv.clear();
  m_MaxStar = 0;
  m_PartNames.clear();
  m_missingSubRows.clear();
}

void FashionModule::SetUp() const {
  // An empty clothing table leaves the flag unset, so a later call tries again. The level table
  // and the part names are read in the same single pass and so must be loaded by then too.
  if (m_setUp || ConfClothing::array().empty()) return;
  m_setUp = true;
  for (const auto& row : ConfClothing::array()) {
    // A titleType of 0 puts the piece in no suit.
    if (row->titleType() != 0) m_allSuits[row->titleType()].push_back(row->sn());
  }
  for (const auto& row : ConfClothingLevel::array()) {
    m_MaxStar = std::max(m_MaxStar, row->sn());
    // The first row of a star inserts its level and later rows can only raise it: levels 0, 1 and
    // 2 of one star leave 2 whatever their order.
    auto [entry, added] = m_DictMaxLv.try_emplace(row->sn(), row->level());
    if (!added) entry->second = std::max(entry->second, row->level());
  }
  // The names are views into this text, so it must outlive the loop.
  const std::string partNames = LocText::GetLocString("Code_Clothing_Parts");
  for (const std::string_view name : Quillon::TextUtils::Split(partNames, '|'))
    m_PartNames.emplace_back(name);
}

void FashionModule::OnSCClothingBaseInfo(const pb::SCClothingBaseInfo& msg) {
  for (const Clothing& record : msg.dClothingInfo()) {
    if (!record) continue;
    // Stored before the row look-up, so a piece without a row still appears in AllClothing. Null
    // entries were skipped above, so neither map holds a null record.
    m_dictClothing[record->sn()] = record;
    const auto row = ConfClothing::Get(record->sn());
    if (!row) {
      GameLog::Dev().Warning("Clothing has no row {0}: the piece is kept but worn on no part", record->sn());
      continue;
    }
    if (record->isUse()) {
      // Comparing the sn makes a change of clothes independent of message order. With a coat worn,
      // "cape on, coat off" for the same part keeps the cape, because the coat's sn no longer
      // matches; "coat off, cape on" erases the coat and then stores the cape.
      m_dictUsedClothing[row->part()] = record;
    } else if (const auto worn = m_dictUsedClothing.find(row->part());
               worn != m_dictUsedClothing.end() && worn->second->sn() == record->sn()) {
      m_dictUsedClothing.erase(worn);
    }
  }
  // The dot is settled before the broadcast, so listeners already find it up to date.
  UpdateDot();
  Messenger::Broadcast(GameEvent::Fashion_InfoChange);
}

FashionModule::Clothings FashionModule::AllClothing() const {
  Clothings all;
  all.reserve(m_dictClothing.size());
  for (const auto& [sn, record] : m_dictClothing) all.push_back(record);
  return all;
}

FashionModule::Clothings FashionModule::AllUsedClothing() const {
  Clothings all;
  all.reserve(m_dictUsedClothing.size());
  for (const auto& [part, record] : m_dictUsedClothing) all.push_back(record);
  return all;
}

// An update replaces the map's pointer and does not write into the old object, so a caller that
// keeps the result must ask again after Fashion_InfoChange.
FashionModule::Clothing FashionModule::GetClothingInfo(std::int32_t sn) const {
  const auto found = m_dictClothing.find(sn);
  return found == m_dictClothing.end() ? nullptr : found->second;
}

FashionModule::Clothing FashionModule::GetUsedChothingInfo(std::int32_t part) const {
  const auto found = m_dictUsedClothing.find(part);
  return found == m_dictUsedClothing.end() ? nullptr : found->second;
}

std::vector<std::int32_t> FashionModule::GetSuit(std::int32_t suit) const {
  SetUp();
  const auto found = m_allSuits.find(suit);
  if (found == m_allSuits.end()) return {};
  if (suit != kOwnedOnlySuit) return found->second;
  std::vector<std::int32_t> owned;
  for (const std::int32_t sn : found->second) {
    if (m_dictClothing.contains(sn)) owned.push_back(sn);
  }
  return owned;
}

std::int32_t FashionModule::GetMaxLv(std::int32_t star) const {
  SetUp();
  const auto found = m_DictMaxLv.find(star);
  // A star whose only level is 0 gives 0 as well, so 0 alone does not prove that the star has no
  // rows.
  return found == m_DictMaxLv.end() ? 0 : found->second;
}

std::int32_t FashionModule::MaxStar() const {
  SetUp();
  return m_MaxStar;
}

std::string FashionModule::GetPartName(std::int32_t part) const {
  SetUp();
  // The sign is tested before the cast, since a negative part would become a huge index.
  if (part < 0 || static_cast<std::size_t>(part) >= m_PartNames.size()) return {};
  return m_PartNames[static_cast<std::size_t>(part)];
}

const ConfClothing::ConfClothingsub* FashionModule::PlayerSubRow(const ConfClothing& row) const {
  const auto& human = PlayerModule::Instance().humanInfo();
  // Without human info the sn falls back to 0, which selects sub row 0.
  const std::int32_t playerSn = human && human->dHumanBase() ? human->dHumanBase()->playerSn() : 0;
  const auto* sub = playerSn >= 0 ? row.confClothingsub().Get(static_cast<std::size_t>(playerSn)) : nullptr;
  // The insert succeeds once for each piece sn, which limits the warning to one even if playerSn
  // changes later. The set is emptied only by ResetSingleton.
  if (!sub && m_missingSubRows.insert(row.sn()).second)
    GameLog::Dev().Warning("Clothing {0} has no row for player {1}: drawn without its name and icon",
                           row.sn(), playerSn);
  return sub;
}

bool FashionModule::IsFull(const pb::DClothingInfo& record, const ConfClothing& row) const {
  const std::int32_t star = record.starLv();
  // With MaxStar 1 and top level 1 there, a piece at star 1, level 1 is full through the second
  // test even if its own maxStarLv is 2.
  return star >= row.maxStarLv() || (star >= MaxStar() && record.level() >= GetMaxLv(star));
}

bool FashionModule::ClothingCanUp(const pb::DClothingInfo* record) const {
  if (!record || !ClothingOpen()) return false;
  const auto row = ConfClothing::Get(record->sn());
  if (!row || row->maxStarLv() == 0 || IsFull(*record, *row)) return false;
  const auto level = ConfClothingLevel::Get(record->starLv(), record->level());
  if (!level) return false;
  // Kept in 64 bits so that the product below is too. A setting of 10 and a cost of 3 need 30
  // items held.
  const std::int64_t times = ParamConfig::GetValue<std::int32_t>(ParamKey::clothingAddLvNum);
  // Items are counted as well as currencies: the cost is usually an item.
  return CommonUtils::GetItemNum(level->costItemSn()) >= times * level->costItemNum();
}

void FashionModule::UpdateDot() const {
  const bool red = std::any_of(m_dictClothing.begin(), m_dictClothing.end(),
                               [this](const auto& entry) { return ClothingCanUp(entry.second.get()); });
  RedPointManager::Instance().UpdateStatus(RedPointType::Clothing, red, 0);
}

// While clothing is closed this leaves the dot as it is, whereas UpdateDot would turn it off,
// because ClothingCanUp then refuses every piece.
void FashionModule::UpdateDotWhileOpen() const {
  if (ClothingOpen()) UpdateDot();
}

}  // namespace game
