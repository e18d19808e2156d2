/*
 * Gathers the install functions of the peer's features, which are defined in other source files,
 * into one ordered table. The declarations let this file name those functions without a header for
 * each, and ShippedFeatures wraps them as FeatureInstall values. Nothing is registered here: a
 * feature's handlers exist only once its entry is called with a registry and a peer context.
 */
#include "tools/devpeer/features.h"

namespace devpeer {

// Two lines a feature: the install function of its file, and its place in the table.
void InstallLoginAnswers(AnswerRegistry&, PeerContext&);
void InstallAccountCentreRoutes(AnswerRegistry&, PeerContext&);
void InstallRoleCreationRoutes(AnswerRegistry&, PeerContext&);
void InstallPlayerAnswers(AnswerRegistry&, PeerContext&);
void InstallPartnerAnswers(AnswerRegistry&, PeerContext&);
void InstallEquipAnswers(AnswerRegistry&, PeerContext&);
void InstallCardAnswers(AnswerRegistry&, PeerContext&);
// Registers a CSLogin handler beside its two card requests, so its place in the table decides when
// SCCardFetterInfo goes out relative to other login handlers of the same order.
void InstallFetterAnswers(AnswerRegistry&, PeerContext&);
void InstallWeaponAnswers(AnswerRegistry&, PeerContext&);
void InstallWeaponDevAnswers(AnswerRegistry&, PeerContext&);
void InstallTownAnswers(AnswerRegistry&, PeerContext&);
// Its wave, speed and leave handlers also serve fights that other features enter through
// EnterStageFight, since they all work on "/fight/current".
void InstallFightAnswers(AnswerRegistry&, PeerContext&);
void InstallLotteryAnswers(AnswerRegistry&, PeerContext&);
void InstallRoleAnswers(AnswerRegistry&, PeerContext&);
void InstallDeployAnswers(AnswerRegistry&, PeerContext&);
void InstallFashionAnswers(AnswerRegistry&, PeerContext&);
void InstallSocialAnswers(AnswerRegistry&, PeerContext&);
void InstallDailyAnswers(AnswerRegistry&, PeerContext&);
void InstallHomeAnswers(AnswerRegistry&, PeerContext&);
void InstallArenaAnswers(AnswerRegistry&, PeerContext&);
void InstallNoticeAnswers(AnswerRegistry&, PeerContext&);
void InstallTeamAnswers(AnswerRegistry&, PeerContext&);
void InstallBountyAnswers(AnswerRegistry&, PeerContext&);
void InstallActivityAnswers(AnswerRegistry&, PeerContext&);
void InstallBootCampAnswers(AnswerRegistry&, PeerContext&);
void InstallUnionAnswers(AnswerRegistry&, PeerContext&);
void InstallUnionBossAnswers(AnswerRegistry&, PeerContext&);
void InstallCampaignAnswers(AnswerRegistry&, PeerContext&);
void InstallRankAnswers(AnswerRegistry&, PeerContext&);
void InstallPayAnswers(AnswerRegistry&, PeerContext&);
void InstallDigAnswers(AnswerRegistry&, PeerContext&);
void InstallTargetAnswers(AnswerRegistry&, PeerContext&);
void InstallUnionContestAnswers(AnswerRegistry&, PeerContext&);
void InstallHomeOrderAnswers(AnswerRegistry&, PeerContext&);
void InstallMailAnswers(AnswerRegistry&, PeerContext&);

const std::vector<FeatureInstall>& ShippedFeatures() {
  // Built once, on the first call. The order here counts, not that of the declarations:
  // InstallWeaponDevAnswers is declared right after InstallWeaponAnswers but runs after the town,
  // fight and fetter entries. A function declared above but left out here still compiles, and its
  // feature is then silently absent from the table.
  static const std::vector<FeatureInstall> features = {
      InstallLoginAnswers,     InstallAccountCentreRoutes, InstallRoleCreationRoutes,
      InstallPlayerAnswers,    InstallPartnerAnswers,      InstallEquipAnswers,
      InstallCardAnswers,      InstallWeaponAnswers,       InstallTownAnswers,
      InstallFightAnswers,     InstallFetterAnswers,       InstallWeaponDevAnswers,
      InstallLotteryAnswers,   InstallRoleAnswers,         InstallDeployAnswers,
      InstallFashionAnswers,   InstallDailyAnswers,        InstallHomeAnswers,
      InstallSocialAnswers,    InstallArenaAnswers,        InstallNoticeAnswers,
      InstallTeamAnswers,      InstallBountyAnswers,       InstallActivityAnswers,
      InstallBootCampAnswers,  InstallUnionAnswers,        InstallCampaignAnswers,
      InstallPayAnswers,       InstallDigAnswers,          InstallTargetAnswers,
      InstallUnionBossAnswers, InstallUnionContestAnswers, InstallHomeOrderAnswers,
      InstallMailAnswers,      InstallRankAnswers,
  };
  // The reference stays valid until static destruction, so callers need no copy.
  return features;
}

}  // namespace devpeer
