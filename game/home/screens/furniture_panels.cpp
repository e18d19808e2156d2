/*
 * Drives the furniture tips popup and the list of stored furniture. In both, the panel finds its
 * widgets and forwards clicks to its controller, which fills the widgets on show and turns clicks
 * into packets, screens or dialogs. The popup's handlers work on the m_data stored by OnPanelShow,
 * so that has to run before any of them. The list keeps no data of its own: scrapping reads the
 * pieces and upgrade marks back from the rows on display.
 */
#include "game/home/screens/furniture_panels.h"

#include "engine/ui/layout.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/furniture_rules.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_shop.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game::Home {

namespace {

// A reward cell opens the popup with the piece alone, which offers nothing but OK.
FurnitureTipsData TipsDataOf(const std::any& data) {
  // any_cast matches the exact type, so this namespace's FurnitureTipsData and the outer game one
  // are tried in turn. Any other datum gives an empty result, whose null piece OnPanelShow fills
  // in.
  if (const auto* tips = std::any_cast<FurnitureTipsData>(&data)) return *tips;
  if (const auto* cell = std::any_cast<game::FurnitureTipsData>(&data)) return {cell->dHomeFurniture};
  return {};
}

// Another player's name goes into a dialog's rich text, so its markup is escaped.
std::string PartnerName() {
  // Without partner data the name is an empty string, and the give dialog still opens.
  const auto& bro = PlayerModule::Instance().BroInfo();
  return bro && bro->dHumanBase() ? Ui::EscapeRichText(bro->dHumanBase()->name()) : std::string();
}

}  // namespace

// ------------------------------------------------------------------------------------------ the tips popup

void FurnitureTipsPanel::OnInit() {
  BasePanel::OnInit();
  furnitureItem = FurnitureItem::On(FindObject("furnitureItem"));
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  goHp = FindObject("goHp");
  txtHp = FindWidget<engine::ui::Text>("txtHp");
  goProceeds = FindObject("goProceeds");
  imgProceeds = FindWidget<engine::ui::Image>("imgProceeds");
  txtProceeds = FindWidget<engine::ui::Text>("txtProceeds");
  btnPlace = FindWidget<engine::ui::Button>("btnPlace");
  btnMove = FindWidget<engine::ui::Button>("btnMove");
  btnUpgrade = FindWidget<engine::ui::Button>("btnUpgrade");
  btnScrap = FindWidget<engine::ui::Button>("btnScrap");
  btnGive = FindWidget<engine::ui::Button>("btnGive");
  btnAddWish = FindWidget<engine::ui::Button>("btnAddWish");
  btnRemoveWish = FindWidget<engine::ui::Button>("btnRemoveWish");
  btnOk = FindWidget<engine::ui::Button>("btnOk");
  // The controller is fetched at each click, not captured now. The explicit this-> is needed
  // because the local variable hides the member function of the same name.
  const auto ctrl = [this] { return static_cast<FurnitureTipsCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnPlace, this, [ctrl] { ctrl()->OnPlace(); }));
  // Placing and moving both start editing the piece by its id, so the two buttons share one
  // handler.
  m_clicks.Add(BindClick(btnMove, this, [ctrl] { ctrl()->OnPlace(); }));
  m_clicks.Add(BindClick(btnUpgrade, this, [ctrl] { ctrl()->OnUpgrade(); }));
  m_clicks.Add(BindClick(btnScrap, this, [ctrl] { ctrl()->OnScrap(); }));
  m_clicks.Add(BindClick(btnGive, this, [ctrl] { ctrl()->OnGive(); }));
  m_clicks.Add(BindClick(btnAddWish, this, [ctrl] { ctrl()->OnAddWish(); }));
  m_clicks.Add(BindClick(btnRemoveWish, this, [ctrl] { ctrl()->OnRemoveWish(); }));
  m_clicks.Add(BindClick(btnOk, this, [ctrl] { ctrl()->ClosePanel(); }));
}

void FurnitureTipsPanel::OnDeInit() {
  // The click connections are dropped before the base class tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FurnitureTipsCtrl::Init() {
  m_panel = static_cast<FurnitureTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void FurnitureTipsCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCHomeCPDonateFurniture,
                  On<pb::SCHomeCPDonateFurniture>(this, [this](const auto& msg) {
                    // A non-zero sysMsg is a refusal: its text is shown and the popup stays open,
                    // so the player can try again or pick another action.
                    if (msg->sysMsg() != 0) {
                      PopupManager::ShowTips(msg->sysMsg());
                      return;
                    }
                    // The reply may arrive after the player has already closed the popup, hence
                    // the visibility check.
                    if (m_panel->Visible()) ClosePanel();
                  }));
}

void FurnitureTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_data = TipsDataOf(data);
  // An empty piece takes the place of a null one, so the code below and the button handlers can
  // dereference it without a check.
  if (!m_data.dHomeFurniture) m_data.dHomeFurniture = std::make_shared<pb::DHomeFurniture>();
  const pb::DHomeFurniture& piece = *m_data.dHomeFurniture;
  const HomeModule& home = HomeModule::Instance();
  if (m_panel->furnitureItem) {
    FurnitureItemData tile;
    tile.dHomeFurniture = m_data.dHomeFurniture;
    m_panel->furnitureItem->UpdateData(tile);
  }
  const auto conf = ConfHomeFurniture::Get(piece.furnitureSn());
  SetText(m_panel->txtName, conf ? conf->name() : std::string());
  SetText(m_panel->txtDesc, conf ? conf->desc() : std::string());
  // No value means the piece has no hp line, and the whole row is hidden. An unknown quality still
  // has a value, the question marks, so its row stays visible.
  const std::optional<std::string> hp =
      PieceHpText(piece.furnitureSn(), static_cast<std::int32_t>(piece.quality()));
  SetShown(m_panel->goHp, hp.has_value());
  SetText(m_panel->txtHp, hp.value_or(""));
  // A piece without a config row never counts as fruit, which is what allows the block below to
  // use conf unchecked.
  const bool fruit = conf && conf->type() == HomeModule::kFruitFurnitureType;
  SetShown(m_panel->goProceeds, fruit);
  if (fruit) {
    if (const auto item = ConfItem::Get(conf->addItemSn()))
      widgets::LoadSprite(m_panel->imgProceeds, item->icon());
    // An addItemNum of 26 reads "+26". The number is written even when the item's own config, and
    // so its icon, is not found.
    SetText(m_panel->txtProceeds, "+" + std::to_string(conf->addItemNum()));
  }
  // TipsButtonsFor makes the choice from the opener's flags and three facts read now: whether the
  // piece is placed, wished for and can be given. The placed state is looked up only when the
  // opener asked for placing.
  const TipsButtons buttons =
      TipsButtonsFor(m_data, m_data.isPlace && home.IsFurniturePlaced(piece.furnitureId()),
                     IsWished(home.FurnitureWishList().get(), piece.furnitureSn()),
                     CanGive(home.SelfAllFurnitureDict(), piece));
  SetShown(m_panel->btnPlace, buttons.place);
  SetShown(m_panel->btnMove, buttons.move);
  SetShown(m_panel->btnUpgrade, buttons.upgrade);
  SetShown(m_panel->btnScrap, buttons.scrap);
  SetShown(m_panel->btnGive, buttons.give);
  SetShown(m_panel->btnAddWish, buttons.addWish);
  SetShown(m_panel->btnRemoveWish, buttons.removeWish);
  SetShown(m_panel->btnOk, buttons.ok);
  // The row of buttons closes up over the hidden ones.
  if (auto* row = m_panel->FindWidget<engine::ui::LayoutGroup>("Buttons")) row->SetLayout();
}

void FurnitureTipsCtrl::OnPlace() {
  HomeModule::Instance().StartEditFurniture(m_data.dHomeFurniture->furnitureId(), true);
  ClosePanel();
}

void FurnitureTipsCtrl::OnUpgrade() {
  widgets::OpenScreen("Home.UpgradeFurniturePanel", m_data.dHomeFurniture->furnitureSn());
  ClosePanel();
}

void FurnitureTipsCtrl::OnScrap() {
  // SellOneRequest may return nothing for this id; then no packet goes out, but the popup closes
  // all the same.
  if (auto sale =
          SellOneRequest(HomeModule::Instance().SelfAllFurnitureDict(), m_data.dHomeFurniture->furnitureId()))
    ConnectAPI::QueuePacket(std::move(sale));
  ClosePanel();
}

void FurnitureTipsCtrl::OnGive() {
  // Only asks the question. Nothing is sent until the dialog is confirmed, and the popup stays
  // open behind it until the server's reply closes it.
  const auto conf = ConfHomeFurniture::Get(m_data.dHomeFurniture->furnitureSn());
  const std::string message = LocText::GetLocString("Code_Furniture_Give_Confirm",
                                                    conf ? conf->name() : std::string(), PartnerName());
  // Donate reads m_data when the dialog is confirmed, not when it is opened.
  PopupManager::ShowDialog(
      std::string(), message, std::nullopt, std::nullopt, [this] { Donate(); }, nullptr);
}

void FurnitureTipsCtrl::Donate() const {
  auto gift = std::make_shared<pb::CSHomeCPDonateFurniture>();
  // The gift is named by sn and quality; the piece's id is not part of the request.
  gift->setFurnitureSn(m_data.dHomeFurniture->furnitureSn());
  gift->setEQuality(m_data.dHomeFurniture->quality());
  ConnectAPI::QueuePacket(std::move(gift));
}

void FurnitureTipsCtrl::OnAddWish() {
  const auto& slots = HomeModule::Instance().FurnitureWishList();
  // A wish list that has not been received is treated as one without slots.
  const WishAdd add =
      WishSlotForAdd(slots ? *slots : std::vector<std::int32_t>{}, m_data.dHomeFurniture->furnitureSn());
  // The index is optional because 0 is a valid slot. With slots {0, 3}, adding sn 4 gives index 0;
  // with {5, 3} there is no index, so the tip is shown and the popup stays open.
  if (!add.index) {
    PopupManager::ShowTips(add.tip);
    return;
  }
  auto wish = std::make_shared<pb::CSHomeWishFurnitureChange>();
  wish->setFurnitureSn(m_data.dHomeFurniture->furnitureSn());
  wish->setIndex(*add.index);
  ConnectAPI::QueuePacket(std::move(wish));
  ClosePanel();
}

void FurnitureTipsCtrl::OnRemoveWish() {
  const auto& slots = HomeModule::Instance().FurnitureWishList();
  if (const auto index =
          slots ? WishSlotForRemove(*slots, m_data.dHomeFurniture->furnitureSn()) : std::nullopt) {
    auto wish = std::make_shared<pb::CSHomeWishFurnitureChange>();
    // Sn 0 empties a slot. Removing sn 3 from {5, 3} sends sn 0 with index 1. If the sn is not in
    // the list nothing is sent, and the popup just closes.
    wish->setFurnitureSn(0);
    wish->setIndex(*index);
    ConnectAPI::QueuePacket(std::move(wish));
  }
  ClosePanel();
}

// ---------------------------------------------------------------------------------- the stored furniture

void UnuseFurnitureListPanel::OnInit() {
  BasePanel::OnInit();
  lstFurniture = BindList<FurnitureItem>(*this, "lstFurniture");
  btnScrap = FindWidget<engine::ui::Button>("btnScrap");
  // Looked up at each click, as in the tips popup.
  const auto ctrl = [this] { return static_cast<UnuseFurnitureListCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnScrap, this, [ctrl] { ctrl()->OnScrap(); }));
}

void UnuseFurnitureListPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void UnuseFurnitureListCtrl::Init() {
  m_panel = static_cast<UnuseFurnitureListPanel*>(Panel);
  BaseCtrl::Init();
}

void UnuseFurnitureListCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_FurnitureInfoChange, MessengerCallback<>::Bind(this, [this] {
                      // A hidden list can skip the event, since OnPanelShow rebuilds it the next
                      // time it opens.
                      if (m_panel->Visible()) Rebuild();
                    }));
}

void UnuseFurnitureListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Rebuild();
}

void UnuseFurnitureListCtrl::Rebuild() {
  const std::vector<FurnitureItemData> rows = UnusedFurnitureRows(HomeModule::Instance());
  // Each row is boxed as a FurnitureItemData, the exact type FurnitureItem::UpdateData casts to;
  // with another type the tiles would ignore their datum.
  ShowRows(m_panel->lstFurniture, std::vector<std::any>(rows.begin(), rows.end()));
}

void UnuseFurnitureListCtrl::OnScrap() {
  if (!m_panel->lstFurniture) return;
  // The candidates carry the mark each row worked out at its last update, so what is sold agrees
  // with the upgrade markers the player sees.
  std::vector<ScrapCandidate> rows;
  m_panel->lstFurniture->Foreach<FurnitureItem>([&rows](FurnitureItem* row) {
    if (row->Data().dHomeFurniture)
      rows.push_back({row->Data().dHomeFurniture->furnitureId(), row->CanUpgrade()});
  });
  // Rows marked as able to raise a suite are held back. If that leaves nothing to sell, there is
  // no request and no packet.
  if (auto sale = ScrapRequest(rows, HomeModule::Instance().SelfAllFurnitureDict()))
    ConnectAPI::QueuePacket(std::move(sale));
}

}  // namespace game::Home
