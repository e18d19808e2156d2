// The animator-state events' part of start-up: the event and variable kinds, the data asset kind and the
// template kind that places an emitter on a model or scene.
//
//   .motion          a resource: MotionEventAsset::Read of its text; a bad one is logged on "Asset" and loads
//                    as nothing
//   animator         (template kind, in place of the scene library's) an animator: controller= (the
//                    controller's name); with motion= (the data asset's name) and bundle= (its bundle; by
//                    default the character bundle that the bundle map gives the name) an emitter beside it.
//                    Templates read without this library (the scene and screen tests) keep a plain animator.
//                    The data is read when the template is built, so every clone carries it; a missing or bad
//                    asset is logged on "MotionEvent" and leaves an emitter without states. Animators sit on
//                    model roots, whose pose the model's shower sets: the node's own pose is not read.
#pragma once

namespace Quillon {

// After the scene library's install, whose animator kind this one replaces.
void InstallActMotion();

}  // namespace Quillon
