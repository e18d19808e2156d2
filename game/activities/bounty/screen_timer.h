// A step a bounty screen takes a moment after it opened: `action` runs with the view of that class once
// `seconds` of scaled time have passed, and only when that view is still there (a screen destroyed in
// between takes no late step).
#pragma once

#include <functional>
#include <utility>

#include "framework/app/application_mgr.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

template <class TView>
void AfterSeconds(float seconds, std::function<void(TView&)> action) {
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  static const int owner = 0;
  application->ScheduleCallback(
      seconds, false,
      Quillon::ScheduledCallback::Bind(&owner, [action = std::move(action)](const Quillon::UserData&) {
        if (auto* view = dynamic_cast<TView*>(PanelManager::Instance().FindPanel(PanelRegistry::Of<TView>())))
          action(*view);
      }));
}

}  // namespace game
