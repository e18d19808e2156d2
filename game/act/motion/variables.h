// The emitter's list of named variables, and which scene objects an event acts on.
//
//   Variables        insertion order; names are meant to be unique and the first of a name wins every
//   look-up:
//                    AddVariables refuses a name already there (of any kind), and GetInt, GetFloat and
//                    GetVector3 look up by name before they test the kind, so an earlier variable of another
//                    kind hides a later one of the asked kind
//   VarOwnerDefault  UseOwner: the emitter's own object; SpecifyGameObject: every object of gameObject
//
// The list's JSON is an array of tagged variables (named_variable.h), at most 1 MiB and 1,024 variables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "game/act/motion/named_variable.h"

namespace Quillon {

enum class OwnerDefaultOption { UseOwner = 0, SpecifyGameObject = 1 };

class VarOwnerDefault final : public game::Tagged {
 public:
  OwnerDefaultOption ownerOption = OwnerDefaultOption::UseOwner;
  std::shared_ptr<VarGameObjects> gameObject = std::make_shared<VarGameObjects>();

  VarOwnerDefault() = default;
  // The option, and a new VarGameObjects sharing the source's list.
  VarOwnerDefault(const VarOwnerDefault& source);
  VarOwnerDefault& operator=(const VarOwnerDefault& source);

  void VisitFields(game::FieldVisitor& visitor) override;
};

class Variables {
 public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr std::size_t kMaxVariables = 1024;

  std::vector<std::shared_ptr<NamedVariable>> variables;

  void Clear() { variables.clear(); }
  void AddVariables(std::shared_ptr<NamedVariable> var);
  // Every variable of exactly class T, in order.
  template <class T>
  std::vector<std::shared_ptr<T>> GetNames() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& variable : variables) {
      const NamedVariable& exact = *variable;
      if (typeid(exact) == typeid(T)) found.push_back(std::static_pointer_cast<T>(variable));
    }
    return found;
  }
  // The first of that name, of any kind.
  std::shared_ptr<NamedVariable> GetVariable(std::string_view name) const;
  // The first of that name whose class is exactly T.
  template <class T>
  std::shared_ptr<T> GetVariable(std::string_view name) const {
    for (const auto& variable : variables) {
      const NamedVariable& exact = *variable;
      if (exact.name == name && typeid(exact) == typeid(T)) return std::static_pointer_cast<T>(variable);
    }
    return nullptr;
  }
  // The first of that name when it is of that kind.
  std::shared_ptr<VarInt> GetInt(std::string_view name) const { return FirstAs<VarInt>(name); }
  std::shared_ptr<VarFloat> GetFloat(std::string_view name) const { return FirstAs<VarFloat>(name); }
  std::shared_ptr<VarVector3> GetVector3(std::string_view name) const { return FirstAs<VarVector3>(name); }

  // The list from its JSON; only the variable kinds are made.
  static engine::Result<Variables> FromJson(std::string_view text);
  std::string ToJson() const;

 private:
  template <class T>
  std::shared_ptr<T> FirstAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(GetVariable(name));
  }
};

}  // namespace Quillon
