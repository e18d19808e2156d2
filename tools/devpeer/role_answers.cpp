// Other players' roles at the account centre.
//
//   POST /Role/getRoleAttrs   {rid, aid}: for a role of the script (its "role" or "moreRoles"), "attrs" with
//                             each source's bonus as a JSON text of HpMax, Atk and Def, grown with the role's
//                             level; retcode 5202 for any other role
#include <charconv>
#include <cstdint>
#include <string>

#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

std::int64_t FormId(const RouteRequest& request, const char* key) {
  const std::string text = request.Param(key);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

const Json* ScriptRole(const DevPeerScript& script, std::int64_t roleId) {
  auto matches = [roleId](const Json& role) {
    return role.is_object() && role.value("gm_account_role_id", std::int64_t{-1}) == roleId;
  };
  if (matches(script.role)) return &script.role;
  for (const Json& role : script.moreRoles) {
    if (matches(role)) return &role;
  }
  return nullptr;
}

std::string Group(std::int64_t hpMax, std::int64_t atk, std::int64_t def) {
  return Json{{"HpMax", hpMax}, {"Atk", atk}, {"Def", def}}.dump();
}

Json RoleAttrs(const RouteRequest& request, PeerContext& peer) {
  const std::int64_t roleId = FormId(request, "rid");
  const Json* role = ScriptRole(peer.script, roleId);
  if (!role) return {{"retcode", 5202}, {"desc", "no such role"}};
  const std::int64_t level = role->value("level", std::int64_t{1});
  return {{"attrs",
           {{"HumanId", roleId},
            {"Name", role->value("name", std::string())},
            {"Type", 0},
            {"Level", Group(100 * level, 10 * level, 5 * level)},
            {"HomeFurniturePropJSON", Group(20 * role->value("home_lv", std::int64_t{0}), 0, 0)},
            {"CardStarPropJSON", Group(300, 40, 0)},
            {"Fashion", "{}"},
            {"ItemEquip", Group(50, 25, 10)},
            {"HonourPromotePropJSON", ""},
            {"Base", ""},
            {"GMProp", ""},
            {"SuitPropJSON", ""}}}};
}

}  // namespace

void InstallRoleAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnRoute("/Role/getRoleAttrs", RoleAttrs);
}

}  // namespace devpeer
