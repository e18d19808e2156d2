// UI templates as text: an object tree of named widgets, one object a line, children indented by two
// spaces under their parent, read into a tree and built into objects by kind.
//
//   # a comment
//   Dialog DialogPanel                          name, then its kind (a registered name), then
//     m_title text "Notice" size=32               an optional quoted text and attributes key=value
//     m_okBtn button "OK" at=275,900,200,80       (a quoted value may hold blanks)
//
// Objects without `at=x,y,w,h` stack from the top of their parent, each as wide as it less 20 on each
// side and `h=` high (60 by default; a parent with children as high as they are). The root fills its
// parent. `inactive` builds the object inactive; `color=#rrggbb[aa]` colours a graphic; `filled[=share]`
// makes its images Filled, showing that share (0 to 1; the whole without one). Engine kinds:
// (none), image (sprite=), rawimage (texture=), text (size=, font=, plain), button (its text as a child
// label "Text"), toggle (on), togglegroup, input (its text as the placeholder; limit=, content=), scroll,
// slider (fill= a child whose width shows the value), dropdown (its text as the caption label "Label"),
// hlayout, vlayout, grid (cell=w,h, columns=), canvas (order=; world for a canvas in the world), tween
// (duration=, delay=, realtime, autoplay, id=, scale=from>to); the bare word `tween` gives an object of
// another kind a tween as well, and `tweens=id[:duration[:delay[:from>to]]],...` several, told apart by their
// ids. `key=` on a node with a label (text, button, toggle, input's placeholder, dropdown's caption) names
// the label's key in the language table: the keyed label maker, when one is set, makes that label. Reading is
// bounded: at most kMaxBytes of text, kMaxDepth levels and kMaxObjects objects.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Text;

struct TemplateNode {
  std::string name;
  std::string kind;
  std::string text;
  std::map<std::string, std::string> attributes;  // a bare word is a key with an empty value
  std::vector<TemplateNode> children;
  int line = 0;

  bool Has(std::string_view key) const { return attributes.find(std::string(key)) != attributes.end(); }
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  float GetFloat(std::string_view key, float fallback) const;
};

class UiTemplate {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxObjects = 10000;

  // Adds what a kind puts on its object (after the object and its rect exist, before its children).
  using KindMaker = std::function<void(GameObject& object, const TemplateNode& node)>;

  static Result<TemplateNode> Parse(std::string_view text);
  // Builds the tree under parent (or as a root). The root is built inactive, so that nothing of it wakes
  // before its owner activates it; a kind that is not registered fails the build, and nothing stays.
  static Result<GameObject*> Build(const TemplateNode& root, GameObject* parent = nullptr);
  static Result<GameObject*> Build(std::string_view text, GameObject* parent = nullptr);

  // Kinds beyond the engine's own; a second registration of a name replaces the first.
  static void RegisterKind(std::string kind, KindMaker maker);
  static bool HasKind(std::string_view kind);
  // What a node with the attribute (key=value) adds to its object whatever its kind, once the node's children
  // are built: components that tag a widget for code of a later layer. An empty maker removes the tag.
  static void RegisterTag(std::string attribute, KindMaker maker);

  // Adds the text label of a keyed node to its object (the template's text, size and the like are set on it
  // afterwards). Without a maker, or when it makes none, the label is the engine's plain text.
  using KeyedLabelMaker = std::function<Text*(GameObject& object, const std::string& key)>;
  static void SetKeyedLabelMaker(KeyedLabelMaker maker);
};

}  // namespace engine::ui
