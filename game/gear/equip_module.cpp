/*
 * Keeps the player's equipment in two stores, a bag map by itemId and a worn list by part, and
 * answers questions about them. Server messages enter through the two OnSC handlers, which file
 * equipment through AddEquipItem or RemoveBagEquip and hand card items to CardModule. Filing only
 * raises a change flag per store; DistpatchEvent runs once after the loop and turns the flags into
 * events. Order, tip, degree and dot are worked out at each call from the records, the config
 * tables and the player's level, so no derived value has to be kept in step.
 */
#include "game/gear/equip_module.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_item.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/sys_msg_manager.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kEquipType = 2;
// Part 3 shows first, then 5, 9, 1, 7, 6, 4, 2, 10, 8.
constexpr std::array<std::int32_t, EquipModule::kPartCount> kEquipPartSort = {4, 8, 1, 7, 2, 6, 5, 10, 3, 9};
// One past the last rank in the table, 11, so a part outside 1 to 10 sorts behind the real parts
// of the same quality.
constexpr std::int32_t kRankOutsideParts = EquipModule::kPartCount + 1;

bool IsCardStoreType(std::int32_t type) { return type == 1 || type == 3; }

// Reads 0 until the human info and its base record are there; a piece with a positive lvNeed then
// gets no tip.
std::int32_t PlayerLevel() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
}

// The next strengthen level's row, when the piece can still be strengthened.
std::shared_ptr<const ConfEquipIntensify> NextIntensify(const pb::DItem& worn) {
  return ConfEquipIntensify::Get(EquipModule::IntensifyLv(worn) + 1);
}

// The bag piece can feed that strengthening.
bool CanFeed(const ConfItem& feed, const ConfEquipIntensify& next) {
  return feed.quality() >= next.costQuality() && feed.lvNeed() >= next.costEquipLevel();
}

const std::vector<std::shared_ptr<pb::DPropValue>>& NoProps() {
  // Static because Extras hands out a reference, which must still be valid after the call returns.
  static const std::vector<std::shared_ptr<pb::DPropValue>> none;
  return none;
}

}  // namespace

void EquipModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCEquipInfo,
                    On<pb::SCEquipInfo>(this, [this](const auto& msg) { OnSCInitEquip(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCEquipUpdate,
                    On<pb::SCEquipUpdate>(this, [this](const auto& msg) { OnSCEquipUpdate(*msg); }));
}

// Leaves the change flags as they stand; ResetSingleton clears them as well.
void EquipModule::Reset() {
  BaseModule::Reset();
  m_mapBagEquips.clear();
  m_mapBodyEquips.clear();
}

void EquipModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  m_bagEquipsHasChange = false;
  m_bodyEquipsHasChange = false;
}

void EquipModule::FillSeams() {
  PlayerHooks::Get().equip.bodyEquips = [] { return Instance().bodyEquips(); };
}

// Events wait until the whole list is filed, so a listener reads the finished stores and hears
// each equipment event at most once per message.
void EquipModule::OnSCInitEquip(const pb::SCEquipInfo& msg) {
  for (const Item& item : msg.dItemList()) {
    if (!item) continue;
    const auto conf = ConfItem::Get(item->itemSn());
    if (!conf) continue;
    if (conf->type() == kEquipType) {
      AddEquipItem(item);
    } else if (IsCardStoreType(conf->type())) {
      CardModule::Instance().AddItem(item);
    }
  }
  DistpatchEvent();
}

void EquipModule::OnSCEquipUpdate(const pb::SCEquipUpdate& msg) {
  for (const auto& update : msg.updateList()) {
    if (!update) continue;
    // The row is looked up by the update's own itemSn, since a Del may come without a dItem.
    const auto conf = ConfItem::Get(update->itemSn());
    if (!conf) continue;
    const bool removes = update->option() == pb::EOption::Del;
    if (!removes && !update->dItem()) {
      GameLog::Dev().Error("SCEquipUpdate of item {0} ({1}) carries no dItem: skipped", update->itemId(),
                           update->itemSn());
      continue;
    }
    if (conf->type() == kEquipType) {
      if (removes) {
        RemoveBagEquip(update->itemId());
      } else {
        AddEquipItem(update->dItem());
      }
    } else if (IsCardStoreType(conf->type())) {
      if (removes) {
        CardModule::Instance().RemoveItem(update->itemSn());
      } else {
        CardModule::Instance().AddItem(update->dItem());
      }
    }
  }
  DistpatchEvent();
}

void EquipModule::AddEquipItem(const Item& item) {
  if (!item) return;
  if (!item->dEquip()) {
    GameLog::Dev().Warning("Equipment {0} ({1}) carries no dEquip: worn, basic value 0, no extras",
                           item->itemId(), item->itemSn());
  } else if (item->dEquip()->basicProp().empty()) {
    GameLog::Dev().Warning("Equipment {0} ({1}) carries no basicProp: basic value 0", item->itemId(),
                           item->itemSn());
  }
  if (InBag(*item)) {
    m_mapBagEquips[item->itemId()] = item;
    m_bagEquipsHasChange = true;
    return;
  }
  if (const auto conf = ConfItem::Get(item->itemSn())) {
    const std::int32_t part = conf->equipPart();
    // The list is searched rather than keyed so that it keeps the order in which the parts first
    // came; overwriting the slot in place leaves that order alone.
    const auto slot = std::find_if(m_mapBodyEquips.begin(), m_mapBodyEquips.end(),
                                   [part](const auto& entry) { return entry.first == part; });
    if (slot != m_mapBodyEquips.end()) {
      slot->second = item;
    } else {
      m_mapBodyEquips.emplace_back(part, item);
    }
  }
  m_bodyEquipsHasChange = true;
}

void EquipModule::RemoveBagEquip(const std::string& itemId) {
  // Erasing an absent id is no error, and the flag is raised either way, so the bag event follows
  // even when nothing was removed.
  m_mapBagEquips.erase(itemId);
  m_bagEquipsHasChange = true;
}

void EquipModule::DistpatchEvent() {
  // The flags are copied and cleared before the broadcasts. A listener that files or removes a
  // piece meanwhile raises them anew for the next call; clearing them afterwards would wipe that
  // change.
  const bool body = m_bodyEquipsHasChange;
  const bool bag = m_bagEquipsHasChange;
  m_bodyEquipsHasChange = false;
  m_bagEquipsHasChange = false;
  if (body) Messenger::Broadcast(GameEvent::Equip_BodyUpdate);
  if (bag) Messenger::Broadcast(GameEvent::Equip_BagUpdate);
}

// Sorts by a key built per piece, which spares config lookups in every comparison. The tuple
// compares field by field, so a later key matters only when the earlier ones tie; pieces equal in
// all six have no fixed order between them.
EquipModule::Items EquipModule::bagEquips() const {
  // Each piece's keys read once; larger-first keys negated so that the tuple sorts ascending.
  using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
  std::vector<std::pair<Key, Item>> keyed;
  keyed.reserve(m_mapBagEquips.size());
  // One slot more than there are parts, so a part number indexes it directly and slot 0 stays
  // empty. The optional tells a part without a worn piece from one whose basic value is 0.
  std::array<std::optional<std::int32_t>, kPartCount + 1> wornBasic;
  for (const auto& [part, worn] : m_mapBodyEquips) {
    if (part >= 1 && part <= kPartCount) wornBasic[part] = BasicValue(*worn);
  }
  for (const auto& [id, item] : m_mapBagEquips) {
    const auto conf = ConfItem::Get(item->itemSn());
    const std::int32_t part = conf ? conf->equipPart() : 0;
    // With 40 worn, bag values of 10 and 40 both read 40 and the next key decides; with 39 worn
    // they read 39 and 40, so the basic value still does.
    std::int32_t basic = BasicValue(*item);
    // Below a worn piece at least as good, the basic value decides nothing: all such pieces read alike.
    if (part >= 1 && part <= kPartCount && wornBasic[part]) basic = std::max(basic, *wornBasic[part]);
    keyed.emplace_back(Key{conf ? -conf->quality() : 0, PartRank(part), -basic, -GetMaxProp(item.get()),
                           conf ? -conf->lvNeed() : 0, -item->itemSn()},
                       item);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Items sorted;
  sorted.reserve(keyed.size());
  for (auto& [key, item] : keyed) sorted.push_back(std::move(item));
  return sorted;
}

EquipModule::Items EquipModule::bodyEquips() const {
  Items worn;
  worn.reserve(m_mapBodyEquips.size());
  for (const auto& [part, item] : m_mapBodyEquips) worn.push_back(item);
  return worn;
}

EquipModule::Item EquipModule::GetBagEquip(std::string_view itemId) const {
  const auto found = m_mapBagEquips.find(itemId);
  return found == m_mapBagEquips.end() ? nullptr : found->second;
}

EquipModule::Item EquipModule::GetBodyEquip(std::int32_t equipPart) const {
  for (const auto& [part, item] : m_mapBodyEquips) {
    if (part == equipPart) return item;
  }
  return nullptr;
}

EquipModule::Item EquipModule::GetBodyEquip(std::string_view itemId) const {
  for (const auto& [part, item] : m_mapBodyEquips) {
    if (item->itemId() == itemId) return item;
  }
  return nullptr;
}

std::int32_t EquipModule::GetEquipTipsId(const pb::DItem& item) const {
  const auto conf = ConfItem::Get(item.itemSn());
  if (!conf || PlayerLevel() < conf->lvNeed()) return 0;
  const std::int32_t tip = TipBeforeLock(item, *conf, GetBodyEquip(conf->equipPart()));
  // A locked piece may still be worn, but is offered as material for nothing.
  if (IsLocked(item) && tip != kTipsEquipage) return 0;
  return tip;
}

// Tries the tips in order of precedence, put on or transfer, then strengthen, then refine, and
// returns the first that applies.
std::int32_t EquipModule::TipBeforeLock(const pb::DItem& item, const ConfItem& conf, const Item& worn) const {
  if (!worn) return kTipsEquipage;
  const std::int32_t wornBasic = BasicValue(*worn);
  const std::int32_t basic = BasicValue(item);
  std::int32_t tip = 0;
  // The keys compare strengthen level first, then number of extras, then degree. At equal basic
  // value the piece must beat the worn keys to be put on. At a higher one it is put on unless the
  // worn keys are greater: worn 5 at level 3 against 10 at level 0 gives the transfer tip.
  if (wornBasic <= basic) {
    const auto wornKeys = std::make_tuple(IntensifyLv(*worn), Extras(*worn).size(), GetDegree(*worn));
    const auto keys = std::make_tuple(IntensifyLv(item), Extras(item).size(), GetDegree(item));
    if (wornKeys < keys) {
      tip = kTipsEquipage;
    } else if (wornBasic < basic) {
      tip = wornKeys > keys ? kTipsTrans : kTipsEquipage;
    }
  }
  // A locked piece stops here, before it could be offered as strengthening or refining material.
  if (tip != 0 || IsLocked(item)) return tip;
  // Only the part's own worn piece can be strengthened with this one; a piece at the top level of another
  // part does not end the search.
  if (const auto next = NextIntensify(*worn); next && CanFeed(conf, *next)) return kTipsStrengthen;
  // A worst worn extra of 3 against a best bag extra of 4 gives the tip. A worn piece without
  // extras reads INT_MAX, which no extra exceeds, so it never asks for a refine.
  if (GetMinProp(worn.get()) < GetMaxProp(&item)) return kTipsChangeProp;
  return 0;
}

std::string EquipModule::GetEquipTips(const pb::DItem& item) const {
  const std::int32_t tip = GetEquipTipsId(item);
  return tip == 0 ? std::string() : SysMsgManager::Instance().GetMsg(tip);
}

bool EquipModule::IsRed() const {
  if (!PlayerModule::Instance().HasFun(pb::EMod::ModEquip, true)) return false;
  // Whether any bag piece qualifies does not depend on the bag's order.
  for (const auto& [id, bag] : m_mapBagEquips) {
    const auto conf = ConfItem::Get(bag->itemSn());
    if (!conf) continue;
    const Item worn = GetBodyEquip(conf->equipPart());
    // One of the three is enough. The null check must stay first, as the other two read the worn
    // piece; a worn piece without extras cannot pass the third test.
    if (!worn || BasicValue(*worn) < BasicValue(*bag) || GetMinProp(worn.get()) < GetMaxProp(bag.get()))
      return true;
    if (const auto next = NextIntensify(*worn); next && CanFeed(*conf, *next)) return true;
  }
  return false;
}

// Takes the strengthen level itself as the bonus, not the value GetIntensifyVal gives for that
// level.
std::int32_t EquipModule::GetDegree(const pb::DItem& item) { return DegreeOf(item, IntensifyLv(item)); }

std::int32_t EquipModule::DegreeOf(const pb::DItem& item, std::int32_t bonus) {
  std::int32_t percentage = 0;
  if (const auto conf = ConfItem::Get(item.itemSn())) {
    if (const auto refine = GetCfgRefine(conf->lvNeed())) {
      switch (BasicType(item)) {
        case 1:
          percentage = refine->hpDegree();
          break;
        case 2:
          percentage = refine->atkDegree();
          break;
        default:
          percentage = refine->defDegree();
          break;
      }
    }
  }
  std::int64_t sum = std::int64_t{BasicValue(item)} + bonus;
  for (const auto& extra : Extras(item)) sum += extra->value();
  // Single precision is part of the result: 9 percent of 300 comes out just above 27 in float and
  // is rounded up to 28, while double gives 27. Changing the type or the order of the operations
  // can shift a degree by one.
  const float share = static_cast<float>(percentage) / 100.0f;
  const float degree = share * static_cast<float>(sum);
  return static_cast<std::int32_t>(std::ceil(degree));
}

std::int32_t EquipModule::GetMaxProp(const pb::DItem* item) {
  std::int32_t best = 0;
  if (!item) return best;
  for (const auto& extra : Extras(*item)) best = std::max(best, extra->value());
  return best;
}

std::int32_t EquipModule::GetMinProp(const pb::DItem* item) {
  if (!item) return 0;
  std::int32_t worst = INT_MAX;
  for (const auto& extra : Extras(*item)) worst = std::min(worst, extra->value());
  return worst;
}

std::int32_t EquipModule::GetIntensifyVal(const ConfEquipIntensify* row, std::int32_t equipPart) {
  if (!row) return 0;
  // Parts count from 1 and list positions from 0; a part the row does not list gives null and
  // hence 0.
  const auto* entry = row->confEquipIntensifysub().AtPosition(equipPart - 1);
  return entry ? entry->intensifyValue() : 0;
}

std::shared_ptr<const ConfEquipRefine> EquipModule::GetCfgRefine(std::int32_t lv) {
  const std::int32_t level = PlayerLevel();
  // Both the sn and the level range have to match, with both ends of the range included; the first
  // hit in table order wins.
  for (const auto& row : ConfEquipRefine::array()) {
    if (row->sn() == lv && row->minLevel() <= level && level <= row->maxLevel()) return row;
  }
  GameLog::Dev().Error("找不到装备洗炼表 sn:{0} lv :{1}", lv, level);
  return nullptr;
}

std::int32_t EquipModule::BasicValue(const pb::DItem& item) {
  const auto& equip = item.dEquip();
  if (!equip || equip->basicProp().empty() || !equip->basicProp().front()) return 0;
  return equip->basicProp().front()->value();
}

std::int32_t EquipModule::BasicType(const pb::DItem& item) {
  const auto& equip = item.dEquip();
  // Falls back to the type a newly made DPropValue reports, so that DegreeOf's switch has a value
  // to work on.
  if (!equip || equip->basicProp().empty() || !equip->basicProp().front())
    return static_cast<std::int32_t>(pb::DPropValue().type());
  return static_cast<std::int32_t>(equip->basicProp().front()->type());
}

const std::vector<std::shared_ptr<pb::DPropValue>>& EquipModule::Extras(const pb::DItem& item) {
  return item.dEquip() ? item.dEquip()->plusPropList() : NoProps();
}

std::int32_t EquipModule::IntensifyLv(const pb::DItem& item) {
  return item.dEquip() ? item.dEquip()->intensifyLv() : 0;
}

bool EquipModule::IsLocked(const pb::DItem& item) { return item.dEquip() && item.dEquip()->isLock(); }

bool EquipModule::InBag(const pb::DItem& item) {
  return item.dEquip() && item.dEquip()->container() == pb::EContainer::Bag;
}

std::int32_t EquipModule::PartRank(std::int32_t equipPart) {
  // Part 3 gives rank 1 and part 8 gives rank 10; a part of 0 or 11 gets rank 11 instead of
  // reading outside the table.
  return equipPart >= 1 && equipPart <= kPartCount ? kEquipPartSort[equipPart - 1] : kRankOutsideParts;
}

}  // namespace game
