// The role-creation catalogue and the look chosen for each sex. The catalogue rows are sorted once, in table
// order: skins by sex, clothing by the body part of its clothing row, head icons. Both sexes share the
// clothing lists; each sex keeps its own skin and its own item per part.
//
//   InitAppearances()          sorts every ConfCreatePlayerAppearance row (other kinds and clothing without
//                              a clothing row are left out)
//   RandomSkin / RandomClothing  a uniform draw from that list; none when it is empty
//   SetSkin / SetClothing      the sex's choice; SetClothing answers the part the item dresses
//   HeadIcons(isMale)          the sex's icons offered with its chosen skin, in catalogue order (none
//                              without a chosen skin)
//   GetCurrClothing(part)      the chosen item's resourceSn, 0 when none is chosen
//   ClothingVariant(sn, sex)   the clothing's picture and body part for a body
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/config/conf_clothing.h"
#include "game/config/conf_create_player_appearance.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/shell/screens/role_name_helper.h"

namespace game {

// The body parts a look dresses (EntitySkinType, by their table values), in value order.
inline constexpr std::array<EntitySkinType, 7> kEntitySkinTypes = {
    EntitySkinType::Cap,  EntitySkinType::Hair, EntitySkinType::Head, EntitySkinType::Body,
    EntitySkinType::Hand, EntitySkinType::Leg,  EntitySkinType::Foot};

// The kinds of catalogue rows.
struct CreateAppearanceType {
  static constexpr std::int32_t Skin = 1;
  static constexpr std::int32_t Clothing = 2;
  static constexpr std::int32_t HeadIcon = 3;
};

using AppearanceCfg = std::shared_ptr<const ConfCreatePlayerAppearance>;
using AppearanceList = std::vector<AppearanceCfg>;

class CreateRoleAppearances {
 public:
  void InitAppearances();

  const AppearanceList& SkinList(bool isMale) const {
    return isMale ? m_maleSkinCfgAppearanceList : m_femaleSkinCfgAppearanceList;
  }
  // The part's clothing list; none when the catalogue has no item for it.
  const AppearanceList* ClothingList(EntitySkinType part) const;
  AppearanceList HeadIcons(bool isMale) const;

  AppearanceCfg RandomSkin(bool isMale, const RoleNameHelper::PickIndex& pick) const;
  AppearanceCfg RandomClothing(EntitySkinType part, const RoleNameHelper::PickIndex& pick) const;

  const AppearanceCfg& CurrSkin(bool isMale) const {
    return isMale ? m_currMaleSkinCfgAppearance : m_currFemaleSkinCfgAppearance;
  }
  AppearanceCfg CurrClothing(EntitySkinType part, bool isMale) const;
  void SetSkin(AppearanceCfg cfg, bool isMale);
  // None, changing nothing, when the item has no clothing row.
  std::optional<EntitySkinType> SetClothing(AppearanceCfg cfg, bool isMale);

  std::int32_t GetCurrSkin(bool isMale) const;
  std::int32_t GetCurrClothing(EntitySkinType part, bool isMale) const;

  // The body part of a clothing item (its clothing row's part); none without a row.
  static std::optional<EntitySkinType> PartOf(const ConfCreatePlayerAppearance& cfg);
  // A clothing row's variant for a body: its sub-record 1 for male, 2 for female; none when it has none.
  static const ConfClothing::ConfClothingsub* ClothingVariant(std::int32_t clothingSn, bool isMale);

 private:
  using ClothingDict = std::map<EntitySkinType, AppearanceCfg>;

  AppearanceList m_maleSkinCfgAppearanceList;
  AppearanceList m_femaleSkinCfgAppearanceList;
  std::map<EntitySkinType, AppearanceList> m_clothingCfgAppearanceDict;
  AppearanceList m_headIconCfgAppearanceList;
  AppearanceCfg m_currMaleSkinCfgAppearance;
  AppearanceCfg m_currFemaleSkinCfgAppearance;
  ClothingDict m_currMaleClothingCfgAppearanceDict;
  ClothingDict m_currFemaleClothingCfgAppearanceDict;
};

}  // namespace game
