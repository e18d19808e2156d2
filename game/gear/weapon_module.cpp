/*
 * Stores the weapon records the server pushes and answers from them which weapons to list and
 * which red dots to light. A handler writes its records first, then recomputes the dots that
 * depend on them, and sends its update event last, so listeners read the new state. The dot
 * questions work from the outside in: feature lock, stored record, config row, then amounts held,
 * and a missing link means no dot. The bag is a map by id, while the other stores are short
 * vectors searched by kind, which keeps the order of first arrival.
 */
#include "game/gear/weapon_module.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "game/config/conf_honour_promote.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using T = pb::EWeaponType;
constexpr std::size_t kTopBands = 6;
// Levels from here up are left out when GetStuntSn looks for the lowest one.
constexpr std::int32_t kNoLevel = 999;
// Distance between the page numbers requested in OnSCWeaponAmmoInfo.
constexpr std::int32_t kPageBlock = 10;

// The pointer leads into the vector, so it must not be kept across a StoreByKind that may append a
// kind. Null means the kind was never stored.
template <class Value>
const Value* FindByKind(const std::vector<std::pair<T, Value>>& entries, T type) {
  const auto found =
      std::find_if(entries.begin(), entries.end(), [type](const auto& e) { return e.first == type; });
  return found == entries.end() ? nullptr : &found->second;
}

// Appends a null pointer or empty list when the kind is new, which the caller is expected to fill.
// The reference holds until the next append to the same vector.
template <class Value>
Value& StoreByKind(std::vector<std::pair<T, Value>>& entries, T type) {
  const auto found =
      std::find_if(entries.begin(), entries.end(), [type](const auto& e) { return e.first == type; });
  if (found != entries.end()) return found->second;
  return entries.emplace_back(type, Value{}).second;
}

bool Unlocked(pb::EMod mod) { return PlayerModule::Instance().HasFun(mod, true); }

std::int64_t Held(std::int32_t itemSn) { return CommonUtils::GetItemNum(itemSn); }

// Any kind other than single pays with the multi item.
std::int32_t CostItem(const ConfWeaponAmmo& row, T type) {
  return type == T::eWeaponSingle ? row.costSingleItemSn() : row.costMultiItemSn();
}

// Summed in 64 bits so that large 32-bit slot values cannot overflow.
std::int64_t SlotSum(const pb::DWeaponAmmoInfo& page) {
  std::int64_t sum = 0;
  for (const std::int32_t value : page.propValue()) sum += value;
  return sum;
}

}  // namespace

void WeaponModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCWeaponInfo,
                    On<pb::SCWeaponInfo>(this, [this](const auto& msg) { OnSCWeaponInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCWeaponRemove,
                    On<pb::SCWeaponRemove>(this, [this](const auto& msg) { OnSCWeaponRemove(*msg); }));
  EHandler().RegMsg(
      pb::MsgDef::SCWeaponDevelopInfo,
      On<pb::SCWeaponDevelopInfo>(this, [this](const auto& msg) { OnSCWeaponDevelopInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCWeaponAmmoInfo,
                    On<pb::SCWeaponAmmoInfo>(this, [this](const auto& msg) { OnSCWeaponAmmoInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCWeaponAmmoPage,
                    On<pb::SCWeaponAmmoPage>(this, [this](const auto& msg) { OnSCWeaponAmmoPage(*msg); }));
  EHandler().RegEvent(GameEvent::Player_MoneyChange,
                      MessengerCallback<>::Bind(this, [this] { OnMoneyChange(); }));
}

// Clearing m_loggedMissing as well lets a row that is still missing be logged again after a
// relogin.
void WeaponModule::Reset() {
  BaseModule::Reset();
  m_AllBagWeapons.clear();
  m_dictBodyWeapons.clear();
  m_dictDevelopInfo.clear();
  m_dictAmmoInfo.clear();
  m_AmmoTopInfo.clear();
  m_loggedMissing.clear();
}

void WeaponModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

void WeaponModule::OnSCWeaponInfo(const pb::SCWeaponInfo& msg) {
  for (const Weapon& weapon : msg.dWeaponInfo()) {
    if (!weapon) continue;
    // Worn records go to the other store and leave the bag as it is; ids leave the bag through
    // OnSCWeaponRemove or Reset.
    if (!weapon->isBody()) {
      m_AllBagWeapons[weapon->weaponId()] = weapon;
      continue;
    }
    const std::int32_t kind = TypeOf(*weapon);
    // Without a kind there is no place to file a worn weapon, so it is skipped. A bag weapon is
    // kept even without its row.
    if (kind == 0) continue;
    Weapon& worn = StoreByKind(m_dictBodyWeapons, static_cast<T>(kind));
    // worn refers to the stored entry itself, so the old pointer must be copied before the
    // assignment or the ids would always match. The first weapon of a kind, or a new record with
    // the same id, sends no shift: "a1" then "a2" does, "a2" with a new score does not.
    const Weapon before = worn;
    worn = weapon;
    if (before && before->weaponId() != weapon->weaponId())
      Messenger::Broadcast(GameEvent::Weapon_Shift, kind);
  }
  UpdateWeaponDots();
  Messenger::Broadcast(GameEvent::Weapon_Update);
}

void WeaponModule::OnSCWeaponRemove(const pb::SCWeaponRemove& msg) {
  // Only the bag is searched; a worn weapon with a listed id stays worn.
  for (const std::string& id : msg.removeId()) {
    const auto found = m_AllBagWeapons.find(id);
    if (found != m_AllBagWeapons.end()) m_AllBagWeapons.erase(found);
  }
  UpdateWeaponDots();
  Messenger::Broadcast(GameEvent::Weapon_Update);
}

void WeaponModule::OnSCWeaponDevelopInfo(const pb::SCWeaponDevelopInfo& msg) {
  for (const Develop& develop : msg.dWeaponDevelopInfo()) {
    // The new record replaces the kind's old one whole, with no merging of parts. Kinds absent
    // from the message keep theirs.
    if (develop) StoreByKind(m_dictDevelopInfo, develop->eWeaponType()) = develop;
  }
  UpdateDevDots();
  Messenger::Broadcast(GameEvent::Weapon_DevUpdate);
}

void WeaponModule::OnSCWeaponAmmoInfo(const pb::SCWeaponAmmoInfo& msg) {
  for (const AmmoTop& top : msg.dWeaponAmmoTopInfo()) {
    if (!top) continue;
    StoreByKind(m_AmmoTopInfo, top->eWeaponType()) = top;
    // Only the top page is tested: once it is known, nothing is requested, whichever lower pages
    // are stored.
    if (GetAmmoInfo(top->eWeaponType(), top->maxAmmoSn())) continue;
    // A top page of 23 asks for 23, 13 and 3; a top of 0 asks for nothing.
    for (std::int32_t n = top->maxAmmoSn(); n > 0; n -= kPageBlock) {
      auto ask = std::make_shared<pb::CSWeaponAmmoPage>();
      ask->setOpenAmmoSn(n);
      ask->setEWeaponType(top->eWeaponType());
      ConnectAPI::QueuePacket(ask);
    }
  }
  UpdateAmmoDots();
}

void WeaponModule::OnSCWeaponAmmoPage(const pb::SCWeaponAmmoPage& msg) {
  for (const AmmoPage& page : msg.dWeaponAmmoInfo()) {
    if (!page) continue;
    auto& pages = StoreByKind(m_dictAmmoInfo, page->eWeaponType());
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&page](const auto& entry) { return entry.first == page->ammoSn(); });
    // Replacing in place keeps the page's position, so the order in GetAmmoInfos does not change
    // on an update.
    if (found != pages.end()) {
      found->second = page;
    } else {
      pages.emplace_back(page->ammoSn(), page);
    }
  }
  UpdateAmmoDots();
  Messenger::Broadcast(GameEvent::Weapon_AmmoUpdate);
}

// Held amounts decide the ammunition dots, and through them the Weapon dot, so both must be
// recomputed when money changes.
void WeaponModule::OnMoneyChange() {
  auto& dots = RedPointManager::Instance();
  dots.UpdateStatus(RedPointType::Weapon, IsWeaponsRed(), 0);
  UpdateAmmoDots();
  UpdateDevDots();
}

// The development dots follow because IsWeaponsDevRed looks through the bag. The ammunition
// questions read no weapons, so their dots are left alone.
void WeaponModule::UpdateWeaponDots() const {
  RedPointManager::Instance().UpdateStatus(RedPointType::Weapon, IsWeaponsRed(), 0);
  UpdateDevDots();
}

void WeaponModule::UpdateAmmoDots() const {
  auto& dots = RedPointManager::Instance();
  dots.UpdateStatus(RedPointType::WeaponAmmo_S, IsWeaponsAmmoRed(T::eWeaponSingle), 0);
  dots.UpdateStatus(RedPointType::WeaponAmmo_M, IsWeaponsAmmoRed(T::eWeaponMulti), 0);
}

void WeaponModule::UpdateDevDots() const {
  auto& dots = RedPointManager::Instance();
  dots.UpdateStatus(RedPointType::WeaponIntensify_S, IsWeaponsDevRed(T::eWeaponSingle), 0);
  dots.UpdateStatus(RedPointType::WeaponIntensify_M, IsWeaponsDevRed(T::eWeaponMulti), 0);
}

WeaponModule::Weapons WeaponModule::AllBagWeapons() const {
  // Each weapon's keys read once, negated so that the tuple sorts ascending.
  using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
  std::vector<std::pair<Key, Weapon>> keyed;
  keyed.reserve(m_AllBagWeapons.size());
  for (const auto& [id, weapon] : m_AllBagWeapons) {
    // A weapon without its row gets quality 0 and phase 0, so it sorts behind weapons of positive
    // quality instead of dropping out.
    const auto row = BaseRow(weapon->weaponSn());
    // Quality 2, score 120, phase 1 becomes (-2, -120, -1) and comes before quality 1 with score
    // 500, which is (-1, -500, 0).
    keyed.emplace_back(Key{row ? -row->quality() : 0, -weapon->score(), row ? -row->phase() : 0}, weapon);
  }
  // Comparing the keys alone, with a stable sort, leaves equal weapons in the map's id order.
  // Comparing whole pairs would order them by pointer.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Weapons sorted;
  sorted.reserve(keyed.size());
  for (auto& [key, weapon] : keyed) sorted.push_back(std::move(weapon));
  return sorted;
}

WeaponModule::Weapons WeaponModule::AllBodyWeapons() const {
  Weapons worn;
  for (const auto& [type, weapon] : m_dictBodyWeapons) worn.push_back(weapon);
  return worn;
}

// The returned pointer stays valid after a later push replaces the worn weapon, but then still
// shows the old record, so ask again after an update.
WeaponModule::Weapon WeaponModule::GetBodyWeapon(pb::EWeaponType type) const {
  const Weapon* found = FindByKind(m_dictBodyWeapons, type);
  return found ? *found : nullptr;
}

WeaponModule::Develop WeaponModule::GetDevelopInfo(pb::EWeaponType type) const {
  const Develop* found = FindByKind(m_dictDevelopInfo, type);
  return found ? *found : nullptr;
}

WeaponModule::AmmoTop WeaponModule::GetAmmoTopInfo(pb::EWeaponType type) const {
  const AmmoTop* found = FindByKind(m_AmmoTopInfo, type);
  return found ? *found : nullptr;
}

WeaponModule::AmmoPages WeaponModule::GetAmmoInfos(pb::EWeaponType type) const {
  AmmoPages pages;
  if (const auto* known = FindByKind(m_dictAmmoInfo, type)) {
    for (const auto& [sn, page] : *known) pages.push_back(page);
  }
  return pages;
}

WeaponModule::AmmoPage WeaponModule::GetAmmoInfo(pb::EWeaponType type, std::int32_t ammoSn) const {
  const auto* known = FindByKind(m_dictAmmoInfo, type);
  if (!known) return nullptr;
  const auto found = std::find_if(known->begin(), known->end(),
                                  [ammoSn](const auto& entry) { return entry.first == ammoSn; });
  return found == known->end() ? nullptr : found->second;
}

bool WeaponModule::CanTransform(const pb::DWeaponInfo& weapon) const {
  if (weapon.isBody()) return false;
  const std::int32_t kind = TypeOf(weapon);
  if (kind == 0) return false;
  const Weapon worn = GetBodyWeapon(static_cast<T>(kind));
  return worn && worn->score() < weapon.score();
}

std::int32_t WeaponModule::GetStuntSn(const pb::DWeaponInfo& weapon, std::int32_t& level) {
  // Set before the early return, so the caller's level is 0 whenever no stunt is found.
  level = 0;
  const auto& skills = weapon.skillSn();
  // The size test must come first, as the indexing after it relies on three entries.
  if (skills.size() != 3 || skills[0] != skills[1] || skills[1] != skills[2]) return 0;
  std::int32_t least = std::numeric_limits<std::int32_t>::max();
  for (const std::int32_t lv : weapon.skillLv()) {
    if (lv < kNoLevel) least = std::min(least, lv);
  }
  // Skills {7, 7, 7} with levels {2, 999, 1} give stunt 7 at level 1; with every level at 999 the
  // stunt is still 7, at level 0.
  level = least == std::numeric_limits<std::int32_t>::max() ? 0 : least;
  return skills[0];
}

// The first match wins, so the rows must be in ascending order of qualityMax.
std::int32_t WeaponModule::GetQuality(const ConfWeaponBase& weapon, std::int32_t value) {
  std::int32_t position = 0;
  for (const auto& row : weapon.confWeaponBasesubQuality()) {
    ++position;
    if (row.qualityMax() > value) return position;
  }
  return 5;
}

bool WeaponModule::IsTopValue(const ConfWeaponAmmo& row, std::int32_t value) {
  const auto& bands = row.confWeaponAmmosub();
  // The size test also guards the access to the sixth band. A value above its maximum does not
  // count as top.
  return bands.size() == kTopBands && bands.Get(kTopBands - 1)->qualityMax() == value;
}

std::int32_t WeaponModule::TypeOf(const pb::DWeaponInfo& weapon) {
  // Goes through Instance because this method is static while BaseRow is a member that records
  // misses, so asking for a type can write a log entry.
  const auto row = Instance().BaseRow(weapon.weaponSn());
  return row ? row->type() : 0;
}

bool WeaponModule::IsWeaponsRed() const {
  // This lock covers the whole dot, including the ammunition and development parts, which check
  // their own locks besides.
  if (!Unlocked(pb::EMod::ModWeapon)) return false;
  for (const Weapon& weapon : AllBagWeapons()) {
    // Dereferencing is sound because OnSCWeaponInfo never puts a null record into the bag.
    if (CanTransform(*weapon)) return true;
  }
  return IsWeaponsAmmoRed() || IsWeaponsDevRed();
}

bool WeaponModule::IsWeaponsAmmoRed() const {
  return Unlocked(pb::EMod::ModWeaponAmmo) &&
         (IsWeaponsAmmoRed(T::eWeaponSingle) || IsWeaponsAmmoRed(T::eWeaponMulti));
}

WeaponModule::AmmoPage WeaponModule::TopPage(pb::EWeaponType type) const {
  const AmmoTop top = GetAmmoTopInfo(type);
  return top ? GetAmmoInfo(type, top->maxAmmoSn()) : nullptr;
}

bool WeaponModule::IsWeaponsAmmoRed(pb::EWeaponType type) const {
  if (!Unlocked(pb::EMod::ModWeaponAmmo)) return false;
  // Until the top page has arrived the kind shows no dot, even if lower pages are stored.
  const AmmoPage top = TopPage(type);
  if (!top) return false;
  const auto row = AmmoRow(top->ammoSn());
  if (!row) return false;
  // Opening the next page needs both: with a need of 100 and a price of 5, slots {60, 40, 0} light
  // the dot at 5 items held, but not at 4.
  if (SlotSum(*top) >= row->needSumAtk() && Held(row->upgradeItemSn()) >= row->upgradeItemNum()) return true;
  if (IsAmmoRed(top.get())) return true;
  // The kind's other pages count too, so a lower page can light the dot by itself.
  for (const AmmoPage& page : GetAmmoInfos(type)) {
    if (IsAmmoRed(page.get())) return true;
  }
  return false;
}

bool WeaponModule::IsAmmoRed(const pb::DWeaponAmmoInfo* page) const {
  if (!page || !Unlocked(pb::EMod::ModWeaponAmmo)) return false;
  const auto row = AmmoRow(page->ammoSn());
  if (!row) return false;
  const std::int64_t held = Held(CostItem(*row, page->eWeaponType()));
  const std::int64_t times = ParamConfig::GetValue<std::int32_t>(ParamKey::weaponAmmoRedCount);
  // One slot is enough. At cost 2 and count 3, an empty slot lights from 2 items and a filled one
  // below the top from 6. Top slots are skipped, so a page of nothing but top values never lights.
  for (const std::int32_t value : page->propValue()) {
    if (IsTopValue(*row, value)) continue;
    if (value == 0 && held >= row->costItemNum()) return true;
    if (held >= static_cast<std::int64_t>(row->costItemNum()) * times) return true;
  }
  return false;
}

bool WeaponModule::IsWeaponsDevRed() const {
  return Unlocked(pb::EMod::ModWeaponIntensify) &&
         (IsWeaponsDevRed(T::eWeaponSingle) || IsWeaponsDevRed(T::eWeaponMulti));
}

std::int32_t WeaponModule::IntensifyCap() const {
  const std::int32_t honour = PlayerModule::Instance().PromoteAdvLv();
  const auto row = ConfHonourPromote::Get(honour);
  if (!row) {
    LogMissingOnce("HonourPromote", honour);
    // A cap of 0 leaves no part of level 0 or higher below it, so the development dot stays off.
    return 0;
  }
  return row->weaponIntensifyMaxLv();
}

bool WeaponModule::IsWeaponsDevRed(pb::EWeaponType type) const {
  if (!Unlocked(pb::EMod::ModWeaponIntensify)) return false;
  const Develop develop = GetDevelopInfo(type);
  if (!develop) return false;
  const std::int32_t cap = IntensifyCap();
  const bool belowCap = std::any_of(develop->dWeaponPartInfo().begin(), develop->dWeaponPartInfo().end(),
                                    [cap](const auto& part) { return part && part->intensifyLv() < cap; });
  if (!belowCap) return false;
  // A part below the cap is not enough: the bag must also hold a weapon of this kind with quality
  // above 1. The worn weapon is not looked at, and order does not matter, so the map is read
  // directly.
  return std::any_of(m_AllBagWeapons.begin(), m_AllBagWeapons.end(), [this, type](const auto& entry) {
    const auto row = BaseRow(entry.second->weaponSn());
    return row && row->type() == static_cast<std::int32_t>(type) && row->quality() > 1;
  });
}

std::int32_t WeaponModule::WeaponAmmoCanMagazineTimes() const {
  return std::max(WeaponAmmoCanMagazineTimes(T::eWeaponSingle), WeaponAmmoCanMagazineTimes(T::eWeaponMulti));
}

std::int32_t WeaponModule::WeaponAmmoCanMagazineTimes(pb::EWeaponType type) const {
  if (!Unlocked(pb::EMod::ModWeaponAmmo)) return 0;
  const AmmoTop top = GetAmmoTopInfo(type);
  const AmmoPage page = TopPage(type);
  if (!top || !page) return 0;
  const auto row = AmmoRow(page->ammoSn());
  if (!row) return 0;
  // all_of is true for an empty list, so a page without slots also yields 0.
  const bool allTop = std::all_of(page->propValue().begin(), page->propValue().end(),
                                  [&row](std::int32_t value) { return IsTopValue(*row, value); });
  // The zero-cost test protects the division below.
  if (allTop || row->costItemNum() == 0) return 0;
  // The held count as a 32-bit integer, divided toward zero.
  const auto held = static_cast<std::int32_t>(Held(CostItem(*row, top->eWeaponType())));
  // Part of a price buys nothing: 7 items at cost 2 give 3 re-rolls.
  return held / row->costItemNum();
}

// Returns null after logging, so callers must test the row before use.
std::shared_ptr<const ConfWeaponBase> WeaponModule::BaseRow(std::int32_t weaponSn) const {
  auto row = ConfWeaponBase::Get(weaponSn);
  if (!row) LogMissingOnce("WeaponBase", weaponSn);
  return row;
}

std::shared_ptr<const ConfWeaponAmmo> WeaponModule::AmmoRow(std::int32_t ammoSn) const {
  auto row = ConfWeaponAmmo::Get(ammoSn);
  if (!row) LogMissingOnce("WeaponAmmo", ammoSn);
  return row;
}

void WeaponModule::LogMissingOnce(std::string_view table, std::int32_t key) const {
  // emplace reports true just for a new pair, which limits the log to the first miss. The set is
  // mutable because const questions end up here, and it stores its own copy of the table name,
  // since a string_view does not own its text.
  if (m_loggedMissing.emplace(std::string(table), key).second) {
    GameLog::Dev().Error("{0} has no row {1}: the weapon screens show nothing for it", table, key);
  }
}

}  // namespace game
