// Test support of the battle record: a development run that records fights (the editor platform, the
// temporary cache in the test's scratch folder; the device facts back to the host's when it goes), and the
// player fighter kind as the client installs it, whose fighters keep the records the recorder writes.
//
//   testing::RecordingRun run{m_folder.Root()};
//   BattleHooks::Get().playerFighter.create = testing::RecordedPlayerKind();
#pragma once

#include <memory>
#include <string>

#include "engine/device.h"
#include "engine/folders.h"
#include "game/battle/player_entity.h"

namespace pb {
class DFightHuman;
}

namespace game::testing {

class RecordingRun {
 public:
  explicit RecordingRun(const std::string& scratchRoot) {
    engine::Folders::SetTemporaryCache(scratchRoot + "/cache");
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = engine::RuntimePlatform::OSXEditor;
    engine::Device::Set(facts);
  }
  ~RecordingRun() { engine::Device::Reset(); }
  RecordingRun(const RecordingRun&) = delete;
  RecordingRun& operator=(const RecordingRun&) = delete;
};

inline auto RecordedPlayerKind() {
  return [](std::shared_ptr<pb::DFightHuman> human, bool isMain) {
    auto player = std::make_shared<PlayerEntity>();
    player->setIsMainPlayer(isMain);
    player->Init(std::move(human));
    return std::static_pointer_cast<FighterEntity>(player);
  };
}

}  // namespace game::testing
