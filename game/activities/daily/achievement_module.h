// The achievements as the game server reports them: one record per need type (what it counts), its claims
// and the Achievement dot (70).
//
//   SCAchievementInfo (4102)   each record under its row's need type (the later of one type wins; rows
//                              unknown skipped), reported to the fight result (Achievement 1, the need
//                              type, finished when EStatusFinish); the dot; Achievement_InfoChange (158)
//   SCAchievementAward (4104)  sysMsg: its tip only. Else the held record of the row's need type marked
//                              claimed, the dot, the rewards popup of the achievement (no event: the tab
//                              shows the claim at its next refresh)
//
// The dot is on while a record is finished and not claimed. Reset (relogin) drops the records. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/first_stored_map.h"

namespace pb {
class DAchievementInfo;
class DProduce;
class SCAchievementAward;
class SCAchievementInfo;
}  // namespace pb

namespace game {

class AchievementModule final : public BaseModule {
 public:
  using Record = std::shared_ptr<pb::DAchievementInfo>;
  // Stage achievements count stage sns, which start at this number.
  static constexpr std::int32_t kStageBase = 1000;

  static constexpr std::string_view kName = "AchievementModule";
  static AchievementModule& Instance() { return engine::Singleton<AchievementModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // The records by need type, in the order their types first came.
  const FirstStoredMap<std::int32_t, Record>& AchievementDict() const { return m_achievementDict; }
  Record Find(std::int32_t needType) const { return m_achievementDict.Find(needType); }

  // The rewards of one achievement (award type 2 a card, 3 furniture, any other an item); empty without
  // its row.
  static std::vector<std::shared_ptr<pb::DProduce>> GetProduceListBySn(std::int32_t sn);
  void RefreshRedPointStatus() const;

 private:
  void OnSCAchievementInfo(const pb::SCAchievementInfo& msg);
  void OnSCAchievementAward(const pb::SCAchievementAward& msg);

  FirstStoredMap<std::int32_t, Record> m_achievementDict;
};

}  // namespace game
