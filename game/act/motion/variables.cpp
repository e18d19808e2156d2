/*
 * Holds the copying and field visiting of VarOwnerDefault, and the look-up and JSON conversion of
 * the variable list.
 */
#include "game/act/motion/variables.h"

#include <algorithm>

namespace Quillon {
namespace {

constexpr game::EnumName kOwnerDefaultOptionNames[] = {{0, "UseOwner"}, {1, "SpecifyGameObject"}};

}  // namespace

VarOwnerDefault::VarOwnerDefault(const VarOwnerDefault& source)
    : game::Tagged(source),
      ownerOption(source.ownerOption),
      gameObject(std::make_shared<VarGameObjects>(source.gameObject.get())) {}

// The new VarGameObjects replaces the pointer, so whoever still holds the old object does not see
// the change.
VarOwnerDefault& VarOwnerDefault::operator=(const VarOwnerDefault& source) {
  if (this == &source) return *this;
  ownerOption = source.ownerOption;
  gameObject = std::make_shared<VarGameObjects>(source.gameObject.get());
  return *this;
}

void VarOwnerDefault::VisitFields(game::FieldVisitor& visitor) {
  visitor.Field("ownerOption", ownerOption, kOwnerDefaultOptionNames);
  // As one object, so that binding may put the emitter's variable in its place.
  visitor.One("gameObject", gameObject);
  // A null in the JSON leaves no object here. An empty one takes its place, so that copying and
  // other users find a pointer that is set.
  if (!gameObject) gameObject = std::make_shared<VarGameObjects>();
}

// A null variable or a name already taken is dropped without a report. Null is tested first
// because the name is read through the pointer.
void Variables::AddVariables(std::shared_ptr<NamedVariable> var) {
  if (!var || GetVariable(var->name)) return;
  variables.push_back(std::move(var));
}

std::shared_ptr<NamedVariable> Variables::GetVariable(std::string_view name) const {
  const auto found = std::find_if(variables.begin(), variables.end(),
                                  [name](const auto& variable) { return variable->name == name; });
  return found == variables.end() ? nullptr : *found;
}

engine::Result<Variables> Variables::FromJson(std::string_view text) {
  // Has to come before the read, which can make only registered classes.
  RegisterVariableTypes();
  game::TaggedLimits limits;
  limits.maxBytes = kMaxBytes;
  limits.maxElements = kMaxVariables;
  auto read = game::TaggedJson::ReadArrayOf<NamedVariable>(text, "a named variable", limits);
  if (!read) return engine::Error{read.error()};
  Variables list;
  // Appends directly and not through AddVariables, so a repeated name in the text stays in the
  // list, and look-ups by name find the first.
  for (auto& variable : read.value()) list.variables.emplace_back(std::move(variable));
  return list;
}

std::string Variables::ToJson() const {
  std::vector<game::Tagged*> objects;
  objects.reserve(variables.size());
  for (const auto& variable : variables) objects.push_back(variable.get());
  return game::TaggedJson::WriteArray(objects);
}

}  // namespace Quillon
