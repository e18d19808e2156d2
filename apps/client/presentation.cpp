#include "apps/client/presentation.h"

#include "engine/game_object.h"
#include "framework/audio/sound_manager.h"
#include "game/shell/shell_seams.h"

namespace client {

void InstallPresentation() {
  game::ShellSeams& seams = game::ShellSeams::Get();
  seams.soundManager.attach = [](engine::GameObject& root) {
    if (!root.GetComponent<Quillon::SoundManager>()) root.AddComponent<Quillon::SoundManager>();
  };
  seams.soundManager.clear = [] {
    if (Quillon::SoundManager* manager = Quillon::SoundManager::Get()) manager->Clear();
  };
}

}  // namespace client
