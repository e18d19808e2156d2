/*
 * Draws rewards as cells in three ways. ProduceItem switches on the reward's type, both to draw it
 * and to choose the details screen for a touch. RewardItem treats its reward as a plain item and
 * adds a coloured name where the template has one. ResultItem shows either a card or, through a
 * nested PackageItem, an item. All three bind on their first update and keep the datum, because
 * the button handlers read it at the touch.
 */
#include "game/screens/widgets/produce_item.h"

#include <string>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

namespace {

using pb::EDropConfType;

constexpr std::int32_t kSkillCard = 2;
// The result cell reads a card's row for star 1, while ProduceItem::ShowCard reads the one for
// star 0.
constexpr std::int32_t kResultStar = 1;
constexpr std::int32_t kSsrQuality = 3;

// Items and furniture count from 2 on; a single one shows no number.
std::string ProduceCount(std::int32_t num) { return num >= 2 ? std::to_string(num) : std::string(); }

}  // namespace

void ProduceItem::Bind() {
  // Later updates reuse the widgets and the one click connection made on the first.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_qualityImg = FindNamedWidget<engine::ui::Image>(root, "m_qualityImg");
  m_cardQualityImg = FindNamedWidget<engine::ui::Image>(root, "m_cardQualityImg");
  m_iconImg = FindNamedWidget<engine::ui::Image>(root, "m_iconImg");
  m_cardImg = FindNamedWidget<engine::ui::Image>(root, "m_cardImg");
  m_cardPieceGo = FindNamed(root, "m_cardPieceGo");
  m_numLb = FindNamedWidget<engine::ui::Text>(root, "m_numLb");
  m_itemBtn = FindNamedWidget<engine::ui::Button>(root, "m_itemBtn");
  m_click = BindClick(m_itemBtn, this, [this] { OnClick(); });
}

void ProduceItem::UpdateData(const std::any& data) {
  Bind();
  const auto* produce = std::any_cast<std::shared_ptr<pb::DProduce>>(&data);
  // Other data clears the reward, so a touch does nothing, while the cell keeps its last picture.
  m_produce = produce ? *produce : nullptr;
  if (!m_produce) return;
  // Cells are reused, so the parts that belong to cards and chips are switched off first. ShowItem
  // turns the piece mark back on for a chip, and ShowCard turns the quality text on for a card.
  SetShown(m_cardQualityImg, false);
  SetShown(m_cardPieceGo, false);
  switch (m_produce->type()) {
    case EDropConfType::ConfTypeItem:
      ShowItem(*m_produce);
      break;
    case EDropConfType::ConfTypeFurniture:
      ShowFurniture(*m_produce);
      break;
    case EDropConfType::ConfTypeWeapon:
      ShowWeapon(*m_produce);
      break;
    case EDropConfType::ConfTypeCard:
      ShowCard(*m_produce);
      break;
  }
}

void ProduceItem::ShowItem(const pb::DProduce& produce) {
  const auto item = ConfItem::Get(produce.sn());
  // Without a row the icon, frame and count of the previous reward stay, since nothing below has
  // run.
  if (!item) return;
  const bool chip = widgets::IsChip(*item);
  SetShown(m_iconImg, !chip);
  SetShown(m_cardImg, chip);
  SetShown(m_cardPieceGo, chip);
  // The chip's picture goes into the card image and any other item's into the icon image, matching
  // the one just made visible.
  widgets::LoadSpriteAsync(chip ? m_cardImg : m_iconImg, item->icon());
  widgets::LoadSpriteAsync(m_qualityImg,
                           chip ? widgets::ChipFrame(*item) : widgets::ItemFrame(item->quality()));
  SetText(m_numLb, ProduceCount(produce.num()));
}

void ProduceItem::ShowFurniture(const pb::DProduce& produce) {
  SetShown(m_iconImg, true);
  SetShown(m_cardImg, false);
  // Only the icon needs the furniture row. The frame uses the quality carried by the reward, so
  // frame and count are drawn even without a row.
  if (const auto furniture = ConfHomeFurniture::Get(produce.sn()))
    widgets::LoadSpriteAsync(m_iconImg, furniture->icon());
  widgets::LoadSpriteAsync(m_qualityImg,
                           widgets::FurnitureFrame(static_cast<std::int32_t>(produce.eQuality())));
  SetText(m_numLb, ProduceCount(produce.num()));
}

void ProduceItem::ShowWeapon(const pb::DProduce& produce) {
  SetShown(m_iconImg, true);
  SetShown(m_cardImg, false);
  // Weapons show no count. The text is cleared before the lookup, so a number left by an earlier
  // item goes away even when the weapon has no row.
  SetText(m_numLb, "");
  const auto weapon = ConfWeaponBase::Get(produce.sn());
  if (!weapon) return;
  widgets::LoadSpriteAsync(m_iconImg, weapon->icon());
  widgets::LoadSpriteAsync(m_qualityImg, widgets::ItemFrame(weapon->quality()));
}

void ProduceItem::ShowCard(const pb::DProduce& produce) {
  SetShown(m_iconImg, false);
  SetShown(m_cardImg, true);
  SetText(m_numLb, "");
  // Star 0 supplies the head icon, the quality and the star used for the frame. Without that row
  // the function stops here, and the quality text stays hidden as UpdateData left it.
  const auto star = ConfCardAddStar::Get(produce.sn(), 0);
  if (!star) return;
  widgets::LoadSpriteAsync(m_cardImg, star->headIcon());
  widgets::LoadSpriteAsync(m_qualityImg, widgets::CardSmallFrame(star->quality(), star->star()));
  SetShown(m_cardQualityImg, true);
  widgets::LoadSpriteAsync(m_cardQualityImg, widgets::CardQualityText(star->quality()));
}

void ProduceItem::OnClick() const {
  if (!m_produce) return;
  switch (m_produce->type()) {
    case EDropConfType::ConfTypeItem:
      if (auto item = ConfItem::Get(m_produce->sn()))
        widgets::OpenItemTips({item, m_produce->num(), false, true});
      break;
    case EDropConfType::ConfTypeFurniture: {
      // The tips panel takes a furniture record, so one is made up with just the sn and quality of
      // the reward.
      auto furniture = std::make_shared<pb::DHomeFurniture>();
      furniture->setFurnitureSn(m_produce->sn());
      furniture->setQuality(m_produce->eQuality());
      widgets::OpenScreen("Home.FurnitureTipsPanel", FurnitureTipsData{furniture});
      break;
    }
    case EDropConfType::ConfTypeWeapon: {
      auto weapon = std::make_shared<pb::DWeaponInfo>();
      // Only the sn is set; the other fields of the weapon record keep their defaults.
      weapon->setWeaponSn(m_produce->sn());
      widgets::OpenScreen("WeaponDetailPanel", weapon);
      break;
    }
    case EDropConfType::ConfTypeCard:
      widgets::OpenScreen("CardDetailPanel", CommonUtils::GenCardInfo(m_produce->sn()));
      break;
  }
}

void RewardItem::UpdateData(const std::any& data) {
  if (!m_bound) {
    m_bound = true;
    const engine::Transform* root = transform();
    imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
    imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
    txtNum = FindNamedWidget<engine::ui::Text>(root, "txtNum");
    txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
    m_itemBtn = FindNamedWidget<engine::ui::Button>(root, "m_itemBtn");
    // Connected once. The handler reads m_produce at the touch, so it follows whatever reward the
    // row holds by then.
    m_click = BindClick(m_itemBtn, this, [this] {
      if (!m_produce) return;
      if (auto item = ConfItem::Get(m_produce->sn()))
        widgets::OpenItemTips({item, m_produce->num(), false, true});
    });
  }
  const auto* produce = std::any_cast<std::shared_ptr<pb::DProduce>>(&data);
  m_produce = produce ? *produce : nullptr;
  if (!m_produce) return;
  // The type is not looked at: the sn is searched among the items, and without a match the
  // previous picture stays.
  const auto item = ConfItem::Get(m_produce->sn());
  if (!item) return;
  widgets::LoadSpriteAsync(imgQuality, widgets::ItemFrame(item->quality()));
  widgets::LoadSpriteAsync(imgIcon, item->icon());
  // The count is written even for a single unit, unlike in ProduceItem, which leaves a 1 blank.
  SetText(txtNum, std::to_string(m_produce->num()));
  if (txtName) {
    txtName->setText(item->name());
    txtName->setColor(QualityConst::GetColor(item->quality()));
  }
}

void ResultItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  goCardInfo = FindNamed(root, "goCardInfo");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgType = FindNamedWidget<engine::ui::Image>(root, "imgType");
  imgSect = FindNamedWidget<engine::ui::Image>(root, "imgSect");
  goIsNew = FindNamed(root, "goIsNew");
  imgLight = FindNamedWidget<engine::ui::Image>(root, "imgLight");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  btnItem2 = FindNamedWidget<engine::ui::Button>(root, "btnItem2");
  if (engine::GameObject* chip = FindNamed(root, "chipItem")) {
    // A template whose "chipItem" object lacks the component gets one added here, so a chipItem
    // object is enough to show items.
    chipItem = chip->GetComponent<PackageItem>();
    if (!chipItem) chipItem = chip->AddComponent<PackageItem>();
  }
  txtCardSkillCD = FindNamedWidget<engine::ui::Text>(root, "txtCardSkillCD");
  imgSeries = FindNamedWidget<engine::ui::Image>(root, "imgSeries");
  imgSeriesBG = FindNamedWidget<engine::ui::Image>(root, "imgSeriesBG");
  // Both buttons lead to the same handler, so the card opens from either.
  m_click = BindClick(btnItem, this, [this] { OnClick(); });
  m_click2 = BindClick(btnItem2, this, [this] { OnClick(); });
}

void ResultItem::UpdateData(const std::any& data) {
  Bind();
  const auto* itemData = std::any_cast<ItemData>(&data);
  if (!itemData) return;
  m_data = *itemData;
  SetShown(goCardInfo, m_data.isCard);
  if (chipItem) SetShown(chipItem->gameObject(), !m_data.isCard);
  if (!m_data.isCard) {
    // The nested cell gets showRed false, so a result never has a dot. It also has its own button
    // handling, which opens the item tips.
    if (chipItem) chipItem->Init(ConfItem::Get(m_data.sn), m_data.num, false);
    return;
  }
  ShowCard(m_data.sn, m_data.isNew);
}

void ResultItem::ShowCard(std::int32_t cardSn, bool isNew) {
  const auto card = ConfCard::Get(cardSn);
  const auto star = ConfCardAddStar::Get(cardSn, kResultStar);
  // Both rows are required. Without either one, the card area stays visible with its earlier
  // contents.
  if (!card || !star) return;
  widgets::LoadSpriteAsync(imgSect, card->sectIcon());
  SetShown(imgSect, false);
  widgets::LoadSpriteAsync(imgIcon, star->icon());
  widgets::LoadSpriteAsync(imgQuality, widgets::CardFrame(star->quality(), star->star(), card->cardType()));
  SetShown(imgType, card->cardType() == kSkillCard);
  widgets::LoadSpriteAsync(imgType, widgets::CardTypeBadge(card->race()));
  // The light's number falls as quality rises: quality 3 loads "recruit_img_0020" and quality 1
  // loads "recruit_img_0022".
  widgets::LoadSpriteAsync(imgLight, "recruit_img_002" + std::to_string(3 - star->quality()));
  SetShown(goIsNew, isNew);
  // The tutorial points only at SSR cards, so the other rows' tutorial buttons stay off while it runs.
  const WidgetHooks& hooks = WidgetHooks::Get();
  // The hooks may be unset, so both are tested before guideRunning is called.
  if (hooks.guideRunning && hooks.enableGuideButtons && hooks.guideRunning())
    hooks.enableGuideButtons(gameObject(), star->quality() == kSsrQuality);
  widgets::LoadSpriteAsync(imgSeriesBG, widgets::CardSeriesBG(star->quality(), star->star()));
  widgets::LoadSpriteAsync(imgSeries, "Partner_icon_00" + std::to_string(card->series()));
  SetShown(txtCardSkillCD, card->cardType() == kSkillCard);
  if (card->cardType() != kSkillCard) return;
  // A missing skill row keeps the last cool-down shown.
  if (const auto skill = ConfSkill::Get(star->skillSn())) {
    const std::int32_t castCD = ParamConfig::GetValue<std::int32_t>(ParamKey::cardSkillCastCD);
    // Both times are added before the integer division, which drops the remainder: 2500 + 8000 is
    // 10500 and shows as 10.
    SetText(txtCardSkillCD, std::to_string((castCD + skill->CD()) / 1000));
  }
}

void ResultItem::OnClick() const {
  // Items are left to the nested PackageItem, whose own button opens the tips.
  if (!m_data.isCard) return;
  auto info = std::make_shared<pb::DCardInfo>();
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(m_data.sn);
  info->setDBaseInfo(base);
  // The detail screen gets a made-up card record holding the sn and one passive entry, with
  // several and level both 1.
  auto passive = std::make_shared<pb::DCardPassiveInfo>();
  passive->setSeveral(1);
  passive->setPassiveLv(1);
  info->dCardPassiveInfo().push_back(passive);
  widgets::OpenScreen("CardDetailPanel", info);
}

}  // namespace game
