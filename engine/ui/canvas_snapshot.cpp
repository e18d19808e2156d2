#include "engine/ui/canvas_snapshot.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/game_object.h"
#include "engine/image/texture2d.h"
#include "engine/media/camera.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/media/screen.h"
#include "engine/nav/nav_mesh.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fonts.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// Where the canvas points of an object's rect show: every scaled object from it up to its root canvas
// (not the root's own scale, which fits the screen) scales what lies under it around its pivot, and a world
// canvas moves each object to the screen point of its world position.
class Placement {
 public:
  Placement(const GameObject& object, const Transform& root, Vector2 offset) : m_offset(offset) {
    for (const Transform* at = object.transform(); at && at != &root; at = at->parent()) {
      const Vector3 scale = at->localScale();
      const RectTransform* rect = RectTransform::Of(at->gameObject());
      if (!rect || (scale.x == 1 && scale.y == 1)) continue;
      const Rect area = rect->WorldRect();
      m_scales.push_back({area.position() + area.size() * rect->pivot(), Vector2(scale.x, scale.y)});
    }
  }
  Vector2 operator()(Vector2 point) const {
    for (const Scaled& scaled : m_scales) point = scaled.pivot + (point - scaled.pivot) * scaled.scale;
    return point + m_offset;
  }
  Rect operator()(const Rect& rect) const {
    const Vector2 a = (*this)(rect.position());
    const Vector2 b = (*this)(rect.position() + rect.size());
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

 private:
  struct Scaled {
    Vector2 pivot;
    Vector2 scale;
  };
  std::vector<Scaled> m_scales;  // innermost first
  Vector2 m_offset;
};

bool SortsOnItsOwn(const Canvas& canvas) {
  const Transform* parent = canvas.transform()->parent();
  return canvas.overrideSorting() || !(parent && CanvasOf(parent->gameObject()));
}

// The canvas at the top of the object's canvases.
const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  for (const Transform* at = object.transform(); at; at = at->parent()) {
    if (const auto* canvas = at->gameObject()->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

std::string PathFrom(const Transform& root, const GameObject& object) {
  std::string path = object.name();
  for (const Transform* at = object.transform(); at != &root && at->parent();) {
    at = at->parent();
    path = at->gameObject()->name() + "/" + path;
  }
  return path;
}

// The picture's point of a world position (the screen fitted into the reference size as a canvas is), or
// none without a main camera or behind it.
std::optional<Vector2> PicturePointOf(Vector3 world) {
  const Camera* camera = Camera::main();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (!camera || screen.x <= 0 || screen.y <= 0) return std::nullopt;
  const Vector3 point = camera->WorldToScreenPoint(world);
  if (point.z < 0) return std::nullopt;
  const Vector2 reference = Canvas::kReferenceSize;
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  const Vector2 margin = (screen - reference * scale) * 0.5f;
  return Vector2((point.x - margin.x) / scale, (screen.y - point.y - margin.y) / scale);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.xMin(), b.xMin()), top = std::max(a.yMin(), b.yMin());
  const float right = std::min(a.xMax(), b.xMax()), bottom = std::min(a.yMax(), b.yMax());
  return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

std::optional<Rect> Narrowed(const std::optional<Rect>& clip, const Rect& rect) {
  return clip ? Intersect(*clip, rect) : rect;
}

constexpr Color kFigureColor{0.55f, 0.62f, 0.75f, 0.85f};

bool RendersItself(const GameObject& object) {
  for (const Renderer* renderer : object.GetComponents<Renderer>())
    if (renderer->enabled()) return true;
  return false;
}

bool RendersBeneath(const GameObject& object) {
  for (const Renderer* renderer : object.GetComponentsInChildren<Renderer>())
    if (renderer->enabled()) return true;
  return false;
}

// Nothing but its place: a folder of other objects.
bool Plain(const GameObject& object) { return object.components().size() == 1; }

// The objects the world shows, each as one figure. A root that renders nothing itself is a folder of
// figures (a scene's root, the template pool), and so is a plain object right under it (the pool's
// categories); below the folders, each object that renders something is one figure, its parts and all.
void FiguresUnder(const GameObject& object, int depth, std::vector<const GameObject*>& figures) {
  if (!object.activeInHierarchy() || CanvasOf(&object) || !RendersBeneath(object)) return;
  const bool folder = !RendersItself(object) && (depth == 0 || (depth == 1 && Plain(object)));
  if (!folder) {
    figures.push_back(&object);
    return;
  }
  for (const Transform* child : object.transform()->children())
    FiguresUnder(*child->gameObject(), depth + 1, figures);
}

// The points a figure spans: its own place and a person's height above it (in its own scale, so a figure
// whose parts stand together still shows its size), its renderers' places and the bones of its skinned
// meshes.
std::vector<Vector3> RenderedPoints(const GameObject& figure) {
  constexpr float kStature = 1.8f;
  std::vector<Vector3> points{figure.transform()->position(),
                              figure.transform()->TransformPoint(Vector3(0, kStature, 0))};
  for (const Renderer* renderer : figure.GetComponentsInChildren<Renderer>()) {
    if (!renderer->enabled()) continue;
    points.push_back(renderer->transform()->position());
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
      for (const WeakRef<Transform>& bone : skinned->bones)
        if (const Transform* at = bone.Get()) points.push_back(at->position());
    }
  }
  return points;
}

Rect Bounds(const std::vector<Vector2>& points) {
  Vector2 low = points.front(), high = points.front();
  for (const Vector2& point : points) {
    low = Vector2(std::min(low.x, point.x), std::min(low.y, point.y));
    high = Vector2(std::max(high.x, point.x), std::max(high.y, point.y));
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The picture box of a figure through a projection, none when no part of it is seen; a figure seen from
// afar still shows as one.
template <class Project>
std::optional<Rect> FigureBox(const GameObject& figure, const Project& project) {
  std::vector<Vector2> shown;
  for (const Vector3& point : RenderedPoints(figure))
    if (const std::optional<Vector2> at = project(point)) shown.push_back(*at);
  if (shown.empty()) return std::nullopt;
  constexpr float kLeast = 24;
  Rect box = Bounds(shown);
  if (box.width < kLeast) box = Rect{box.center().x - kLeast / 2, box.y, kLeast, box.height};
  if (box.height < kLeast * 2) box = Rect{box.x, box.yMax() - kLeast * 2, box.width, kLeast * 2};
  // A figure whose parts line up (a skeleton seen from the front) is still as wide as a body.
  if (const float body = box.height * 0.35f; box.width < body)
    box = Rect{box.center().x - body / 2, box.y, body, box.height};
  return box;
}

// The edges of a walkable surface that bound it (those of one triangle only), as picture points two an
// edge; an edge that passes behind the camera is cut where it comes into view.
std::vector<Vector2> GroundOutline(const NavMeshSurface& surface, const Camera& camera) {
  std::map<std::pair<int, int>, int> uses;
  const std::vector<int>& corners = surface.triangles;
  const int count = static_cast<int>(surface.vertices.size());
  for (std::size_t at = 0; at + 2 < corners.size(); at += 3) {
    for (int side = 0; side < 3; ++side) {
      const int a = corners[at + side], b = corners[at + (side + 1) % 3];
      if (a < 0 || b < 0 || a >= count || b >= count) continue;
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  }
  const float nearest = std::max(camera.nearClipPlane(), 0.01f);
  std::vector<Vector2> outline;
  for (const auto& [edge, used] : uses) {
    if (used != 1) continue;
    Vector3 a = surface.transform()->TransformPoint(surface.vertices[static_cast<std::size_t>(edge.first)]);
    Vector3 b = surface.transform()->TransformPoint(surface.vertices[static_cast<std::size_t>(edge.second)]);
    const float depthA = camera.WorldToScreenPoint(a).z, depthB = camera.WorldToScreenPoint(b).z;
    if (depthA < nearest && depthB < nearest) continue;
    if (depthA < nearest) a = a + (b - a) * ((nearest - depthA) / (depthB - depthA));
    if (depthB < nearest) b = b + (a - b) * ((nearest - depthB) / (depthA - depthB));
    const std::optional<Vector2> shownA = PicturePointOf(a), shownB = PicturePointOf(b);
    if (!shownA || !shownB) continue;
    outline.push_back(*shownA);
    outline.push_back(*shownB);
  }
  return outline;
}

// A raw image that shows a camera's render texture (a 3D model area): the figures that camera sees, as
// silhouettes in the image's rect, where the camera's pixels fall on it.
void CollectModels(const RawImage& raw, const SnapshotItem& area, std::vector<SnapshotItem>& items) {
  const auto texture = std::dynamic_pointer_cast<RenderTexture>(raw.textureAsset());
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  for (const Camera* camera : GameObject::FindObjectsOfType<Camera>()) {
    if (!camera->enabled() || camera->targetTexture() != texture) continue;
    const Transform* seen = camera->cullingRoot() ? camera->cullingRoot() : camera->transform();
    const auto project = [&](Vector3 world) -> std::optional<Vector2> {
      const Vector3 pixel = camera->WorldToScreenPoint(world);
      if (pixel.z < 0) return std::nullopt;
      return Vector2(area.rect.x + pixel.x / static_cast<float>(texture->width()) * area.rect.width,
                     area.rect.y + (1 - pixel.y / static_cast<float>(texture->height())) * area.rect.height);
    };
    for (const Transform* child : seen->children()) {
      const GameObject& figure = *child->gameObject();
      if (!figure.activeInHierarchy() || !RendersBeneath(figure)) continue;
      const std::optional<Rect> box = FigureBox(figure, project);
      if (!box) continue;
      SnapshotItem item;
      item.kind = "model";
      item.path = area.path + "/" + figure.name();
      item.text = figure.name();
      item.rect = *box;
      item.color = kFigureColor;
      item.color.a *= area.color.a;
      item.clip = area.clip ? Intersect(*area.clip, area.rect) : area.rect;
      items.push_back(std::move(item));
    }
  }
}

// A drawing pass: one canvas that sorts on its own and what sorts with it.
struct Pass {
  const Canvas* canvas;
  const Transform* root;  // of its root canvas, which paths and scales are measured from
  bool world;
  Vector2 worldOrigin;  // a world canvas's rect corner, which its objects' screen points stand for
};

void Collect(const GameObject& object, const std::string& path, const Pass& pass,
             std::vector<SnapshotItem>& items, std::optional<Rect> clip = std::nullopt) {
  if (!object.activeInHierarchy()) return;
  if (auto* nested = object.GetComponent<Canvas>(); nested && nested != pass.canvas) {
    if (!nested->enabled() || SortsOnItsOwn(*nested)) return;
  }
  Vector2 offset(0, 0);
  if (pass.world) {
    const std::optional<Vector2> shown = PicturePointOf(object.transform()->position());
    if (!shown) return;
    offset = *shown - pass.worldOrigin;
  }
  const Placement place(object, *pass.root, offset);
  const float groupAlpha = CanvasGroup::AlphaOf(object);
  const auto* mask = object.GetComponent<Mask>();
  const bool masks = mask && mask->MaskEnabled();
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->enabled() || !graphic->rectTransform()) continue;
    if (masks && !mask->showMaskGraphic()) continue;
    SnapshotItem item;
    item.path = path;
    const Rect rect = graphic->rectTransform()->WorldRect();
    item.rect = place(rect);
    item.color = graphic->color();
    item.color.a *= groupAlpha;
    item.clip = clip;
    if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      item.kind = "text";
      item.text = text->VisibleText();
      item.fontSize = text->fontSize();
    } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      item.kind = "image";
      item.text = image->shownSprite();
      item.sprite = image->shownSpriteAsset();
      if (image->type() == Image::Type::Filled && image->fillAmount() < 1) {
        Rect shown = item.rect;
        shown.width *= image->fillAmount();
        item.clip = Narrowed(clip, shown);
      }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
      item.kind = "rawimage";
      item.text = raw->texture();
      item.texture = raw->textureAsset();
      items.push_back(item);
      CollectModels(*raw, item, items);
      continue;
    } else {
      // A graphic of its own kind draws the mesh it built, around its pivot.
      item.kind = "graphic";
      const Vector2 pivot = rect.position() + rect.size() * graphic->rectTransform()->pivot();
      const VertexHelper& mesh = graphic->mesh();
      for (const int index : mesh.indices()) {
        if (index < 0 || index >= mesh.currentVertCount()) continue;
        const Vector3& at = mesh.vertices()[static_cast<std::size_t>(index)].position;
        item.triangles.push_back(place(pivot + Vector2(at.x, at.y)));
      }
      item.triangles.resize(item.triangles.size() / 3 * 3);
    }
    items.push_back(std::move(item));
  }
  // A mask clips what lies under it to its rect, and a scroll view to its viewport.
  if (const auto* own = RectTransform::Of(&object); own && masks)
    clip = Narrowed(clip, place(own->WorldRect()));
  if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
    const RectTransform* viewport = scroll->viewport() ? scroll->viewport() : RectTransform::Of(&object);
    if (viewport) clip = Narrowed(clip, place(viewport->WorldRect()));
  }
  for (Transform* child : object.transform()->children())
    Collect(*child->gameObject(), path + "/" + child->gameObject()->name(), pass, items, clip);
}

// The sprite's rectangle of its texture's pixels (rows from the top), stretched over the item's rectangle;
// false when its texture keeps no pixels, such as an atlas page known by its size only.
bool DrawPixels(cairo_t* cr, const SnapshotItem& item) {
  const auto* texture =
      dynamic_cast<const Texture2D*>(item.sprite ? item.sprite->texture().get() : item.texture.get());
  if (!texture || item.rect.width <= 0 || item.rect.height <= 0) return false;
  const Rect area =
      item.sprite ? item.sprite->rect()
                  : Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  const int left = std::clamp(static_cast<int>(area.x), 0, texture->width());
  const int top = std::clamp(static_cast<int>(area.y), 0, texture->height());
  const int width = std::clamp(static_cast<int>(area.width), 0, texture->width() - left);
  const int height = std::clamp(static_cast<int>(area.height), 0, texture->height() - top);
  if (width == 0 || height == 0) return false;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  cairo_surface_flush(picture.get());
  unsigned char* data = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  const std::vector<std::uint8_t>& pixels = texture->pixels();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(top + y) * texture->width() + left + x) * 4;
      const std::uint32_t alpha = pixels[at + 3];
      // Cairo's pixels are premultiplied; the image's colour tints them.
      const auto channel = [&](int offset, float tint) {
        return static_cast<std::uint32_t>(pixels[at + offset] * std::clamp(tint, 0.0f, 1.0f)) * alpha / 255;
      };
      row[x] = alpha << 24 | channel(0, item.color.r) << 16 | channel(1, item.color.g) << 8 |
               channel(2, item.color.b);
    }
  }
  cairo_surface_mark_dirty(picture.get());
  cairo_save(cr);
  cairo_translate(cr, item.rect.x, item.rect.y);
  cairo_scale(cr, item.rect.width / width, item.rect.height / height);
  cairo_set_source_surface(cr, picture.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, item.color.a);
  cairo_restore(cr);
  return true;
}

// The triangles as one shape, so that their shared edges leave no seams.
void DrawMesh(cairo_t* cr, const SnapshotItem& item) {
  for (std::size_t at = 0; at + 2 < item.triangles.size(); at += 3) {
    cairo_move_to(cr, item.triangles[at].x, item.triangles[at].y);
    cairo_line_to(cr, item.triangles[at + 1].x, item.triangles[at + 1].y);
    cairo_line_to(cr, item.triangles[at + 2].x, item.triangles[at + 2].y);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
  cairo_fill(cr);
}

std::string Number(float value) {
  std::ostringstream text;
  text << std::round(value * 10) / 10;
  return text.str();
}

}  // namespace

std::vector<SnapshotItem> CanvasSnapshot::Capture() {
  std::vector<Pass> passes;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    if (!IsDrawn(canvas->gameObject()) || !SortsOnItsOwn(*canvas)) continue;
    const Canvas* root = RootCanvasOf(*canvas->gameObject());
    const bool world = root->renderMode() == Canvas::RenderMode::WorldSpace;
    const RectTransform* rect = RectTransform::Of(root->gameObject());
    passes.push_back({canvas, root->transform(), world, rect ? rect->WorldRect().position() : Vector2(0, 0)});
  }
  // The world's canvases first, under the screen's; then by sorting order, nested ones among the roots.
  std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
    if (a.world != b.world) return a.world;
    return a.canvas->sortingOrder() < b.canvas->sortingOrder();
  });
  std::vector<SnapshotItem> items;
  for (const Pass& pass : passes)
    Collect(*pass.canvas->gameObject(), PathFrom(*pass.root, *pass.canvas->gameObject()), pass, items);
  return items;
}

std::vector<SnapshotItem> CanvasSnapshot::CaptureWorld() {
  std::vector<SnapshotItem> items;
  const World* world = World::Current();
  const Camera* camera = Camera::main();
  if (!world || !camera) return items;
  // The ground first, under the figures standing on it.
  for (const NavMeshSurface* surface : GameObject::FindObjectsOfType<NavMeshSurface>()) {
    if (!surface->enabled() || CanvasOf(surface->gameObject())) continue;
    SnapshotItem item;
    item.kind = "ground";
    item.path = "world/" + surface->gameObject()->name();
    item.text = surface->gameObject()->name();
    item.color = Color{0.5f, 0.75f, 0.55f, 0.9f};
    item.outline = GroundOutline(*surface, *camera);
    if (item.outline.empty()) continue;
    item.rect = Bounds(item.outline);
    items.push_back(std::move(item));
  }
  std::vector<const GameObject*> figures;
  for (const auto& scene : world->scenes()) {
    if (!scene->isLoaded()) continue;
    for (const Transform* root : scene->roots()) FiguresUnder(*root->gameObject(), 0, figures);
  }
  for (const GameObject* figure : figures) {
    const std::optional<Rect> box = FigureBox(*figure, PicturePointOf);
    if (!box) continue;
    SnapshotItem item;
    item.kind = "world";
    item.path = "world/" + figure->name();
    item.text = figure->name();
    item.rect = *box;
    item.color = kFigureColor;
    items.push_back(std::move(item));
  }
  return items;
}

std::string CanvasSnapshot::Describe(const std::vector<SnapshotItem>& items) {
  std::string lines;
  for (const SnapshotItem& item : items) {
    lines += item.kind + " " + item.path + " " + Number(item.rect.x) + "," + Number(item.rect.y) + " " +
             Number(item.rect.width) + "x" + Number(item.rect.height) + " \"" + item.text + "\"\n";
  }
  return lines;
}

Result<> CanvasSnapshot::WritePng(const std::vector<SnapshotItem>& items, Vector2 size,
                                  const std::string& path) {
  Fonts::ReleaseAtExit();
  const int width = std::max(1, static_cast<int>(size.x));
  const int height = std::max(1, static_cast<int>(size.y));
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), &cairo_destroy);
  cairo_t* cr = cairo.get();
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_cairo_create_layout(cr),
                                                                 &g_object_unref);
  auto drawText = [&](const std::string& text, const Rect& rect, double pixels, PangoAlignment alignment,
                      bool centreVertically) {
    PangoFontDescription* font = pango_font_description_from_string(Fonts::kDefaultFamily);
    pango_font_description_set_absolute_size(font, std::max(1.0, pixels) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_width(layout.get(), static_cast<int>(std::max(1.0f, rect.width) * PANGO_SCALE));
    pango_layout_set_alignment(layout.get(), alignment);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout.get(), &textWidth, &textHeight);
    const double y = centreVertically ? rect.y + (rect.height - textHeight) / 2.0 : rect.y + 2;
    cairo_move_to(cr, rect.x, y);
    pango_cairo_show_layout(cr, layout.get());
  };
  auto drawItem = [&](const SnapshotItem& item) {
    const Rect& r = item.rect;
    if (item.kind == "ground") {
      for (std::size_t at = 0; at + 1 < item.outline.size(); at += 2) {
        cairo_move_to(cr, item.outline[at].x, item.outline[at].y);
        cairo_line_to(cr, item.outline[at + 1].x, item.outline[at + 1].y);
      }
      cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      return;
    }
    if (item.kind == "world" || item.kind == "model") {
      // A silhouette: a rounded body with a head, shaded from above; a figure of the world has its name
      // under it.
      const double head = std::min(r.width, r.height) * 0.35;
      cairo_arc(cr, r.center().x, r.y + head / 2, head / 2, 0, 2 * M_PI);
      cairo_rectangle(cr, r.x, r.y + head, r.width, r.height - head);
      std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> shade(
          cairo_pattern_create_linear(0, r.y, 0, r.yMax()), &cairo_pattern_destroy);
      cairo_pattern_add_color_stop_rgba(shade.get(), 0, item.color.r, item.color.g, item.color.b,
                                        item.color.a);
      cairo_pattern_add_color_stop_rgba(shade.get(), 1, item.color.r * 0.5, item.color.g * 0.5,
                                        item.color.b * 0.55, item.color.a);
      cairo_set_source(cr, shade.get());
      cairo_fill(cr);
      if (item.kind == "model") return;
      cairo_set_source_rgba(cr, 0.9, 0.9, 0.95, 0.85);
      drawText(item.text, Rect{r.center().x - 80, r.yMax() + 2, 160, 20}, 14, PANGO_ALIGN_CENTER, false);
      return;
    }
    if (item.kind == "text") {
      cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, std::max(0.4f, item.color.a));
      drawText(item.text, r, std::min<double>(item.fontSize, r.height * 0.8), PANGO_ALIGN_CENTER, true);
      return;
    }
    if (DrawPixels(cr, item)) return;
    // A camera's render is clear but for what the camera sees, which its own items draw.
    if (std::dynamic_pointer_cast<const RenderTexture>(item.texture)) return;
    if (!item.triangles.empty()) {
      DrawMesh(cr, item);
      return;
    }
    // An image without a picture is a plain block of its colour, as the engine draws it: opaque when its
    // colour is, clear when it only catches touches.
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
    cairo_fill(cr);
  };
  for (const SnapshotItem& item : items) {
    if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
    cairo_save(cr);
    if (item.clip) {
      cairo_rectangle(cr, item.clip->x, item.clip->y, item.clip->width, item.clip->height);
      cairo_clip(cr);
    }
    drawItem(item);
    cairo_restore(cr);
  }
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    return Error{"cannot write the snapshot " + path};
  return {};
}

}  // namespace engine::ui
