// The card detail screen's trait rows and the passive's stat bonus.
#include <optional>

#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/shell/core/game_log.h"

namespace game {

namespace {

// Bounds only the second loop of TraitRows. A current group with four entries still gives four
// rows, while one with two entries leaves just index 2 to be looked up at higher levels.
constexpr std::int32_t kShownTraits = 3;
constexpr std::string_view kDoneColour = "#513E24FF";
constexpr std::string_view kComingColour = "#797979FF";

std::string Coloured(std::string_view colour, const std::string& text) {
  return "<color=" + std::string(colour) + ">" + text + "</color>";
}

// Where a trait changes next: the level (star or passive level) and that level's entry.
template <class Sub>
struct Change {
  // For a trait at level 2 whose entry is next flagged as changed at level 5, this is 5, the
  // number put into the localized text.
  std::int32_t level;
  // Borrowed from the group it was found in and not owned, so it has to be read while that group's
  // row is still held.
  const Sub* sub;
};

// The trait rows of one group list: the current level's entries (enabled, each with the first higher level
// at which it changes), then up to the third place the entries that only higher levels bring.
//   groupsAt(level)  the level's group, none past the last row
//   textOf(sub)      the entry's text
template <class Group, class GroupsAt, class TextOf>
std::vector<SpecialItemData> TraitRows(const Group& current, std::int32_t level, GroupsAt groupsAt,
                                       TextOf textOf, std::string_view currentKey, std::string_view comingKey,
                                       std::string_view comingTail) {
  using Sub = std::remove_cvref_t<decltype(*current.Get(0))>;
  // Finds the first higher level at which the entry at this index is flagged as changed. Both
  // callers' groupsAt keep only the latest row alive, so the returned sub must be used before the
  // next call. The loops below finish with one change before asking for another.
  const auto nextChange = [&](std::size_t index) -> std::optional<Change<Sub>> {
    for (std::int32_t higher = level + 1;; ++higher) {
      const Group* groups = groupsAt(higher);
      // The first level without a group ends the search, which is also what ends the unbounded
      // loop. With rows for levels 1 to 4 and a current level of 2, levels 3 and 4 are tried and 5
      // stops it.
      if (!groups) return std::nullopt;
      const Sub* sub = groups->Get(index);
      // A level whose group has no entry at this index is passed over, and the search goes on to
      // the next level.
      if (sub && sub->isChange()) return Change<Sub>{higher, sub};
    }
  };
  std::vector<SpecialItemData> rows;
  for (std::size_t i = 0; i < current.size(); ++i) {
    const Sub& sub = *current.Get(i);
    std::string name = sub.subName();
    std::string text = textOf(sub);
    if (!sub.color().empty()) {
      name = Coloured(sub.color(), name);
      text = Coloured(sub.color(), text);
    }
    // Appended after the entry's own colouring, so the note about the next change keeps
    // kDoneColour and is not nested in the entry's tag.
    if (const auto change = nextChange(i))
      text += Coloured(kDoneColour, LocText::GetLocString(currentKey, change->level));
    rows.push_back({name, text, true, static_cast<std::int32_t>(i)});
  }
  // Starts where the current entries end. With one current entry, indices 1 and 2 are tried; with
  // three or more, the loop does not run.
  for (auto j = static_cast<std::int32_t>(current.size()); j < kShownTraits; ++j) {
    const auto change = nextChange(static_cast<std::size_t>(j));
    // Goes on instead of stopping, since index 2 may gain an entry at a higher level even if index
    // 1 does not. The row stores j, so its stored index can differ from its place in the result.
    if (!change) continue;
    std::string name = change->sub->subName();
    std::string text = textOf(*change->sub);
    // Here the entry's colour serves for the name and as the switch for colouring at all: the text
    // turns to kComingColour, and an entry without a colour leaves both untagged.
    if (!change->sub->color().empty()) {
      name = Coloured(change->sub->color(), name);
      text = Coloured(kComingColour, text);
    }
    // The opening tag is written here but the closing one arrives in comingTail, so each caller
    // must pass a tail that contains it.
    text += "<color=" + std::string(kDoneColour) + ">" + LocText::GetLocString(comingKey, change->level) +
            std::string(comingTail);
    rows.push_back({name, text, false, j});
  }
  return rows;
}

// The pointer is borrowed from the card and valid only while the card keeps that entry. Callers
// test for null, which stands for a card without a passive.
const pb::DCardPassiveInfo* CardTraitsFirstPassive(const pb::DCardInfo& card) {
  const auto& passives = card.dCardPassiveInfo();
  return passives.empty() ? nullptr : passives.front().get();
}

// Adds to running totals, so the caller must have initialised them. An unknown item is logged and
// leaves all three as they were.
void AddItemStats(std::int32_t itemSn, std::int32_t& hp, std::int32_t& atk, std::int32_t& def) {
  const auto item = ConfCardPassiveItem::Get(itemSn);
  if (!item) {
    GameLog::Dev().Error("cfgPassiveItem == null:{0}", itemSn);
    return;
  }
  hp += item->addHp();
  atk += item->addAtk();
  def += item->addDef();
}

}  // namespace

std::vector<SpecialItemData> CardModule::GetStarSubs(const pb::DCardInfo& info) {
  // Without base info both keys fall back to 0, and the row lookup below decides whether that
  // gives rows or a logged miss.
  const std::int32_t sn = info.dBaseInfo() ? info.dBaseInfo()->cardSn() : 0;
  const std::int32_t star = info.dBaseInfo() ? info.dBaseInfo()->cardStarLv() : 0;
  const auto row = ConfCardAddStar::Get(sn, star);
  if (!row) {
    Instance().LogMissingRow("CardAddStar " + std::to_string(sn) + " " + std::to_string(star));
    return {};
  }
  using Group = std::remove_cvref_t<decltype(row->confCardAddStarsub())>;
  // Owns the row that the pointer returned by groupsAt looks into. Without it the shared pointer
  // would end inside the lambda and could take the group with it. Each call replaces the previous
  // row.
  std::shared_ptr<const ConfCardAddStar> held;
  const auto groupsAt = [&](std::int32_t s) -> const Group* {
    held = ConfCardAddStar::Get(sn, s);
    return held ? &held->confCardAddStarsub() : nullptr;
  };
  return TraitRows(
      row->confCardAddStarsub(), star, groupsAt, [](const auto& sub) { return sub.desc(); },
      "UI_CardDetail_11", "UI_CardDetail_12", " </color>");
}

std::vector<SpecialItemData> CardModule::GetPassiveSubs(const pb::DCardInfo& info) {
  const pb::DCardPassiveInfo* passive = CardTraitsFirstPassive(info);
  if (!passive) return {};
  const std::int32_t sn = info.dBaseInfo() ? info.dBaseInfo()->cardSn() : 0;
  const auto row = ConfCardPassiveLevel::Get(sn, passive->several(), passive->passiveLv());
  if (!row) {
    Instance().LogMissingRow("CardPassiveLevel " + std::to_string(sn) + " " +
                             std::to_string(passive->several()) + " " + std::to_string(passive->passiveLv()));
    return {};
  }
  using Group = std::remove_cvref_t<decltype(row->confCardPassiveLevelsubDesc())>;
  std::shared_ptr<const ConfCardPassiveLevel> held;
  const auto groupsAt = [&](std::int32_t level) -> const Group* {
    held = ConfCardPassiveLevel::Get(sn, passive->several(), level);
    return held ? &held->confCardPassiveLevelsubDesc() : nullptr;
  };
  return TraitRows(
      row->confCardPassiveLevelsubDesc(), passive->passiveLv(), groupsAt,
      [](const auto& sub) { return sub.subDesc(); }, "UI_CardDetail_9", "UI_CardDetail_10", "</color>");
}

void CardModule::GetCardPassiveAddVal(const pb::DCardInfo& cardInfo, std::int32_t& hp, std::int32_t& atk,
                                      std::int32_t& def) {
  // Cleared before any return, so a card without a passive or without a level row reports 0 for
  // all three instead of the caller's old values.
  hp = atk = def = 0;
  const pb::DCardPassiveInfo* passive = CardTraitsFirstPassive(cardInfo);
  if (!passive) return;
  const std::int32_t sn = cardInfo.dBaseInfo() ? cardInfo.dBaseInfo()->cardSn() : 0;
  const auto level = ConfCardPassiveLevel::Get(sn, passive->several(), passive->passiveLv());
  if (!level) {
    Instance().LogMissingRow("CardPassiveLevel " + std::to_string(sn) + " " +
                             std::to_string(passive->several()) + " " + std::to_string(passive->passiveLv()));
    return;
  }
  // The level's own bonus comes from the current row alone. If level 3 adds 100 hp and level 2
  // adds 60, only the 100 counts here; the loop over lower levels adds their items but not their
  // own bonus.
  hp += level->addHp();
  atk += level->addAtk();
  def += level->addDef();
  const auto& slots = level->confCardPassiveLevelsub();
  for (std::int32_t index : passive->itemIndex()) {
    // The indices come with the card's data, so they are checked against this row's slots: with
    // four slots, 0 to 3 pass and -1 or 4 is skipped without ending the loop.
    if (index < 0 || index >= static_cast<std::int32_t>(slots.size())) continue;
    if (const auto* slot = slots.AtPosition(index)) AddItemStats(slot->cardPassiveItemSn(), hp, atk, def);
  }
  // Every slot of a level passed counts as merged.
  for (std::int32_t lower = passive->passiveLv() - 1; lower >= 1; --lower) {
    const auto passed = ConfCardPassiveLevel::Get(sn, passive->several(), lower);
    // A missing lower row ends the walk quietly and keeps what was added so far. From level 4 the
    // walk goes 3, 2, 1; if row 2 is missing, only the items of level 3 are added.
    if (!passed) break;
    for (const auto& slot : passed->confCardPassiveLevelsub())
      AddItemStats(slot.cardPassiveItemSn(), hp, atk, def);
  }
}

}  // namespace game
