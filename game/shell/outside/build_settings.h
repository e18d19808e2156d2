// Values the build sets rather than the code: the outside services' keys and ids, and the default of the key
// that hot-fix scripts must be signed with (cmake cache entries CLIENT_CRASH_REPORT_APP_ID,
// CLIENT_ATTRIBUTION_DEV_KEY, CLIENT_SCRIPT_PUBLIC_KEY).
#pragma once

#include <string_view>

namespace game::BuildSettings {

// The crash-report service's application id.
std::string_view CrashReportAppId();
// The install-attribution service's developer key.
std::string_view AttributionDeveloperKey();
// The Ed25519 public key, 64 hex digits, that the client's settings fall back to for the script bundle.
std::string_view ScriptPublicKey();

}  // namespace game::BuildSettings
