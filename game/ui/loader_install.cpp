/*
 * Registers the template kinds of the UI, then fills the shell's prefab loader seam, whose
 * clear-all empties the animation, texture and prefab loaders in that order.
 */
#include "game/ui/loader_install.h"

#include "game/shell/shell_seams.h"
#include "game/ui/image_widgets.h"
#include "game/ui/prefab_loader.h"
#include "game/ui/texture_loader.h"
#include "game/ui/ui_asset_kinds.h"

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
