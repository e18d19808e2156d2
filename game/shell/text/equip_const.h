// The equipment screens' show types, fixed tips (as system messages in the current language) and tip badges.
#pragma once

#include <cstdint>
#include <string>

#include "game/shell/text/sys_msg_manager.h"

namespace game {

// Used without an instance. The show types and badge names are compile-time constants, while the
// tips are functions because their text is looked up at run time.
struct EquipConst {
  static constexpr std::int32_t EquipShowTypeBag = 0;
  static constexpr std::int32_t EquipShowTypeBody = 1;
  static constexpr std::int32_t EquipShowTypeAdd = 2;
  static constexpr std::int32_t EquipShowTypeNone = 3;
  static constexpr const char* EquipTipsBGBlue = "gemstone_img_0007";
  static constexpr const char* EquipTipsBGGreen = "gemstone_img_0008";
  static constexpr const char* EquipTipsBG = "gemstone_img_0006";

  // Each call asks SysMsgManager again and returns its own string, so a caller that stores the
  // result keeps that text even if the language changes later. The number must stay the id of the
  // matching system message.
  static std::string EquipTipsRecommend() { return SysMsgManager::Instance().GetMsg(10563); }
  static std::string EquipTipsEquipage() { return SysMsgManager::Instance().GetMsg(10564); }
  static std::string EquipTipsTrans() { return SysMsgManager::Instance().GetMsg(10565); }
  static std::string EquipTipsStrengthen() { return SysMsgManager::Instance().GetMsg(10566); }
  static std::string EquipTipsChangeProp() { return SysMsgManager::Instance().GetMsg(10567); }
};

}  // namespace game
