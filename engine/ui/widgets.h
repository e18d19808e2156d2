// The widgets: graphics (image, raw image, text label with rich text and links), button, toggle and toggle
// group, text input field and scroll view. Nothing draws pixels; the snapshot reads what they hold.
// Clones copy the template values and none of the listeners.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/media/render.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/ui/fonts.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"
#include "engine/value_types.h"

namespace engine::ui {

// What draws on a canvas. The canvas update (a frame service, at the start of the frame after a graphic was
// marked) rebuilds a marked graphic: its mesh (OnPopulateMesh, then every mesh modifier on its object, in
// order) and the material it draws with (its material through GetModifiedMaterial). Enabling a graphic marks
// it.
class Graphic : public Component {
 public:
  Color color() const { return m_color; }
  void setColor(Color color) {
    m_color = color;
    SetVerticesDirty();
  }
  // Pointer ray casts hit it.
  bool raycastTarget() const { return m_raycastTarget; }
  void setRaycastTarget(bool target) { m_raycastTarget = target; }
  RectTransform* rectTransform() const;
  // The rect in its own space: the rect's size around its pivot.
  Rect GetPixelAdjustedRect() const;

  // Its own material, else the canvas's default (shader "UI/Default").
  std::shared_ptr<Material> material() const;
  void setMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    SetMaterialDirty();
  }
  static std::shared_ptr<Material> defaultGraphicMaterial();
  // The material it draws with now, through the modifier; the last result is kept.
  std::shared_ptr<Material> materialForRendering();
  const std::shared_ptr<Material>& lastRenderMaterial() const { return m_renderMaterial; }
  // The mesh of the last rebuild.
  const VertexHelper& mesh() const { return m_mesh; }

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  // What is marked, now.
  void Rebuild();

  // Rebuilds every marked graphic that is enabled on an active object.
  static void UpdateCanvases();

 protected:
  Graphic() = default;
  Graphic(const Graphic& other)
      : Component(other),
        m_color(other.m_color),
        m_raycastTarget(other.m_raycastTarget),
        m_material(other.m_material) {}

  void OnEnable() override { SetAllDirty(); }
  // A quad of the rect in its colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // The base material as it draws for this graphic (the base itself unless a kind changes it).
  virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    return baseMaterial;
  }
  void AddRectQuad(VertexHelper& vh, Vector2 uvMin, Vector2 uvMax) const;

 private:
  Color m_color = Color::white();
  bool m_raycastTarget = true;
  std::shared_ptr<Material> m_material;
  std::shared_ptr<Material> m_renderMaterial;
  VertexHelper m_mesh;
  bool m_verticesDirty = false;
  bool m_materialDirty = false;
};

// A sprite by name, and the loaded sprite itself when it has one; the override sprite, when set, shows
// instead. Setting a name alone drops the loaded sprite; setting a loaded sprite sets its name ("" for none).
class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  Type type() const { return m_type; }
  void setType(Type type) {
    m_type = type;
    SetVerticesDirty();
  }
  const std::string& sprite() const { return m_sprite; }
  void setSprite(std::string sprite) {
    m_sprite = std::move(sprite);
    m_spriteAsset.reset();
    SetAllDirty();
  }
  const std::shared_ptr<Sprite>& spriteAsset() const { return m_spriteAsset; }
  void setSpriteAsset(std::shared_ptr<Sprite> sprite) {
    m_sprite = sprite ? sprite->name() : std::string();
    m_spriteAsset = std::move(sprite);
    SetAllDirty();
  }
  const std::string& overrideSprite() const { return m_overrideSprite; }
  void setOverrideSprite(std::string sprite) {
    m_overrideSprite = std::move(sprite);
    m_overrideSpriteAsset.reset();
    SetAllDirty();
  }
  const std::shared_ptr<Sprite>& overrideSpriteAsset() const { return m_overrideSpriteAsset; }
  void setOverrideSpriteAsset(std::shared_ptr<Sprite> sprite) {
    m_overrideSprite = sprite ? sprite->name() : std::string();
    m_overrideSpriteAsset = std::move(sprite);
    SetAllDirty();
  }
  const std::string& shownSprite() const { return m_overrideSprite.empty() ? m_sprite : m_overrideSprite; }
  const std::shared_ptr<Sprite>& shownSpriteAsset() const {
    return m_overrideSprite.empty() ? m_spriteAsset : m_overrideSpriteAsset;
  }
  // The share of a Filled image that shows, 0 to 1 (kept for every type; only Filled draws it).
  float fillAmount() const { return m_fillAmount; }
  void setFillAmount(float amount) {
    m_fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
    SetVerticesDirty();
  }
  // Sizes the rect to the loaded sprite's own size (a sprite known only by name keeps the rect); counted.
  void SetNativeSize();
  int nativeSizeCount() const { return m_nativeSizeCount; }

 protected:
  // The rect's quad over the shown sprite's rectangle of its texture.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Type m_type = Type::Simple;
  std::string m_sprite;
  std::shared_ptr<Sprite> m_spriteAsset;
  std::string m_overrideSprite;
  std::shared_ptr<Sprite> m_overrideSpriteAsset;
  float m_fillAmount = 1;
  int m_nativeSizeCount = 0;
};

// A texture by name, and the texture itself when it has one (setting it sets the name, "" for none).
class RawImage final : public Cloneable<RawImage, Graphic> {
 public:
  const std::string& texture() const { return m_texture; }
  void setTexture(std::string texture) {
    m_texture = std::move(texture);
    m_textureAsset.reset();
  }
  const std::shared_ptr<Texture>& textureAsset() const { return m_textureAsset; }
  void setTextureAsset(std::shared_ptr<Texture> texture) {
    m_texture = texture ? texture->name() : std::string();
    m_textureAsset = std::move(texture);
    SetMaterialDirty();
  }

 private:
  std::string m_texture;
  std::shared_ptr<Texture> m_textureAsset;
};

enum class TextAnchor { UpperLeft, MiddleLeft, MiddleCenter };

// A text label. With rich text, tags in angle brackets shape the text and are not shown; a link is
// <a href=ID>shown text</a>; "&lt;" and "&gt;" show as angle brackets. Headless measures: a character is half
// the font size wide (a wide character such as a Chinese one the whole size), a line 1.2 font sizes high.
class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
 public:
  struct Link {
    std::string id;
    std::size_t first = 0;  // visible characters [first, last)
    std::size_t last = 0;
  };

  const std::string& text() const { return m_text; }
  virtual void setText(std::string text) { m_text = std::move(text); }
  // A font family; empty for the default one.
  const std::string& font() const { return m_font; }
  void setFont(std::string font) { m_font = std::move(font); }
  int fontSize() const { return m_fontSize; }
  void setFontSize(int size) { m_fontSize = size; }
  FontStyle fontStyle() const { return m_fontStyle; }
  void setFontStyle(FontStyle style) { m_fontStyle = style; }
  bool supportRichText() const { return m_richText; }
  void setSupportRichText(bool rich) { m_richText = rich; }
  TextAnchor alignment() const { return m_alignment; }
  void setAlignment(TextAnchor alignment) { m_alignment = alignment; }

  // The text as shown: without its tags when rich.
  std::string VisibleText() const;
  std::vector<Link> Links() const;
  // The id of the link under a point in canvas space.
  std::optional<std::string> GetLinkAt(Vector2 point) const;

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  std::string m_text;
  std::string m_font;
  int m_fontSize = 28;
  FontStyle m_fontStyle = FontStyle::Normal;
  bool m_richText = true;
  TextAnchor m_alignment = TextAnchor::MiddleCenter;
};

// Splits UTF-8 text into its characters (a broken sequence counts byte by byte).
std::vector<std::string_view> Utf8Characters(std::string_view text);

class Button final : public Cloneable<Button>, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button& other) : Cloneable(other), m_interactable(other.m_interactable) {}

  bool interactable() const { return m_interactable; }
  void setInteractable(bool interactable) { m_interactable = interactable; }
  Event<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool m_interactable = true;
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff none may be.
class ToggleGroup final : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff() const { return m_allowSwitchOff; }
  void setAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
  void NotifyToggleOn(Toggle* toggle);
  std::vector<Toggle*> Toggles() const;

 private:
  bool m_allowSwitchOff = false;
};

class Toggle final : public Cloneable<Toggle>, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other)
      : Cloneable(other),
        m_isOn(other.m_isOn),
        m_interactable(other.m_interactable),
        m_group(other.m_group) {}

  bool isOn() const { return m_isOn; }
  // Tells the listeners when the value changes; turning on turns the group's others off.
  void setIsOn(bool on);
  bool interactable() const { return m_interactable; }
  void setInteractable(bool interactable) { m_interactable = interactable; }
  ToggleGroup* group() const { return m_group.Get(); }
  void setGroup(ToggleGroup* group) { m_group = group; }
  Event<bool> onValueChanged;

  void OnPointerClick(const PointerEventData& eventData) override;
  void RemapReferences(const CloneMap& map) override { m_group = map(m_group.Get()); }

 private:
  bool m_isOn = false;
  bool m_interactable = true;
  WeakRef<ToggleGroup> m_group;
};

class InputField final : public Cloneable<InputField>, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    Email,
    Password,
    Pin
  };

  InputField() = default;
  InputField(const InputField& other);

  const std::string& text() const { return m_text; }
  // Cut to the character limit and, for the number and pin kinds, to what they accept; the shown label
  // follows.
  void setText(std::string text);
  ContentType contentType() const { return m_contentType; }
  void setContentType(ContentType type) { m_contentType = type; }
  // Characters accepted; 0 is no limit.
  int characterLimit() const { return m_characterLimit; }
  void setCharacterLimit(int limit) { m_characterLimit = limit; }
  // The label that shows the text, and the one shown while it is empty.
  Text* textComponent() const { return m_textComponent.Get(); }
  void setTextComponent(Text* text) { m_textComponent = text; }
  Text* placeholder() const { return m_placeholder.Get(); }
  void setPlaceholder(Text* text) { m_placeholder = text; }
  bool isFocused() const { return m_focused; }
  // What the player types: appended, then the value-changed listeners hear the text.
  void Type(std::string_view typed);
  // The player leaves the field.
  void EndEdit();
  // The field takes the focus as a tap gives it (the keyboard stays up).
  void ActivateInputField() { m_focused = true; }

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void OnPointerClick(const PointerEventData&) override { m_focused = true; }
  void RemapReferences(const CloneMap& map) override;

 private:
  void Refresh();

  std::string m_text;
  ContentType m_contentType = ContentType::Standard;
  int m_characterLimit = 0;
  WeakRef<Text> m_textComponent;
  WeakRef<Text> m_placeholder;
  bool m_focused = false;
};

class ScrollRect final : public Cloneable<ScrollRect> {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other)
      : Cloneable(other),
        m_content(other.m_content),
        m_viewport(other.m_viewport),
        m_normalizedPosition(other.m_normalizedPosition),
        m_horizontal(other.m_horizontal),
        m_vertical(other.m_vertical) {}

  RectTransform* content() const { return m_content.Get(); }
  // The directions the content may scroll in.
  bool horizontal() const { return m_horizontal; }
  void setHorizontal(bool horizontal) { m_horizontal = horizontal; }
  bool vertical() const { return m_vertical; }
  void setVertical(bool vertical) { m_vertical = vertical; }
  void setContent(RectTransform* content) { m_content = content; }
  RectTransform* viewport() const { return m_viewport.Get(); }
  void setViewport(RectTransform* viewport) { m_viewport = viewport; }
  // (0, 1) is the top-left end of the content, (1, 0) the bottom-right; values are clamped to 0..1.
  Vector2 normalizedPosition() const { return m_normalizedPosition; }
  void setNormalizedPosition(Vector2 position);
  Vector2 velocity() const { return m_velocity; }
  void setVelocity(Vector2 velocity) { m_velocity = velocity; }
  void StopMovement() { m_velocity = Vector2(0, 0); }

  Event<Vector2> onValueChanged;
  void RemapReferences(const CloneMap& map) override;

 private:
  WeakRef<RectTransform> m_content;
  WeakRef<RectTransform> m_viewport;
  Vector2 m_normalizedPosition{0, 1};
  Vector2 m_velocity{0, 0};
  bool m_horizontal = true;
  bool m_vertical = true;
};

}  // namespace engine::ui
