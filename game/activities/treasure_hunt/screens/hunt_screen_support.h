// What the hunt's screens share: the own dig team as they read it, the hunt's level, the daily free digs,
// a cost text in red when the player holds less, and the screens opened and closed by name.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pb {
class DMemberInfo;
class DTeamData;
class DTeamInfo;
class msg_base;
enum class EMoney : std::int32_t;
}  // namespace pb

namespace game {

class ConfDig;

namespace hunt_screens {

// The own team when it is a dig team, else null.
std::shared_ptr<pb::DTeamData> DigTeam();
const pb::DTeamInfo* DigTeamInfo();
std::shared_ptr<pb::DMemberInfo> OwnMember();
bool IsOwn(std::int64_t humanId);
std::shared_ptr<const ConfDig> CurrentDig();
std::int32_t MaxTimes();
std::int32_t DigNum();
std::int32_t FreeDigsLeft();
// "Code_TreasureHunt_2" with the count.
std::string TimesText(std::int32_t times);
// The cost, red when the player holds less of that money.
std::string CostText(std::int64_t cost, pb::EMoney money);
std::string SysMsgText(int sn, const std::vector<std::string>& pars);

void Send(std::shared_ptr<pb::msg_base> msg);
void Open(std::string_view className, std::any data = {});
void Close(std::string_view className);
bool IsOpen(std::string_view className);

}  // namespace hunt_screens
}  // namespace game
