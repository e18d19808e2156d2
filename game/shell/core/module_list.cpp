/*
 * Holds a table with one instance function per name in kNames, in the same order. Slots fills it
 * with empty modules and the test module, Register swaps in a real one after checking its name,
 * and Modules calls the functions from first to last. The table is a singleton made on first use,
 * so Register needs no earlier setup call.
 */
#include "game/shell/core/module_list.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/singleton.h"
#include "game/shell/core/test_module.h"

namespace game {

namespace {

// The module of a slot that its room has not built yet: it has the slot's name and the base's behaviour.
template <std::size_t Slot>
class EmptyModule final : public BaseModule {
 public:
  std::string_view Name() const override { return ModuleList::kNames[Slot]; }
};

template <std::size_t Slot>
BaseModule& EmptyModuleInstance() {
  return engine::Singleton<EmptyModule<Slot>>::Instance();
}

// Gives kCount for a name not in the list; Register and Built test for that before they index the
// table.
constexpr std::size_t SlotOf(std::string_view name) {
  for (std::size_t i = 0; i < ModuleList::kCount; ++i) {
    if (ModuleList::kNames[i] == name) return i;
  }
  return ModuleList::kCount;
}

struct Slots {
  std::array<ModuleList::Instance, ModuleList::kCount> instances = Defaults();

  static std::array<ModuleList::Instance, ModuleList::kCount> Defaults() {
    // The index sequence 0 to kCount - 1 gives slot i the function for EmptyModule<i>.
    auto defaults = []<std::size_t... Slot>(std::index_sequence<Slot...>) {
      return std::array<ModuleList::Instance, ModuleList::kCount>{&EmptyModuleInstance<Slot>...};
    }
    (std::make_index_sequence<ModuleList::kCount>());
    defaults[SlotOf(TestModule::kName)] = []() -> BaseModule& { return TestModule::Instance(); };
    return defaults;
  }
};

Slots& TheSlots() { return engine::Singleton<Slots>::Instance(); }

}  // namespace

void ModuleList::Register(std::string_view name, Instance instance) {
  const std::size_t slot = SlotOf(name);
  if (slot == kCount || !instance)
    throw std::invalid_argument("ModuleList: no module slot named \"" + std::string(name) + "\"");
  // Checked before the table is written, so a mismatch leaves the slot's earlier entry in place.
  if (instance().Name() != name)
    throw std::invalid_argument("ModuleList: the module for \"" + std::string(name) + "\" is named \"" +
                                std::string(instance().Name()) + "\"");
  TheSlots().instances[slot] = instance;
}

bool ModuleList::Built(std::string_view name) {
  const std::size_t slot = SlotOf(name);
  // Compares function pointers, so no module is created by asking.
  return slot != kCount && TheSlots().instances[slot] != Slots::Defaults()[slot];
}

std::vector<BaseModule*> ModuleList::Modules() {
  std::vector<BaseModule*> modules;
  modules.reserve(kCount);
  for (Instance instance : TheSlots().instances) modules.push_back(&instance());
  return modules;
}

}  // namespace game
