// The event sets of animator states and the data asset that carries them.
//
//   MotionState       one set of one state: its name, its index (0 the plain set, 1 or more a variant),
//                     the editor's layer, the key it is found by and its events
//   stateNameHash     the plain set: the animator's full-path hash of the state; variant i: that hash
//                     × 1000 + i in 32-bit wrapping arithmetic (KeyOf)
//   MotionStates      {"states": [...]}, each event tagged with one of the eleven kinds; at most 4 MiB
//   MotionEventAsset  version (never read), stateJson, variableJson; as a content asset (Read) the object
//                     {"version": n, "stateJson": ..., "variableJson": ...}, each JSON written in place or
//                     as a text, the whole at most MotionStates::kMaxBytes and 32 levels deep
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource.h"
#include "engine/result.h"
#include "game/act/motion/motion_event.h"

namespace Quillon {

class MotionState final : public game::Tagged {
 public:
  std::string name;
  int index = 0;
  int layer = 0;  // for the editing tools
  int stateNameHash = 0;
  std::vector<std::shared_ptr<MotionEvent>> events;

  // The key of a state's set: the hash itself below variant 1.
  static int KeyOf(int hash, int variant) {
    if (variant < 1) return hash;
    return static_cast<int>(static_cast<std::uint32_t>(hash) * 1000u + static_cast<std::uint32_t>(variant));
  }

  void VisitFields(game::FieldVisitor& visitor) override;
};

class MotionStates final : public game::Tagged {
 public:
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

  std::vector<std::shared_ptr<MotionState>> states;

  int Count() const { return static_cast<int>(states.size()); }
  std::shared_ptr<MotionState>& operator[](int index) { return states[index]; }
  void Add(std::shared_ptr<MotionState> state) { states.push_back(std::move(state)); }
  void Clear() { states.clear(); }
  // LoadPrefab on every enabled event of every state.
  void Preload();

  static engine::Result<MotionStates> FromJson(std::string_view text);
  std::string ToJson();

  void VisitFields(game::FieldVisitor& visitor) override;
};

class MotionEventAsset final : public engine::Resource {
 public:
  MotionEventAsset() = default;
  explicit MotionEventAsset(std::string assetName) : engine::Resource(std::move(assetName)) {}

  static constexpr int kMaxDepth = 32;

  // The asset's data from its text; the two JSONs are kept as texts and read by the emitter's load.
  static engine::Result<std::shared_ptr<MotionEventAsset>> Read(std::string assetName, std::string_view text);

  int version = 0;
  std::string stateJson;
  std::string variableJson;
};

// The eleven event kinds and the variable kinds, in the whitelist of the tagged JSON reader; registering
// again changes nothing.
void RegisterMotionTypes();

}  // namespace Quillon
