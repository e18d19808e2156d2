// The agreement, reminder, count-down, notice, role list and area selection screens' code, registered with
// the panel registry once by the client's composition root (and by the tests).
#pragma once

namespace game {

void InstallRoleScreens();

}  // namespace game
