// The store of the player's clothing as the game server reports it: every owned piece by sn, the worn piece
// of each body part, the total bonus, with the look-ups of the wardrobe, the clothing rows and the level-up
// screen.
//
//   SCClothingBaseInfo (1802)  each record by sn (replacing); a worn record becomes its part's worn piece, a
//                              record not worn clears its part when it is the part's worn sn; then the
//                              Clothing dot and Fashion_InfoChange (143)
//   SCClothingSumProp (1810)   TTLPropVal
//   Player_MoneyChange (29),   the Clothing dot, while ModClothing is open
//   Player_ModUnlockChange (36)
//
// The suits, the top level of each star, MaxStar and the part names come from the tables once, on first use
// after they are loaded. Records are the received objects, shared with the screens. Reset (relogin) empties
// the records and TTLPropVal. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/config/conf_clothing.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/clothing.msg.h"

namespace game {

class FashionModule final : public BaseModule {
 public:
  using Clothing = std::shared_ptr<pb::DClothingInfo>;
  using Clothings = std::vector<Clothing>;
  // The suit number that lists only the owned pieces of its suit.
  static constexpr std::int32_t kOwnedOnlySuit = 999;

  static constexpr std::string_view kName = "FashionModule";
  static FashionModule& Instance() { return engine::Singleton<FashionModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // Every held record by sn, smallest first; a new list.
  Clothings AllClothing() const;
  // The worn records by part; a new list.
  Clothings AllUsedClothing() const;
  Clothing GetClothingInfo(std::int32_t sn) const;
  Clothing GetUsedChothingInfo(std::int32_t part) const;
  // The sns of a suit in table order, empty for a suit without pieces; for 999 only the owned ones.
  std::vector<std::int32_t> GetSuit(std::int32_t suit) const;
  // The highest level of a star, 0 for a star without rows.
  std::int32_t GetMaxLv(std::int32_t star) const;
  std::int32_t MaxStar() const;
  std::string GetPartName(std::int32_t part) const;
  std::int32_t TTLPropVal() const { return m_TTLPropVal; }
  // The piece's row for the player's character (its confClothingsub at the player's playerSn); none when the
  // piece lacks one, logged once a piece.
  const ConfClothing::ConfClothingsub* PlayerSubRow(const ConfClothing& row) const;

  // Whether the piece can grow no more: at its own top star, or at the top star and its top level.
  bool IsFull(const pb::DClothingInfo& record, const ConfClothing& row) const;
  // Owned, clothing open, below its top star and level, and enough of the level's cost item held for
  // "clothingAddLvNum" level-ups.
  bool ClothingCanUp(const pb::DClothingInfo* record) const;

 private:
  void OnSCClothingBaseInfo(const pb::SCClothingBaseInfo& msg);
  void UpdateDot() const;
  void UpdateDotWhileOpen() const;
  void SetUp() const;

  std::map<std::int32_t, Clothing> m_dictClothing;
  std::map<std::int32_t, Clothing> m_dictUsedClothing;
  std::int32_t m_TTLPropVal = 0;

  // Derived from the tables on first use.
  mutable bool m_setUp = false;
  mutable std::map<std::int32_t, std::vector<std::int32_t>> m_allSuits;
  mutable std::map<std::int32_t, std::int32_t> m_DictMaxLv;
  mutable std::int32_t m_MaxStar = 0;
  mutable std::vector<std::string> m_PartNames;
  mutable std::set<std::int32_t> m_missingSubRows;
};

}  // namespace game
