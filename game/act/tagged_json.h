// Objects of registered classes, read from and written to JSON with type tags: an array of objects, each
// {"$type": "Namespace.Class, module", "<field>": value, ...}. The class is the tag's text before the first
// comma; the module after it is written, never read. Only classes in the whitelist are made, so a text never
// chooses code. Members match public fields by name: a missing one keeps the constructor's value, an unknown
// one is ignored.
//
//   field                JSON
//   float, int, bool     number (a float finite, an int a 32-bit integer), true / false
//   64-bit int           number (a 64-bit integer)
//   text                 string (null reads empty)
//   enumeration          the member's declared name, exactly
//   3-vector, rotation   "x,y,z" and "x,y,z,w" (the engine converters)
//   curve                "pre,post|time,value,in,out,mode@..." (wrap modes before, then after, the keys)
//   2-vector, colour,    {"x","y"}, {"r","g","b","a"}, {"x","y","width","height"}; a missing member 0
//   rectangle
//   asset reference      {"assetPath": "bundle,asset"}; null, missing or empty: no asset
//   engine object        null: objects are never carried, any value reads as none
//   nested object        a JSON object of the nested class's fields
//   list of objects      an array of such objects (null: empty); in a tagged list each carries its own tag
//   tagged object        one object with its own tag, or null for none
//
// A text is refused, and nothing made, on its first fault: too large, malformed, nested too deep, too many
// elements, an element without a registered tag, or a member of the wrong kind; the fault names the element's
// index and the byte offset where it starts.
//
// game_act holds this reader; game_act_motion links it for the named variables. Each library registers its
// own classes. Main thread only (the whitelist is filled at start-up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/game_object.h"
#include "engine/result.h"
#include "engine/value_types.h"

namespace Quillon {
class ABObject;
}

namespace game {

class FieldVisitor;
class Tagged;

// A member that holds objects: a list, or one optional object (`single`). In a tagged list each element
// names its registered class, or, without a tag, is of the list's own class when that class can be made;
// otherwise all are of the list's own class.
class ObjectList {
 public:
  virtual ~ObjectList() = default;
  virtual bool single() const = 0;
  virtual bool tagged() const = 0;
  virtual std::size_t size() const = 0;
  virtual Tagged& at(std::size_t index) = 0;
  virtual void clear() = 0;
  // A new last element, of the registered class when one is named; none when that class does not belong.
  virtual Tagged* Append(std::string_view className) = 0;
  // Puts the object in the element's place; false when it is not of the list's class.
  virtual bool Replace(std::size_t index, const std::shared_ptr<Tagged>& object) = 0;
};

// A class whose public fields travel in tagged JSON.
class Tagged {
 public:
  virtual ~Tagged() = default;
  // Shows every field to the visitor, the base class's first. The writer only reads them.
  virtual void VisitFields(FieldVisitor& visitor) = 0;
};

struct EnumName {
  int value;
  std::string_view name;
};

// One side of the format: the reader sets the fields it finds, the writer writes them all.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, std::int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, engine::Vector2& value) = 0;
  virtual void Field(std::string_view name, engine::Vector3& value) = 0;
  virtual void Field(std::string_view name, engine::Quaternion& value) = 0;
  virtual void Field(std::string_view name, engine::Color& value) = 0;
  virtual void Field(std::string_view name, engine::Rect& value) = 0;
  virtual void Field(std::string_view name, engine::AnimationCurve& value) = 0;
  virtual void Field(std::string_view name, Quillon::ABObject& value) = 0;
  // An engine object or resource: written as null; a member that is there reads as none (setNone).
  virtual void Reference(std::string_view name, const std::function<void()>& setNone) = 0;
  // A list of scene objects: written as one null each; an array reads as that many nones, null as no list.
  virtual void ReferenceList(std::string_view name,
                             std::shared_ptr<std::vector<engine::WeakRef<engine::GameObject>>>& list) = 0;
  virtual void Enumeration(std::string_view name, int& value, std::span<const EnumName> names) = 0;
  // A nested object, written with its own tag when its class is registered.
  virtual void Nested(std::string_view name, Tagged& value) = 0;
  virtual void Objects(std::string_view name, ObjectList& list) = 0;

  // A list of objects of class T, each tagged when `tagged` (then of any registered class derived from T).
  template <std::derived_from<Tagged> T>
  void List(std::string_view name, std::vector<std::shared_ptr<T>>& list, bool tagged);
  // One optional object of a registered class derived from T, with its tag.
  template <std::derived_from<Tagged> T>
  void One(std::string_view name, std::shared_ptr<T>& one);

  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, std::span<const EnumName> names) {
    int raw = static_cast<int>(value);
    Enumeration(name, raw, names);
    value = static_cast<E>(raw);
  }
};

// The whitelist: the only classes a text can make.
class TaggedTypes {
 public:
  // `className` is namespace-qualified ("Torvane.HitEvent"); `module` goes after it in written tags.
  // Registering a class again changes nothing.
  template <std::derived_from<Tagged> T>
  static void Register(std::string_view className, std::string_view module) {
    Add(className, module, typeid(T), [] { return std::unique_ptr<Tagged>(new T()); });
  }
  // None for a class that is not registered.
  static std::unique_ptr<Tagged> Make(std::string_view className);
  // The written tag of an object's class ("Torvane.HitEvent, game_act"); empty when it is not registered.
  static std::string TagOf(const Tagged& object);

 private:
  static void Add(std::string_view className, std::string_view module, std::type_index type,
                  std::unique_ptr<Tagged> (*make)());
};

template <std::derived_from<Tagged> T>
class TypedObjectList final : public ObjectList {
 public:
  TypedObjectList(std::vector<std::shared_ptr<T>>& list, bool isSingle, bool isTagged)
      : m_list(list), m_single(isSingle), m_tagged(isTagged) {}
  bool single() const override { return m_single; }
  bool tagged() const override { return m_tagged; }
  std::size_t size() const override { return m_list.size(); }
  Tagged& at(std::size_t index) override { return *m_list[index]; }
  void clear() override { m_list.clear(); }
  Tagged* Append(std::string_view className) override {
    std::shared_ptr<T> made;
    if (!m_tagged || className.empty()) {
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        made = std::make_shared<T>();
    } else if (std::unique_ptr<Tagged> object = TaggedTypes::Make(className)) {
      if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        made.reset(typed);
      }
    }
    if (!made) return nullptr;
    m_list.push_back(made);
    return made.get();
  }
  bool Replace(std::size_t index, const std::shared_ptr<Tagged>& object) override {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed || index >= m_list.size()) return false;
    m_list[index] = std::move(typed);
    return true;
  }

 private:
  std::vector<std::shared_ptr<T>>& m_list;
  bool m_single;
  bool m_tagged;
};

template <std::derived_from<Tagged> T>
void FieldVisitor::List(std::string_view name, std::vector<std::shared_ptr<T>>& list, bool tagged) {
  TypedObjectList<T> access(list, false, tagged);
  Objects(name, access);
}

template <std::derived_from<Tagged> T>
void FieldVisitor::One(std::string_view name, std::shared_ptr<T>& one) {
  std::vector<std::shared_ptr<T>> slot;
  if (one) slot.push_back(one);
  TypedObjectList<T> access(slot, true, true);
  Objects(name, access);
  one = slot.empty() ? nullptr : slot.front();
}

struct TaggedLimits {
  std::size_t maxBytes = 4 * 1024 * 1024;
  std::size_t maxElements = 4096;
  int maxDepth = 32;
};

class TaggedJson {
 public:
  // Every element made and filled, in text order, or the first fault. `accepts` refuses a registered class
  // that does not belong in this array (an element of another family), named by `kind` in the fault.
  static engine::Result<std::vector<std::unique_ptr<Tagged>>> ReadArray(
      std::string_view text, const std::function<bool(const Tagged&)>& accepts, std::string_view kind,
      const TaggedLimits& limits = {});
  // Fills one object from the members of a JSON object text (no tag needed).
  static engine::Result<> ReadObject(std::string_view text, Tagged& object, const TaggedLimits& limits = {});
  // The objects as an indented array, each with its tag first.
  static std::string WriteArray(std::span<Tagged* const> objects);
  // One object's members, indented, without a tag.
  static std::string WriteObject(Tagged& object);

  // The elements that are of class T, in order; none when any element is not.
  template <class T>
  static engine::Result<std::vector<std::unique_ptr<T>>> ReadArrayOf(std::string_view text,
                                                                     std::string_view kind,
                                                                     const TaggedLimits& limits = {}) {
    auto read = ReadArray(
        text, [](const Tagged& object) { return dynamic_cast<const T*>(&object) != nullptr; }, kind, limits);
    if (!read) return engine::Error{read.error()};
    std::vector<std::unique_ptr<T>> typed;
    typed.reserve(read.value().size());
    for (auto& object : read.value()) typed.emplace_back(static_cast<T*>(object.release()));
    return typed;
  }
};

}  // namespace game
