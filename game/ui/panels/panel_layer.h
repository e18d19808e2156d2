// The drawing layers of screens, each a canvas of its own found by the name "Canvas" + the layer's name.
// A higher layer is nearer the player; a screen that chooses none is on Window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/enum_utils.h"

namespace game {

enum class PanelLayer : std::int32_t {
  Desktop = 0,
  DesktopSec = 1,
  Window = 2,
  Wait = 3,
  Top = 4,
  TopSec = 5,
  Guide = 6
};

inline constexpr PanelLayer kPanelLayers[] = {PanelLayer::Desktop, PanelLayer::DesktopSec, PanelLayer::Window,
                                              PanelLayer::Wait,    PanelLayer::Top,        PanelLayer::TopSec,
                                              PanelLayer::Guide};

// "CanvasWindow" for Window.
std::string LayerCanvasName(PanelLayer layer);

}  // namespace game

template <>
struct Quillon::EnumTable<game::PanelLayer> {
  static constexpr std::string_view FullName = "PanelLayer";
  static constexpr EnumEntry<game::PanelLayer> Entries[] = {
      {game::PanelLayer::Desktop, "Desktop"}, {game::PanelLayer::DesktopSec, "DesktopSec"},
      {game::PanelLayer::Window, "Window"},   {game::PanelLayer::Wait, "Wait"},
      {game::PanelLayer::Top, "Top"},         {game::PanelLayer::TopSec, "TopSec"},
      {game::PanelLayer::Guide, "Guide"},
  };
};
