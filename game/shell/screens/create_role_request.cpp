/*
 * Flattens a filled-in request into two parallel lists, keys and values, which the form encoder
 * pairs by position, and reduces the raw reply text to one outcome for the screen. The reply is
 * tested from the outside in: transport failure first, then unreadable JSON, then the return code.
 * The outcome starts as a tip, so a branch sets the kind only when it means something else.
 */
#include "game/shell/screens/create_role_request.h"

namespace game {

namespace {

// The sex as the account centre numbers it, which is also the body's player number.
std::int64_t SexNumber(bool isMale) { return isMale ? 1 : 2; }

}  // namespace

// Entry i here names entry i of Vals(), so a field that is added, dropped or moved must change in
// both. There are 16 entries, or 17 with a picked server.
std::vector<std::optional<std::string>> CreateRoleRequest::Keys() const {
  std::vector<std::optional<std::string>> keys = {"MAC",   "IMEI",     "IDFA",   "ver",    "aid",    "name",
                                                  "sex",   "playerSn", "skinSn", "hairSn", "bodySn", "capSn",
                                                  "legSn", "footSn",   "icon",   "areaId"};
  if (selectServer) keys.emplace_back("select_server");
  return keys;
}

// IMEI and IDFA go out as empty strings to hold their places; without them each later value would
// slide under the wrong key. The sex number fills two places, sex and playerSn.
std::vector<PostData::Value> CreateRoleRequest::Vals() const {
  std::vector<PostData::Value> vals = {mac,
                                       std::string(),
                                       std::string(),
                                       version,
                                       std::int64_t{aid},
                                       name,
                                       SexNumber(isMale),
                                       SexNumber(isMale),
                                       std::int64_t{skinSn},
                                       std::int64_t{hairSn},
                                       std::int64_t{bodySn},
                                       std::int64_t{capSn},
                                       std::int64_t{legSn},
                                       std::int64_t{footSn},
                                       std::int64_t{icon},
                                       std::int64_t{areaId}};
  // The test is for presence, not value, so a picked server 0 is still sent.
  if (selectServer) vals.emplace_back(std::int64_t{*selectServer});
  return vals;
}

CreateRoleReply ReadCreateRoleReply(std::string_view reply) {
  CreateRoleReply read;
  // This must come before parsing: "ERROR" is not JSON and would otherwise be reported as
  // unreadable, 12008 instead of 12004.
  if (reply == NetWorkUtils::ERROR) {
    read.msgSn = CreateRoleReply::kMsgTransport;
    return read;
  }
  const std::optional<retCreateRole> parsed = ParseRecord<retCreateRole>(reply);
  if (!parsed) {
    read.msgSn = CreateRoleReply::kMsgUnreadable;
    read.suffix = "the reply is not a readable JSON object";
    return read;
  }
  switch (parsed->retcode) {
    case 0:
      // A success without the role would leave nothing to log in: the player may try again.
      if (!parsed->role) {
        read.msgSn = CreateRoleReply::kMsgUnreadable;
        read.suffix = "the reply has no role";
        return read;
      }
      read.kind = CreateRoleReply::Kind::Login;
      read.role = parsed->role;
      return read;
    case ServerConst::ERROR_NAME_EXIST:
      read.msgSn = CreateRoleReply::kMsgNameTaken;
      return read;
    case ServerConst::ERROR_MAINTAIN:
      read.kind = CreateRoleReply::Kind::Maintain;
      read.desc = parsed->desc;
      return read;
    case ServerConst::ERROR_BACKLIST:
      read.msgSn = CreateRoleReply::kMsgBlacklisted;
      return read;
    default:
      read.msgSn = CreateRoleReply::kMsgOtherCode;
      // The suffix carries the code itself, so 5201 gives message 12007 followed by "5201".
      read.suffix = std::to_string(parsed->retcode);
      return read;
  }
}

}  // namespace game
