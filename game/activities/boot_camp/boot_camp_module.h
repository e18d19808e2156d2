// The newbie boot camp: the camp state, today's ranking, yesterday's ranking copy and every member record
// seen, the members in scene order, the five boot camp dots, and the camp scene (Enter, Leave, Close).
//
//   SCNewbieInfo (7102)         held; resultCode: its tip, then Close; else dot 35 from isFirstPassGift (no
//                               event)
//   SCNewbieHumanSign (7106)    the own record takes signSn and the labels (replaced, not appended), then the
//                               declaration's text goes to the boot camp chat channel (CSChat, channel 8)
//   SCNewbieName (7108)         the camp's name; BootCamp_UpdateNewbieInfo (126)
//   SCNewbieRank (7122)         held; scene list refreshed; members cached; BootCamp_UpdateRealTimeRank (127)
//   SCNewbieRankCopy (7124)     held; the scene list is the copy's order; refreshed; cached; the shown camp
//                               rebuilt
//   SCNewbieHumanInfo (7104)    cached; when asked for the scene list, the missing members by join time
//   SCNewbieEndAward (7110)     the gold popup; isEndAwarded; dot 34 off
//   SCNewbieStageProgressRate (7116)  StageRankPct = rate / 10000
//   SCNewbieFirstPassGift (7132)      dot 35 on
//   Player_NewbieIdChange (44)  when active, the introduction and the real-time ranking saved as unchecked
//   Player_ReceivePlayerData (47)  dots 38 and 37 from the saved flags
//   every frame                 dot 34 past timeEnd, dot 36 before it, Close past timeClose
//
// The scene list is refreshed only when both rankings are held: fresher records replace the listed ones,
// and ranked members the list lacks are asked for (7103). The requests have no time-out. Reset (relogin)
// and Close clear everything but StageRankPct. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "game/shell/core/base_module.h"

namespace pb {
class DNewbieHumanBase;
class DNewbieRank;
class SCNewbieEndAward;
class SCNewbieHumanInfo;
class SCNewbieHumanSign;
class SCNewbieInfo;
class SCNewbieName;
class SCNewbieRank;
class SCNewbieRankCopy;
}  // namespace pb

namespace game {

class CampInfo;
class CampPlayerEntity;
class GameCamera;
class ShowEntity;

class BootCampModule final : public BaseModule {
 public:
  using Member = std::shared_ptr<pb::DNewbieHumanBase>;
  using Ranking = std::vector<std::shared_ptr<pb::DNewbieRank>>;

  static constexpr int PlayerNumPerCamp = 5;
  static constexpr int MaxCampNum = 20;
  static constexpr std::int32_t kUnranked = 2147483647;
  // The order in which the profile pages through a camp's seats.
  static constexpr std::array<int, PlayerNumPerCamp> kPageOrder = {3, 1, 0, 2, 4};

  static constexpr std::string_view kName = "BootCampModule";
  static BootCampModule& Instance() { return engine::Singleton<BootCampModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  void ResetSingleton();

  // The player's snapshot has a newbie id above 0.
  static bool IsActive();
  bool IsEnter() const { return m_isEnter; }
  float StageRankPct() const { return m_stageRankPct; }

  // The held replies; null while a request is on its way (or before the first).
  const std::shared_ptr<pb::SCNewbieInfo>& NewbieInfo() const { return m_newbieInfo; }
  const std::shared_ptr<pb::SCNewbieRank>& NewbieRankMsg() const { return m_newbieRank; }
  const std::shared_ptr<pb::SCNewbieRankCopy>& NewbieRankCopyMsg() const { return m_newbieRankCopy; }
  // The own declaration; 0 when none is filed or no state is held.
  std::int32_t SignSn() const;
  // The camp's name, else "newbieName" with the camp id.
  std::string NewbieName() const;
  // The player is first in yesterday's copy.
  bool IsTopInRank() const;
  Member GetNewbieHumanBase(std::int64_t humanId) const;
  const std::vector<Member>& NewbieHumanInSceneList() const { return m_newbieHumanInSceneList; }
  // max(0, (stageSn - stageSnUnlock) / maxStageNum); 0 without a state or a race length.
  float GetStageProgress(std::int32_t stageSn) const;
  // The share of the other members ranked strictly below the player; 0 when the player is absent or last.
  static float GetPassPctInRank(const Ranking& ranking);
  // The own entry of a ranking, or null.
  static std::shared_ptr<pb::DNewbieRank> FindOwnEntry(const Ranking& ranking);

  void RequestNewbieInfo();
  void RequestRealTimeRank();
  // Nothing while a held copy's timeNextGet has not passed.
  void RequestYesterdayRank();
  void RequestStageProgressRate();

  void Enter(bool fromPlaceFight);
  void Leave();
  void Close();
  // Before timeEnd: tip 40004 with the time left; taken: 40003; else the graduation screen.
  void AcceptFinalPrize();
  void SetIntroduceCheckedStatus(bool checked);
  void SetRealTimeRankCheckedStatus(bool checked);
  void SetGiftStatus(bool show);

  // The camp scene.
  engine::Routine EnterScene();
  int CurrCampIndex() const { return m_currCampIndex; }
  bool IsFirstCamp() const { return m_currCampIndex == 0; }
  bool IsLastCamp() const;
  void SwitchNextCamp();
  void SwitchPrevCamp();
  void GotoCamp(int index);
  // Opens the profile of the member `step` paging places from the member of the shown camp.
  void ShowCampEntityInfo(std::int64_t humanId, int step);
  bool IsInScene() const { return m_isInScene; }
  // Entities of a camp index, by seat (null where empty); for the scene's tests.
  std::vector<CampPlayerEntity*> CampMembers(int index) const;
  std::vector<ShowEntity*> CampHorses(int index) const;
  int BuiltCampCount() const { return static_cast<int>(m_showEntityDict.size()); }

  // The horse model of a member: the first of "horseModelSn" for sex 1, else the second.
  static std::string HorseModelSn(const pb::DNewbieHumanBase& member);

 private:
  struct ShowEntityInfo {
    std::array<std::shared_ptr<CampPlayerEntity>, PlayerNumPerCamp> playerArr;
    std::array<std::shared_ptr<ShowEntity>, PlayerNumPerCamp> horseArr;
  };

  void OnNewbieInfo(const std::shared_ptr<pb::SCNewbieInfo>& msg);
  void OnHumanSign(const pb::SCNewbieHumanSign& msg);
  void OnNewbieName(const pb::SCNewbieName& msg);
  void OnRank(const std::shared_ptr<pb::SCNewbieRank>& msg);
  void OnRankCopy(const std::shared_ptr<pb::SCNewbieRankCopy>& msg);
  void OnHumanInfo(const pb::SCNewbieHumanInfo& msg);
  void OnEndAward(const pb::SCNewbieEndAward& msg);
  void OnNewbieIdChange();
  void OnReceivePlayerData();
  void Cache(const Ranking& ranking);
  void RefreshSceneList();
  void Clear();
  void CreateCampEntities(int index);
  void RemoveCampEntities(int index);
  void RemoveAllEntities();
  void RefreshCheckDot(int key, int dot);

  bool m_fromPlaceFight = false;
  std::string m_sceneName;
  engine::WeakRef<GameCamera> m_camera;
  std::vector<engine::WeakRef<CampInfo>> m_campInfoArr;
  std::map<int, ShowEntityInfo> m_showEntityDict;
  int m_currCampIndex = 0;
  bool m_isInScene = false;
  std::shared_ptr<pb::SCNewbieInfo> m_newbieInfo;
  std::shared_ptr<pb::SCNewbieRank> m_newbieRank;
  std::shared_ptr<pb::SCNewbieRankCopy> m_newbieRankCopy;
  std::vector<Member> m_newbieHumanInSceneList;
  std::map<std::int64_t, Member> m_newbieHumanCaches;
  bool m_requestNewbieHumanNotInRank = false;
  bool m_isEnter = false;
  float m_stageRankPct = 0;
  // Bumped by every entry and clear, so a routine of an earlier visit stops.
  std::uint64_t m_visit = 0;
};

}  // namespace game
