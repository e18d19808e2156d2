/*
 * Binds the tagged JSON reader and writer to act events: reading passes both bounds along with the
 * text, and writing borrows raw pointers while the caller's span keeps ownership.
 */
#include "game/act/act_file.h"

namespace game {

engine::Result<std::vector<std::unique_ptr<ActEvent>>> ActFile::Read(std::string_view content) {
  TaggedLimits limits;
  limits.maxBytes = kMaxBytes;
  limits.maxElements = kMaxEvents;
  return TaggedJson::ReadArrayOf<ActEvent>(content, "an act event", limits);
}

std::string ActFile::Write(std::span<const std::unique_ptr<ActEvent>> events) {
  std::vector<Tagged*> objects;
  objects.reserve(events.size());
  for (const auto& event : events) objects.push_back(event.get());
  return TaggedJson::WriteArray(objects);
}

}  // namespace game
