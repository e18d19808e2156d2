// What the furniture screens decide before they draw or send anything, read from the home module and the
// furniture table: which pieces lie in storage, what the scrap button sells, where a wish goes, who may be
// given a piece, which buttons the tips popup offers and what a piece adds to the player's hp.
//
//   stored decoration   an own record of type 1 whose id is in no suite; the list shows num rows of it
//   scrap               every listed id that cannot raise a suite, once, with its whole count; none: no
//   request wish add            a sn already in any slot: tip 34001; else the first empty slot; no empty
//   slot: 34000 wish remove         the first slot holding the sn give                shown for a yellow
//   piece that may be scrapped while another own piece of that sn
//                       (another id) is yellow or better
//   piece hp            0 below quality 1, else the furniture row's bonus of that quality
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/home/core/furniture_tips_data.h"
#include "game/home/core/home_module.h"

namespace pb {
class CSSellFurniture;
class CSHomeFurnitureSuiteChange;
class DHomeFurniture;
}  // namespace pb

namespace game::Home {

inline constexpr int kWishListFullTip = 34000;
inline constexpr int kAlreadyWishedTip = 34001;
// The hp bonus of a piece whose quality is not known yet.
inline constexpr const char* kUnknownHp = "? ? ?";

// What a furniture row shows and what its tap offers; flags false unless set.
struct FurnitureItemData {
  std::shared_ptr<pb::DHomeFurniture> dHomeFurniture;
  bool showUpgradeInSuite = false;  // marks when the piece of this sn held in a suite can be raised
  bool showUpgrade = false;         // marks when this very piece can raise its suite
  bool showScrapInTips = false;
  bool showWishInTips = false;
  bool showInWishFlag = false;
  bool disableClick = false;
};

// Whether a row's upgrade marker shows.
bool RowCanUpgrade(const FurnitureItemData& row, const HomeModule& home);

bool IsStoredDecoration(const HomeModule& home, const pb::DHomeFurniture& record);
// One row per piece held of every stored decoration, each offering upgrade and scrap.
std::vector<FurnitureItemData> UnusedFurnitureRows(const HomeModule& home);
// The number of stored decoration pieces.
std::int64_t StoredFurnitureCount(const HomeModule& home);

struct ScrapCandidate {
  std::string furnitureId;
  bool canUpgrade = false;
};
// One sale of everything listed that cannot raise a suite; none when nothing qualifies.
std::shared_ptr<pb::CSSellFurniture> ScrapRequest(const std::vector<ScrapCandidate>& rows,
                                                  const HomeModule::FurnitureDict& own);
// The sale of one piece of that id; none when the player does not hold it.
std::shared_ptr<pb::CSSellFurniture> SellOneRequest(const HomeModule::FurnitureDict& own,
                                                    const std::string& furnitureId);

struct WishAdd {
  std::optional<std::int32_t> index;  // the slot to fill
  int tip = 0;                        // otherwise the refusal's system message
};
WishAdd WishSlotForAdd(const std::vector<std::int32_t>& slots, std::int32_t furnitureSn);
std::optional<std::int32_t> WishSlotForRemove(const std::vector<std::int32_t>& slots,
                                              std::int32_t furnitureSn);
bool IsWished(const std::vector<std::int32_t>* slots, std::int32_t furnitureSn);

bool CanGive(const HomeModule::FurnitureDict& own, const pb::DHomeFurniture& shown);

struct TipsButtons {
  bool place = false;
  bool move = false;
  bool upgrade = false;
  bool scrap = false;
  bool give = false;
  bool addWish = false;
  bool removeWish = false;
  bool ok = false;
};
TipsButtons TipsButtonsFor(const FurnitureTipsData& data, bool placed, bool inWish, bool canGive);

// An hp bonus as shown: "+N".
std::string HpBonusText(std::int64_t hp);
std::int32_t PieceAddHp(std::int32_t furnitureSn, std::int32_t quality);
// "+N", or "? ? ?" below quality 1; none for fruit, which shows no hp bonus.
std::optional<std::string> PieceHpText(std::int32_t furnitureSn, std::int32_t quality);

// The piece standing in the sn's suite slot, or a record of the sn alone when the slot holds no own piece or
// no suite lists the sn.
std::shared_ptr<pb::DHomeFurniture> SuiteSlotPiece(const HomeModule& home, std::int32_t furnitureSn);
// Puts the own piece of that id into its sn's suite slot; none when the player does not hold it.
std::shared_ptr<pb::CSHomeFurnitureSuiteChange> SuitePieceChange(const HomeModule& home,
                                                                 std::int32_t furnitureSn,
                                                                 const std::string& furnitureId);

}  // namespace game::Home
