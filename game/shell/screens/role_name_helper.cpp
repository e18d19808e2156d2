/*
 * Counts, checks, cuts and draws role names. The check and the cut share UnitCount, so both
 * measure a name in the same way. GetRandomName does not check what it draws, so its result still
 * has to pass CheckName before use.
 */
#include "game/shell/screens/role_name_helper.h"

#include <vector>

#include "framework/core/utf16.h"
#include "game/config/conf_role_name.h"
#include "game/shell/text/words_filter.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

std::int32_t UnitCount(char16_t unit) { return unit <= 0x7F ? 1 : 2; }

}  // namespace

std::int32_t RoleNameHelper::GetByteCount(std::string_view name) {
  std::int32_t count = 0;
  // An emoji stored as a surrogate pair is two units and counts 4, so two of them count 8 and
  // three are too long.
  for (char16_t unit : Quillon::ToUtf16(name)) count += UnitCount(unit);
  return count;
}

std::int32_t RoleNameHelper::CheckName(std::string_view name) {
  const std::int32_t count = GetByteCount(name);
  if (count < kMinCount || count > kMaxCount) return kMsgBadLength;
  if (WordsFilter::Inst().HasBadWord(name)) return kMsgBadWord;
  return 0;
}

bool RoleNameHelper::CheckValid(std::string_view name) {
  const std::int32_t refusal = CheckName(name);
  if (refusal != 0) PopupManager::ShowTips(refusal);
  return refusal == 0;
}

std::string RoleNameHelper::CutStringByte(std::string_view str, std::int32_t count) {
  if (str.empty()) return {};
  // The added mark is not counted: abcdef cut to 4 becomes abcd plus the mark.
  if (GetByteCount(str) <= count) return std::string(str);
  const std::u16string units = Quillon::ToUtf16(str);
  std::int32_t used = 0;
  // With a count of 3, an a and half of such an emoji fit (1 + 2), so kept reaches 2 and then
  // falls back to 1.
  std::size_t kept = 0;
  while (kept < units.size() && used + UnitCount(units[kept]) <= count) used += UnitCount(units[kept++]);
  // A surrogate pair is not split: its high half alone would become a replacement character.
  if (kept > 0 && kept < units.size() && units[kept - 1] >= 0xD800 && units[kept - 1] <= 0xDBFF) --kept;
  return Quillon::ToUtf8(std::u16string_view(units).substr(0, kept)) + "…";
}

std::string RoleNameHelper::GetRandomName(bool isMale, const PickIndex& pick) {
  std::vector<const std::string*> surnames;
  std::vector<const std::string*> givenNames;
  for (const auto& row : ConfRoleName::array()) {
    const std::string& surname = isMale ? row->xing() : row->xingFemale();
    const std::string& givenName = isMale ? row->ming() : row->mingFemale();
    if (!surname.empty()) surnames.push_back(&surname);
    if (!givenName.empty()) givenNames.push_back(&givenName);
  }
  // Without a given name there is no name to make; an empty text is refused by the name check.
  if (givenNames.empty()) return {};
  // pick is never called with 0. The surname and the given name may come from different rows.
  std::string name = surnames.empty() ? std::string() : *surnames[pick(surnames.size())];
  return name + *givenNames[pick(givenNames.size())];
}

}  // namespace game
