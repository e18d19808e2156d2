#include "game/shell/account/session_services.h"

#include "engine/singleton.h"

namespace game {

SessionServices& SessionServices::Get() { return engine::Singleton<SessionServices>::Instance(); }

}  // namespace game
