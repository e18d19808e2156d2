// The client as it ships, over a test's fixture: client::Compose fills every entry the running client fills,
// then the fixture's stand-ins for what a test process has no real one of come back on top of it. Without
// them the composition answers for a client that is not there: no root component runs the phases, so every
// screen takes the game for not started and skips its set-up (Services().isGaming); the fixtures' scenes are
// recorded, not loaded; their system messages come from their own rows; their sprites are the names they
// were given, not atlas pictures; and the screens a fixture put in place (testing::StandInScreens' recorders)
// would give way to the rooms' own classes.
//
//   FooDevPeerTest() : peer(...) { EXPECT_TRUE(peer.Start()); EXPECT_TRUE(ComposeOverFixture()); ... }
//
// An entry the fixture left empty keeps what the composition put there. The modules' Init stays the test's.
#pragma once

#include <vector>

#include "apps/client/client_options.h"
#include "apps/client/composition.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"

// False when the composition refuses the options (see client::Compose).
inline bool ComposeOverFixture(const client::ClientOptions& options = {}) {
  game::UiServices& services = game::Services();
  auto& images = game::ShellSeams::Get().imageLoader;
  const game::UiServices standIns = services;
  const auto loadSprite = images.loadSprite;
  const auto loadSpriteAsync = images.loadSpriteAsync;
  std::vector<game::PanelClass> screens;
  for (const game::PanelType type : game::PanelRegistry::All())
    if (type->hasCode) screens.push_back(*type);

  const bool composed = static_cast<bool>(client::Compose(options));

  const auto keep = [](auto& entry, const auto& standIn) {
    if (standIn) entry = standIn;
  };
  keep(services.isGaming, standIns.isGaming);
  keep(services.loadScene, standIns.loadScene);
  keep(services.showScene, standIns.showScene);
  keep(services.unloadScene, standIns.unloadScene);
  keep(images.loadSprite, loadSprite);
  keep(images.loadSpriteAsync, loadSpriteAsync);
  for (const game::PanelClass& screen : screens)
    game::PanelRegistry::Register(screen.name, screen.addView, screen.makeCtrl, screen.widgets);
  return composed;
}
