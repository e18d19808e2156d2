/*
 * Runs the libraries' install functions and the client's own hook installers in a fixed order,
 * then settles what depends on the command line: the session, offline play and the updater.
 * Several installs receive one shared seams object, and rooms that do not see each other are
 * joined by callbacks stored in hook structs. Only the session step can fail; the function then
 * returns at once, and main exits without creating the root.
 */
#include "apps/client/composition.h"

#include "apps/client/battle_card_hooks.h"
#include "apps/client/battle_flow_hooks.h"
#include "apps/client/campaign_hooks.h"
#include "apps/client/config_tables.h"
#include "apps/client/daily_bonus_hooks.h"
#include "apps/client/fight_end_hooks.h"
#include "apps/client/guide_hooks.h"
#include "apps/client/notice_hooks.h"
#include "apps/client/presentation.h"
#include "apps/client/scene_player_hooks.h"
#include "apps/client/town_hooks.h"
#include "framework/input/input_template_kinds.h"
#include "game/act/act_install.h"
#include "game/act/events/act_events_install.h"
#include "game/act/motion/motion_install.h"
#include "game/activities/arena/arena_install.h"
#include "game/activities/boot_camp/boot_camp_hooks.h"
#include "game/activities/boot_camp/boot_camp_install.h"
#include "game/activities/bounty/bounty_install.h"
#include "game/activities/campaign/campaign_install.h"
#include "game/activities/challenge/challenge_hooks.h"
#include "game/activities/challenge/challenge_install.h"
#include "game/activities/daily/daily_install.h"
#include "game/activities/daily/target_achievement_install.h"
#include "game/activities/hall/hall_install.h"
#include "game/activities/hall/town_rank_install.h"
#include "game/activities/pass_and_offers/activity_daily_install.h"
#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screens_install.h"
#include "game/activities/treasure_hunt/treasure_hunt_install.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_playback_module.h"
#include "game/battle/preview/preview_install.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/gear/gear_install.h"
#include "game/gear/screens/gear_screens_install.h"
#include "game/home/core/home_install.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/home_screens_install.h"
#include "game/player/player_install.h"
#include "game/player/screens/player_screens_install.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/scene/scene_install.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/widgets_install.h"
#include "game/shell/account/account_install.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/link_install.h"
#include "game/shell/outside/outside_install.h"
#include "game/shell/screens/screens_install.h"
#include "game/shell/text/text_install.h"
#include "game/shell/updater/updater_install.h"
#include "game/social/chat/chat_install.h"
#include "game/social/chat/screens/chat_screens_install.h"
#include "game/social/friends/friends_install.h"
#include "game/social/mail/mail_install.h"
#include "game/social/notice/notice_install.h"
#include "game/social/team/team_install.h"
#include "game/social/union/union_install.h"
#include "game/social/unionboss/union_boss_install.h"
#include "game/social/unioncontest/union_contest_install.h"
#include "game/ui/loaders/ui_install.h"

namespace client {

// Only the account centre's address and the record file are read from the options here; main
// applies the folders and the frame count itself.
engine::Result<> Compose(const ClientOptions& options) {
  // Scenes and templates may carry the input components.
  Quillon::RegisterInputTemplateKinds();
  // The seams are a singleton: InstallConfigTables takes no argument but fills the same object
  // through Get.
  game::ShellSeams& seams = game::ShellSeams::Get();
  game::InstallOutsideServices(seams);
  game::InstallGameServerLink(seams);
  game::InstallTextServices(seams);
  InstallPresentation();
  game::InstallUi();
  game::InstallShellScreens();
  game::InstallAct(seams);
  game::InstallActEvents();
  game::InstallScene(seams);
  game::InstallInteractiveScenes(seams);
  game::InstallBattle();
  game::InstallActPreview();
  game::InstallBattleScreens();
  // This call and the next two refer to card, gear and player modules, whose rooms are installed
  // further down. That works because their lambdas look a module up only when called; calling such
  // a hook during composition would reach a module before its room is installed.
  InstallBattleCardHooks();
  InstallFightEndHooks();
  InstallBattleFlowHooks();
  Quillon::InstallActMotion();
  game::InstallPlayer();
  game::InstallPlayerScreens();
  InstallScenePlayerHooks();
  InstallTownHooks();
  // Adds hasNewUnlockMod to the battle's modes, where InstallBattleFlowHooks has put
  // nonFightPanelOpen; they are different entries of one struct, so neither call undoes the other.
  InstallGuideHooks();
  game::InstallScreenWidgets();
  game::InstallCommonScreens();
  game::InstallTutorial(seams);
  game::InstallGear();
  game::InstallGearScreens();
  game::InstallChat();
  game::InstallFriends();
  game::InstallTeam();
  game::InstallMail();
  game::InstallNotice();
  game::InstallChatScreens();
  InstallLoadingScreen();
  // Sets the table loader that the shell and the UI use. It has to run before the root component
  // exists, which main creates only after Compose returns.
  InstallConfigTables();
  game::InstallPassAndOffers();
  game::InstallActivityDaily();
  game::InstallDaily();
  game::InstallTargetAchievements();
  game::InstallBounty();
  game::InstallChallenge();
  game::InstallHome();
  game::InstallHall();
  game::InstallArena();
  InstallNoticeHooks();
  InstallDailyBonusHooks();
  game::InstallBootCamp();
  game::InstallUnion();
  game::InstallUnionBoss();
  game::InstallUnionContest();
  game::InstallHomeScreens();
  // The home challenge's result goes back to the home, which neither room may see of the other.
  game::ChallengeHooks::Get().showHomeActivity = [] {
    // Asks for the activity panel, unlike the boot camp's hook below, which goes home with no
    // panel named.
    game::HomeModule::Instance().ShowHome(game::HomeModule::OpenPanelType::Activity);
  };
  // Leaving the boot camp goes home, which the camp's room does not see either.
  game::BootCampHooks::Get().showHome = [] {
    game::HomeModule::Instance().ShowHome(game::HomeModule::OpenPanelType::None);
  };
  game::InstallCampaign();
  game::InstallTownRank();
  // Its lambdas read the boot camp and the union, both installed above, on behalf of the campaign
  // and the town ranking.
  InstallCampaignHooks();
  game::InstallTreasureHunt();
  game::InstallTreasureHuntScreens();
  // Feature rooms: add yours above this line, after the rooms it builds on.
  if (engine::Result<> session = game::InstallSession(seams, options.centerUrl); !session) return session;
  // Development: a recorded fight plays in place of the sign-in.
  if (options.recordFile) {
    // Without --play-record neither setting is touched, so a second Compose in one process relies
    // on the singletons' reset to leave offline mode.
    game::GameManager::Instance().setOfflineMode(true);
    game::BattlePlaybackModule::setRecordFilePath(*options.recordFile);
  }
  // The updater asks the account centre: without one the shipped resources are current.
  if (options.centerUrl) game::InstallUpdater(seams);
  // An empty result means success. With neither --center nor --play-record, the session step has
  // received an absent address, and offline mode and the updater are left alone.
  return {};
}

}  // namespace client
