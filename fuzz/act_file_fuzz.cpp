// Reads one text as an act file and as the variable list of the animator-state events: each either fails with
// a reason or gives objects of registered classes only, whose written form reads back and writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/assets/ab_object.h"
#include "game/act/act_file.h"
#include "game/act/events/act_events_install.h"
#include "game/act/motion/variables.h"

namespace {

enum class Side { Left = 0, Right = 1, Both = 2 };
constexpr game::EnumName kSideNames[] = {{0, "左"}, {1, "右"}, {2, "Both"}};

// An act event with a field of every kind an act file carries.
class AllKindsEvent final : public game::ActEvent {
 public:
  int m_count = 1;
  float m_speed = 1;
  bool m_follow = false;
  std::string m_text;
  Side m_side = Side::Left;
  engine::Vector3 m_offset{0, 0, 0};
  engine::Quaternion m_rotation{1, 0, 0, 0};
  engine::Color m_color;
  engine::AnimationCurve m_curve;
  Quillon::ABObject m_asset;
  Quillon::VarOwnerDefault m_owner;

  void OnTrigger() override {}
  void VisitFields(game::FieldVisitor& visitor) override {
    ActEvent::VisitFields(visitor);
    visitor.Field("m_count", m_count);
    visitor.Field("m_speed", m_speed);
    visitor.Field("m_follow", m_follow);
    visitor.Field("m_text", m_text);
    visitor.Field("m_side", m_side, kSideNames);
    visitor.Field("m_offset", m_offset);
    visitor.Field("m_rotation", m_rotation);
    visitor.Field("m_color", m_color);
    visitor.Field("m_curve", m_curve);
    visitor.Field("m_asset", m_asset);
    visitor.Nested("m_owner", m_owner);
  }
};

void CheckAct(std::string_view text) {
  auto read = game::ActFile::Read(text);
  if (!read) {
    if (read.error().empty()) std::abort();
    return;
  }
  if (read.value().size() > game::ActFile::kMaxEvents) std::abort();
  const std::string written = game::ActFile::Write(read.value());
  auto again = game::ActFile::Read(written);
  if (!again || game::ActFile::Write(again.value()) != written) std::abort();
}

void CheckVariables(std::string_view text) {
  auto read = Quillon::Variables::FromJson(text);
  if (!read) {
    if (read.error().empty()) std::abort();
    return;
  }
  const std::string written = read.value().ToJson();
  auto again = Quillon::Variables::FromJson(written);
  if (!again || again.value().ToJson() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    game::ActFile::Register<AllKindsEvent>("Fuzz.AllKindsEvent");
    game::InstallActEvents();
    Quillon::RegisterVariableTypes();
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckAct(text);
  CheckVariables(text);
  return 0;
}
