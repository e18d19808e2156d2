// An account-centre reply for a screen's controller: the controller lives as long as its view, so a reply
// that arrives after the screen was destroyed is dropped.
#pragma once

#include <string>

#include "engine/object.h"
#include "game/shell/core/network_utils.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

template <class Ctrl>
PostData::CallBack ReplyTo(Ctrl* ctrl, void (Ctrl::*handler)(const std::string& reply)) {
  return [view = engine::WeakRef<BasePanel>(ctrl->Panel), ctrl, handler](const std::string& reply) {
    if (view) (ctrl->*handler)(reply);
  };
}

}  // namespace game
