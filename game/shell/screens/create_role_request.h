// The "role/create" request of the role-creation screen and what its reply means.
//
//   Keys()/Vals()        MAC, IMEI, IDFA, ver, aid, name, sex, playerSn, skinSn, hairSn, bodySn, capSn,
//   legSn,
//                        footSn, icon, areaId, and select_server only when a server was picked (develop
//                        builds)
//   ReadCreateRoleReply  ERROR: tip 12004; retcode 0 with a role: log it in; 5203: tip 12001; 5206: the
//                        maintenance dialog with the server's text; 5208: tip 12005; another code: tip
//                        12007 and the code; an unreadable reply (or success without a role): tip 12008 and
//                        why
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/core/http_records.h"
#include "game/shell/core/network_utils.h"

namespace game {

struct CreateRoleRequest {
  static constexpr std::string_view kPath = "role/create";

  std::string mac;
  std::string version;
  std::int32_t aid = 0;
  std::string name;
  bool isMale = true;
  std::int32_t skinSn = 0;
  std::int32_t hairSn = 0;
  std::int32_t bodySn = 0;
  std::int32_t capSn = 0;
  std::int32_t legSn = 0;
  std::int32_t footSn = 0;
  std::int32_t icon = 0;
  std::int32_t areaId = 0;
  std::optional<std::int32_t> selectServer;

  std::vector<std::optional<std::string>> Keys() const;
  std::vector<PostData::Value> Vals() const;
};

struct CreateRoleReply {
  enum class Kind {
    Login,     // the new role is handed to the session
    Tip,       // a tip of msgSn followed directly by suffix; the create button works again
    Maintain,  // the maintenance dialog with desc, then back to the login screen
  };
  static constexpr std::int32_t kMsgTransport = 12004;
  static constexpr std::int32_t kMsgNameTaken = 12001;
  static constexpr std::int32_t kMsgBlacklisted = 12005;
  static constexpr std::int32_t kMsgOtherCode = 12007;
  static constexpr std::int32_t kMsgUnreadable = 12008;

  Kind kind = Kind::Tip;
  std::int32_t msgSn = 0;
  std::string suffix;
  std::string desc;
  std::optional<retRoleInfo> role;
};

CreateRoleReply ReadCreateRoleReply(std::string_view reply);

}  // namespace game
