/*
 * Keeps one counter's icon, number and attention dot in step with the player's data. Awake finds
 * the child widgets and calls Refresh, which picks the config row, subscribes to the events that
 * matter for that kind and draws everything once. From then on the events call the narrower
 * refresh methods, which share m_item, txtNum and goRed. Code that changes moneyType or itemSn
 * must call Refresh again, since the row and the subscriptions are chosen only there.
 */
#include "game/screens/widgets/currency_item.h"

#include <string>

#include "game/config/conf_item.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/cards/daily.msg.h"

namespace game {

namespace {

using pb::EMoney;

constexpr std::int32_t kMoneyKind = 0;
constexpr std::int32_t kUsableItem = 1;
constexpr std::int32_t kStaminaValue = 1;
constexpr std::int32_t kCoinItemValue = 2;

bool Is(std::int32_t moneyType, EMoney money) { return moneyType == static_cast<std::int32_t>(money); }

bool HasFun(pb::EMod mod) { return PlayerModule::Instance().HasFun(mod, 0, false); }

// Today's counter of that kind has purchases left below the free count.
bool FreeLeft(pb::EDailyResetType type, std::int32_t freeTimes) {
  // With 2 free times, a use value of 1 still counts as free and 2 does not. A missing counter
  // gives false, so no dot shows before the daily data is there.
  const auto daily = PlayerModule::Instance().GetDailyValue(type);
  return daily && daily->useValue() < freeTimes;
}

// A negative type matches items of every type, as the coin dot uses it. Empty entries, items
// without a config row and amounts of 0 are passed over.
bool HoldsItem(std::int32_t type, std::int32_t value) {
  for (const CardModule::Item& held : CardModule::Instance().Items()) {
    const auto item = held ? ConfItem::Get(held->itemSn()) : nullptr;
    if (item && held->num() > 0 && (type < 0 || item->type() == type) && item->value() == value) return true;
  }
  return false;
}

// 0 without player data, which the callers treat as having no stamina maximum.
std::int32_t ActMax() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human ? human->actMax() : 0;
}

}  // namespace

void CurrencyItem::Awake() {
  // A counter on a template outside the game (a preview, a tool) stays as it was drawn.
  if (!Ui::IsGaming()) return;
  // The widgets must be found before Refresh below, which stops early when txtNum is null.
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  btnAdd = FindNamedWidget<engine::ui::Button>(root, "btnAdd");
  txtNum = FindNamedWidget<engine::ui::Text>(root, "txtNum");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  goRed = FindNamed(root, "goRed");
  m_addClick = BindClick(btnAdd, this, [this] { OnAdd(); });
  m_itemClick = BindClick(btnItem, this, [] {});
  Refresh();
}

void CurrencyItem::OnDestroy() {
  // These callbacks capture this, so the connections are released before the object goes.
  m_addClick = {};
  m_itemClick = {};
  m_listeners.clear();
}

void CurrencyItem::Refresh() {
  // Drops the earlier subscriptions first; otherwise a second Refresh would make each event run
  // its action twice.
  m_listeners.clear();
  // moneyType wins when both are set: 0 with itemSn 3001 shows item 3001, while 1 with the same
  // itemSn shows row 1.
  m_item = ConfItem::Get(moneyType >= 1 ? moneyType : itemSn);
  SetShown(goRed, false);
  if (m_item) widgets::LoadSpriteAsync(imgIcon, m_item->icon());
  if (!txtNum || !m_item) return;
  auto listen = [this](GameEvent evt, auto action) {
    m_listeners.emplace_back(Messenger::AddListener(evt, MessengerCallback<>::Bind(this, action)));
  };
  // Money counters listen to item changes too, because the coin dot depends on the items held.
  listen(GameEvent::Card_OnItemUpdate, [this] { RefreshItem(); });
  if (m_item->type() == kMoneyKind) {
    listen(GameEvent::Player_MoneyChange, [this] { RefreshMoney(); });
    listen(GameEvent::UI_ChangeLanguage, [this] { RefreshMoney(); });
    listen(GameEvent::Player_DailyResetChange, [this] { CheckDaily(); });
    if (Is(moneyType, EMoney::Money13)) listen(GameEvent::Union_InfoChange, [this] { RefreshMoney(); });
  }
  // The order matters for an item counter: RefreshMoney first writes an amount for money type 0,
  // then RefreshItem puts the held count of a usable item over it.
  RefreshMoney();
  CheckDaily();
  RefreshItem();
}

void CurrencyItem::Reset() {
  // Uses the row chosen by the last Refresh.
  if (m_item) widgets::LoadSpriteAsync(imgIcon, m_item->icon());
  RefreshMoney();
}

void CurrencyItem::RefreshMoney() {
  if (!txtNum || !PlayerModule::Instance().humanInfo()) return;
  if (Is(moneyType, EMoney::Money13)) {
    const auto& unionId = PlayerHooks::Get().faction.unionId;
    const auto& unionMoney = WidgetHooks::Get().unionMoney;
    if (unionId && unionId() != 0 && unionMoney) txtNum->setText(CommonUtils::FormatNumber(unionMoney()));
    // Returns in every case, so without a union the text already on the counter stays.
    return;
  }
  std::string text = CommonUtils::FormatNumber(CommonUtils::GetMoney(moneyType));
  if (Is(moneyType, EMoney::Money14)) {
    text += "/" + std::to_string(ParamConfig::GetValue<std::int32_t>(ParamKey::homeOrderAppointAddMoneyMax));
  } else if (Is(moneyType, EMoney::Act)) {
    text += "/" + std::to_string(ActMax());
    // Hides the whole counter, not just its text. The subscriptions stay, so a later money change
    // can show it again.
    SetShown(gameObject(), HasFun(pb::EMod::ModBuyAct) && ActMax() > 0);
    ShowActDot();
  }
  txtNum->setText(text);
}

void CurrencyItem::RefreshItem() {
  if (!txtNum || !m_item) return;
  if (m_item->type() == kUsableItem) txtNum->setText(std::to_string(CommonUtils::GetItemNum(m_item->sn())));
  if (Is(moneyType, EMoney::Coin)) ShowCoinDot();
}

// The three dots share goRed, but moneyType matches at most one of these cases, so they never
// overwrite each other.
void CurrencyItem::CheckDaily() {
  if (Is(moneyType, EMoney::Coin)) ShowCoinDot();
  if (Is(moneyType, EMoney::Act)) ShowActDot();
  if (Is(moneyType, EMoney::Money14)) ShowAppointDot();
}

void CurrencyItem::ShowCoinDot() {
  SetShown(goRed, HasFun(pb::EMod::ModBuyCoin) &&
                      (HoldsItem(-1, kCoinItemValue) ||
                       FreeLeft(pb::EDailyResetType::CoinBuyNum, PlayerModule::CoinFreeTimes())));
}

void CurrencyItem::ShowActDot() {
  const auto& freeTimes = WidgetHooks::Get().actFreeTimes;
  // The limit is inclusive: with a stamina item held, 19 lights the dot, while 20 needs a free
  // purchase left.
  const bool lowWithItem = ActMax() > 0 && CommonUtils::GetMoney(EMoney::Act) <= kLowStamina &&
                           HoldsItem(kUsableItem, kStaminaValue);
  // A hook that is not set counts as 0 free times, leaving only the item condition.
  SetShown(goRed, HasFun(pb::EMod::ModBuyAct) &&
                      (lowWithItem || FreeLeft(pb::EDailyResetType::ActBuyNum, freeTimes ? freeTimes() : 0)));
}

void CurrencyItem::ShowAppointDot() {
  SetShown(goRed, FreeLeft(pb::EDailyResetType::HomeOrderAppointBuyNum,
                           PlayerModule::Instance().MaxFreeGetAppointMoneyTimes()));
}

void CurrencyItem::OnAdd() {
  switch (static_cast<EMoney>(moneyType)) {
    case EMoney::Coin:
      widgets::OpenScreen("AddCoinPanel");
      break;
    case EMoney::Gold:
      if (PlayerModule::Instance().CheckHasFun(pb::EMod::ModRecharge)) widgets::OpenScreen("BankPanel");
      break;
    case EMoney::Act:
      widgets::OpenScreen("AddActPanel");
      break;
    case EMoney::Money14:
      widgets::OpenScreen("AddAssistantOrderCurrencyPanel");
      break;
    case EMoney::Money8:
    case EMoney::Money9:
    case EMoney::Money10:
      if (m_item) widgets::OpenItemTips({m_item, 0, false, true});
      break;
    // Item counters, whose moneyType is 0, and kinds not listed above end here, and the button
    // does nothing.
    default:
      break;
  }
}

}  // namespace game
