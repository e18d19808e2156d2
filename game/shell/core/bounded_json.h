// JSON from outside (the account centre's replies, the device's stored texts) read within bounds: at most
// HttpRecordLimits::kMaxBytes of text and kMaxDepth of nesting; anything else reads as discarded.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

nlohmann::json ParseBoundedJson(std::string_view text);

}  // namespace game
