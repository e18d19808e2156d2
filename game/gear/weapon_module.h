// The store of the player's weapons as the game server reports them: the bag, the worn weapon of each kind,
// each kind's development parts and ammunition pages, with the questions the weapon screens, the deploy
// editor and the fight screens ask of them.
//
//   SCWeaponInfo (1302)         worn records by their ConfWeaponBase.type (Weapon_Shift with the kind when a
//                               held worn id changes), the others into the bag by weaponId; dots Weapon,
//                               WeaponIntensify_S/_M; Weapon_Update
//   SCWeaponRemove (1320)       ids out of the bag (unknown ids ignored); the same dots; Weapon_Update
//   SCWeaponDevelopInfo (1322)  each record by kind; dots WeaponIntensify_S/_M; Weapon_DevUpdate
//   SCWeaponAmmoInfo (1304)     each summary by kind; while the kind's top page is unknown, CSWeaponAmmoPage
//                               for maxAmmoSn, maxAmmoSn - 10, ... while above 0; dots WeaponAmmo_S/_M
//   SCWeaponAmmoPage (1318)     each page by kind and ammoSn; dots WeaponAmmo_S/_M; Weapon_AmmoUpdate
//   Player_MoneyChange (29)     dots Weapon, WeaponAmmo_S/_M, WeaponIntensify_S/_M
//
// Records are the received objects, shared with the screens. A weapon sn, ammo sn or honour level without
// its config row counts as no dot and 0, and is logged once (Dev) until the next reset. Reset (relogin)
// empties every store. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/weapon_records.msg.h"

namespace pb {
class SCWeaponInfo;
class SCWeaponRemove;
class SCWeaponDevelopInfo;
class SCWeaponAmmoInfo;
class SCWeaponAmmoPage;
}  // namespace pb

namespace game {

class ConfWeaponAmmo;
class ConfWeaponBase;

class WeaponModule final : public BaseModule {
 public:
  using Weapon = std::shared_ptr<pb::DWeaponInfo>;
  using Weapons = std::vector<Weapon>;
  using Develop = std::shared_ptr<pb::DWeaponDevelopInfo>;
  using AmmoPage = std::shared_ptr<pb::DWeaponAmmoInfo>;
  using AmmoPages = std::vector<AmmoPage>;
  using AmmoTop = std::shared_ptr<pb::DWeaponAmmoTopInfo>;

  static constexpr std::string_view kName = "WeaponModule";
  static WeaponModule& Instance() { return engine::Singleton<WeaponModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // The bag by quality, score, phase (each higher first); a new list at every read.
  Weapons AllBagWeapons() const;
  // The worn weapons in the order their kinds were first stored.
  Weapons AllBodyWeapons() const;
  Weapon GetBodyWeapon(pb::EWeaponType type) const;
  Develop GetDevelopInfo(pb::EWeaponType type) const;
  AmmoTop GetAmmoTopInfo(pb::EWeaponType type) const;
  // The kind's known pages in the order they were first stored; the caller's own list.
  AmmoPages GetAmmoInfos(pb::EWeaponType type) const;
  AmmoPage GetAmmoInfo(pb::EWeaponType type, std::int32_t ammoSn) const;

  // Not worn, a weapon of its kind worn, and the worn one scores strictly lower.
  bool CanTransform(const pb::DWeaponInfo& weapon) const;
  // Three equal skills make a stunt of that sn at the least level below 999 (0 when none); else 0 and 0.
  static std::int32_t GetStuntSn(const pb::DWeaponInfo& weapon, std::int32_t& level);
  // The 1-based position of the first quality row whose maximum is above the value; 5 past them all.
  static std::int32_t GetQuality(const ConfWeaponBase& weapon, std::int32_t value);
  // A slot value at the top: the row has exactly six bands and the value is the sixth band's maximum.
  static bool IsTopValue(const ConfWeaponAmmo& row, std::int32_t value);
  // The kind of a weapon by its row; 0 without one.
  static std::int32_t TypeOf(const pb::DWeaponInfo& weapon);

  bool IsWeaponsRed() const;
  bool IsWeaponsAmmoRed() const;
  bool IsWeaponsAmmoRed(pb::EWeaponType type) const;
  bool IsAmmoRed(const pb::DWeaponAmmoInfo* page) const;
  bool IsWeaponsDevRed() const;
  bool IsWeaponsDevRed(pb::EWeaponType type) const;
  // The highest part level the player's honour promotion allows; 0 without its row (logged once).
  std::int32_t IntensifyCap() const;

  // The slot re-rolls the held cost items pay for on the top page; the larger of both kinds without one.
  std::int32_t WeaponAmmoCanMagazineTimes() const;
  std::int32_t WeaponAmmoCanMagazineTimes(pb::EWeaponType type) const;

  // A row of a number that should have one; logs the first miss of each (table, key) until the next reset.
  std::shared_ptr<const ConfWeaponBase> BaseRow(std::int32_t weaponSn) const;
  std::shared_ptr<const ConfWeaponAmmo> AmmoRow(std::int32_t ammoSn) const;
  // Logs the first miss of each (table, key) until the next reset; the screens use it for their own rows.
  void LogMissingOnce(std::string_view table, std::int32_t key) const;

 private:
  void OnSCWeaponInfo(const pb::SCWeaponInfo& msg);
  void OnSCWeaponRemove(const pb::SCWeaponRemove& msg);
  void OnSCWeaponDevelopInfo(const pb::SCWeaponDevelopInfo& msg);
  void OnSCWeaponAmmoInfo(const pb::SCWeaponAmmoInfo& msg);
  void OnSCWeaponAmmoPage(const pb::SCWeaponAmmoPage& msg);
  void OnMoneyChange();
  void UpdateWeaponDots() const;
  void UpdateAmmoDots() const;
  void UpdateDevDots() const;
  // The top page of a kind, when its summary and that page are known.
  AmmoPage TopPage(pb::EWeaponType type) const;

  std::map<std::string, Weapon, std::less<>> m_AllBagWeapons;
  // By kind, in the order the kinds were first stored (so for the three below).
  std::vector<std::pair<pb::EWeaponType, Weapon>> m_dictBodyWeapons;
  std::vector<std::pair<pb::EWeaponType, Develop>> m_dictDevelopInfo;
  std::vector<std::pair<pb::EWeaponType, std::vector<std::pair<std::int32_t, AmmoPage>>>> m_dictAmmoInfo;
  std::vector<std::pair<pb::EWeaponType, AmmoTop>> m_AmmoTopInfo;
  mutable std::set<std::pair<std::string, std::int32_t>> m_loggedMissing;
};

}  // namespace game
