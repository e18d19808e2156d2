#include "game/shell/outside/build_settings.h"

namespace game::BuildSettings {

std::string_view CrashReportAppId() { return CLIENT_CRASH_REPORT_APP_ID; }
std::string_view AttributionDeveloperKey() { return CLIENT_ATTRIBUTION_DEV_KEY; }
std::string_view ScriptPublicKey() { return CLIENT_SCRIPT_PUBLIC_KEY; }

}  // namespace game::BuildSettings
