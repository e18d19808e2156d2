// The store of the player's equipment as the game server reports it: the worn piece of each of the ten parts
// and the pieces in the bag, with the questions the equipment screens, the function bar and the honour
// conditions ask of them (the bag's order, a piece's tip and degree, the equipment dot).
//
//   SCEquipInfo (1602)    each DItem by its ConfItem.type: 2 filed here (AddEquipItem), 1 and 3 to the card
//                         store (CardModule::AddItem), others and sns without a row skipped; the stores are
//                         not emptied first. Then DistpatchEvent
//   SCEquipUpdate (1604)  each DItemUpdate by the type of its own itemSn: 2 Add/Mod AddEquipItem, Del
//                         RemoveBagEquip(itemId); 1 and 3 Add/Mod CardModule::AddItem, Del
//                         RemoveItem(itemSn); others skipped. Then DistpatchEvent
//   DistpatchEvent        Equip_BodyUpdate (10) when the worn store changed, then Equip_BagUpdate (9) when
//   the
//                         bag changed; both flags cleared
//
// A piece whose container is Bag goes to the bag by itemId; any other (unset included) is worn at its
// ConfItem.equipPart, replacing the part's piece (a worn piece without an item row is not stored, the worn
// flag still set). Del only removes bag records. A record without dEquip or basicProp reads basic value 0 and
// no extras (logged when stored). The records are the received objects, shared with the screens, which write
// intensifyLv and isLock after a reply. Reset (relogin) empties both stores. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/item_records.msg.h"

namespace pb {
class SCEquipInfo;
class SCEquipUpdate;
}  // namespace pb

namespace game {

class ConfEquipIntensify;
class ConfEquipRefine;
class ConfItem;

class EquipModule final : public BaseModule {
 public:
  using Item = std::shared_ptr<pb::DItem>;
  using Items = std::vector<Item>;

  // The system messages of the tips; 0 is no tip.
  static constexpr std::int32_t kTipsRecommend = 10563;
  static constexpr std::int32_t kTipsEquipage = 10564;
  static constexpr std::int32_t kTipsTrans = 10565;
  static constexpr std::int32_t kTipsStrengthen = 10566;
  static constexpr std::int32_t kTipsChangeProp = 10567;
  static constexpr std::int32_t kPartCount = 10;

  static constexpr std::string_view kName = "EquipModule";
  static EquipModule& Instance() { return engine::Singleton<EquipModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // Answers the honour conditions' question about the worn pieces from this module.
  static void FillSeams();

  // The bag sorted: quality (higher first), part rank, basic value (higher first; not deciding while the
  // part's worn piece is at least as good as both), best extra, lvNeed, itemSn (higher first). A new list at
  // every read.
  Items bagEquips() const;
  // The worn pieces in the order their parts were first stored since the last reset.
  Items bodyEquips() const;
  Item GetBagEquip(std::string_view itemId) const;
  Item GetBodyEquip(std::int32_t equipPart) const;
  Item GetBodyEquip(std::string_view itemId) const;

  // The operation a bag piece recommends, as its system message (0 for none) and as that message's text
  // ("" for none).
  std::int32_t GetEquipTipsId(const pb::DItem& item) const;
  std::string GetEquipTips(const pb::DItem& item) const;
  // The equipment dot: a bag piece is better than the worn one or could feed its strengthening; never while
  // the equipment function is locked or waits in the tutorial.
  bool IsRed() const;

  // ceil(refine percentage of the main attribute / 100 × (basic + strengthen level + extras)), in single
  // precision; the percentage is 0 without a refine row.
  static std::int32_t GetDegree(const pb::DItem& item);
  // The degree with a sum of its own: basic + `bonus` + extras (the tips show the strengthen bonus).
  static std::int32_t DegreeOf(const pb::DItem& item, std::int32_t bonus);
  // Best extra from 0 (0 without extras or piece); worst extra from 2147483647 (0 without a piece).
  static std::int32_t GetMaxProp(const pb::DItem* item);
  static std::int32_t GetMinProp(const pb::DItem* item);
  // The strengthen bonus of a level row for a part; 0 without the row or its part's entry.
  static std::int32_t GetIntensifyVal(const ConfEquipIntensify* row, std::int32_t equipPart);
  // The first refine row of sn `lv` whose level range holds the player's level; none (logged on Dev)
  // otherwise.
  static std::shared_ptr<const ConfEquipRefine> GetCfgRefine(std::int32_t lv);

  // The basic value (first basicProp) and the extras of a record; 0 and none without them.
  static std::int32_t BasicValue(const pb::DItem& item);
  static std::int32_t BasicType(const pb::DItem& item);
  static const std::vector<std::shared_ptr<pb::DPropValue>>& Extras(const pb::DItem& item);
  static std::int32_t IntensifyLv(const pb::DItem& item);
  static bool IsLocked(const pb::DItem& item);
  static bool InBag(const pb::DItem& item);
  // The display rank of a part (1 to 10; 0 for a part outside them).
  static std::int32_t PartRank(std::int32_t equipPart);

  void AddEquipItem(const Item& item);
  void RemoveBagEquip(const std::string& itemId);
  void DistpatchEvent();

 private:
  void OnSCInitEquip(const pb::SCEquipInfo& msg);
  void OnSCEquipUpdate(const pb::SCEquipUpdate& msg);
  // A bag piece's tip before the lock rule.
  std::int32_t TipBeforeLock(const pb::DItem& item, const ConfItem& conf, const Item& worn) const;

  std::map<std::string, Item, std::less<>> m_mapBagEquips;
  // By part, in the order the parts were first stored.
  std::vector<std::pair<std::int32_t, Item>> m_mapBodyEquips;
  bool m_bagEquipsHasChange = false;
  bool m_bodyEquipsHasChange = false;
};

}  // namespace game
