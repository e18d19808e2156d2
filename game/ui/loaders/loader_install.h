// The asset loaders' part of start-up: the bundles' resource kinds (textures, sprites, controllers), the
// image widgets' template kinds, and the shell's calls of the loaders: the template pool made at the first
// preload, and at relogin (after the panel manager's clear) the controllers', textures' and template
// pool's clears, in this order. Called once from the composition root, before the root component is
// created.
#pragma once

namespace game {

void InstallUiLoaders();

}  // namespace game
