/*
 * Rebuilds marked graphics, measures text and carries clicks and edits to the widgets' listeners.
 * A changed graphic goes on one shared list, which a frame service of the loop drains. Text is
 * split into UTF-8 characters and parsed for tags, and the same parse serves display, links and
 * measures, so their positions agree. Toggles, input fields and scroll views settle their own
 * state before they tell their listeners. References between widgets are weak and may come back
 * null, so they are checked before use.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

namespace {

struct CanvasUpdateState {
  std::vector<WeakRef<Graphic>> marked;
  // Serial of the loop that last got the UpdateCanvases service, so that further marks under the
  // same loop don't add it again.
  std::uint64_t attachedLoop = 0;
  std::shared_ptr<Material> defaultMaterial;
};

CanvasUpdateState& CanvasUpdates() { return Singleton<CanvasUpdateState>::Instance(); }

// Lists the graphic for the current loop's next canvas update; false without a loop, which nothing would
// drain (tools that only build templates).
bool Mark(Graphic* graphic) {
  Loop* loop = Loop::Current();
  if (!loop) return false;
  CanvasUpdateState& state = CanvasUpdates();
  // Held weakly: a graphic destroyed before the update reads as null there and is skipped.
  state.marked.emplace_back(graphic);
  if (state.attachedLoop != loop->serial()) {
    state.attachedLoop = loop->serial();
    loop->AddFrameService(&Graphic::UpdateCanvases);
  }
  return true;
}

}  // namespace

// A size of 100 by 40 with its pivot at (0.5, 0.5) gives x -50, y -20, width 100, height 40.
// Without a rect transform the result is an empty rect.
Rect Graphic::GetPixelAdjustedRect() const {
  const RectTransform* rect = rectTransform();
  if (!rect) return {};
  const Vector2 size = rect->size();
  return {-rect->pivot().x * size.x, -rect->pivot().y * size.y, size.x, size.y};
}

// Made on first use and then shared by the graphics without a material of their own, so a change
// to it shows on all of them.
std::shared_ptr<Material> Graphic::defaultGraphicMaterial() {
  CanvasUpdateState& state = CanvasUpdates();
  if (!state.defaultMaterial) {
    state.defaultMaterial = std::make_shared<Material>(Shader::Load("UI/Default"));
    state.defaultMaterial->setName("Default UI Material");
  }
  return state.defaultMaterial;
}

std::shared_ptr<Material> Graphic::material() const {
  return m_material ? m_material : defaultGraphicMaterial();
}

std::shared_ptr<Material> Graphic::materialForRendering() {
  m_renderMaterial = GetModifiedMaterial(material());
  return m_renderMaterial;
}

void Graphic::SetVerticesDirty() {
  // A flag already set means the graphic is already listed, so Mark is skipped and the list gets
  // no second entry. Without a loop Mark fails and the flag stays clear, which lets a later call
  // under a loop list it.
  if (m_verticesDirty || m_materialDirty || Mark(this)) m_verticesDirty = true;
}

void Graphic::SetMaterialDirty() {
  if (m_verticesDirty || m_materialDirty || Mark(this)) m_materialDirty = true;
}

void Graphic::Rebuild() {
  if (m_verticesDirty) {
    m_verticesDirty = false;
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    for (const auto& component : gameObject()->components()) {
      if (auto* modifier = dynamic_cast<IMeshModifier*>(component.get())) modifier->ModifyMesh(m_mesh);
    }
  }
  if (m_materialDirty) {
    m_materialDirty = false;
    // Called for what it stores: lastRenderMaterial reads the result afterwards.
    materialForRendering();
  }
}

void Graphic::UpdateCanvases() {
  // The list is taken out before the walk, because a rebuild may mark graphics and so append to
  // it. Those wait for the next update.
  std::vector<WeakRef<Graphic>> marked = std::move(CanvasUpdates().marked);
  CanvasUpdates().marked.clear();
  for (const auto& held : marked) {
    Graphic* graphic = held.Get();
    if (!graphic) continue;
    // The flags have to be cleared on either path: the list entry is used up, and a flag left set
    // would keep the graphic from being listed again.
    if (graphic->isActiveAndEnabled()) {
      graphic->Rebuild();
    } else {
      // Rebuilt once it is enabled again (which marks it).
      graphic->m_verticesDirty = graphic->m_materialDirty = false;
    }
  }
}

void Graphic::AddRectQuad(VertexHelper& vh, Vector2 uvMin, Vector2 uvMax) const {
  const Rect rect = GetPixelAdjustedRect();
  const Color tint = color();
  vh.AddUIVertexQuad({UIVertex{{rect.xMin(), rect.yMin(), 0}, tint, {uvMin.x, uvMin.y}},
                      UIVertex{{rect.xMin(), rect.yMax(), 0}, tint, {uvMin.x, uvMax.y}},
                      UIVertex{{rect.xMax(), rect.yMax(), 0}, tint, {uvMax.x, uvMax.y}},
                      UIVertex{{rect.xMax(), rect.yMin(), 0}, tint, {uvMax.x, uvMin.y}}});
}

void Graphic::OnPopulateMesh(VertexHelper& vh) { AddRectQuad(vh, {0, 0}, {1, 1}); }

void Image::OnPopulateMesh(VertexHelper& vh) {
  const std::shared_ptr<Sprite>& shown = shownSpriteAsset();
  const std::shared_ptr<Texture> texture = shown ? shown->texture() : nullptr;
  // Also keeps a texture without a size out of the division below; the quad then spans the whole 0
  // to 1 range.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    AddRectQuad(vh, {0, 0}, {1, 1});
    return;
  }
  const Rect area = shown->rect();
  const Vector2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // Texels to texture coordinates: a sprite from (64, 0) to (128, 32) in a 256 by 128 texture
  // spans (0.25, 0) to (0.5, 0.25).
  AddRectQuad(vh, Vector2(area.xMin(), area.yMin()) / size, Vector2(area.xMax(), area.yMax()) / size);
}

void Image::SetNativeSize() {
  // Counts the calls, including those that return below without resizing.
  ++m_nativeSizeCount;
  const std::shared_ptr<Sprite>& shown = shownSpriteAsset();
  RectTransform* rect = rectTransform();
  if (!shown || !rect) return;
  // Both anchors are brought to one point before the size is set, so no span between them is left
  // beside it.
  rect->setAnchorMax(rect->anchorMin());
  rect->setSizeDelta(shown->rect().size());
}

// The results are views into the given text, which must outlive them.
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length: 0xC3 starts two bytes, 0xE4 three. A stray
    // continuation byte counts as one, so the walk moves on for any input.
    std::size_t length = lead < 0x80         ? 1
                         : lead >> 5 == 0x6  ? 2
                         : lead >> 4 == 0xE  ? 3
                         : lead >> 3 == 0x1E ? 4
                                             : 1;
    if (at + length > text.size()) length = 1;
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
        length = 1;
        break;
      }
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

namespace {

// Visible characters and the links over them, from a rich text.
struct ParsedText {
  // Views into the parsed text, or into literals for escaped brackets; the text must stay
  // unchanged while they are used.
  std::vector<std::string_view> characters;
  std::vector<Text::Link> links;
};

ParsedText Parse(std::string_view text, bool rich) {
  ParsedText parsed;
  if (!rich) {
    parsed.characters = Utf8Characters(text);
    return parsed;
  }
  std::vector<std::string_view> all = Utf8Characters(text);
  // The link still waiting for its closing tag. One that is never closed is dropped, and a second
  // opening tag replaces the first.
  std::optional<Text::Link> open;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // An escaped angle bracket shows as itself.
    if (all[i] == "&" && i + 3 < all.size() && (all[i + 1] == "l" || all[i + 1] == "g") &&
        all[i + 2] == "t" && all[i + 3] == ";") {
      parsed.characters.push_back(all[i + 1] == "l" ? "<" : ">");
      i += 3;
      continue;
    }
    if (all[i] == "<") {
      // A bracket with no closing partner falls through and is shown as a plain character.
      std::size_t close = i + 1;
      while (close < all.size() && all[close] != ">") ++close;
      if (close < all.size()) {
        std::string tag;
        for (std::size_t j = i + 1; j < close; ++j) tag += all[j];
        if (tag.starts_with("a href=")) {
          std::string id = tag.substr(7);
          // Strips one matching pair of quotes; the size test keeps a lone quote character from
          // counting as both ends.
          if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
          // Positions count visible characters, not bytes: in "Go <a href=x>here</a>" the link
          // covers [3, 7).
          open = Text::Link{std::move(id), parsed.characters.size(), parsed.characters.size()};
        } else if (tag == "/a" && open) {
          open->last = parsed.characters.size();
          parsed.links.push_back(std::move(*open));
          open.reset();
        }
        i = close;
        continue;
      }
    }
    parsed.characters.push_back(all[i]);
  }
  return parsed;
}

// Width goes by byte length: at size 28 a one or two byte character takes 14, one of three or more
// bytes 28.
float Advance(std::string_view character, int fontSize) {
  return static_cast<float>(fontSize) * (character.size() >= 3 ? 1.0f : 0.5f);
}

}  // namespace

std::string Text::VisibleText() const {
  std::string visible;
  for (std::string_view character : Parse(m_text, m_richText).characters) visible += character;
  return visible;
}

std::vector<Text::Link> Text::Links() const { return Parse(m_text, m_richText).links; }

std::optional<std::string> Text::GetLinkAt(Vector2 point) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return std::nullopt;
  const Rect area = rect->WorldRect();
  const ParsedText parsed = Parse(m_text, m_richText);
  const float lineHeight = static_cast<float>(m_fontSize) * 1.2f;
  // Lines start at the rect's left edge and its top.
  float x = area.x;
  float y = area.y;
  for (std::size_t i = 0; i < parsed.characters.size(); ++i) {
    // A line break takes an index too, as it does in the link ranges, so i stays comparable with
    // first and last.
    if (parsed.characters[i] == "\n") {
      x = area.x;
      y += lineHeight;
      continue;
    }
    const float advance = Advance(parsed.characters[i], m_fontSize);
    // Half-open on both axes, so neighbouring characters never both match. At size 28 the third
    // narrow character of the first line covers 28 up to 42 from the left edge.
    if (point.x >= x && point.x < x + advance && point.y >= y && point.y < y + lineHeight) {
      for (const Link& link : parsed.links) {
        if (i >= link.first && i < link.last) return link.id;
      }
      return std::nullopt;
    }
    x += advance;
  }
  return std::nullopt;
}

// The widest line counts, not the sum: "ab\nabc" at size 28 gives 42.
float Text::preferredWidth() const {
  float widest = 0;
  float line = 0;
  for (std::string_view character : Parse(m_text, m_richText).characters) {
    if (character == "\n") {
      line = 0;
      continue;
    }
    line += Advance(character, m_fontSize);
    widest = std::max(widest, line);
  }
  return widest;
}

float Text::preferredHeight() const {
  const std::string visible = VisibleText();
  // Empty text still counts as one line, 33.6 high at size 28.
  const auto lines = 1 + std::count(visible.begin(), visible.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(m_fontSize) * 1.2f;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && m_interactable) onClick.Invoke();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  for (Toggle* other : Toggles()) {
    // Turning a toggle off doesn't notify the group, so this can't recurse.
    if (other != toggle) other->setIsOn(false);
  }
}

// The group keeps no member list: each call searches from the root of its own hierarchy, so a
// toggle under another root isn't found.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> members;
  Transform* root = transform()->root();
  for (Toggle* toggle : root->gameObject()->GetComponentsInChildren<Toggle>(true)) {
    if (toggle->group() == this) members.push_back(toggle);
  }
  return members;
}

void Toggle::setIsOn(bool on) {
  if (m_isOn == on) return;
  // Set before the group is told, so listeners of the toggles being turned off already see this
  // one on. They hear their change before this toggle's listeners do.
  m_isOn = on;
  if (on) {
    if (ToggleGroup* toggles = group()) toggles->NotifyToggleOn(this);
  }
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !m_interactable) return;
  ToggleGroup* toggles = group();
  // A click can't turn off the toggle that is on unless the group allows it; setIsOn from code has
  // no such check.
  if (m_isOn && toggles && !toggles->allowSwitchOff()) return;
  setIsOn(!m_isOn);
}

// The focus and the listeners stay behind. The label references still name the template's labels
// until RemapReferences runs.
InputField::InputField(const InputField& other)
    : Cloneable(other),
      m_text(other.m_text),
      m_contentType(other.m_contentType),
      m_characterLimit(other.m_characterLimit),
      m_textComponent(other.m_textComponent),
      m_placeholder(other.m_placeholder) {}

void InputField::setText(std::string text) {
  auto accepts = [this](std::string_view character, std::size_t position) {
    // A multi-byte character becomes '\0', which the digit and alphanumeric tests refuse.
    const char c = character.size() == 1 ? character[0] : '\0';
    switch (m_contentType) {
      case ContentType::IntegerNumber:
        return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && position == 0);
      case ContentType::DecimalNumber:
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (c == '-' && position == 0);
      case ContentType::Pin:
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      case ContentType::Alphanumeric:
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
      default:
        return true;
    }
  };
  std::string kept;
  std::size_t count = 0;
  for (std::string_view character : Utf8Characters(text)) {
    // The limit counts kept characters only: with limit 3, "1a234" as an integer becomes "123".
    // The minus test uses the same count, so "a-5" becomes "-5".
    if (m_characterLimit > 0 && count == static_cast<std::size_t>(m_characterLimit)) break;
    if (!accepts(character, count)) continue;
    kept += character;
    ++count;
  }
  m_text = std::move(kept);
  Refresh();
}

void InputField::Type(std::string_view typed) {
  // The joined text is filtered as a whole, so the limit and the minus rule see what was there
  // before. Listeners are told even if nothing was accepted.
  setText(m_text + std::string(typed));
  onValueChanged.Invoke(m_text);
}

void InputField::EndEdit() {
  // Cleared before the listeners run, so one that activates the field again keeps the focus.
  m_focused = false;
  onEndEdit.Invoke(m_text);
}

void InputField::RemapReferences(const CloneMap& map) {
  m_textComponent = map(m_textComponent.Get());
  m_placeholder = map(m_placeholder.Get());
}

void InputField::Refresh() {
  if (Text* shown = textComponent()) {
    // One asterisk per character, not per byte: "né" shows two.
    shown->setText(m_contentType == ContentType::Password || m_contentType == ContentType::Pin
                       ? std::string(Utf8Characters(m_text).size(), '*')
                       : m_text);
  }
  if (Text* hint = placeholder()) hint->gameObject()->SetActive(m_text.empty());
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
  position = glm::clamp(position, Vector2(0, 0), Vector2(1, 1));
  // Compared after clamping, so pushing further past an end neither moves the content nor tells
  // the listeners.
  if (position == m_normalizedPosition) return;
  m_normalizedPosition = position;
  if (RectTransform* moved = content()) {
    const Vector2 viewportSize = viewport() ? viewport()->size() : Vector2(0, 0);
    // Content 500 high in a viewport of 200 overflows by 300: position 1 places it at 0, position
    // 0.25 at -225. Content smaller than the viewport has no overflow and stays at 0; a missing
    // viewport counts as size zero.
    const Vector2 overflow = glm::max(moved->size() - viewportSize, Vector2(0, 0));
    // Canvas y grows downwards: scrolling towards the bottom moves the content up.
    moved->setAnchoredPosition(Vector2(-overflow.x * position.x, -overflow.y * (1 - position.y)));
  }
  onValueChanged.Invoke(position);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  m_content = map(m_content.Get());
  m_viewport = map(m_viewport.Get());
}

}  // namespace engine::ui
