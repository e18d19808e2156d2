/*
 * Answers the furniture screens' questions from the home module's records and the furniture table,
 * and builds sale and suite-change messages without sending them. The functions keep no state of
 * their own, so an answer holds only for the data at the time of the call. The storage list and
 * the storage count share one test of what is stored, and both sale builders share one lookup and
 * one removal record. A null pointer or an empty optional tells the caller that there is nothing
 * to send, fill or show.
 */
#include "game/home/screens/furniture_rules.h"

#include <algorithm>
#include <set>

#include "game/config/conf_home_furniture.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_rules.h"

namespace game::Home {

namespace {

// A count read from the server is bounded, so a bad one cannot make rows without end.
constexpr std::int32_t kMaxRowsPerRecord = 999;

// An empty id is answered before the lookup and an unknown one after it, both with null. The entry
// found may itself hold a null record, so callers test the pointer and nothing else.
std::shared_ptr<pb::DHomeFurniture> Own(const HomeModule::FurnitureDict& own,
                                        const std::string& furnitureId) {
  if (furnitureId.empty()) return nullptr;
  const auto found = own.find(furnitureId);
  return found == own.end() ? nullptr : found->second;
}

// The removal names the piece by sn and quality, not by the id it was looked up with. The count is
// the caller's choice: the record's whole num for scrap, 1 for a single sale.
std::shared_ptr<pb::DHomeFurnitureRemove> Removal(const pb::DHomeFurniture& record, std::int32_t count) {
  auto removal = std::make_shared<pb::DHomeFurnitureRemove>();
  removal->setFurnitureSn(record.furnitureSn());
  removal->setEQuality(record.quality());
  removal->setRemoveNum(count);
  return removal;
}

}  // namespace

bool RowCanUpgrade(const FurnitureItemData& row, const HomeModule& home) {
  if (!row.dHomeFurniture) return false;
  const std::int32_t sn = row.dHomeFurniture->furnitureSn();
  // The suite marker is asked by sn alone, the plain one by sn and this row's quality. A row with
  // both flags set can upgrade as soon as either holds.
  if (row.showUpgradeInSuite && home.FurnitureInSuiteCanUpgrade(sn)) return true;
  return row.showUpgrade && home.FurnitureCanUpgrade(sn, row.dHomeFurniture->quality());
}

bool IsStoredDecoration(const HomeModule& home, const pb::DHomeFurniture& record) {
  const auto conf = ConfHomeFurniture::Get(record.furnitureSn());
  // A sn without a table row counts as not stored, so it is neither listed nor counted.
  return conf && conf->type() == 1 && !home.IsFurnitureIdInSuite(record.furnitureId());
}

std::vector<FurnitureItemData> UnusedFurnitureRows(const HomeModule& home) {
  std::vector<FurnitureItemData> rows;
  for (const auto& [id, record] : home.SelfAllFurnitureDict()) {
    if (!record || !IsStoredDecoration(home, *record)) continue;
    // A num of 2 gives two rows, -3 gives none and 5000 gives 999.
    const std::int32_t count = std::clamp(record->num(), 0, kMaxRowsPerRecord);
    for (std::int32_t i = 0; i < count; ++i) {
      FurnitureItemData row;
      // The rows of one record share its pointer and so its id, which is why ScrapRequest has to
      // drop repeated ids.
      row.dHomeFurniture = record;
      row.showUpgrade = true;
      row.showScrapInTips = true;
      rows.push_back(row);
    }
  }
  return rows;
}

std::int64_t StoredFurnitureCount(const HomeModule& home) {
  std::int64_t count = 0;
  for (const auto& [id, record] : home.SelfAllFurnitureDict()) {
    // Summed in 64 bits and without the row cap: a num of 5000 adds 5000 here though the list
    // shows 999 rows. A negative num adds 0, so it cannot lower the count of the others.
    if (record && IsStoredDecoration(home, *record)) count += std::max(record->num(), 0);
  }
  return count;
}

std::shared_ptr<pb::CSSellFurniture> ScrapRequest(const std::vector<ScrapCandidate>& rows,
                                                  const HomeModule::FurnitureDict& own) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const ScrapCandidate& row : rows) {
    // The set only detects repeats; the vector keeps the order of the rows. The flag is tested
    // first, so a row that can upgrade does not mark its id as seen.
    if (!row.canUpgrade && seen.insert(row.furnitureId).second) ids.push_back(row.furnitureId);
  }
  // Null means that no row qualified. Ids that qualify but are no longer held still give a sale,
  // with those ids left out of it.
  if (ids.empty()) return nullptr;
  auto sale = std::make_shared<pb::CSSellFurniture>();
  for (const std::string& id : ids) {
    if (const auto record = Own(own, id)) sale->dFurnitureRemove().push_back(Removal(*record, record->num()));
  }
  return sale;
}

std::shared_ptr<pb::CSSellFurniture> SellOneRequest(const HomeModule::FurnitureDict& own,
                                                    const std::string& furnitureId) {
  const auto record = Own(own, furnitureId);
  if (!record) return nullptr;
  auto sale = std::make_shared<pb::CSSellFurniture>();
  sale->dFurnitureRemove().push_back(Removal(*record, 1));
  return sale;
}

WishAdd WishSlotForAdd(const std::vector<std::int32_t>& slots, std::int32_t furnitureSn) {
  // Every slot is looked at first: a sn wished behind an empty slot must not be wished twice.
  if (std::find(slots.begin(), slots.end(), furnitureSn) != slots.end())
    return {std::nullopt, kAlreadyWishedTip};
  // A slot holding 0 is empty. Adding 9 to {7, 0, 0} gives index 1, and to {7, 8} the full-list
  // tip.
  const auto empty = std::find(slots.begin(), slots.end(), 0);
  if (empty == slots.end()) return {std::nullopt, kWishListFullTip};
  return {static_cast<std::int32_t>(empty - slots.begin()), 0};
}

std::optional<std::int32_t> WishSlotForRemove(const std::vector<std::int32_t>& slots,
                                              std::int32_t furnitureSn) {
  const auto found = std::find(slots.begin(), slots.end(), furnitureSn);
  if (found == slots.end()) return std::nullopt;
  return static_cast<std::int32_t>(found - slots.begin());
}

bool IsWished(const std::vector<std::int32_t>* slots, std::int32_t furnitureSn) {
  // Slots may be null, which reads as not wished. A sn of 0 is turned down because it would match
  // any empty slot.
  return slots && furnitureSn != 0 && std::find(slots->begin(), slots->end(), furnitureSn) != slots->end();
}

bool CanGive(const HomeModule::FurnitureDict& own, const pb::DHomeFurniture& shown) {
  return std::any_of(own.begin(), own.end(), [&shown](const auto& entry) {
    const auto& record = entry.second;
    // The shown piece is left out by id, so a lone yellow does not vouch for itself. The quality
    // test relies on the enum's order, where orange and red stand above yellow.
    return record && record->furnitureId() != shown.furnitureId() &&
           record->furnitureSn() == shown.furnitureSn() && record->quality() >= pb::EQuality::QualityYellow;
  });
}

TipsButtons TipsButtonsFor(const FurnitureTipsData& data, bool placed, bool inWish, bool canGive) {
  TipsButtons buttons;
  // Upgrade takes the place of scrap: with both flags set, only the upgrade button of the two
  // shows.
  const bool scrap = data.isScrap && !data.canUpgrade;
  // Without a record the quality is QualityNull, which is not yellow, so give stays off.
  const pb::EQuality quality =
      data.dHomeFurniture ? data.dHomeFurniture->quality() : pb::EQuality::QualityNull;
  buttons.place = data.isPlace && !placed;
  buttons.move = data.isPlace && placed;
  buttons.upgrade = data.canUpgrade;
  buttons.scrap = scrap;
  buttons.give = data.isScrap && quality == pb::EQuality::QualityYellow && canGive;
  buttons.addWish = data.isWish && !inWish;
  buttons.removeWish = data.isWish && inWish;
  // The fallback button, for a popup whose flags offer neither placing, upgrading, scrapping nor
  // wishing.
  buttons.ok = !data.isPlace && !data.canUpgrade && !scrap && !data.isWish;
  return buttons;
}

std::string HpBonusText(std::int64_t hp) { return "+" + std::to_string(hp); }

std::int32_t PieceAddHp(std::int32_t furnitureSn, std::int32_t quality) {
  if (quality < 1) return 0;
  const auto conf = ConfHomeFurniture::Get(furnitureSn);
  // Quality 1 stands at position 0, so quality 5 reads position 4. A missing row or a position
  // beyond the bonuses gives 0.
  const auto* entry = conf ? conf->confHomeFurnituresub1().AtPosition(quality - 1) : nullptr;
  return entry ? entry->qualityAddHp() : 0;
}

std::optional<std::string> PieceHpText(std::int32_t furnitureSn, std::int32_t quality) {
  const auto conf = ConfHomeFurniture::Get(furnitureSn);
  // Fruit is tested before quality, so fruit of unknown quality yields no text instead of the
  // question marks.
  if (conf && conf->type() == HomeModule::kFruitFurnitureType) return std::nullopt;
  if (quality < 1) return std::string(kUnknownHp);
  return HpBonusText(PieceAddHp(furnitureSn, quality));
}

std::shared_ptr<pb::DHomeFurniture> SuiteSlotPiece(const HomeModule& home, std::int32_t furnitureSn) {
  // A suiteSn still 0 after the lookup is read as no suite listing this sn.
  std::int32_t suiteSn = 0;
  std::int32_t index = 0;
  home.GetSuiteInfoByFurnitureSn(furnitureSn, suiteSn, index);
  if (suiteSn != 0) {
    const auto suite = home.FurnitureSuiteDict().find(suiteSn);
    // The index comes from the lookup and the ids from the suite's own record, so the range is
    // checked before the slot is read.
    if (suite != home.FurnitureSuiteDict().end() && suite->second && index >= 0 &&
        static_cast<std::size_t>(index) < suite->second->furnitureId().size()) {
      if (auto piece =
              Own(home.SelfAllFurnitureDict(), suite->second->furnitureId()[static_cast<std::size_t>(index)]))
        return piece;
    }
  }
  // Only the sn is set here, so the caller can still show the kind of furniture; this record is
  // new and not one of the player's own.
  auto kind = std::make_shared<pb::DHomeFurniture>();
  kind->setFurnitureSn(furnitureSn);
  return kind;
}

std::shared_ptr<pb::CSHomeFurnitureSuiteChange> SuitePieceChange(const HomeModule& home,
                                                                 std::int32_t furnitureSn,
                                                                 const std::string& furnitureId) {
  const auto piece = Own(home.SelfAllFurnitureDict(), furnitureId);
  if (!piece) return nullptr;
  std::int32_t suiteSn = 0;
  std::int32_t index = 0;
  home.GetSuiteInfoByFurnitureSn(furnitureSn, suiteSn, index);
  // The slot is found by the sn passed in, while the sn and quality sent are those of the held
  // piece. Without a suite the request is built from an empty slot.
  const std::optional<pb::SuiteSlot> slot =
      suiteSn == 0 ? std::nullopt : std::optional<pb::SuiteSlot>(pb::SuiteSlot{suiteSn, index});
  return pb::SuiteChangeRequest(slot, piece->furnitureSn(), piece->quality());
}

}  // namespace game::Home
