/*
 * Decides which suites are listed and in what order, and resolves a suite's slots to furniture and
 * hp. SuiteListRows sorts the held suites and may append a locked preview, a made-up record with
 * blank furniture ids. SuitePieces turns such blanks into placeholders by slot, so held and
 * preview suites can be drawn by the same code.
 */
#include "game/home/screens/suite_rules.h"

#include <algorithm>
#include <string>

#include "game/config/conf_home_suite.h"
#include "game/home/screens/furniture_rules.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

namespace {

// The member groups of a suite row by position, so a dropped blank member keeps the later ones in place.
std::size_t MemberCount(const ConfHomeSuite& row) {
  std::size_t count = 0;
  // Takes the highest original position plus one, not the number of entries: members at positions
  // 0, 1 and 3 give 4, and MemberSn returns 0 for slot 2.
  for (std::size_t i = 0; i < row.confHomeSuitesub().size(); ++i)
    count = std::max(count, static_cast<std::size_t>(row.confHomeSuitesub().PositionOf(i) + 1));
  return count;
}

std::int32_t MemberSn(const ConfHomeSuite& row, std::size_t slot) {
  const auto* member = row.confHomeSuitesub().AtPosition(static_cast<int>(slot));
  return member ? member->furnitureSn() : 0;
}

// True when at least one configured member can be improved by a held piece, as the home module
// judges it; false without config.
bool HasBetterPieceHeld(const HomeModule& home, std::int32_t suiteSn) {
  const auto row = ConfHomeSuite::Get(suiteSn);
  if (!row) return false;
  return std::any_of(
      row->confHomeSuitesub().begin(), row->confHomeSuitesub().end(),
      [&home](const auto& member) { return home.FurnitureInSuiteCanUpgrade(member.furnitureSn()); });
}

}  // namespace

std::vector<SuiteRowData> SuiteListRows(const HomeModule& home, std::int32_t curAwardRepSn) {
  struct Keyed {
    SuiteRowData row;
    bool raisable;
    bool betterHeld;
  };
  std::vector<Keyed> held;
  for (const auto& [suiteSn, suite] : home.FurnitureSuiteDict()) {
    // Null records are dropped here because the sort below dereferences each suite.
    if (!suite) continue;
    // Both sort keys are worked out once per suite, so the comparator stays consistent and does
    // not query the home again.
    held.push_back(
        {{suite, false}, home.FurnitureSuiteCanUpgrade(suiteSn), HasBetterPieceHeld(home, suiteSn)});
  }
  std::stable_sort(held.begin(), held.end(), [](const Keyed& a, const Keyed& b) {
    // Raisable suites come first, then those with a better piece held, then by suiteSn. If 1 has
    // neither, 2 a better piece and 3 can be raised, the order is 3, 2, 1.
    if (a.raisable != b.raisable) return a.raisable;
    if (a.betterHeld != b.betterHeld) return a.betterHeld;
    return a.row.dHomeFurnitureSuite->suiteSn() < b.row.dHomeFurnitureSuite->suiteSn();
  });
  std::vector<SuiteRowData> rows;
  for (const Keyed& keyed : held) rows.push_back(keyed.row);
  for (const auto& conf : ConfHomeSuite::array()) {
    // Passes over held suites and those whose stage is already reached. With curAwardRepSn 10, an
    // unheld suite at stage 10 is skipped and one at 11 becomes the preview. The break keeps it to
    // the first match in config order.
    if (home.FurnitureSuiteDict().contains(conf->sn()) || conf->stageSn() <= curAwardRepSn) continue;
    auto preview = std::make_shared<pb::DHomeFurnitureSuite>();
    preview->setSuiteSn(conf->sn());
    preview->setQuality(pb::EQuality::QualityNull);
    // One blank id per member slot makes SuitePieces produce a placeholder for each.
    preview->furnitureId().assign(MemberCount(*conf), std::string());
    rows.push_back({preview, true});
    break;
  }
  return rows;
}

std::vector<std::shared_ptr<pb::DHomeFurniture>> SuitePieces(const HomeModule& home,
                                                             const pb::DHomeFurnitureSuite& suite) {
  const auto conf = ConfHomeSuite::Get(suite.suiteSn());
  std::vector<std::shared_ptr<pb::DHomeFurniture>> pieces;
  for (std::size_t slot = 0; slot < suite.furnitureId().size(); ++slot) {
    const std::string& id = suite.furnitureId()[slot];
    // A blank id skips the lookup, and an id that is not found or maps to null is treated the same
    // way.
    const auto own = id.empty() ? home.SelfAllFurnitureDict().end() : home.SelfAllFurnitureDict().find(id);
    if (own != home.SelfAllFurnitureDict().end() && own->second) {
      pieces.push_back(own->second);
      continue;
    }
    auto placeholder = std::make_shared<pb::DHomeFurniture>();
    // The slot index doubles as the member's config position, so a placeholder shows the right
    // piece; without config its sn is 0.
    placeholder->setFurnitureSn(conf ? MemberSn(*conf, slot) : 0);
    placeholder->setQuality(pb::EQuality::QualityNull);
    pieces.push_back(std::move(placeholder));
  }
  return pieces;
}

std::int32_t SuiteAddHp(std::int32_t suiteSn, std::int32_t quality) {
  const auto conf = ConfHomeSuite::Get(suiteSn);
  return conf ? CommonUtils::GetFurnitureSuiteAddHp(*conf, quality) : 0;
}

// Adds the same parts as FurnitureSuiteItem::RefreshInfo, so a change to one sum has to be made in
// the other.
std::int32_t SuiteTotalAddHp(const HomeModule& home, const pb::DHomeFurnitureSuite& suite) {
  std::int32_t total = SuiteAddHp(suite.suiteSn(), static_cast<std::int32_t>(suite.quality()));
  for (const auto& piece : SuitePieces(home, suite))
    total += PieceAddHp(piece->furnitureSn(), static_cast<std::int32_t>(piece->quality()));
  return total;
}

}  // namespace game::Home
