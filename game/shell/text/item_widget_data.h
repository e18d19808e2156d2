// The data that item cells and icon-list rows are filled with. The widgets stand in the UI above the shell;
// the records stand here so that the shell's helpers can build them for any screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/value_types.h"

namespace game {

class ConfItem;

// One item cell (PackageItem): the item's row, none for a number without one.
struct PackageItemData {
  std::shared_ptr<const ConfItem> cfgItem;
  std::int32_t num = 0;
  bool showRed = false;
  bool isOwn = false;
};

// One icon-list row (ImageListItem): the sprite's name and its tint.
struct ImageListItemData {
  std::string strIcon;
  engine::Color color{1, 1, 1, 1};
};

// One trait row (SpecialItem.ItemData): its name and text, whether it is in effect, and its place.
struct SpecialItemData {
  std::string strName;
  std::string strDesc;
  bool isEnable = false;
  std::int32_t index = 0;
};

}  // namespace game
