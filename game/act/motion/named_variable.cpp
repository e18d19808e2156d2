/*
 * Holds the text forms of the variable kinds that need number formatting, the list variable, and
 * the registration that lets JSON name each kind. VarGameObjects keeps weak references in a list
 * that its copies share, so an addition through one shows in the others, and a destroyed object
 * keeps its place but reads as null.
 */
#include "game/act/motion/named_variable.h"

#include "framework/core/text_format.h"
#include "framework/data/engine_types_json.h"

namespace Quillon {
namespace {

std::string Number(float value) { return ShortestNumberText(value, true); }

}  // namespace

void NamedVariable::VisitFields(game::FieldVisitor& visitor) {
  visitor.Field("useVariable", useVariable);
  visitor.Field("name", name);
}

namespace kinds {

std::string Float::Text(float value) { return Number(value); }
std::string Vector2::Text(const engine::Vector2& value) { return Number(value.x) + "," + Number(value.y); }
std::string Vector3::Text(const engine::Vector3& value) { return EngineTypesJson::Vector3Serialize(value); }
std::string Quaternion::Text(const engine::Quaternion& value) {
  return EngineTypesJson::QuaternionSerialize(value);
}
std::string Color::Text(const engine::Color& value) {
  return Number(value.r) + "," + Number(value.g) + "," + Number(value.b) + "," + Number(value.a);
}
std::string Rect::Text(const engine::Rect& value) {
  return Number(value.x) + "," + Number(value.y) + "," + Number(value.width) + "," + Number(value.height);
}

}  // namespace kinds

VarGameObjects::VarGameObjects(const VarGameObjects* source) {
  if (!source) return;
  useVariable = source->useVariable;
  name = source->name;
  // Copies the pointer, not the list. If the source has no list, this one loses its fresh list
  // too, and a later Add then makes a list for one variable alone.
  value = source->value;
}

int VarGameObjects::Count() const { return value ? static_cast<int>(value->size()) : 0; }

engine::GameObject* VarGameObjects::At(int index) const {
  // Count is 0 without a list, so the dereference below is reached only when there is one.
  if (index < 0 || index >= Count()) return nullptr;
  return (*value)[static_cast<std::size_t>(index)].Get();
}

void VarGameObjects::Add(engine::GameObject* go) {
  if (!value) value = std::make_shared<List>();
  // The object is not checked, so a null still adds an entry and raises Count.
  value->emplace_back(go);
}

void VarGameObjects::Clear() {
  // Empties the list in place, so the copies that share it are emptied as well.
  if (value) value->clear();
}

std::string VarGameObjects::ToString() const {
  std::string text = "[";
  for (int index = 0; index < Count(); ++index) {
    const engine::GameObject* object = At(index);
    // The separator goes before each entry but the first: a live Hero followed by a destroyed
    // object gives "[Hero, null]", and no list gives "[]".
    text += (index ? ", " : "") + (object ? object->name() : std::string("null"));
  }
  return text + "]";
}

void VarGameObjects::VisitFields(game::FieldVisitor& visitor) {
  NamedVariable::VisitFields(visitor);
  visitor.ReferenceList("value", value);
}

// The names are written out, not derived from the aliases, so a new kind needs its own line here
// before JSON can name it.
void RegisterVariableTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  constexpr std::string_view kModule = "game_act_motion";
  game::TaggedTypes::Register<VarBool>("Quillon.VarBool", kModule);
  game::TaggedTypes::Register<VarInt>("Quillon.VarInt", kModule);
  game::TaggedTypes::Register<VarFloat>("Quillon.VarFloat", kModule);
  game::TaggedTypes::Register<VarString>("Quillon.VarString", kModule);
  game::TaggedTypes::Register<VarVector2>("Quillon.VarVector2", kModule);
  game::TaggedTypes::Register<VarVector3>("Quillon.VarVector3", kModule);
  game::TaggedTypes::Register<VarQuaternion>("Quillon.VarQuaternion", kModule);
  game::TaggedTypes::Register<VarColor>("Quillon.VarColor", kModule);
  game::TaggedTypes::Register<VarRect>("Quillon.VarRect", kModule);
  game::TaggedTypes::Register<VarGameObject>("Quillon.VarGameObject", kModule);
  game::TaggedTypes::Register<VarGameObjects>("Quillon.VarGameObjects", kModule);
  game::TaggedTypes::Register<VarMaterial>("Quillon.VarMaterial", kModule);
  game::TaggedTypes::Register<VarTexture>("Quillon.VarTexture", kModule);
  game::TaggedTypes::Register<VarObject>("Quillon.VarObject", kModule);
}

}  // namespace Quillon
