/*
 * Passes the guide manager's state to the gear, card, widget and battle hooks, each in the form
 * its hook asks for. The button switches of the three screen hooks end in the same
 * EnableGuideButtons.
 */
#include "apps/client/guide_hooks.h"

#include "game/battle/battle_hooks.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/widgets/widget_support.h"

namespace client {
namespace {

std::int32_t RunningGuideSn() { return game::GuideManager::Instance().runningGuideSn(); }

}  // namespace

void InstallGuideHooks() {
  auto& gear = game::GearHooks::Get();
  gear.runningGuide = []() -> std::optional<std::int32_t> {
    const std::int32_t sn = RunningGuideSn();
    // An sn of 0 stands for no running guide. The gear hook turns it into nullopt, while the card
    // hook below passes the 0 through.
    if (sn == 0) return std::nullopt;
    return sn;
  };
  gear.enableGuideButton = [](engine::GameObject& row, bool enabled) {
    // The gear hook receives a reference, so unlike the other two it never hands on a null row.
    game::EnableGuideButtons(&row, enabled);
  };
  // The battle holds the chapter map back while the tutorial has an unlock to show.
  game::BattleHooks::Get().modes.hasNewUnlockMod = [] {
    return game::GuideManager::Instance().HasNewUnlockMod();
  };
  auto& cards = game::CardScreenHooks::Get();
  cards.playingGuideSn = &RunningGuideSn;
  cards.enableGuideButtons = &game::EnableGuideButtons;
  auto& widgets = game::WidgetHooks::Get();
  widgets.guideRunning = [] { return game::GuideManager::Instance().isInGuide(); };
  widgets.enableGuideButtons = &game::EnableGuideButtons;
}

}  // namespace client
