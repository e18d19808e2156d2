/*
 * Wires motion data into asset loading and template building. InstallActMotion registers the
 * types, a reader for .motion resources and a builder for the animator kind. Building such a node
 * later adds the animator and, when motion= is present, an emitter whose data comes through the
 * asset loader. A failure to get that data is logged and leaves the emitter with a null data
 * source.
 */
#include "game/act/motion/motion_install.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/core/log.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/motion_states.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace Quillon {
namespace {

using engine::ui::TemplateNode;

std::shared_ptr<MotionEventAsset> LoadMotionData(const TemplateNode& node) {
  const std::string name = node.Get("motion");
  // The bundle map is asked even when bundle= is given, because the fallback is an ordinary
  // argument.
  const std::string bundle =
      node.Get("bundle", game::AssetLoaderEx::GetBundleName(name, game::BundleType::Character));
  const AssetRef asset = AssetLoader::LoadAsset(bundle, name, false);
  std::shared_ptr<MotionEventAsset> data = asset ? asset->As<MotionEventAsset>() : nullptr;
  if (!data)
    Log::MotionEvent().Error("{0}: no motion data {1} in {2} (line {3})", node.name, name, bundle, node.line);
  return data;
}

void MakeAnimator(engine::GameObject& object, const TemplateNode& node) {
  auto* animator = object.AddComponent<engine::Animator>();
  if (node.Has("controller"))
    animator->setRuntimeAnimatorController(
        std::make_shared<engine::AnimatorController>(node.Get("controller")));
  if (node.Has("motion")) object.AddComponent<MotionEventEmitter>()->dataSource = LoadMotionData(node);
}

}  // namespace

void InstallActMotion() {
  RegisterMotionTypes();
  AssetObject::RegisterResourceKind(".motion",
                                    [](const engine::Asset& asset) -> std::shared_ptr<engine::Resource> {
                                      // The state and variable parts are kept as texts, so a bad
                                      // event inside them passes here and shows only when those
                                      // texts are parsed.
                                      auto read = MotionEventAsset::Read(asset.name(), asset.text());
                                      if (!read) {
                                        Log::Asset().Error("{0}: {1}", asset.name(), read.error());
                                        return nullptr;
                                      }
                                      return read.value();
                                    });
  engine::ui::UiTemplate::RegisterKind("animator", &MakeAnimator);
}

}  // namespace Quillon
