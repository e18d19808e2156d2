// What the battle reads of modules built elsewhere: the card records that the timeline's card icons show,
// and the screens it opens. Their owners fill the entries from their install functions (the composition root
// for the card module); an empty card entry gives no record.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace pb {
class DCardInfo;
}

namespace game {

struct BattleHooks {
  using CardRecord = std::function<std::shared_ptr<pb::DCardInfo>(std::int32_t cardSn)>;

  static BattleHooks& Get();

  struct {
    CardRecord myCardInfo;           // CardModule.GetMyCardInfo: the main player's own card
    CardRecord broCardInfo;          // CardModule.GetBroCardInfo: the partner's card
    CardRecord arenaNpcCardInfo;     // ArenaModule.GetCurrFightNpcCardInfo: the arena opponent's
    CardRecord activityBroCardInfo;  // ActivityModule.GetBroCardInfo: the home challenge partner's
  } cards;

  // Opens a screen by its class name with its data; empty: through the panel manager.
  std::function<void(std::string_view className, std::any data)> openPanel;
  void OpenPanel(std::string_view className, std::any data) const;
};

}  // namespace game
