#include "apps/client/scripted_picture_tour.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "apps/client/scripted_sign_in.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_module.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/hp_bar.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_npc.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/home/core/home_module.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/npc_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/cameras/ui_tools.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/screen_snapshots.h"

namespace client {

namespace {

struct TourStep {
  std::string_view screen;
  std::string_view button;   // empty: a piece of the wardrobe that grows; "*": a card of the list; "-": none,
                             // the screen is only waited for (a fight plays on its own); "=": none, the
                             // fight's screen is waited for until an enemy of the wave shows its hp bar;
                             // "~function": none, the player walks up to the person offering it, "~@kind" up
                             // to the scene item of that kind until its plate can be tapped; "!name":
                             // none, the screen is waited for until that object of it shows (a server's
                             // answer)
  std::string_view picture;  // when set, the screen is drawn again under that name after the tap
  std::string_view opener;   // tapped first while the button is hidden (the bar's show button)
};

constexpr auto kTour = std::to_array<TourStep>(
    {// The town's rankings from the captain's plate, while the player stands next to him at the town's gate.
     {"MainUIPanel", "%101", "", ""},
     {"TownRankPanel", "m_closeBtn", "", ""},
     // The thief at the far end of the square, behind the currency bar: the player walks up to it with the
     // keyboard's arrows and presses its plate's challenge; the setup with the stored group, the fight, the
     // victory dialog, and back in the town.
     {"MainUIPanel", "~102", "SmallTown by the thief", ""},
     {"MainUIPanel", "%102", "", ""},
     {"FightSetupPanel", "-", "FightSetup thief", ""},
     {"FightSetupPanel", "m_challengeBtn", "", ""},
     {"FightPanel", "-", "", ""},
     {"FightPanel", "=", "Fight thief", ""},
     {"DialogPanel", "-", "Dialog thief won", ""},
     {"SmallTownPanel", "-", "SmallTown after the thief", ""},
     {"RightFunPanel", "btnShow", "", ""},
     {"RightFunPanel", "btnRole", "", ""},
     {"RoleInfoPanel", "btnAttrs", "", ""},
     {"RoleAttrsPanel", "m_closeBtn", "", ""},
     {"RoleInfoPanel", "tglHonour", "RoleInfo honour", ""},
     {"RoleInfoPanel", "tglClothing", "RoleInfo clothing", ""},
     {"RoleInfoPanel", "", "", ""},
     {"FashionUpgeradPanel", "btnClosePanel", "", ""},
     {"RoleInfoPanel", "m_closeBtn", "", ""},
     {"RightFunPanel", "btnCards", "", "btnShow"},
     {"CardMainPanel", "*", "", ""},
     {"CardInfoPanel", "m_closeBtn", "", ""},
     {"CardMainPanel", "btnClosePanel", "", ""},
     // The weapons from the function bar.
     {"RightFunPanel", "btnWeapons", "", "btnShow"},
     {"WeaponMainPanel", "m_closeBtn", "", ""},
     // The partner search from the partner's head; the chat window from the chat bar, a channel's lines with
     // the emoji picker, the friend manager and the add-friend screen; the coin, action-point and gold
     // top-ups from the currency bar, and the limited-time gift from the offer row.
     {"MainUIPanel", "Partner/btnTeam", "", ""},
     {"MyTeamPanel", "btnClose", "", ""},
     {"ChatPanel", "btnChat", "", ""},
     {"ChatBoxPanel", "Channel0/btnRow", "ChatBox lines", ""},
     {"ChatBoxPanel", "btnEmojiOpen", "ChatBox emoji", ""},
     {"ChatBoxPanel", "btnEmojiClose", "", ""},
     {"ChatBoxPanel", "btnBack", "", ""},
     {"ChatBoxPanel", "btnManager", "ChatBox friends", ""},
     {"ChatBoxPanel", "btnAddFriend", "", ""},
     {"AddFriendPanel", "btnClosePanel", "", ""},
     {"ChatBoxPanel", "btnManagerBack", "", ""},
     {"ChatBoxPanel", "btnClosePanel", "", ""},
     {"MainUIPanel", "CoinItem/btnAdd", "", ""},
     {"AddCoinPanel", "btnClosePanel", "", ""},
     {"MainUIPanel", "ActItem/btnAdd", "", ""},
     {"AddActPanel", "btnClosePanel", "", ""},
     {"MainUIPanel", "GoldItem/btnAdd", "", ""},
     {"BankPanel", "btnClosePanel", "", ""},
     {"MainUIPanel", "PayRow0/m_itemBtn", "", ""},
     {"PayActivityPanel", "btnClosePanel", "", ""},
     // The chapter map from the fight button, its fight button to the fight setup and the stage's challenge:
     // the fight, its result and the way back to the chapter map.
     {"MainUIPanel", "btnFight", "", ""},
     {"ChapterMapPanel", "btnFight", "", ""},
     {"FightSetupPanel", "m_challengeBtn", "", ""},
     {"FightPanel", "-", "", ""},
     {"FightPanel", "=", "Fight wave", ""},
     {"FightResultPanel", "m_closeBtn", "", ""},
     {"ChapterMapPanel", "m_closeBtn", "", ""},
     // The equipment from the function bar, once the tutorial has shown its unlock (it waits behind the
     // cards' unlock and guide, and plays at the next scene change, as the fight's).
     {"RightFunPanel", "btnEquips", "", "btnShow"},
     {"EquipMainPanel", "m_closeBtn", "", ""},
     // The idle earnings from the stage tab's box, and their collection.
     {"MainUIPanel", "btnReward", "", ""},
     {"IdleResultPanel", "m_closeBtn", "", ""},
     {"MainUIPanel", "m_achievementBtn", "", ""},
     {"AchievementPanel", "m_dailyTgl", "MoneyRewardInfo daily", ""},
     {"AchievementPanel", "Box2/m_btn", "", ""},
     {"DailyTreasureBoxPreviewPanel", "btnClosePanel2", "", ""},
     {"AchievementPanel", "m_weeklyTgl", "MoneyRewardInfo weekly", ""},
     {"AchievementPanel", "m_passportTgl", "MoneyRewardInfo pass", ""},
     {"AchievementPanel", "m_contractBtn", "", ""},
     {"PassportContractPanel", "btnClosePanel", "", ""},
     {"AchievementPanel", "btnClosePanel", "", ""},
     // The target phase with its reward preview and detail, and the event wall.
     {"MainUIPanel", "TargetAchievementEntry/m_btn", "", ""},
     {"TargetAchievementPanel", "m_previewRewardBtn", "", ""},
     {"TargetAchievementRewardPanel", "m_detailBtn", "", ""},
     {"TargetAchievementRewardDetailPanel", "m_closeBtn", "", ""},
     {"TargetAchievementRewardPanel", "m_closeBtn", "", ""},
     {"TargetAchievementPanel", "m_closeBtn", "", ""},
     {"MainUIPanel", "m_activityEntryBtn", "", ""},
     {"ActivityEntryPanel", "btnClosePanel", "", ""},
     // The union hall, its information, a member's information and the post appointment.
     {"MainUIPanel", "Tab3/tglSelected", "", ""},
     {"FactionMainPanel", "btnInfo", "", ""},
     {"FactioninfoPanel", "Pair1/btnItem", "", ""},
     {"MemberInformationPanel", "btnAppoint", "", ""},
     {"FactionCommissionPanel", "btnClosePanel", "", ""},
     {"MemberInformationPanel", "btnClosePanel", "", ""},
     {"FactioninfoPanel", "btnClosePanel", "", ""},
     // The union boss from the hall's boss gate: the lists, the purchase and the rewards; then the
     // storehouse's tabs and a piece's distribution.
     {"FactionMainPanel", "@18", "", ""},
     {"RescueTownMainPanel", "btnTodayList", "", ""},
     {"RescueTownTodayListPanel", "btnClosePanel", "", ""},
     {"RescueTownMainPanel", "btnYestodayList", "", ""},
     {"RescueTownYesdayListPanel", "btnClosePanel", "", ""},
     {"RescueTownMainPanel", "btnBuyTimes", "", ""},
     {"RescueTownBuyFightTimesPanel", "btnClosePanel", "", ""},
     {"RescueTownMainPanel", "btnRewards", "", ""},
     {"RescueTownInfoPanel", "btnClosePanel", "", ""},
     {"RescueTownMainPanel", "btnClosePanel", "", ""},
     {"FactionMainPanel", "@20", "", ""},
     {"RescueTownShopPanel", "tglPreReward", "RescueTownShop yesterday", ""},
     {"RescueTownShopPanel", "tglLog", "RescueTownShop log", ""},
     {"RescueTownShopPanel", "tglAllocation", "", ""},
     {"RescueTownShopPanel", "Cell1/btnItem", "", ""},
     {"FactionDistributionPanel", "btnClosePanel", "", ""},
     {"RescueTownShopPanel", "btnClosePanel", "", ""},
     // The union contest from the hall: the final with a leg's ranking, the regular tab with the members'
     // damage, and the rewards.
     {"FactionMainPanel", "btnContest", "", ""},
     {"UnionContest.UnionContestPanel", "FinalLeg1/btnPoint", "", ""},
     {"UnionContest.FinalHurtRankPanel", "btnElite", "FinalHurtRank elite", ""},
     {"UnionContest.FinalHurtRankPanel", "btnClose", "", ""},
     {"UnionContest.UnionContestPanel", "btnRegular", "UnionContest regular", ""},
     {"UnionContest.UnionContestPanel", "btnMemberInfo", "", ""},
     {"UnionContest.RegularMemerInfoPanel", "btnClose", "", ""},
     {"UnionContest.UnionContestPanel", "btnIntroduce", "", ""},
     {"UnionContest.IntroducePanel", "btnClose", "", ""},
     {"UnionContest.UnionContestPanel", "btnClose", "", ""},
     // The home: the side choice, the furniture screens, the small map, the order boards and the design
     // screen.
     {"MainUIPanel", "Tab0/tglSelected", "", ""},
     {"Home.SelectAreaPanel", "tglRight", "", ""},
     {"Home.SelectAreaPanel", "btnOk", "", ""},
     // The house's new level leads to the property sheet; then the suites, their wish list, a piece's tips
     // and its upgrade, and the stored furniture.
     {"Home.UpgradeHouseResultPanel", "btnClosePanel", "", ""},
     {"Home.PropertyPanel", "btnClosePanel", "", ""},
     {"Home.HomePanel", "btnSuite", "", ""},
     {"Home.FurnitureSutiePanel", "btnShowWish", "Myfurnitureinfo wish", ""},
     {"Home.FurnitureSutiePanel", "Suite0/btnItem", "", ""},
     {"Home.FurnitureTipsPanel", "btnUpgrade", "", ""},
     {"Home.UpgradeFurniturePanel", "btnClosePanel", "", ""},
     {"Home.FurnitureSutiePanel", "btnUnuse", "", ""},
     {"Home.UnuseFurnitureListPanel", "btnClosePanel", "", ""},
     {"Home.FurnitureSutiePanel", "btnClosePanel", "", ""},
     {"Home.HomePanel", "btnSmallMap", "", ""},
     // The map's markers: the mail box, the assistant board, the commerce board.
     {"Home.SmallMapPanel", "Marker1/btnItem", "", ""},
     {"Home.AssistantOrderListPanel", "Order0/btnOrder", "", ""},
     {"Home.AssistantOrderDetailPanel", "Slot0/btnItem", "", ""},
     {"Home.AssistantOrderCardSelectPanel", "m_closeBtn", "", ""},
     {"Home.AssistantOrderDetailPanel", "btnRecommend", "HomeNormalOrderDetail_new recommended", ""},
     // Sent, the order's reward; claimed, the board is empty, and its renew asks for the order currency.
     {"Home.AssistantOrderDetailPanel", "btnSend", "", ""},
     {"Home.AssistantOrderRewardPanel", "btnClaim", "", ""},
     {"Home.AssistantOrderListPanel", "btnRenew", "", ""},
     {"DialogPanel", "m_confirmBtn", "", ""},
     {"AddAssistantOrderCurrencyPanel", "m_closeBtn", "", ""},
     {"Home.AssistantOrderListPanel", "m_closeBtn", "", ""},
     {"Home.HomePanel", "btnSmallMap", "", ""},
     {"Home.SmallMapPanel", "Marker2/btnItem", "", ""},
     // A commerce fight: the attack's staging and challenge, the result, the home with the list again; the
     // order's free attempt spent, the attack again asks to pay, and the setup's back returns to the list.
     {"Home.CommerceOrderListPanel", "Order0/btnAttack", "", ""},
     {"FightSetupPanel", "m_challengeBtn", "", ""},
     {"Home.CommerceFightResultPanel", "btnOK", "", ""},
     {"Home.CommerceOrderListPanel", "Order0/btnAttackAgain", "", ""},
     {"FightSetupPanel", "m_challengeBtn", "", ""},
     {"Home.CommerceKeepOnAttackPanel", "m_closeBtn", "", ""},
     {"FightSetupPanel", "m_closeBtn", "", ""},
     {"Home.CommerceOrderListPanel", "m_closeBtn", "", ""},
     // The mail box and the activities from the map's markers: the home challenge, its ranking and its
     // chests.
     {"Home.HomePanel", "btnSmallMap", "", ""},
     {"Home.SmallMapPanel", "Marker0/btnItem", "", ""},
     {"MailPanel", "btnClosePanel", "", ""},
     {"Home.HomePanel", "btnSmallMap", "", ""},
     {"Home.SmallMapPanel", "Marker3/btnItem", "", ""},
     {"ActivityListPanel", "Activity0/btnItem", "", ""},
     {"HomeChallengePanel", "btnRank", "", ""},
     {"HomeChallengeRankPanel", "btnClosePanel", "", ""},
     {"HomeChallengePanel", "btnRewards", "", ""},
     {"HomeChallengeRewardsPanel", "btnClosePanel", "", ""},
     {"HomeChallengePanel", "btnClosePanel", "", ""},
     {"ActivityListPanel", "btnClosePanel", "", ""},
     {"Home.HomePanel", "btnDesign", "", ""},
     {"Home.DesignPanel", "btnShowView", "HomeDesign decorations", ""},
     {"Home.DesignPanel", "tglFruit", "HomeDesign fruit", ""},
     {"Home.DesignPanel", "btnHideView", "", ""},
     {"Home.DesignPanel", "btnClosePanel", "", ""},
     // The reward hall, once its tab is unlocked: the arena's ladder, its rankings, first passes, help and an
     // arena's challengers; the card lottery; the bounty's map, a bounty's detail, going alone into the
     // lobby, its counts and award record, and leaving back to the hall (the scripted player answers the
     // leave question); the treasure hunt's entrance, a level's go to its main screen, and leaving it.
     {"MainUIPanel", "Tab4/tglSelected", "", ""},
     {"MainUIPanel", "@22", "", ""},
     {"Arena.ArenaMainPanel", "m_arenaRankBtn", "", ""},
     {"Arena.ArenaRankPanel", "m_closeBtn", "", ""},
     {"Arena.ArenaMainPanel", "m_arenaRankCopyBtn", "", ""},
     {"Arena.ArenaRankCopyPanel", "m_closeBtn", "", ""},
     {"Arena.ArenaMainPanel", "m_firstPassBtn", "", ""},
     {"Arena.FirstPassPanel", "m_closeBtn", "", ""},
     {"Arena.ArenaMainPanel", "m_introduceBtn", "", ""},
     {"Arena.IntroducePanel", "m_closeBtn", "", ""},
     {"Arena.ArenaMainPanel", "Arena10/m_playersBtn", "", ""},
     {"Arena.ChallengerListPanel", "m_closeBtn", "", ""},
     {"Arena.ArenaMainPanel", "m_closeBtn", "", ""},
     {"MainUIPanel", "@3", "", ""},
     {"CardLotteryPanel", "m_closeBtn", "", ""},
     {"MainUIPanel", "@10", "", ""},
     {"BountyMapPanel", "Bounty0/m_btn", "", ""},
     {"BountyMapDetailPanel", "m_singleBtn", "", ""},
     {"BountyMainPanel", "m_fightTimeBtn", "", ""},
     {"BountySettingPanel", "m_closeBtn2", "", ""},
     {"BountyMainPanel", "m_collectAwardBtn", "", ""},
     {"BountyAwardPanel", "m_closeBtn", "", ""},
     {"BountyMainPanel", "m_closeBtn", "", ""},
     {"MainUIPanel", "@13", "", ""},
     {"TreasureHuntSelectMapPanel", "Level1/m_gotoBtn", "", ""},
     {"TreasureHuntMainPanel", "m_closeBtn", "", ""},
     // The boot camp, from the main screen.
     {"MainUIPanel", "goNewbie/m_button", "", ""},
     {"BootCampRecruitArchivesPanel", "m_labels/Label0", "", ""},
     {"BootCampRecruitArchivesPanel", "Row0/m_toggle", "", ""},
     {"BootCampRecruitArchivesPanel", "m_submitBtn", "", ""},
     {"BootCampPanel", "m_realTimeRankBtn", "", ""},
     {"BootCampRealTimeRankPanel", "m_closeBtn", "", ""},
     {"BootCampPanel", "m_yesterdayRankBtn", "", ""},
     {"BootCampYesterdayRankPanel", "m_closeBtn", "", ""},
     {"BootCampPanel", "m_giftBtn", "", ""},
     {"BootCampGiftsPanel", "Row0/m_button", "", ""},
     {"BootCampGiftGetPanel", "m_closeBtn", "", ""},
     {"BootCampGiftGetRecordPanel", "m_closeBtn", "", ""},
     {"BootCampGiftsPanel", "m_closeBtn", "", ""},
     {"BootCampPanel", "m_introduceBtn", "", ""},
     {"BootCampIntroducePanel", "m_closeBtn", "", ""},
     {"BootCampPanel", "m_renameBtn", "", ""},
     {"BootCampRenamePanel", "m_closeBtn", "", ""},
     {"BootCampPanel", "m_leaveBtn", "", ""},
     // Last, since a partner changes what the screens show from then on: a partner search from the partner's
     // head finds one; once paired, the home shows the partner's house, whose door leads into the partner's
     // interior with the daily score's point.
     {"MainUIPanel", "Partner/btnTeam", "", ""},
     {"MyTeamPanel", "btnMatch", "", ""},
     {"MyTeamPanel", "btnClose", "", ""},
     {"MainUIPanel", "!Partner/goHasPartner", "", ""},
     {"MainUIPanel", "Tab0/tglSelected", "", ""},
     {"Home.HomePanel", "~@23", "", ""},
     {"Home.HomePanel", "@23", "", ""},
     {"Home.HomePanel", "~@24", "", ""},
     {"Home.HomePanel", "@24", "", ""},
     {"CpDailyPanel", "btnClosePanel", "", ""},
     {"Home.HomePanel", "btnGoOutside", "", ""}});

// The first card the list shows, which opens its info.
engine::GameObject* FirstCardInfo(game::BasePanel& view) {
  for (engine::ui::Button* button : view.gameObject()->GetComponentsInChildren<engine::ui::Button>()) {
    if (button->gameObject()->name() == "btnCard" && button->gameObject()->activeInHierarchy())
      return button->gameObject();
  }
  return nullptr;
}

// The scene's item of that kind that shows its name plate.
game::SceneItem* PlatedSceneItem(int type) {
  for (game::SceneItem* item : engine::GameObject::FindObjectsOfType<game::SceneItem>()) {
    if (static_cast<int>(item->type) == type && item->ItemName()) return item;
  }
  return nullptr;
}

// The name plate's button of a scene item, which the player taps to walk to it.
engine::GameObject* PlateButton(const game::SceneItem& item) {
  return game::FindNamed(item.ItemName()->transform(), "m_interactiveBtn");
}

// The name plate's button of the scene's item of that kind.
engine::GameObject* ScenePlateButton(int type) {
  game::SceneItem* item = PlatedSceneItem(type);
  return item ? PlateButton(*item) : nullptr;
}

// The button stands on a canvas in the world (the plates over people and the home's spots), which takes no
// injected touch: it is pressed as the touch would press it.
bool OnWorldCanvas(engine::GameObject* button) {
  const auto* canvas = button->GetComponentInParent<engine::ui::Canvas>();
  return canvas && canvas->renderMode() == engine::ui::Canvas::RenderMode::WorldSpace;
}

// The plate's button lies on the screen, where a finger can land, and nothing covers it there.
bool TappableOnScreen(engine::GameObject* button) {
  const engine::DeviceScreenFacts screen = engine::Device::ScreenFacts();
  const auto inside = [&screen](engine::Vector2 at) {
    return at.x >= 0 && at.y >= 0 && at.x <= screen.width && at.y <= screen.height;
  };
  if (!OnWorldCanvas(button)) {
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(button);
    return rect && inside(rect->WorldRect().center()) && NothingCovers(button);
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vector3 seen = camera->WorldToScreenPoint(button->transform()->position());
  return seen.z > 0 && inside({seen.x, seen.y});
}

// The plate over the person of the town who offers that function.
game::NPCInfo* PersonPlate(int function) {
  for (game::NPCInfo* plate : engine::GameObject::FindObjectsOfType<game::NPCInfo>()) {
    const game::NpcEntity* person = plate->entity();
    if (person && person->cfgNpc() && person->cfgNpc()->funSn() == function && plate->btnFun()) return plate;
  }
  return nullptr;
}

// The function button on that person's plate; it shows while the player stands near enough.
engine::GameObject* PersonPlateButton(int function) {
  game::NPCInfo* plate = PersonPlate(function);
  return plate ? plate->btnFun()->gameObject() : nullptr;
}

// Where a walk goes ("function" for the person offering it, "@kind" for the scene item of that kind), and
// whether the player has come near enough: the person's plate offers its function, the item's plate can be
// tapped.
struct WalkGoal {
  engine::Vector3 position;
  bool reached = false;
};

std::optional<WalkGoal> WalkGoalOf(std::string_view target) {
  if (target.starts_with('@')) {
    const int type = std::atoi(std::string(target.substr(1)).c_str());
    const game::SceneItem* item = PlatedSceneItem(type);
    if (!item) return std::nullopt;
    engine::GameObject* button = PlateButton(*item);
    return WalkGoal{item->transform()->position(),
                    button && button->activeInHierarchy() && TappableOnScreen(button)};
  }
  game::NPCInfo* plate = PersonPlate(std::atoi(std::string(target).c_str()));
  if (!plate) return std::nullopt;
  return WalkGoal{plate->entity()->Position(), plate->btnFun()->gameObject()->activeInHierarchy()};
}

// The player of the walkable scene shown: the home's, else the town's.
const game::ScenePlayerEntity* WalkingPlayer() {
  game::HomeModule& home = game::HomeModule::Instance();
  return home.IsShow() ? home.Player() : game::TownModule::Instance().Player();
}

// The keyboard's arrows, which the joystick reads on a desktop: the stick (x right, z ahead) relative to the
// main camera's view.
void HoldArrows(engine::Vector2 stick) {
  engine::Input::SetAxis("Horizontal", stick.x);
  engine::Input::SetAxis("Vertical", stick.y);
}

// The arrows that walk from `from` towards `to` as the main camera sees the ground: the joystick turns its
// stick by the camera, so the ground direction is written in the camera's ground axes.
engine::Vector2 ArrowsTowards(engine::Vector3 from, engine::Vector3 to) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {0, 0};
  const engine::Vector3 right = camera->transform()->TransformDirection({1, 0, 0});
  const engine::Vector3 ahead = camera->transform()->TransformDirection({0, 0, 1});
  const engine::Vector2 way(to.x - from.x, to.z - from.z);
  // way = x * right + z * ahead on the ground, solved for (x, z).
  const float det = right.x * ahead.z - ahead.x * right.z;
  if (std::abs(det) < 1e-4f || glm::length(way) < 1e-3f) return {0, 0};
  const engine::Vector2 stick((way.x * ahead.z - ahead.x * way.y) / det,
                              (right.x * way.y - way.x * right.z) / det);
  return glm::normalize(stick);
}

// A point of the screen where no screen catches the pointer: the mouse rests there while the arrows walk,
// since a walk that starts with the pointer over a screen is taken for a touch on it.
std::optional<engine::Vector2> PointOverTheWorld() {
  const engine::DeviceScreenFacts screen = engine::Device::ScreenFacts();
  for (int row = 1; row < 8; ++row) {
    for (int column = 1; column < 4; ++column) {
      const engine::Vector2 point(screen.width * column / 4.0f, screen.height * row / 8.0f);
      if (!game::UITools::IsPointerOverUIObject(point)) return point;
    }
  }
  return std::nullopt;
}

// The step's button: a name, "row/name" for the button of a list's row, "@kind" for a scene item's plate, or
// "%function" for the function button of a person's plate.
engine::GameObject* StepButton(const game::BasePanel& view, std::string_view name) {
  if (name.starts_with('@')) return ScenePlateButton(std::atoi(std::string(name.substr(1)).c_str()));
  if (name.starts_with('%')) return PersonPlateButton(std::atoi(std::string(name.substr(1)).c_str()));
  const std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) return view.FindObject(name);
  engine::GameObject* row = view.FindObject(name.substr(0, slash));
  return row ? game::FindNamed(row->transform(), name.substr(slash + 1)) : nullptr;
}

// The button of a shown piece the player holds whose level-up screen opens on a tap.
engine::GameObject* GrowingPiece(game::BasePanel& view) {
  for (game::ClothingItem* piece : view.gameObject()->GetComponentsInChildren<game::ClothingItem>()) {
    if (!piece->btnItem || !piece->btnItem->gameObject()->activeInHierarchy() || !piece->canClick) continue;
    const auto row = game::ConfClothing::Get(piece->ClothingSn());
    if (row && row->maxStarLv() > 0 && game::FashionModule::Instance().GetClothingInfo(piece->ClothingSn()))
      return piece->btnItem->gameObject();
  }
  return nullptr;
}

// A button of a list that lies outside its scroll view's window: the list is scrolled (vertically) so that
// the button stands in the middle of the window, as a player drags it there; false when nothing scrolls.
bool ScrollIntoView(engine::GameObject* button) {
  auto* scroll = button->GetComponentInParent<engine::ui::ScrollRect>();
  if (!scroll || !scroll->vertical() || !scroll->content()) return false;
  const engine::ui::RectTransform* window =
      scroll->viewport() ? scroll->viewport() : engine::ui::RectTransform::Of(scroll->gameObject());
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(button);
  if (!window || !rect) return false;
  const engine::Rect shown = window->WorldRect();
  const float at = rect->WorldRect().center().y;
  if (at >= shown.yMin() && at <= shown.yMax()) return false;
  const float overflow = scroll->content()->size().y - shown.height;
  if (overflow <= 0) return false;
  const float scrolled = overflow * (1 - scroll->normalizedPosition().y) + (at - shown.center().y);
  scroll->setNormalizedPosition({scroll->normalizedPosition().x, 1 - scrolled / overflow});
  return true;
}

// A fighter of the other side stands in the world with its hp bar showing: the wave has started.
bool AnEnemyBarShows() {
  for (const game::HpBar* bar : engine::GameObject::FindObjectsOfType<game::HpBar>()) {
    const game::FighterEntity* fighter = bar->entity();
    if (fighter && !fighter->IsFriendly() && bar->gameObject()->activeInHierarchy() && bar->hpGo() &&
        bar->hpGo()->activeInHierarchy())
      return true;
  }
  return false;
}

// The screen still plays its opening animation (the picture is taken once it has ended).
bool Animating(game::BasePanel& view) {
  for (const auto* tween : view.gameObject()->GetComponentsInChildren<engine::ui::TweenAnimation>())
    if (tween->isPlaying()) return true;
  return false;
}

}  // namespace

bool ScriptedPictureTour::done() const { return m_next == kTour.size() && !m_pictureDue; }

void ScriptedPictureTour::Step() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (done() || now - m_lastStep < kStepSeconds) return;
  // The picture a tab asked for, a step after its tap and a step before the next tap.
  if (m_pictureDue) {
    m_pictureDue = false;
    m_lastStep = now;
    const TourStep& tapped = kTour[m_next - 1];
    if (game::BasePanel* view = game::PanelManager::Instance().FindOpenedPanel(tapped.screen))
      m_snapshots.Retake(view, std::string(tapped.picture));
    return;
  }
  const TourStep& step = kTour[m_next];
  // A challenge fight plays on its own for as long as it takes; the step waits for it without counting.
  if (m_stepSince < 0 || game::BattleModule::Instance().IsChallenge()) m_stepSince = now;
  const std::string pressed =
      std::string(step.screen) + "." +
      (step.button.empty()             ? std::string("a growing piece")
       : step.button == "*"            ? std::string("a card's info")
       : step.button == "-"            ? std::string("seen")
       : step.button == "="            ? std::string("a wave's fighters")
       : step.button.starts_with("~@") ? "a walk to scene item " + std::string(step.button.substr(2))
       : step.button.starts_with('~')
           ? "a walk to function " + std::string(step.button.substr(1)) + "'s person"
       : step.button.starts_with('!') ? std::string(step.button.substr(1)) + " shown"
                                      : std::string(step.button));
  // A step that cannot be taken is left behind after a while, so that one missing screen does not hold
  // every later one; the log says which and why.
  const auto wait = [&](const char* why) {
    if (now - m_stepSince < kGiveUpSeconds) return;
    StopWalking();
    game::GameLog::Logic().Warning("scripted picture tour: left out {0}: {1}", pressed, std::string(why));
    ++m_next;
    m_lastStep = now;
    m_stepSince = -1;
  };
  game::BasePanel* view = game::PanelManager::Instance().FindOpenedPanel(step.screen);
  if (step.button.starts_with('~')) {
    const std::optional<WalkGoal> goal = WalkGoalOf(step.button.substr(1));
    const game::ScenePlayerEntity* player = WalkingPlayer();
    if (goal && goal->reached) {
      StopWalking();
      return Taken(now, !step.picture.empty(), pressed);
    }
    if (now - m_stepSince >= kGiveUpSeconds) {
      StopWalking();
      return wait("the player did not come near enough");
    }
    if (!view || !view->Visible() || !goal || !player) {
      StopWalking();
      return wait(!view || !view->Visible() ? "the screen does not show"
                                            : "nobody or nothing there offers it");
    }
    if (!m_walking) {
      const std::optional<engine::Vector2> rest = PointOverTheWorld();
      if (!rest) return wait("screens cover the whole world");
      engine::Input::SetMousePosition(*rest);
      m_walking = true;
    }
    HoldArrows(ArrowsTowards(player->Position(), goal->position));
    return;
  }
  if (step.button == "=") {
    // The fight may end before a wave shows its enemies; the step is then left behind at once.
    if (!view || !view->Visible() || game::PanelManager::Instance().FindOpenedPanel("FightResultPanel")) {
      m_stepSince = now - kGiveUpSeconds;
      return wait("the fight ended before an enemy's bar showed");
    }
    if (AnEnemyBarShows()) return Taken(now, true, pressed);
    return;
  }
  if (!view || !view->Visible()) return wait("the screen does not show");
  if (Animating(*view)) return;
  if (step.button == "-") return Taken(now, !step.picture.empty(), pressed);
  if (step.button.starts_with('!')) {
    const engine::GameObject* shown = StepButton(*view, step.button.substr(1));
    if (shown && shown->activeInHierarchy()) return Taken(now, !step.picture.empty(), pressed);
    return wait("the awaited object does not show");
  }
  engine::GameObject* button = step.button.empty()  ? GrowingPiece(*view)
                               : step.button == "*" ? FirstCardInfo(*view)
                                                    : StepButton(*view, step.button);
  if (!step.opener.empty() && button && !button->activeInHierarchy()) {
    if (engine::GameObject* opener = view->FindObject(step.opener); opener && TapWhereNothingCovers(opener))
      m_lastStep = now;
    return;
  }
  if (!button || !button->activeInHierarchy()) return wait("the button does not show");
  if (ScrollIntoView(button)) {
    m_lastStep = now;
    return;
  }
  const bool tapped = step.button.starts_with('%') || OnWorldCanvas(button)
                          ? engine::ui::UiInput::Click(button)
                          : TapWhereNothingCovers(button);
  if (!tapped) return wait("something lies over the button");
  Taken(now, !step.picture.empty(), pressed);
}

void ScriptedPictureTour::StopWalking() {
  if (std::exchange(m_walking, false)) HoldArrows({0, 0});
}

void ScriptedPictureTour::Taken(double now, bool pictureDue, const std::string& pressed) {
  game::GameLog::Logic().Info("scripted picture tour: {0}", pressed);
  ++m_next;
  m_lastStep = now;
  m_stepSince = -1;
  m_pictureDue = pictureDue;
}

}  // namespace client
