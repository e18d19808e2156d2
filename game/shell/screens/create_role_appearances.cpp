/*
 * Sorts the ConfCreatePlayerAppearance rows into lists and holds the skin and clothing chosen for
 * each sex. InitAppearances has to run before the lists, HeadIcons or the random draws have
 * anything to give. The draws only return a row; it becomes the choice when the caller hands it to
 * SetSkin or SetClothing. HeadIcons reads the chosen skin again at each call, so its answer
 * changes with SetSkin.
 */
#include "game/shell/screens/create_role_appearances.h"

namespace game {

namespace {

// A table's sex column: 1 is male, any other value female.
bool IsMaleRow(const ConfCreatePlayerAppearance& cfg) { return cfg.sex() == 1; }

// The picker is asked only for a list with rows, so it may rely on a count of at least 1. An index
// at or past the count, such as 2 for two rows, gives none.
AppearanceCfg Draw(const AppearanceList& list, const RoleNameHelper::PickIndex& pick) {
  if (list.empty()) return nullptr;
  const std::size_t index = pick(list.size());
  return index < list.size() ? list[index] : nullptr;
}

}  // namespace

std::optional<EntitySkinType> CreateRoleAppearances::PartOf(const ConfCreatePlayerAppearance& cfg) {
  const auto clothing = ConfClothing::Get(cfg.resourceSn());
  if (!clothing) return std::nullopt;
  return static_cast<EntitySkinType>(clothing->part());
}

const ConfClothing::ConfClothingsub* CreateRoleAppearances::ClothingVariant(std::int32_t clothingSn,
                                                                            bool isMale) {
  const auto clothing = ConfClothing::Get(clothingSn);
  return clothing ? clothing->confClothingsub().Get(isMale ? 1 : 2) : nullptr;
}

// Rows are appended and nothing is cleared first, so this is for one call per object: a second
// would list each row twice.
void CreateRoleAppearances::InitAppearances() {
  for (const AppearanceCfg& cfg : ConfCreatePlayerAppearance::array()) {
    switch (cfg->type()) {
      case CreateAppearanceType::Skin:
        (IsMaleRow(*cfg) ? m_maleSkinCfgAppearanceList : m_femaleSkinCfgAppearanceList).push_back(cfg);
        break;
      case CreateAppearanceType::Clothing:
        // The row's sex is not looked at here, so a cap marked male is offered to the female too.
        if (const auto part = PartOf(*cfg)) m_clothingCfgAppearanceDict[*part].push_back(cfg);
        break;
      case CreateAppearanceType::HeadIcon:
        m_headIconCfgAppearanceList.push_back(cfg);
        break;
      default:
        break;
    }
  }
}

// The pointer leads into this object's map, so it is valid no longer than the object.
const AppearanceList* CreateRoleAppearances::ClothingList(EntitySkinType part) const {
  const auto found = m_clothingCfgAppearanceDict.find(part);
  return found == m_clothingCfgAppearanceDict.end() ? nullptr : &found->second;
}

AppearanceList CreateRoleAppearances::HeadIcons(bool isMale) const {
  AppearanceList icons;
  const AppearanceCfg& skin = CurrSkin(isMale);
  if (!skin) return icons;
  // The filter names the skin's resourceSn, not its sn: with a chosen skin of sn 1 and resourceSn
  // 10, icons with skinFilter 10 are kept.
  for (const AppearanceCfg& cfg : m_headIconCfgAppearanceList)
    if (IsMaleRow(*cfg) == isMale && cfg->skinFilter() == skin->resourceSn()) icons.push_back(cfg);
  return icons;
}

AppearanceCfg CreateRoleAppearances::RandomSkin(bool isMale, const RoleNameHelper::PickIndex& pick) const {
  return Draw(SkinList(isMale), pick);
}

AppearanceCfg CreateRoleAppearances::RandomClothing(EntitySkinType part,
                                                    const RoleNameHelper::PickIndex& pick) const {
  const AppearanceList* list = ClothingList(part);
  return list ? Draw(*list, pick) : nullptr;
}

AppearanceCfg CreateRoleAppearances::CurrClothing(EntitySkinType part, bool isMale) const {
  const ClothingDict& chosen =
      isMale ? m_currMaleClothingCfgAppearanceDict : m_currFemaleClothingCfgAppearanceDict;
  const auto found = chosen.find(part);
  return found == chosen.end() ? nullptr : found->second;
}

void CreateRoleAppearances::SetSkin(AppearanceCfg cfg, bool isMale) {
  (isMale ? m_currMaleSkinCfgAppearance : m_currFemaleSkinCfgAppearance) = std::move(cfg);
}

std::optional<EntitySkinType> CreateRoleAppearances::SetClothing(AppearanceCfg cfg, bool isMale) {
  if (!cfg) return std::nullopt;
  // The part is read before cfg is moved into the sex's dictionary, where the item replaces the
  // earlier one of that part.
  const auto part = PartOf(*cfg);
  if (!part) return std::nullopt;
  (isMale ? m_currMaleClothingCfgAppearanceDict : m_currFemaleClothingCfgAppearanceDict)[*part] =
      std::move(cfg);
  return part;
}

std::int32_t CreateRoleAppearances::GetCurrSkin(bool isMale) const {
  const AppearanceCfg& skin = CurrSkin(isMale);
  return skin ? skin->resourceSn() : 0;
}

std::int32_t CreateRoleAppearances::GetCurrClothing(EntitySkinType part, bool isMale) const {
  const AppearanceCfg item = CurrClothing(part, isMale);
  return item ? item->resourceSn() : 0;
}

}  // namespace game
