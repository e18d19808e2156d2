// The equipment screens' fixed tips, as system messages in the current language.
#pragma once

#include <string>

#include "game/shell/text/sys_msg_manager.h"

namespace game {

struct EquipConst {
  static std::string EquipTipsRecommend() { return SysMsgManager::Instance().GetMsg(10563); }
  static std::string EquipTipsEquipage() { return SysMsgManager::Instance().GetMsg(10564); }
  static std::string EquipTipsTrans() { return SysMsgManager::Instance().GetMsg(10565); }
  static std::string EquipTipsStrengthen() { return SysMsgManager::Instance().GetMsg(10566); }
  static std::string EquipTipsChangeProp() { return SysMsgManager::Instance().GetMsg(10567); }
};

}  // namespace game
