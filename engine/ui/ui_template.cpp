/*
 * Turns an indented text into a tree of UI objects, in two steps. Parse reads each object's line
 * into a node with a name, kind, text and attributes, and hangs it under its parent by
 * indentation. Build then makes an inactive root object and lets BuildInto go down the nodes:
 * tweens and the kind's maker first, then the children, then the makers of registered tags. Kinds,
 * tags and the keyed label maker are shared tables behind one mutex, and must be registered before
 * the build that uses them. Errors come back as results, and a failed build destroys what it made.
 */
#include "engine/ui/ui_template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/game_object.h"
#include "engine/numeric.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

namespace {

constexpr float kDefaultHeight = 60;
// Left and right margin of a stacked child. Half of it stands above the first child, and
// StackHeight adds it whole, so the other half is left below the last.
constexpr float kSideMargin = 20;

std::string LineError(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// Splits a line into words; a quoted part (with "" inside for a quotation mark) is one word, and a
// quoted text keeps a marker so that it is told apart from a name.
struct Word {
  std::string text;
  bool quoted = false;
};

Result<std::vector<Word>> SplitWords(std::string_view line, int lineNumber) {
  std::vector<Word> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
      continue;
    }
    Word word;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
      if (line[at] == '"') {
        // Quoted only if the quotation opens the word: "Yes" is a text, while in sprite="my icon"
        // the word already holds sprite= and stays an attribute with a blank in its value.
        word.quoted = word.text.empty();
        ++at;
        bool closed = false;
        while (at < line.size()) {
          if (line[at] == '"') {
            // A doubled mark is one mark of the text: "say ""hi""" gives say "hi".
            if (at + 1 < line.size() && line[at + 1] == '"') {
              word.text += '"';
              at += 2;
              continue;
            }
            closed = true;
            ++at;
            break;
          }
          word.text += line[at++];
        }
        if (!closed) return Error{LineError(lineNumber, "a quotation is not closed")};
      } else {
        word.text += line[at++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Every number a template holds is a position, a size, a time or a count on a screen: within this, and
// never infinite or not a number.
constexpr float kMaxMagnitude = 1e6f;
constexpr int kMaxFontSize = 1000;
constexpr int kMaxCharacterLimit = 100000;
constexpr int kMaxColumns = 1000;
// Sorting orders are 16-bit.
constexpr int kMinSortingOrder = -32768;
constexpr int kMaxSortingOrder = 32767;

// The whole text must be one finite number: an empty text, 12px, +5 and inf give none, and so does
// 1e99, which a float cannot hold. A number beyond the limit is cut, so 2e7 becomes 1000000.
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return std::clamp(value, -kMaxMagnitude, kMaxMagnitude);
}

// A count read as a number, within what a screen can use.
int GetCount(const TemplateNode& node, std::string_view key, int fallback, int low, int high) {
  return ClampedCast<int>(node.GetFloat(key, static_cast<float>(fallback)), low, high);
}

std::vector<float> ParseFloats(std::string_view text, char separator = ',') {
  std::vector<float> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(separator, start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    // Parts that are no number are dropped without an error, so callers check the count: 10,20,,40
    // gives three values and does not pass as a rectangle.
    if (auto value = ParseFloat(part)) values.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

std::optional<Color> ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 255 when only six digits are given: #FF8000 gives 1, about 0.5, 0 and alpha 1.
  unsigned channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const char* first = text.data() + 1 + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
  }
  return Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
}

// Attributes that stand as bare words, so that they are not read as a kind.
constexpr std::string_view kFlags[] = {"inactive", "plain",     "on",   "realtime",
                                       "autoplay", "clickable", "tween"};

bool IsFlag(std::string_view word) {
  for (std::string_view flag : kFlags) {
    if (word == flag) return true;
  }
  return false;
}

// Guards the kinds, the tags and the keyed label maker. It is not recursive, so makers are copied
// out under it and called after it is released; a maker may then register or build something
// itself. Being a local static, it exists as soon as a static initialiser first asks for it.
std::mutex& KindsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, UiTemplate::KindMaker, std::less<>>& Kinds();

std::map<std::string, UiTemplate::KindMaker, std::less<>>& Tags() {
  static std::map<std::string, UiTemplate::KindMaker, std::less<>> tags;
  return tags;
}

UiTemplate::KeyedLabelMaker& KeyedLabels() {
  static UiTemplate::KeyedLabelMaker maker;
  return maker;
}

// The node's text label on the object: keyed by the node's key= when it has one and a maker is set.
Text* MakeLabel(GameObject& object, const TemplateNode& node) {
  const std::string key = node.Get("key");
  UiTemplate::KeyedLabelMaker maker;
  if (!key.empty()) {
    std::lock_guard lock(KindsMutex());
    maker = KeyedLabels();
  }
  if (maker) {
    if (Text* keyed = maker(object, key)) return keyed;
  }
  return object.AddComponent<Text>();
}

// A child label of a widget, which takes the node's key (an input's typed text takes none).
Text* AddLabel(GameObject& object, const std::string& name, const std::string& text,
               const TemplateNode* keyedBy) {
  GameObject* label = RectTransform::CreateObject(name, &object);
  RectTransform::Of(label)->Stretch();
  Text* shown = keyedBy ? MakeLabel(*label, *keyedBy) : label->AddComponent<Text>();
  shown->setText(text);
  // The label covers the whole widget, so as a ray-cast target it would be hit in the widget's
  // place.
  shown->setRaycastTarget(false);
  return shown;
}

// A scale track "from>to" (two numbers), else none.
std::optional<TweenAnimation::ScaleTrack> ParseScaleTrack(std::string_view text) {
  const std::vector<float> ends = ParseFloats(text, '>');
  // Both checks are needed, as ParseFloats drops what it cannot read: 0.5>x>1.2 would otherwise
  // pass as 0.5>1.2.
  if (ends.size() != 2 || std::count(text.begin(), text.end(), '>') != 1) return std::nullopt;
  return TweenAnimation::ScaleTrack{ends[0], ends[1]};
}

void AddTween(GameObject& object, const TemplateNode& node) {
  TweenAnimation* tween = object.AddComponent<TweenAnimation>();
  tween->setDuration(node.GetFloat("duration", 0.3f));
  tween->setDelay(node.GetFloat("delay", 0));
  tween->setIgnoreTimeScale(node.Has("realtime"));
  tween->setAutoPlay(node.Has("autoplay"));
  tween->setId(node.Get("id"));
  tween->setScale(ParseScaleTrack(node.Get("scale")));
}

// Several tweens on one object, told apart by their ids: "tweens=StartScale:0.2:0:0.5>1.2,ScaleIcon:0.5:0.1"
// (id, then optionally the duration, the delay and a scale track); the node's realtime flag holds for all.
void AddTweens(GameObject& object, const TemplateNode& node) {
  const std::string list = node.Get("tweens");
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    start = end + 1;
    std::vector<std::string_view> parts;
    // Runs once even for an empty entry, so parts[0] exists. The views point into entry, which
    // must outlive them. Icon::0.1 gives Icon, an empty part and 0.1: the duration keeps its
    // default and the delay is 0.1 s.
    for (std::size_t from = 0; from <= entry.size();) {
      const std::size_t colon = std::min(entry.find(':', from), entry.size());
      parts.push_back(std::string_view(entry).substr(from, colon - from));
      from = colon + 1;
    }
    TweenAnimation* tween = object.AddComponent<TweenAnimation>();
    tween->setId(std::string(parts[0]));
    tween->setIgnoreTimeScale(node.Has("realtime"));
    if (parts.size() > 1) {
      if (auto seconds = ParseFloat(parts[1])) tween->setDuration(*seconds);
    }
    if (parts.size() > 2) {
      if (auto seconds = ParseFloat(parts[2])) tween->setDelay(*seconds);
    }
    if (parts.size() > 3) tween->setScale(ParseScaleTrack(parts[3]));
  }
}

std::map<std::string, UiTemplate::KindMaker, std::less<>> EngineKinds() {
  std::map<std::string, UiTemplate::KindMaker, std::less<>> kinds;
  // A line without a kind still goes through the look-up in BuildInto and needs this entry to be
  // found.
  kinds[""] = [](GameObject&, const TemplateNode&) {};
  kinds["image"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<Image>()->setSprite(node.Get("sprite", node.text));
  };
  kinds["rawimage"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<RawImage>()->setTexture(node.Get("texture", node.text));
  };
  kinds["text"] = [](GameObject& object, const TemplateNode& node) {
    Text* text = MakeLabel(object, node);
    text->setText(node.text);
    text->setFontSize(GetCount(node, "size", 28, 1, kMaxFontSize));
    text->setFont(node.Get("font"));
    text->setSupportRichText(!node.Has("plain"));
    text->setRaycastTarget(node.Has("clickable"));
  };
  kinds["button"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<Image>()->setSprite(node.Get("sprite", "button"));
    object.AddComponent<Button>();
    if (!node.text.empty()) AddLabel(object, "Text", node.text, &node);
  };
  kinds["toggle"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<Image>()->setSprite(node.Get("sprite", "toggle"));
    Toggle* toggle = object.AddComponent<Toggle>();
    toggle->setIsOn(node.Has("on"));
    if (!node.text.empty()) AddLabel(object, "Label", node.text, &node);
    // Only a group on the direct parent is joined. It is there already, because BuildInto runs a
    // parent's maker before it makes the children.
    if (Transform* parent = object.transform()->parent()) {
      if (auto* group = parent->gameObject()->GetComponent<ToggleGroup>()) toggle->setGroup(group);
    }
  };
  kinds["togglegroup"] = [](GameObject& object, const TemplateNode&) { object.AddComponent<ToggleGroup>(); };
  kinds["input"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<Image>()->setSprite(node.Get("sprite", "input"));
    InputField* input = object.AddComponent<InputField>();
    // Two labels lie over each other: the placeholder, which shows the node's text and takes its
    // key, and the empty one for what is typed.
    input->setPlaceholder(AddLabel(object, "Placeholder", node.text, &node));
    input->setTextComponent(AddLabel(object, "Text", "", nullptr));
    input->setCharacterLimit(GetCount(node, "limit", 0, 0, kMaxCharacterLimit));
    if (node.Get("content") == "Password") input->setContentType(InputField::ContentType::Password);
    if (node.Get("content") == "IntegerNumber") input->setContentType(InputField::ContentType::IntegerNumber);
  };
  kinds["scroll"] = [](GameObject& object, const TemplateNode&) {
    ScrollRect* scroll = object.AddComponent<ScrollRect>();
    GameObject* viewport = RectTransform::CreateObject("Viewport", &object);
    RectTransform::Of(viewport)->Stretch();
    GameObject* content = RectTransform::CreateObject("Content", viewport);
    RectTransform::Of(content)->Stretch();
    content->AddComponent<LayoutGroup>();
    scroll->setViewport(RectTransform::Of(viewport));
    scroll->setContent(RectTransform::Of(content));
  };
  auto group = [](LayoutGroup::Kind kind) {
    return [kind](GameObject& object, const TemplateNode& node) {
      LayoutGroup* layout = object.AddComponent<LayoutGroup>();
      layout->setKind(kind);
      layout->setSpacing(node.GetFloat("spacing", 0));
      layout->setPadding(node.GetFloat("padding", 0));
      if (auto cell = ParseFloats(node.Get("cell")); cell.size() == 2)
        layout->setCellSize({cell[0], cell[1]});
      layout->setConstraintCount(GetCount(node, "columns", 0, 0, kMaxColumns));
    };
  };
  kinds["hlayout"] = group(LayoutGroup::Kind::Horizontal);
  kinds["vlayout"] = group(LayoutGroup::Kind::Vertical);
  kinds["grid"] = group(LayoutGroup::Kind::Grid);
  kinds["tween"] = [](GameObject& object, const TemplateNode& node) { AddTween(object, node); };
  kinds["slider"] = [](GameObject& object, const TemplateNode& node) {
    // Just the name is stored: a fill from the node's children does not exist yet, and the slider
    // looks it up when a value is set.
    object.AddComponent<Slider>()->setFillName(node.Get("fill"));
  };
  // Its text is the caption's first text, a child label "Label".
  kinds["dropdown"] = [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<Image>()->setSprite(node.Get("sprite", "dropdown"));
    Text* caption = AddLabel(object, "Label", node.text, &node);
    object.AddComponent<Dropdown>()->setCaptionText(caption);
  };
  kinds["canvas"] = [](GameObject& object, const TemplateNode& node) {
    Canvas* canvas = object.AddComponent<Canvas>();
    canvas->setSortingOrder(GetCount(node, "order", 0, kMinSortingOrder, kMaxSortingOrder));
    if (node.Has("world")) canvas->setRenderMode(Canvas::RenderMode::WorldSpace);
  };
  return kinds;
}

std::map<std::string, UiTemplate::KindMaker, std::less<>>& Kinds() {
  static std::map<std::string, UiTemplate::KindMaker, std::less<>> kinds = EngineKinds();
  return kinds;
}

// The height an object takes in its parent's stack.
float StackHeight(const TemplateNode& node) {
  // The node's own h= wins over its children. Without it, children of 40 and 60 give 40 + 60 + 20
  // = 120; a child with at= takes no part, and with nothing stacked the default of 60 holds.
  if (node.Has("h")) return node.GetFloat("h", kDefaultHeight);
  float height = 0;
  for (const TemplateNode& child : node.children) {
    if (!child.Has("at")) height += StackHeight(child);
  }
  return node.children.empty() || height == 0 ? kDefaultHeight : height + kSideMargin;
}

Result<> BuildInto(const TemplateNode& node, GameObject& object) {
  UiTemplate::KindMaker maker;
  {
    std::lock_guard lock(KindsMutex());
    auto found = Kinds().find(node.kind);
    if (found == Kinds().end()) return Error{LineError(node.line, "unknown kind \"" + node.kind + "\"")};
    maker = found->second;
  }
  // Parse reads a bare tween word as a flag, never as the kind, so it lands here; a node made with
  // the kind tween gets its tween from the maker and must not get a second.
  if (node.kind != "tween" && node.Has("tween")) AddTween(object, node);
  if (node.Has("tweens")) AddTweens(object, node);
  if (auto color = ParseColor(node.Get("color"))) {
    // Set after the kind made its graphic.
    maker(object, node);
    for (Graphic* graphic : object.GetComponents<Graphic>()) graphic->setColor(*color);
  } else {
    maker(object, node);
  }
  if (node.Has("filled")) {
    const std::string share = node.Get("filled");
    const std::optional<float> amount = share.empty() ? std::nullopt : ParseFloat(share);
    // A bare filled sets the type and leaves the amount; filled=0.4 sets both. A value that is no
    // number stops the build here, unlike those read by GetFloat, which fall back to a default.
    if (!share.empty() && !(amount && std::isfinite(*amount)))
      return Error{LineError(node.line, "filled=" + share + " is not a number")};
    for (Image* image : object.GetComponents<Image>()) {
      image->setType(Image::Type::Filled);
      if (amount) image->setFillAmount(*amount);
    }
  }
  std::vector<UiTemplate::KindMaker> tags;
  {
    std::lock_guard lock(KindsMutex());
    for (const auto& [attribute, value] : node.attributes) {
      (void)value;
      // Attributes that no tag is registered for are passed over. The makers are collected here
      // and run at the end, so they see the object with all its children built.
      if (auto tag = Tags().find(attribute); tag != Tags().end()) tags.push_back(tag->second);
    }
  }
  float y = kSideMargin / 2;
  for (const TemplateNode& childNode : node.children) {
    GameObject* child = RectTransform::CreateObject(childNode.name, &object);
    RectTransform* rect = RectTransform::Of(child);
    // Four numbers place the child from the parent's top-left corner and take it out of the stack,
    // so y stays.
    if (std::vector<float> at = ParseFloats(childNode.Get("at")); at.size() == 4) {
      rect->SetTopLeftRect(Rect{at[0], at[1], at[2], at[3]});
    } else {
      const float height = StackHeight(childNode);
      // Anchored along the parent's top edge: in a parent 375 wide the child starts at x 20 and is
      // 375 - 40 = 335 wide, and it follows the parent's width. Children 40 and 60 high stand at y
      // 10 and 50.
      rect->setAnchorMin({0, 0});
      rect->setAnchorMax({1, 0});
      rect->setPivot({0, 0});
      rect->setAnchoredPosition({kSideMargin, y});
      rect->setSizeDelta({-2 * kSideMargin, height});
      y += height;
    }
    if (Result<> built = BuildInto(childNode, *child); !built) return built;
    // Comes after the child's subtree is built; an inactive child still keeps its place in the
    // stack.
    if (childNode.Has("inactive")) child->SetActive(false);
  }
  for (const UiTemplate::KindMaker& tag : tags) tag(object, node);
  return {};
}

}  // namespace

// An attribute that is present but empty, such as a bare flag or sprite=, gives the empty text and
// not the fallback.
std::string TemplateNode::Get(std::string_view key, std::string_view fallback) const {
  auto found = attributes.find(std::string(key));
  return found == attributes.end() ? std::string(fallback) : found->second;
}

float TemplateNode::GetFloat(std::string_view key, float fallback) const {
  auto found = attributes.find(std::string(key));
  if (found == attributes.end()) return fallback;
  return ParseFloat(found->second).value_or(fallback);
}

Result<TemplateNode> UiTemplate::Parse(std::string_view text) {
  if (text.size() > kMaxBytes)
    return Error{"the template is larger than " + std::to_string(kMaxBytes) + " bytes"};
  std::optional<TemplateNode> root;
  std::vector<TemplateNode*> open;  // the path from the root to the last object read
  int lineNumber = 0;
  int objects = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    std::string_view rest = line.substr(indent);
    // A line of blanks (tabs and carriage returns too) holds no object, so it has no words to name one.
    if (rest.find_first_not_of(" \t\r") == std::string_view::npos || rest.starts_with('#')) continue;
    // Comes after blank and # lines are skipped, so those may have any indentation. Tabs are not
    // counted as indentation.
    if (indent % 2 != 0) return Error{LineError(lineNumber, "the indentation is not a multiple of two")};
    const std::size_t depth = indent / 2;
    // Also bounds the recursion of StackHeight and BuildInto over a parsed tree.
    if (static_cast<int>(depth) >= kMaxDepth) return Error{LineError(lineNumber, "nested too deeply")};
    if (++objects > kMaxObjects) return Error{LineError(lineNumber, "too many objects")};
    auto words = SplitWords(rest, lineNumber);
    if (!words) return Error{words.error()};
    std::vector<Word>& parts = words.value();
    TemplateNode node;
    node.line = lineNumber;
    node.name = std::move(parts[0].text);
    std::size_t next = 1;
    // The second word is the kind unless it is quoted, holds an equals sign or is a flag. Ok
    // button "Yes" at=10,20,100,40 gives the name Ok, the kind button, the text Yes and one
    // attribute; Ok inactive has no kind.
    if (next < parts.size() && !parts[next].quoted && parts[next].text.find('=') == std::string::npos &&
        !IsFlag(parts[next].text)) {
      node.kind = std::move(parts[next++].text);
    }
    if (next < parts.size() && parts[next].quoted) node.text = std::move(parts[next++].text);
    for (; next < parts.size(); ++next) {
      const std::string& part = parts[next].text;
      const std::size_t equals = part.find('=');
      if (equals == std::string::npos) {
        node.attributes[part] = "";
      } else {
        // The first equals sign splits, so a value may hold more of them; a repeated attribute
        // keeps its last value.
        node.attributes[part.substr(0, equals)] = part.substr(equals + 1);
      }
    }
    if (!root) {
      if (depth != 0) return Error{LineError(lineNumber, "the first object must not be indented")};
      root = std::move(node);
      open = {&*root};
      continue;
    }
    if (depth == 0) return Error{LineError(lineNumber, "a template has one root")};
    if (depth > open.size())
      return Error{LineError(lineNumber, "indented more than one level under its parent")};
    // Drops the path below the new node's parent: with root, A and B open, a node at depth 1
    // leaves the root alone. This must come before the push, which may move the parent's children
    // in memory; by then no pointer to any of them is left in open.
    open.resize(depth);
    open.back()->children.push_back(std::move(node));
    open.push_back(&open.back()->children.back());
  }
  if (!root) return Error{"the template has no object"};
  return std::move(*root);
}

Result<GameObject*> UiTemplate::Build(const TemplateNode& root, GameObject* parent) {
  GameObject* object = RectTransform::CreateObject(root.name, parent);
  // Stays inactive through the build and on return; the caller switches it on.
  object->SetActive(false);
  if (std::vector<float> at = ParseFloats(root.Get("at")); at.size() == 4) {
    RectTransform::Of(object)->SetTopLeftRect(Rect{at[0], at[1], at[2], at[3]});
  } else {
    RectTransform::Of(object)->Stretch();
  }
  if (Result<> built = BuildInto(root, *object); !built) {
    // Takes the half-built tree off the parent before the error is returned.
    Object::DestroyImmediate(object);
    return Error{built.error()};
  }
  return object;
}

Result<GameObject*> UiTemplate::Build(std::string_view text, GameObject* parent) {
  auto parsed = Parse(text);
  if (!parsed) return Error{parsed.error()};
  return Build(parsed.value(), parent);
}

void UiTemplate::RegisterKind(std::string kind, KindMaker maker) {
  std::lock_guard lock(KindsMutex());
  // Replaces a maker of the same name, the engine's included; objects built before are not
  // touched.
  Kinds()[std::move(kind)] = std::move(maker);
}

void UiTemplate::RegisterTag(std::string attribute, KindMaker maker) {
  std::lock_guard lock(KindsMutex());
  // An empty maker removes the tag, so BuildInto no longer finds it.
  if (!maker) {
    Tags().erase(attribute);
    return;
  }
  Tags()[std::move(attribute)] = std::move(maker);
}

bool UiTemplate::HasKind(std::string_view kind) {
  std::lock_guard lock(KindsMutex());
  return Kinds().find(kind) != Kinds().end();
}

void UiTemplate::SetKeyedLabelMaker(KeyedLabelMaker maker) {
  std::lock_guard lock(KindsMutex());
  // An empty maker switches keyed labels off: MakeLabel then adds a plain Text.
  KeyedLabels() = std::move(maker);
}

}  // namespace engine::ui
