// Pieces shared by the order screens: the quality stars, the reward cells and the reward furniture tile.
//
//   ShowStars(holder, quality)        child i of the holder shown while i < quality
//   ShowRewardCells(list, produces)   one item cell per reward entry
//   ShowFurnitureTile(tile, sn, q)    the piece's icon ("imgIcon") in the frame of its quality ("imgQuality";
//                                     quality 0 when it is not known)
//   RowList<TRow>(row, name)          a list inside a list row, bound once
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game::Home {

void ShowStars(engine::GameObject* holder, std::int32_t quality);
void ShowRewardCells(UIList* list, const std::vector<std::shared_ptr<pb::DProduce>>& produces);
void ShowFurnitureTile(engine::GameObject* tile, std::int32_t furnitureSn, std::int32_t quality);

template <class TRow>
UIList* RowList(const engine::Transform* row, std::string_view name) {
  engine::GameObject* object = FindNamed(row, name);
  if (!object) return nullptr;
  if (UIList* list = object->GetComponent<UIList>()) return list;
  UIList* list = object->AddComponent<UIList>();
  list->InitTemplete<TRow>();
  return list;
}

}  // namespace game::Home
