/*
 * Fills several kinds of small list rows from a std::any datum. Each UpdateData expects one exact
 * type and leaves its texts and sprites as they were when it gets another. Rows with a button bind
 * once and connect a handler that reads the row's current members, so a reused row acts on its
 * latest datum. The simpler rows look their widgets up on every update and need no bound flag.
 */
#include "game/screens/widgets/list_rows.h"

#include <string>

#include "game/config/conf_bounty.h"
#include "game/config/conf_item.h"
#include "game/config/conf_resource_get.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/resource_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/item_widget_data.h"

namespace game {

namespace {

constexpr std::int32_t kBountySource = 2;

bool Unlocked(pb::EMod mod) { return PlayerModule::Instance().CheckHasFun(mod, true); }

bool InUnion() {
  const auto& unionId = PlayerHooks::Get().faction.unionId;
  // unionId is a callable hook; while it is not set, the player counts as being outside a union.
  return unionId && unionId() != 0;
}

}  // namespace

bool ResourceItem::CanGo(const ConfResourceGet& source) {
  switch (source.type()) {
    case kBountySource: {
      // A bounty without a row counts as open.
      const auto bounty = ConfBounty::Get(source.typePar());
      // The stages are compared by sn, and equality is enough: an unlock stage of 1006 is closed
      // at 1005 and open at 1006.
      return !bounty || PlayerModule::Instance().CurAwardRepSn() >= bounty->unlockStageSn();
    }
    case 7:
      return Unlocked(pb::EMod::ModTeamDig);
    case 8:
      // The function lock is tested first, so union membership is asked for only once the function
      // is open.
      return Unlocked(pb::EMod::ModUnion) && InUnion();
    case 9:
      return Unlocked(pb::EMod::ModArena);
    case 10:
      return Unlocked(pb::EMod::ModPermit);
    case 11:
      return Unlocked(pb::EMod::ModCardFetter);
    case 12:
      return Unlocked(pb::EMod::ModEquip);
    default:
      // Types without a rule of their own are open.
      return true;
  }
}

void ResourceItem::UpdateData(const std::any& data) {
  if (!m_bound) {
    m_bound = true;
    txtDesc = FindNamedWidget<engine::ui::Text>(transform(), "txtDesc");
    txtBtnDesc = FindNamedWidget<engine::ui::Text>(transform(), "txtBtnDesc");
    btnGoto = FindNamedWidget<engine::ui::Button>(transform(), "btnGoto");
    // The handler uses the answer stored by the last UpdateData rather than asking CanGo again.
    // The jump is started before onClick tells the list.
    m_click = BindClick(btnGoto, this, [this] {
      if (!m_canGo || !m_source) return;
      ResourceModule::Instance().Goto(m_source);
      onClick.Invoke(this);
    });
  }
  const auto* source = std::any_cast<std::shared_ptr<const ConfResourceGet>>(&data);
  // Other data clears the source, which also makes the button do nothing although the old texts
  // remain.
  m_source = source ? *source : nullptr;
  if (!m_source) return;
  SetText(txtDesc, m_source->name());
  m_canGo = CanGo(*m_source);
  SetText(txtBtnDesc, m_canGo ? m_source->desc() : LocText::GetLocString("Code_ResourceItem_1"));
}

void CurrencyConsumeItem::UpdateData(const std::any& data) {
  // Looked up on every update because this class has the default copy, and a clone's copied
  // pointers would name the template's widgets.
  m_icon = FindNamedWidget<engine::ui::Image>(transform(), "m_icon");
  m_numLb = FindNamedWidget<engine::ui::Text>(transform(), "m_numLb");
  const auto* cost = std::any_cast<CurrencyCost>(&data);
  if (!cost) return;
  const auto item = ConfItem::Get(cost->itemSn);
  if (!item) return;
  widgets::LoadSpriteAsync(m_icon, item->icon());
  SetText(m_numLb, CommonUtils::FormatNumber(cost->costNum));
}

void ConsumeItem::UpdateData(const std::any& data) {
  if (!m_bound) {
    m_bound = true;
    imgItem = FindNamedWidget<engine::ui::Image>(transform(), "imgItem");
    btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
    txtNum = FindNamedWidget<engine::ui::Text>(transform(), "txtNum");
    txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtName");
    m_click = BindClick(btnItem, this, [this] {
      // The row and the held count are read at the touch, so the tips show the amount held then,
      // not the one at the last update.
      if (auto item = ConfItem::Get(m_itemSn))
        widgets::OpenItemTips({item, CardModule::Instance().GetItemNum(m_itemSn), false, false});
    });
  }
  const auto* cost = std::any_cast<CurrencyCost>(&data);
  if (!cost) return;
  // Stored before the row lookup, so the button follows the new sn even when the drawing below
  // stops for lack of a row.
  m_itemSn = cost->itemSn;
  const auto item = ConfItem::Get(cost->itemSn);
  if (!item) return;
  widgets::LoadSpriteAsync(imgItem, item->icon());
  // Held amount first, then the cost, both in full: 120 held against a cost of 50 reads "120/50".
  SetText(txtNum, std::to_string(CommonUtils::GetMoney(cost->itemSn)) + "/" + std::to_string(cost->costNum));
  SetText(txtName, item->name());
}

void ImageListItem::UpdateData(const std::any& data) {
  // Hidden before the datum is checked, so it goes away for an empty or foreign datum too.
  SetShown(FindNamed(transform(), "goItem"), false);
  const auto* icon = std::any_cast<ImageListItemData>(&data);
  if (!icon || icon->strIcon.empty()) return;
  auto* image = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  // A template without a child "imgIcon" may carry the image on the row object itself.
  if (!image) image = GetComponent<engine::ui::Image>();
  if (!image) return;
  widgets::LoadSprite(image, icon->strIcon);
  image->setColor(icon->color);
}

void TextListItem::UpdateData(const std::any& data) {
  auto* text = FindNamedWidget<engine::ui::Text>(transform(), "txt");
  if (!text) text = GetComponent<engine::ui::Text>();
  // any_cast matches the exact type, so the list must pass a std::string; a string literal stored
  // in the any would not be shown.
  const auto* value = std::any_cast<std::string>(&data);
  if (text && value) text->setText(*value);
}

void SpecialItem::UpdateData(const std::any& data) {
  const auto* bonus = std::any_cast<SpecialItemData>(&data);
  if (!bonus) return;
  // The badge number is the index plus 5, so index 0 loads "partner_img_0025" and index 2 loads
  // "partner_img_0027".
  widgets::LoadSpriteAsync(FindNamedWidget<engine::ui::Image>(transform(), "imgIdx"),
                           "partner_img_002" + std::to_string(bonus->index + 5));
  widgets::LoadSpriteAsync(FindNamedWidget<engine::ui::Image>(transform(), "imgItem"),
                           bonus->isEnable ? "partner_img_0021" : "partner_img_0022");
  SetText(FindNamedWidget<engine::ui::Text>(transform(), "txtDesc"), bonus->strDesc);
}

void ConditionItemItem::UpdateData(const std::any& data) {
  const auto* condition = std::any_cast<Condition>(&data);
  if (!condition) return;
  // Evaluated on each update and kept, so the owner can read isComplete() without repeating the
  // check. Progress made later shows only after another update.
  m_isComplete = PlayerModule::Instance().CheckPromoteCondition(*condition);
  widgets::LoadSpriteAsync(FindNamedWidget<engine::ui::Image>(transform(), "imgIcon"),
                           m_isComplete ? "chat_img_0013" : "chat_img_0012");
  SetText(FindNamedWidget<engine::ui::Text>(transform(), "txtDesc"), condition->desc());
}

}  // namespace game
