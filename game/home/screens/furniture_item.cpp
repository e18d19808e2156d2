/*
 * Fills one furniture tile, or one wish slot wrapping such a tile, from the std::any datum passed
 * to UpdateData. Widgets are looked up by name on the first update; the tile then keeps a copy of
 * its datum and upgrade mark, which a later tap turns into the tips popup's data. The wish slot
 * builds a tile datum from its sn and passes it to the inner tile's own UpdateData.
 */
#include "game/home/screens/furniture_item.h"

#include "game/config/conf_home_furniture.h"
#include "game/home/core/furniture_tips_data.h"
#include "game/home/core/home_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

namespace {

bool GuideRunning() {
  const WidgetHooks& hooks = WidgetHooks::Get();
  // Both hooks must be set before the question is asked, so a true answer lets callers invoke
  // enableGuideButtons without checking it again.
  return hooks.guideRunning && hooks.enableGuideButtons && hooks.guideRunning();
}

}  // namespace

FurnitureItem* FurnitureItem::On(engine::GameObject* object) {
  if (!object) return nullptr;
  auto* tile = object->GetComponent<FurnitureItem>();
  return tile ? tile : object->AddComponent<FurnitureItem>();
}

void FurnitureItem::Bind() {
  // Later updates return here, so the click is connected once per tile however often its data
  // changes.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  goUpgrade = FindNamed(root, "goUpgrade");
  goInWish = FindNamed(root, "goInWish");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  m_click = BindClick(btnItem, this, [this] { OnClick(); });
}

void FurnitureItem::UpdateData(const std::any& data) {
  Bind();
  const auto* row = std::any_cast<ItemData>(&data);
  if (!row || !row->dHomeFurniture) return;
  // Copied before drawing because OnClick runs later and reads the piece and flags from here.
  m_data = *row;
  const HomeModule& home = HomeModule::Instance();
  const std::int32_t sn = m_data.dHomeFurniture->furnitureSn();
  const auto conf = ConfHomeFurniture::Get(sn);
  if (imgQuality)
    widgets::LoadSprite(imgQuality,
                        widgets::FurnitureFrame(static_cast<std::int32_t>(m_data.dHomeFurniture->quality())));
  widgets::LoadSprite(imgIcon, conf ? conf->icon() : std::string());
  SetText(txtName, conf ? conf->name() : std::string());
  m_canUpgrade = RowCanUpgrade(m_data, home);
  SetShown(goUpgrade, m_canUpgrade);
  // The guide buttons are switched on for the row's parent, not for the row itself.
  if (m_canUpgrade && GuideRunning()) {
    if (const engine::Transform* parent = transform()->parent())
      WidgetHooks::Get().enableGuideButtons(parent->gameObject(), true);
  }
  if (m_data.showInWishFlag && goInWish) SetShown(goInWish, IsWished(home.FurnitureWishList().get(), sn));
}

void FurnitureItem::OnClick() const {
  if (m_data.disableClick || !m_data.dHomeFurniture) return;
  FurnitureTipsData tips;
  tips.dHomeFurniture = m_data.dHomeFurniture;
  tips.isScrap = m_data.showScrapInTips;
  tips.isWish = m_data.showWishInTips;
  tips.canUpgrade = m_canUpgrade;
  widgets::OpenScreen("Home.FurnitureTipsPanel", tips);
}

void FurnitureWishItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  furnitureItem = FurnitureItem::On(FindNamed(transform(), "furnitureItem"));
  btnAdd = FindNamedWidget<engine::ui::Button>(transform(), "btnAdd");
  m_click = BindClick(btnAdd, this, [] { widgets::OpenScreen("Home.FurnitureSutiePanel", true); });
}

void FurnitureWishItem::UpdateData(const std::any& data) {
  Bind();
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_furnitureSn = sn ? *sn : 0;
  // Sn 0 marks an empty slot, and a datum of another type ends up here as 0 too.
  if (m_furnitureSn <= 0) {
    SetShown(furnitureItem, false);
    if (GuideRunning()) WidgetHooks::Get().enableGuideButtons(gameObject(), true);
    return;
  }
  SetShown(furnitureItem, true);
  if (!furnitureItem) return;
  FurnitureItemData tile;
  tile.dHomeFurniture = SuiteSlotPiece(HomeModule::Instance(), m_furnitureSn);
  tile.showUpgradeInSuite = true;
  tile.showWishInTips = true;
  furnitureItem->UpdateData(tile);
}

}  // namespace game::Home
