// Named variables: small typed values with a name, the parameters of the animator-state events and the
// shared variable list of their emitter. A variable is a shared object: once an event's field is bound to
// the emitter's variable of that name and kind, a value set through one is seen by all.
//
//   kind             value                 new variable       plain value of an absent variable
//   VarBool          bool                  false              false
//   VarInt           32-bit int            0                  0
//   VarFloat         float                 0                  0
//   VarString        text                  none (empty)       empty            (explicit conversion only)
//   VarVector2/3     vector                zero               zero
//   VarQuaternion    rotation              identity           identity
//   VarColor         colour                all 0              opaque white
//   VarRect          rectangle             all 0              all 0
//   VarGameObject    scene object          none               none
//   VarGameObjects   list of scene objects a new empty list   (no plain value)
//   VarMaterial      material              none               none
//   VarTexture       texture               none               none
//   VarObject        any engine object     none               none
//
// In JSON each is {"$type": "Quillon.VarInt, game_act_motion", "useVariable", "name", "value"}; engine
// objects and resources are written as null and read as none, so only variables filled at run time hold one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/render.h"
#include "engine/media/texture.h"
#include "engine/value_types.h"
#include "game/act/tagged_json.h"

namespace Quillon {

// The kinds as the editing tools number them; nothing at run time reads it.
enum class VariableType {
  Unknown = -1,
  Float = 0,
  Int = 1,
  Bool = 2,
  GameObject = 3,
  String = 4,
  Vector2 = 5,
  Vector3 = 6,
  Color = 7,
  Rect = 8,
  Material = 9,
  Texture = 10,
  Quaternion = 11,
  Object = 12,
};

class NamedVariable : public game::Tagged {
 public:
  NamedVariable() = default;
  explicit NamedVariable(std::string variableName) : name(std::move(variableName)) {}

  // The field holding this variable is bound at load to the emitter's variable of this name and kind.
  bool useVariable = false;
  std::string name;

  // The text of the value.
  virtual std::string ToString() const = 0;
  // By name alone, ordinal (code unit by code unit, case-sensitive), whatever the kinds.
  int CompareTo(const NamedVariable& other) const { return name.compare(other.name); }
  friend bool operator<(const NamedVariable& a, const NamedVariable& b) { return a.CompareTo(b) < 0; }

  void VisitFields(game::FieldVisitor& visitor) override;
};

// One kind: its stored value, the plain value it converts to and from, and its defaults.
template <class Kind>
class Var final : public NamedVariable {
 public:
  using Stored = typename Kind::Stored;
  using Plain = typename Kind::Plain;

  Stored value = Kind::New();

  Var() = default;
  explicit Var(std::string variableName) : NamedVariable(std::move(variableName)) {}
  // Copies useVariable, name and value; with no source the defaults stay.
  explicit Var(const Var* source) {
    if (!source) return;
    useVariable = source->useVariable;
    name = source->name;
    value = source->value;
  }

  // A variable without a name holding the value.
  static std::shared_ptr<Var> From(Plain plain) {
    auto variable = std::make_shared<Var>();
    variable->value = Stored(plain);
    return variable;
  }
  // The value, or the kind's absent value when there is no variable.
  static Plain ValueOf(const Var* variable) {
    return variable ? Kind::ToPlain(variable->value) : Kind::Absent();
  }
  explicit(Kind::kExplicit) operator Plain() const { return Kind::ToPlain(value); }

  std::string ToString() const override { return Kind::Text(value); }
  void VisitFields(game::FieldVisitor& visitor) override {
    NamedVariable::VisitFields(visitor);
    Kind::Visit(visitor, value);
  }
};

namespace kinds {

// A kind whose value is stored as it is.
template <class T>
struct Plainly {
  using Stored = T;
  using Plain = T;
  static constexpr bool kExplicit = false;
  static Plain ToPlain(const Stored& stored) { return stored; }
  static void Visit(game::FieldVisitor& visitor, Stored& value) { visitor.Field("value", value); }
};

struct Bool : Plainly<bool> {
  static bool New() { return false; }
  static bool Absent() { return false; }
  static std::string Text(bool value) { return value ? "true" : "false"; }
};
struct Int : Plainly<int> {
  static int New() { return 0; }
  static int Absent() { return 0; }
  static std::string Text(int value) { return std::to_string(value); }
};
struct Float : Plainly<float> {
  static float New() { return 0; }
  static float Absent() { return 0; }
  static std::string Text(float value);
};
struct String : Plainly<std::string> {
  static constexpr bool kExplicit = true;
  static std::string New() { return {}; }
  static std::string Absent() { return {}; }
  static std::string Text(const std::string& value) { return value; }
};
struct Vector2 : Plainly<engine::Vector2> {
  static engine::Vector2 New() { return {0, 0}; }
  static engine::Vector2 Absent() { return {0, 0}; }
  static std::string Text(const engine::Vector2& value);
};
struct Vector3 : Plainly<engine::Vector3> {
  static engine::Vector3 New() { return {0, 0, 0}; }
  static engine::Vector3 Absent() { return {0, 0, 0}; }
  static std::string Text(const engine::Vector3& value);
};
struct Quaternion : Plainly<engine::Quaternion> {
  static engine::Quaternion New() { return {1, 0, 0, 0}; }
  static engine::Quaternion Absent() { return {1, 0, 0, 0}; }
  static std::string Text(const engine::Quaternion& value);
};
struct Color : Plainly<engine::Color> {
  static engine::Color New() { return {}; }
  static engine::Color Absent() { return engine::Color::white(); }
  static std::string Text(const engine::Color& value);
};
struct Rect : Plainly<engine::Rect> {
  static engine::Rect New() { return {}; }
  static engine::Rect Absent() { return {}; }
  static std::string Text(const engine::Rect& value);
};

// Engine objects, seen through weak references: a destroyed one reads as none.
template <class T>
struct ObjectKind {
  using Stored = engine::WeakRef<T>;
  using Plain = T*;
  static constexpr bool kExplicit = false;
  static Stored New() { return {}; }
  static Plain Absent() { return nullptr; }
  static Plain ToPlain(const Stored& stored) { return stored.Get(); }
  static std::string Text(const Stored& stored) {
    return stored ? "object " + std::to_string(stored->GetInstanceID()) : "null";
  }
  static void Visit(game::FieldVisitor& visitor, Stored& value) {
    visitor.Reference("value", [&value] { value = Stored(); });
  }
};
struct GameObject : ObjectKind<engine::GameObject> {
  static std::string Text(const Stored& stored) { return stored ? stored->name() : "null"; }
};
struct Object : ObjectKind<engine::Object> {};

// Resources, held while the variable holds them.
template <class T>
struct ResourceKind {
  using Stored = std::shared_ptr<T>;
  using Plain = std::shared_ptr<T>;
  static constexpr bool kExplicit = false;
  static Stored New() { return nullptr; }
  static Plain Absent() { return nullptr; }
  static Plain ToPlain(const Stored& stored) { return stored; }
  static std::string Text(const Stored& stored) { return stored ? stored->name() : "null"; }
  static void Visit(game::FieldVisitor& visitor, Stored& value) {
    visitor.Reference("value", [&value] { value = nullptr; });
  }
};
struct Material : ResourceKind<engine::Material> {};
struct Texture : ResourceKind<engine::Texture> {};

}  // namespace kinds

using VarBool = Var<kinds::Bool>;
using VarInt = Var<kinds::Int>;
using VarFloat = Var<kinds::Float>;
using VarString = Var<kinds::String>;
using VarVector2 = Var<kinds::Vector2>;
using VarVector3 = Var<kinds::Vector3>;
using VarQuaternion = Var<kinds::Quaternion>;
using VarColor = Var<kinds::Color>;
using VarRect = Var<kinds::Rect>;
using VarGameObject = Var<kinds::GameObject>;
using VarMaterial = Var<kinds::Material>;
using VarTexture = Var<kinds::Texture>;
using VarObject = Var<kinds::Object>;

// A list of scene objects; copies share the list.
class VarGameObjects final : public NamedVariable {
 public:
  using List = std::vector<engine::WeakRef<engine::GameObject>>;

  // None when missing.
  std::shared_ptr<List> value = std::make_shared<List>();

  VarGameObjects() = default;
  explicit VarGameObjects(std::string variableName) : NamedVariable(std::move(variableName)) {}
  // Shares the source's list; with no source the defaults stay.
  explicit VarGameObjects(const VarGameObjects* source);

  // 0 without a list.
  int Count() const;
  // None for a negative index, without a list or at or past the end (and for a destroyed object).
  engine::GameObject* At(int index) const;
  // Makes the list first when it is missing.
  void Add(engine::GameObject* go);
  void Clear();

  std::string ToString() const override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

// The 14 kinds, in the whitelist of the tagged JSON reader; registering again changes nothing.
void RegisterVariableTypes();

}  // namespace Quillon
