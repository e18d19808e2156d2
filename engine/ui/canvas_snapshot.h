// A snapshot of what the canvases draw: the drawn widgets as a list (kind, path, rectangle, text), which
// tests compare, and as a PNG picture drawn with Cairo and Pango (images as the pixels of their loaded
// sprite, else as rectangles with their names; graphics of their own kind as the mesh they built; texts),
// which people look at. A raw image draws its texture's pixels. An image without a picture is a block of its
// colour (opaque when its colour is); a filled image shows its share from the left; masks and scroll views
// clip what lies under them; a raw image that shows a camera's render (a 3D model area) holds the silhouettes
// of what that camera sees ("model" items). Rectangles are where they show: scaled objects scale what lies
// under them around their pivots, and a world canvas's objects stand at the main camera's screen points of
// their positions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/sprite.h"
#include "engine/result.h"
#include "engine/value_types.h"

namespace engine::ui {

struct SnapshotItem {
  std::string kind;  // "image", "rawimage", "text", "graphic", "model", "world", "ground"
  std::string path;  // from the canvas: "CanvasTop/Dialog/m_title"
  Rect rect;
  std::string text;  // a text's visible text, an image's sprite, a raw image's texture
  Color color;
  int fontSize = 0;                        // texts
  std::shared_ptr<const Sprite> sprite;    // an image's loaded sprite
  std::shared_ptr<const Texture> texture;  // a raw image's loaded texture
  std::vector<Vector2> triangles;          // a graphic's mesh, three canvas points a triangle
  std::vector<Vector2> outline;            // a ground's edges, two canvas points an edge
  // Where it shows, when less than its rect: the masks and scroll views above it, a filled image's share.
  std::optional<Rect> clip;
};

class CanvasSnapshot {
 public:
  // What the active, enabled canvases draw, back to front: the world's canvases, then the screen's, each
  // by sorting order (a nested canvas that sorts on its own among the roots, at its own order), then their
  // objects depth first in sibling order. Paths start at the root canvas.
  static std::vector<SnapshotItem> Capture();
  // The world under the canvases, schematically, through the main camera: the outline of each walkable
  // surface ("ground" items), then each figure of the loaded scenes that renders something, as the box its
  // parts span on the screen ("world" items, named after the object, at the path "world/<name>"). The
  // figures are the objects under the scenes' roots and the pool's categories. None without a main camera.
  static std::vector<SnapshotItem> CaptureWorld();
  // One line an item: `text CanvasTop/Dialog/m_title 20,20 710x60 "Notice"`.
  static std::string Describe(const std::vector<SnapshotItem>& items);
  static Result<> WritePng(const std::vector<SnapshotItem>& items, Vector2 size, const std::string& path);
};

}  // namespace engine::ui
