// The act file: a UTF-8 JSON array of events in the tagged form of tagged_json.h, each naming its class
// ("Torvane.HitEvent, game_act"). Only act event classes registered in the whitelist are made; any other tag,
// a malformed text or one over the bounds refuses the whole act.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "game/act/act_event.h"

namespace game {

class ActFile {
 public:
  // An act has tens of events; the bounds leave room for large ones and nothing more.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr std::size_t kMaxEvents = 2048;

  // The module written after an act event's class name.
  static constexpr std::string_view kModule = "game_act";

  template <std::derived_from<ActEvent> T>
  static void Register(std::string_view className) {
    TaggedTypes::Register<T>(className, kModule);
  }

  static engine::Result<std::vector<std::unique_ptr<ActEvent>>> Read(std::string_view content);
  static std::string Write(std::span<const std::unique_ptr<ActEvent>> events);
};

}  // namespace game
