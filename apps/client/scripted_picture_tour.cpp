#include "apps/client/scripted_picture_tour.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/client/scripted_sign_in.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_clothing.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/screen_snapshots.h"

namespace client {

namespace {

struct TourStep {
  std::string_view screen;
  std::string_view button;   // empty: a piece of the wardrobe that grows; "*": a card of the list
  std::string_view picture;  // when set, the screen is drawn again under that name after the tap
  std::string_view opener;   // tapped first while the button is hidden (the bar's show button)
};

constexpr auto kTour = std::to_array<TourStep>(
    {{"RightFunPanel", "btnShow", "", ""},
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
     {"Home.HomePanel", "btnDesign", "", ""},
     {"Home.DesignPanel", "btnShowView", "HomeDesign decorations", ""},
     {"Home.DesignPanel", "tglFruit", "HomeDesign fruit", ""},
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
     {"BootCampPanel", "m_renameBtn", "", ""}});

// The first card the list shows, which opens its info.
engine::GameObject* FirstCardInfo(game::BasePanel& view) {
  for (engine::ui::Button* button : view.gameObject()->GetComponentsInChildren<engine::ui::Button>()) {
    if (button->gameObject()->name() == "btnCard" && button->gameObject()->activeInHierarchy())
      return button->gameObject();
  }
  return nullptr;
}

// The name plate's button of the scene's item of that kind, which the player taps to walk to it.
engine::GameObject* ScenePlateButton(int type) {
  for (game::SceneItem* item : engine::GameObject::FindObjectsOfType<game::SceneItem>()) {
    if (static_cast<int>(item->type) == type && item->ItemName())
      return game::FindNamed(item->ItemName()->transform(), "m_interactiveBtn");
  }
  return nullptr;
}

// The step's button: a name, "row/name" for the button of a list's row, or "@kind" for a scene item's plate.
engine::GameObject* StepButton(const game::BasePanel& view, std::string_view name) {
  if (name.starts_with('@')) return ScenePlateButton(std::atoi(std::string(name.substr(1)).c_str()));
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
  game::BasePanel* view = game::PanelManager::Instance().FindOpenedPanel(step.screen);
  if (!view || !view->Visible()) return;
  engine::GameObject* button = step.button.empty()  ? GrowingPiece(*view)
                               : step.button == "*" ? FirstCardInfo(*view)
                                                    : StepButton(*view, step.button);
  if (!step.opener.empty() && button && !button->activeInHierarchy()) {
    if (engine::GameObject* opener = view->FindObject(step.opener); opener && TapWhereNothingCovers(opener))
      m_lastStep = now;
    return;
  }
  if (!button || !button->activeInHierarchy() || !TapWhereNothingCovers(button)) return;
  game::GameLog::Logic().Info("scripted picture tour: {0}.{1}", std::string(step.screen),
                              step.button.empty()  ? std::string("a growing piece")
                              : step.button == "*" ? std::string("a card's info")
                                                   : std::string(step.button));
  ++m_next;
  m_lastStep = now;
  m_pictureDue = !step.picture.empty();
}

}  // namespace client
