/*
 * Registers both sets of kinds at once, but only stores the pool's init and the three clears in
 * the shell's seams, where they wait for the shell's calls.
 */
#include "game/ui/loaders/loader_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/ui/loaders/image_widgets.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"

namespace game {

void InstallUiLoaders() {
  RegisterUiAssetKinds();
  RegisterImageWidgetKinds();
  ShellSeams& seams = ShellSeams::Get();
  seams.prefabLoader.init = &PrefabLoader::Init;
  seams.prefabLoader.clearAll = [] {
    AnimationLoader::Clear();
    TextureLoader::Clear();
    PrefabLoader::ClearAll();
  };
}

}  // namespace game
