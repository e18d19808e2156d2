/*
 * Assigns one loader function to both the shell and the UI services, so both take the same path,
 * and a look-up that turns a missing card row into nullopt, not an empty name.
 */
#include "apps/client/config_tables.h"

#include "game/config/conf_card.h"
#include "game/config/config_factory.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/ui_services.h"

namespace client {

void InstallConfigTables() {
  game::ShellSeams::Get().configFactory.loadAsync = &game::ConfigFactory::LoadAsync;
  game::UiServices& ui = game::Services();
  ui.reloadConfigTables = &game::ConfigFactory::LoadAsync;
  ui.findCardName = [](int sn) -> std::optional<std::string> {
    const auto row = game::ConfCard::Get(sn);
    if (!row) return std::nullopt;
    return row->name();
  };
}

}  // namespace client
