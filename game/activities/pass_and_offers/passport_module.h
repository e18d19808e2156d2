// The season pass as the game server last sent it, its claim and purchase rules, and its two dots.
//
//   SCPermitInfo (4202)   the state replaced whole (absent without info); the reward dot; Passport_InfoChange
//                         (162)
//   SCPermitAward (4204)  sysMsg: its tip only. Else the rewards popup of the replied level: every paid group
//                         for the paid track, the free group for the free one (type 1 an item, any other a
//                         card); no popup without the state, the level's row or a reward
//   SCPermitBuy (4206)    sysMsg: its tip only
//
// Dots: PassportReward (75) on while a free level waits (level > drawLevel), or a paid one with a contract
// held (level > specialDrawLevel); PassportNew (74) follows the player's new-status flag NewPermit, when the
// player module asks. Claims and purchases change no state: the next 4202 brings it. Reset (relogin) keeps
// the state until that 4202. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"

namespace pb {
class DPermitInfo;
class DProduce;
class SCPermitAward;
class SCPermitInfo;
}  // namespace pb

namespace game {

class ConfPermit;
class ConfPermitAward;

class PassportModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "PassportModule";
  static PassportModule& Instance() { return engine::Singleton<PassportModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void ResetSingleton();

  // The state of the last 4202; none before it or when it came without one.
  const std::shared_ptr<pb::DPermitInfo>& PassportInfo() const { return m_passportInfo; }
  // The season's row and the row of a level of it; none without the state or the row.
  std::shared_ptr<const ConfPermit> Season() const;
  std::shared_ptr<const ConfPermitAward> LevelRow(std::int32_t level) const;

  void RefreshNewStatus() const;
  void RefreshRewardStatus() const;

  // The claim rules of pass level L on each track.
  static bool ContractHeld(const pb::DPermitInfo& info);
  static bool FreeClaimed(const pb::DPermitInfo& info, std::int32_t level);
  static bool FreeClaimable(const pb::DPermitInfo& info, std::int32_t level);
  static bool PaidClaimed(const pb::DPermitInfo& info, std::int32_t level);
  static bool PaidClaimable(const pb::DPermitInfo& info, std::int32_t level);
  static bool OutOfReach(const pb::DPermitInfo& info, std::int32_t level);

  // CSPermitAward for the season, on the paid track or the free one.
  void SendClaim(bool special) const;
  // Whether a level can be bought now (below the season's top level), and its gold price (0 without its
  // row).
  bool CanBuyLevel() const;
  std::int32_t NextLevelCost() const;
  // Too little gold: the money-not-enough tip and nothing sent; else CSPermitBuy for the season. Nothing at
  // the top level.
  void BuyLevel() const;

  // A pass reward as a reward entry: type 1 an item, any other a card.
  static std::shared_ptr<pb::DProduce> Produce(std::int32_t type, std::int32_t sn, std::int32_t num);
  static std::vector<std::shared_ptr<pb::DProduce>> PaidRewards(const ConfPermitAward& row);
  static std::vector<std::shared_ptr<pb::DProduce>> FreeRewards(const ConfPermitAward& row);

 private:
  void OnSCPermitInfo(const pb::SCPermitInfo& msg);
  void OnSCPermitAward(const pb::SCPermitAward& msg);

  std::shared_ptr<pb::DPermitInfo> m_passportInfo;
};

}  // namespace game
