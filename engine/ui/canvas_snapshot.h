// A snapshot of what the canvases draw: the drawn widgets as a list (kind, path, rectangle, text), which
// tests compare, and as a PNG picture drawn with Cairo and Pango (images as the pixels of their loaded
// sprite, else as rectangles with their names; texts), which people look at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/sprite.h"
#include "engine/result.h"
#include "engine/value_types.h"

namespace engine::ui {

struct SnapshotItem {
  std::string kind;  // "image", "rawimage", "text"
  std::string path;  // from the canvas: "CanvasTop/Dialog/m_title"
  Rect rect;
  std::string text;  // a text's visible text, an image's sprite, a raw image's texture
  Color color;
  int fontSize = 0;                      // texts
  std::shared_ptr<const Sprite> sprite;  // an image's loaded sprite
};

class CanvasSnapshot {
 public:
  // What the active, enabled root canvases draw, back to front: canvases by sorting order, then their
  // objects depth first in sibling order.
  static std::vector<SnapshotItem> Capture();
  // One line an item: `text CanvasTop/Dialog/m_title 20,20 710x60 "Notice"`.
  static std::string Describe(const std::vector<SnapshotItem>& items);
  static Result<> WritePng(const std::vector<SnapshotItem>& items, Vector2 size, const std::string& path);
};

}  // namespace engine::ui
