/*
 * Converts objects to tagged JSON and back, using one VisitFields per class for both directions.
 * Reader fills fields from a parsed value and Writer puts them into an ordered object, so a field
 * named once is both read and written. A class can be made from text only after TaggedTypes::Add
 * has listed it. Reading checks size and depth first, then makes and fills the objects. The first
 * fault ends the work and comes back as an error with the path to the member.
 */
#include "game/act/tagged_json.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "framework/assets/ab_object.h"
#include "framework/core/text_format.h"
#include "framework/data/engine_types_json.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kTypeKey = "$type";
// The writer's tags of the two value types that carry one.
constexpr std::string_view kColorTag = "engine.Color, engine";
// Reading does not look at these two tags, so a color or asset reference with another tag, or with
// none, is still accepted.
constexpr std::string_view kAssetTag = "Quillon.ABObject, framework_assets";

// The tag is the full text to write, class and module, while the map key beside it is the class
// name alone.
struct Registered {
  std::string tag;
  std::unique_ptr<Tagged> (*make)();
};

// The two maps serve the two directions: class name to maker when reading, and C++ type to tag
// when writing. The transparent comparison lets a string_view be looked up without making a
// string.
struct Whitelist {
  std::map<std::string, Registered, std::less<>> byClass;
  std::unordered_map<std::type_index, std::string> tagByType;
};

// Built at the first call, so a registration made during static initialization finds the maps
// ready. Nothing here locks them, so registering must not overlap with reading or writing on
// another thread.
Whitelist& Types() {
  static Whitelist whitelist;
  return whitelist;
}

// Drops the module and the spaces around the name: "Test.ProbeMotionEvent, test" gives
// "Test.ProbeMotionEvent". The result is a view into the given tag and must not outlive it.
std::string_view ClassOfTag(std::string_view tag) {
  tag = tag.substr(0, tag.find(','));
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
  return tag;
}

// The byte offset where each element of the text's top-level array starts. The text is valid JSON.
std::vector<std::size_t> ElementOffsets(std::string_view text) {
  // For [ 1, {"a":2}] the result is 2 and 5: the bytes of the 1 and of the inner brace.
  std::vector<std::size_t> offsets;
  int depth = 0;
  bool inString = false;
  bool expectElement = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++at;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // Must run before the bracket handling below, which changes the depth when the element itself
    // is an array or object. The test for a closing bracket keeps an empty array from giving an
    // offset.
    if (depth == 1 && expectElement && c != ']') {
      offsets.push_back(at);
      expectElement = false;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth == 1) expectElement = true;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 1) {
      // Commas of nested values are seen at a depth of 2 or more and start no element.
      expectElement = true;
    }
  }
  return offsets;
}

// Thrown out of the parser's callback to end the parse at once, and caught in Parse.
struct TooDeep {};

engine::Result<Json> Parse(std::string_view text, const TaggedLimits& limits) {
  // Tested before parsing, so text that is too long costs no parsing work.
  if (text.size() > limits.maxBytes) {
    return engine::Error{"the text has " + std::to_string(text.size()) + " bytes, more than " +
                         std::to_string(limits.maxBytes)};
  }
  const int maxDepth = limits.maxDepth;
  // The outermost value is at depth 0. With a limit of 1, [1] passes and [[1]] is refused at the
  // inner 1. Returning true keeps the value in the result.
  Json::parser_callback_t depthBound = [maxDepth](int depth, Json::parse_event_t, Json&) {
    if (depth > maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), depthBound);
  } catch (const TooDeep&) {
    return engine::Error{"values are nested deeper than " + std::to_string(maxDepth)};
  } catch (const Json::parse_error& error) {
    // The library counts bytes from 1, while the offsets reported by ReadArray count from 0, so
    // one is taken off here.
    return engine::Error{"malformed JSON at byte " + std::to_string(error.byte > 0 ? error.byte - 1 : 0)};
  } catch (const Json::out_of_range&) {
    // Reached by a number too large for a double, such as 1e999.
    return engine::Error{"malformed JSON: a number is out of range"};
  }
}

const char* KindOf(const Json& value) {
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "a boolean";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return "null";
}

// A member missing from the JSON leaves the field with the value it had, so a class's defaults
// apply. After the first fault the remaining fields are left alone. The reader keeps only a
// reference to the JSON object, which must outlive it.
class Reader final : public FieldVisitor {
 public:
  explicit Reader(const Json& object) : m_object(object) {}

  const std::optional<std::string>& fault() const { return m_fault; }

  void Field(std::string_view name, bool& value) override {
    if (const Json* member = Member(name)) {
      if (member->is_boolean()) {
        value = member->get<bool>();
      } else {
        Fault(name, "expected true or false", *member);
      }
    }
  }
  void Field(std::string_view name, int& value) override {
    if (const Json* member = Member(name)) ReadInt(name, *member, value);
  }
  void Field(std::string_view name, std::int64_t& value) override {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_number_integer()) return Fault(name, "expected an integer", *member);
    // The library keeps non-negative integers as unsigned, so 9223372036854775808 passes the
    // integer test above. It would turn negative if converted without this check.
    if (member->is_number_unsigned() &&
        member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return Fault(name, "the number does not fit 64 bits");
    value = member->get<std::int64_t>();
  }
  void Field(std::string_view name, float& value) override {
    if (const Json* member = Member(name)) ReadFloat(name, *member, value);
  }
  void Field(std::string_view name, std::string& value) override {
    if (const Json* member = Member(name)) {
      if (member->is_string()) {
        value = member->get_ref<const std::string&>();
      } else if (member->is_null()) {
        // Null is taken as the empty string here, while for a bool or a number it is a fault.
        value.clear();
      } else {
        Fault(name, "expected a string", *member);
      }
    }
  }
  // Each component may be missing and then keeps its value, so {"x": 2} changes x alone.
  void Field(std::string_view name, engine::Vector2& value) override {
    if (const Json* member = Member(name)) {
      Components(name, *member, {{"x", &value.x}, {"y", &value.y}});
    }
  }
  void Field(std::string_view name, engine::Vector3& value) override {
    Converted(name,
              [&](std::string_view text) { value = Quillon::EngineTypesJson::Vector3Deserialize(text); });
  }
  void Field(std::string_view name, engine::Quaternion& value) override {
    Converted(name,
              [&](std::string_view text) { value = Quillon::EngineTypesJson::QuaternionDeserialize(text); });
  }
  void Field(std::string_view name, engine::Color& value) override {
    if (const Json* member = Member(name)) {
      Components(name, *member, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
    }
  }
  void Field(std::string_view name, engine::Rect& value) override {
    if (const Json* member = Member(name)) {
      Components(name, *member,
                 {{"x", &value.x}, {"y", &value.y}, {"width", &value.width}, {"height", &value.height}});
    }
  }
  void Field(std::string_view name, engine::AnimationCurve& value) override {
    Converted(name, [&](std::string_view text) {
      // A curve without keys is written as "pre,post|", which the converter does not read.
      const auto bar = text.find('|');
      // Adds one made-up key, so that "1,2|" becomes text the converter can read. Only the two
      // wrap modes are taken from the result, and the curve handed back has no keys.
      if (bar != std::string_view::npos && bar + 1 == text.size()) {
        const engine::AnimationCurve modes =
            Quillon::EngineTypesJson::AnimationCurveDeserialize(std::string(text) + "0,0,0,0,0");
        value = engine::AnimationCurve();
        value.setPreWrapMode(modes.preWrapMode());
        value.setPostWrapMode(modes.postWrapMode());
        return;
      }
      value = Quillon::EngineTypesJson::AnimationCurveDeserialize(text);
    });
  }
  // Takes over the path alone and loads nothing. Null, or an object whose path is missing or null,
  // clears the path.
  void Field(std::string_view name, Quillon::ABObject& value) override {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_null()) {
      value.assetPath.clear();
      return;
    }
    if (!member->is_object()) return Fault(name, "expected an asset reference", *member);
    const auto path = member->find("assetPath");
    if (path == member->end() || path->is_null()) {
      value.assetPath.clear();
    } else if (path->is_string()) {
      value.assetPath = path->get_ref<const std::string&>();
    } else {
      Fault(std::string(name) + ".assetPath", "expected a string", *path);
    }
  }
  // A scene object cannot be named in the text, so a member that is present means none, whatever
  // its value. A missing one leaves the reference as it was.
  void Reference(std::string_view name, const std::function<void()>& setNone) override {
    if (Member(name)) setNone();
  }
  void ReferenceList(std::string_view name,
                     std::shared_ptr<std::vector<engine::WeakRef<engine::GameObject>>>& list) override {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_null()) {
      list.reset();
    } else if (member->is_array()) {
      // Only the length is taken from the array: three elements of any kind give three empty
      // references.
      list = std::make_shared<std::vector<engine::WeakRef<engine::GameObject>>>(member->size());
    } else {
      Fault(name, "expected an array", *member);
    }
  }
  // Matches the exact name. A number is refused, even one that is the value of a member.
  void Enumeration(std::string_view name, int& value, std::span<const EnumName> names) override {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_string()) return Fault(name, "expected a member's name", *member);
    const std::string& text = member->get_ref<const std::string&>();
    for (const EnumName& entry : names) {
      if (entry.name == text) {
        value = entry.value;
        return;
      }
    }
    Fault(name, "\"" + text + "\" names no member");
  }
  // Fills the existing object in place, so null has the same effect as a missing member and
  // changes nothing.
  void Nested(std::string_view name, Tagged& value) override {
    const Json* member = Member(name);
    if (!member || member->is_null()) return;
    if (!member->is_object()) return Fault(name, "expected an object", *member);
    Reader nested(*member);
    value.VisitFields(nested);
    // The inner reader knows only its own member names, so the outer name is put in front here. At
    // several levels this builds up a path with dots.
    if (nested.m_fault) m_fault = std::string(name) + "." + *nested.m_fault;
  }
  void Objects(std::string_view name, ObjectList& list) override {
    const Json* member = Member(name);
    if (!member) return;
    // Comes after the test for a missing member, which keeps the list's old content. Null, by
    // contrast, leaves the list empty.
    list.clear();
    if (member->is_null()) return;
    if (list.single()) {
      if (!member->is_object()) return Fault(name, "expected an object", *member);
      return Element(std::string(name), *member, list);
    }
    if (!member->is_array()) return Fault(name, "expected an array", *member);
    // Stops at the first fault. The elements before it, and the faulty one if it was made, stay in
    // the list.
    for (std::size_t index = 0; index < member->size() && !m_fault; ++index) {
      Element(std::string(name) + "[" + std::to_string(index) + "]", (*member)[index], list);
    }
  }

 private:
  // The member, unless it is missing or a fault came first.
  const Json* Member(std::string_view name) const {
    // Turns every later field call into a no-op once a fault is set, so VisitFields methods need
    // no error checks of their own.
    if (m_fault) return nullptr;
    const auto found = m_object.find(name);
    return found == m_object.end() ? nullptr : &*found;
  }
  void Fault(std::string_view name, std::string_view what, const Json& found) {
    Fault(name, std::string(what) + ", found " + KindOf(found));
  }
  void Fault(std::string_view name, std::string_view what) {
    // Keeps the first fault, since a later one must not hide where the trouble began.
    if (!m_fault) m_fault = std::string(name) + ": " + std::string(what);
  }
  void ReadInt(std::string_view name, const Json& member, int& value) {
    if (member.is_number_integer()) {
      // Each stored form is compared in its own type. 3000000000 is held as unsigned and is
      // refused against 2147483647 before the cast could change it.
      const bool fits =
          member.is_number_unsigned()
              ? member.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
              : member.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    member.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        value = static_cast<int>(member.get<std::int64_t>());
        return;
      }
      return Fault(name, "the number does not fit 32 bits");
    }
    Fault(name, "expected an integer", member);
  }
  void ReadFloat(std::string_view name, const Json& member, float& value) {
    if (!member.is_number()) return Fault(name, "expected a number", member);
    // Integers are accepted as well. A number such as 1e39 fits a double but becomes infinite as a
    // float, so it is refused and the field keeps its value.
    const auto number = static_cast<float>(member.get<double>());
    if (!std::isfinite(number)) return Fault(name, "the number is out of range");
    value = number;
  }
  void Components(std::string_view name, const Json& member,
                  std::initializer_list<std::pair<const char*, float*>> components) {
    if (!member.is_object()) return Fault(name, "expected an object", member);
    for (const auto& [key, field] : components) {
      const auto found = member.find(key);
      if (found == member.end()) continue;
      // Components read before a faulty one have already been stored.
      ReadFloat(std::string(name) + "." + key, *found, *field);
      if (m_fault) return;
    }
  }
  void Element(const std::string& name, const Json& element, ObjectList& list) {
    if (!element.is_object()) return Fault(name, "expected an object", element);
    std::string_view className;
    // The tag is looked at only in a tagged list. In an untagged one the class name stays empty,
    // and Append makes the element without it.
    if (const auto tag = element.find(kTypeKey); list.tagged() && tag != element.end()) {
      if (!tag->is_string()) return Fault(name + ".$type", "expected a string", *tag);
      className = ClassOfTag(tag->get_ref<const std::string&>());
    }
    Tagged* object = list.Append(className);
    // An empty class name means that the tag was missing or blank, which gets its own message.
    if (!object && className.empty()) return Fault(name, "no \"$type\" tag");
    if (!object)
      return Fault(name, "\"" + std::string(className) + "\" is no registered class of this member");
    Reader nested(element);
    object->VisitFields(nested);
    // Gives paths such as "events[2].label: expected a string, found a number".
    if (nested.m_fault) m_fault = name + "." + *nested.m_fault;
  }
  // Runs a text converter and turns its invalid_argument into a fault. Other exceptions pass
  // through to the caller.
  template <class Convert>
  void Converted(std::string_view name, Convert convert) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_string()) return Fault(name, "expected a string", *member);
    try {
      convert(member->get_ref<const std::string&>());
    } catch (const std::invalid_argument& error) {
      Fault(name, error.what());
    }
  }

  const Json& m_object;
  std::optional<std::string> m_fault;
};

// The shortest text that reads back as the same float ("0.1", not 0.10000000149011612).
double Written(float value) {
  // JSON has no infinity or NaN, and the library writes such a value as null.
  if (!std::isfinite(value)) return value;
  return std::stod(Quillon::ShortestNumberText(value, true));
}

// The ordered object keeps members in the order in which VisitFields names them. Values come by
// non-const reference because Reader shares the interface; the writer does not change them.
class Writer final : public FieldVisitor {
 public:
  explicit Writer(OrderedJson& object) : m_object(object) {}

  void Field(std::string_view name, bool& value) override { Put(name, value); }
  void Field(std::string_view name, int& value) override { Put(name, value); }
  void Field(std::string_view name, std::int64_t& value) override { Put(name, value); }
  void Field(std::string_view name, float& value) override { Put(name, Written(value)); }
  void Field(std::string_view name, std::string& value) override { Put(name, value); }
  void Field(std::string_view name, engine::Vector2& value) override {
    Put(name, OrderedJson{{"x", Written(value.x)}, {"y", Written(value.y)}});
  }
  void Field(std::string_view name, engine::Vector3& value) override {
    Put(name, Quillon::EngineTypesJson::Vector3Serialize(value));
  }
  void Field(std::string_view name, engine::Quaternion& value) override {
    Put(name, Quillon::EngineTypesJson::QuaternionSerialize(value));
  }
  void Field(std::string_view name, engine::Color& value) override {
    Put(name, OrderedJson{{kTypeKey, kColorTag},
                          {"r", Written(value.r)},
                          {"g", Written(value.g)},
                          {"b", Written(value.b)},
                          {"a", Written(value.a)}});
  }
  void Field(std::string_view name, engine::Rect& value) override {
    Put(name, OrderedJson{{"x", Written(value.x)},
                          {"y", Written(value.y)},
                          {"width", Written(value.width)},
                          {"height", Written(value.height)}});
  }
  void Field(std::string_view name, engine::AnimationCurve& value) override {
    Put(name, Quillon::EngineTypesJson::AnimationCurveSerialize(value));
  }
  void Field(std::string_view name, Quillon::ABObject& value) override {
    Put(name, OrderedJson{{kTypeKey, kAssetTag}, {"assetPath", value.assetPath}});
  }
  // Written as null even when a reference is set, which Reader takes as none.
  void Reference(std::string_view name, const std::function<void()>&) override { Put(name, nullptr); }
  void ReferenceList(std::string_view name,
                     std::shared_ptr<std::vector<engine::WeakRef<engine::GameObject>>>& list) override {
    if (!list) return Put(name, nullptr);
    // Keeps only the length: a list of three is written as three nulls and read back as three
    // empty references. A missing list is written as null and so stays distinct from an empty one.
    Put(name, OrderedJson(std::vector<std::nullptr_t>(list->size(), nullptr)));
  }
  void Enumeration(std::string_view name, int& value, std::span<const EnumName> names) override {
    for (const EnumName& entry : names) {
      if (entry.value == value) return Put(name, entry.name);
    }
    Put(name, value);  // a value without a name; the reader refuses it
  }
  void Nested(std::string_view name, Tagged& value) override {
    OrderedJson nested = OrderedJson::object();
    // An unregistered class is written without a tag. Reader ignores a nested tag, because the
    // object it fills already exists.
    if (std::string tag = TaggedTypes::TagOf(value); !tag.empty()) nested[std::string(kTypeKey)] = tag;
    Writer writer(nested);
    value.VisitFields(writer);
    Put(name, std::move(nested));
  }
  void Objects(std::string_view name, ObjectList& list) override {
    const auto write = [&list](Tagged& object) {
      OrderedJson nested = OrderedJson::object();
      if (list.tagged()) nested[std::string(kTypeKey)] = TaggedTypes::TagOf(object);
      Writer writer(nested);
      object.VisitFields(writer);
      return nested;
    };
    // Null stands for an empty single member, and Reader empties the list when it meets it.
    if (list.single()) return Put(name, list.size() == 0 ? OrderedJson(nullptr) : write(list.at(0)));
    OrderedJson array = OrderedJson::array();
    for (std::size_t index = 0; index < list.size(); ++index) array.push_back(write(list.at(index)));
    Put(name, std::move(array));
  }

 private:
  template <class T>
  void Put(std::string_view name, T&& value) {
    // A name put twice keeps its place, and the later value replaces the earlier one.
    m_object[std::string(name)] = std::forward<T>(value);
  }

  OrderedJson& m_object;
};

}  // namespace

void TaggedTypes::Add(std::string_view className, std::string_view module, std::type_index type,
                      std::unique_ptr<Tagged> (*make)()) {
  Whitelist& types = Types();
  // The first registration of a name stays and a repeat does nothing, so registering code may run
  // more than once.
  if (types.byClass.count(className)) return;
  std::string tag = std::string(className) + ", " + std::string(module);
  // A type registered under two names can be read under both but is written with the tag of the
  // first. The tag is copied here because the next line moves it away.
  types.tagByType.emplace(type, tag);
  types.byClass.emplace(std::string(className), Registered{std::move(tag), make});
}

// Gives null for a name that was not registered, and leaves the message to the caller.
std::unique_ptr<Tagged> TaggedTypes::Make(std::string_view className) {
  const Whitelist& types = Types();
  const auto found = types.byClass.find(className);
  return found == types.byClass.end() ? nullptr : found->second.make();
}

std::string TaggedTypes::TagOf(const Tagged& object) {
  const Whitelist& types = Types();
  // The typeid of a reference is the object's actual class. A subclass that is not registered
  // itself gives an empty tag, not that of its base.
  const auto found = types.tagByType.find(typeid(object));
  return found == types.tagByType.end() ? std::string() : found->second;
}

// Gives all elements or none: at the first refusal the objects made so far are freed with the
// vector, and only the error is returned.
engine::Result<std::vector<std::unique_ptr<Tagged>>> TaggedJson::ReadArray(
    std::string_view text, const std::function<bool(const Tagged&)>& accepts, std::string_view kind,
    const TaggedLimits& limits) {
  engine::Result<Json> parsed = Parse(text, limits);
  if (!parsed) return engine::Error{parsed.error()};
  const Json& array = parsed.value();
  if (!array.is_array()) return engine::Error{std::string("expected an array, found ") + KindOf(array)};
  // Checked before memory is reserved and before an object is made.
  if (array.size() > limits.maxElements) {
    return engine::Error{"the array has " + std::to_string(array.size()) + " elements, more than " +
                         std::to_string(limits.maxElements)};
  }
  std::vector<std::unique_ptr<Tagged>> objects;
  objects.reserve(array.size());
  for (std::size_t index = 0; index < array.size(); ++index) {
    const Json& element = array[index];
    // The text is scanned for offsets only when an element is refused, so a good read does not pay
    // for it.
    auto refuse = [&](const std::string& why) {
      const std::vector<std::size_t> offsets = ElementOffsets(text);
      const std::size_t offset = index < offsets.size() ? offsets[index] : 0;
      return engine::Error{"element " + std::to_string(index) + " at byte " + std::to_string(offset) + ": " +
                           why};
    };
    if (!element.is_object()) return refuse(std::string("expected an object, found ") + KindOf(element));
    const auto tag = element.find(kTypeKey);
    if (tag == element.end() || !tag->is_string()) return refuse("no \"$type\" tag");
    const std::string_view className = ClassOfTag(tag->get_ref<const std::string&>());
    std::unique_ptr<Tagged> object = TaggedTypes::Make(className);
    if (!object) return refuse("\"" + std::string(className) + "\" is not a registered class");
    // Tested before the fields are read, so an object of the wrong kind is not filled first.
    if (!accepts(*object)) return refuse("\"" + std::string(className) + "\" is not " + std::string(kind));
    Reader reader(element);
    object->VisitFields(reader);
    if (reader.fault()) return refuse(std::string(className) + "." + *reader.fault());
    objects.push_back(std::move(object));
  }
  return objects;
}

// Fills the caller's object in place, so after an error the fields visited before the fault have
// already changed. A "$type" member is not looked at, because the caller has chosen the class.
engine::Result<> TaggedJson::ReadObject(std::string_view text, Tagged& object, const TaggedLimits& limits) {
  engine::Result<Json> parsed = Parse(text, limits);
  if (!parsed) return engine::Error{parsed.error()};
  if (!parsed.value().is_object()) {
    return engine::Error{std::string("expected an object, found ") + KindOf(parsed.value())};
  }
  Reader reader(parsed.value());
  object.VisitFields(reader);
  if (reader.fault()) return engine::Error{*reader.fault()};
  return {};
}

std::string TaggedJson::WriteArray(std::span<Tagged* const> objects) {
  OrderedJson array = OrderedJson::array();
  for (Tagged* object : objects) {
    OrderedJson element = OrderedJson::object();
    // Set before the fields are visited, so the tag stands first in each element.
    element[std::string(kTypeKey)] = TaggedTypes::TagOf(*object);
    Writer writer(element);
    object->VisitFields(writer);
    array.push_back(std::move(element));
  }
  // Indents by two spaces. The library throws if a string is not valid UTF-8.
  return array.dump(2);
}

// Writes no tag for the outermost object, which suits ReadObject, where the class is already
// known.
std::string TaggedJson::WriteObject(Tagged& object) {
  OrderedJson members = OrderedJson::object();
  Writer writer(members);
  object.VisitFields(writer);
  return members.dump(2);
}

}  // namespace game
