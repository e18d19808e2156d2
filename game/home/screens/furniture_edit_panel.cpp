/*
 * Drives the screen for editing one placed item, and holds the scene toggle helpers the design
 * screen uses too. The controller takes the item in OnPanelShow, sets the buttons by its kind and
 * hides an open design screen; OnPanelHide undoes this and drops the item. Every way of closing
 * ends in OnPanelHide, where m_isApply decides between keeping the edit and reverting it. OnOk is
 * the one place that sets that flag, so pack, exchange and a plain close all revert the item
 * locally.
 */
#include "game/home/screens/furniture_edit_panel.h"

#include "game/config/conf_home_furniture.h"
#include "game/home/core/editable_item.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/core/house.h"
#include "game/home/placement/plane_config.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

namespace {

constexpr int kExchangeMsg = 34007;

engine::Connection FurnitureEditPanelOnToggleChange(engine::ui::Toggle* toggle, const void* owner,
                                                    std::function<void(bool)> action) {
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

// Gives null when the design screen is not registered or not open, so callers can skip it when the
// edit was started without it.
BasePanel* DesignScreen() {
  const PanelType type = PanelRegistry::Find("Home.DesignPanel");
  return type && PanelManager::Instance().IsPanelOpened(type) ? PanelManager::Instance().FindPanel(type)
                                                              : nullptr;
}

}  // namespace

void SetSceneToggles(engine::ui::Toggle* indoor, engine::ui::Toggle* outdoor, bool& ignore) {
  const bool outside = HomeModule::Instance().eHomeScene() == HomeModule::EHomeScene::HomeSceneShare;
  // Setting a toggle fires its listener during the call. The flag is passed by reference so that
  // the listener, reading the caller's own member, sees true and does nothing; it is cleared once
  // both toggles are set.
  ignore = true;
  if (outdoor) outdoor->setIsOn(outside);
  if (indoor) indoor->setIsOn(!outside);
  ignore = false;
}

void SwitchSceneByToggle(bool outdoor, bool on, bool ignore) {
  // One tap can report the old toggle going off and the new one on; just the latter may switch the
  // scene.
  if (ignore || !on) return;
  HomeModule& home = HomeModule::Instance();
  const bool outside = home.eHomeScene() == HomeModule::EHomeScene::HomeSceneShare;
  // Turning on the toggle of the scene already shown does nothing. In the shared scene, outdoor
  // and outside are both true and the call ends here; indoor goes on to switch.
  if (outdoor == outside) return;
  home.SwitchScene(outdoor ? HomeModule::EHomeScene::HomeSceneShare : HomeModule::EHomeScene::HomeSceneMe,
                   HomeModule::OpenPanelType::Design);
}

void FurnitureEditPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  btnShowAll = FindWidget<engine::ui::Button>("btnShowAll");
  btnHideAll = FindWidget<engine::ui::Button>("btnHideAll");
  btnPack = FindWidget<engine::ui::Button>("btnPack");
  btnExchange = FindWidget<engine::ui::Button>("btnExchange");
  btnSkin = FindWidget<engine::ui::Button>("btnSkin");
  btnRotate = FindWidget<engine::ui::Button>("btnRotate");
  btnOk = FindWidget<engine::ui::Button>("btnOk");
  tglIndoor = FindWidget<engine::ui::Toggle>("tglIndoor");
  tglOutdoor = FindWidget<engine::ui::Toggle>("tglOutdoor");
  const auto ctrl = [this] { return static_cast<FurnitureEditCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnShowAll, this, [ctrl] { ctrl()->OnHideAll(false); }));
  m_clicks.Add(BindClick(btnHideAll, this, [ctrl] { ctrl()->OnHideAll(true); }));
  m_clicks.Add(BindClick(btnPack, this, [ctrl] { ctrl()->OnPack(); }));
  m_clicks.Add(BindClick(btnExchange, this, [ctrl] { ctrl()->OnExchange(); }));
  m_clicks.Add(BindClick(btnSkin, this, [] {}));
  m_clicks.Add(BindClick(btnRotate, this, [ctrl] { ctrl()->OnRotate(); }));
  m_clicks.Add(BindClick(btnOk, this, [ctrl] { ctrl()->OnOk(); }));
  m_clicks.Add(FurnitureEditPanelOnToggleChange(tglIndoor, this,
                                                [ctrl](bool on) { ctrl()->OnSceneToggle(false, on); }));
  m_clicks.Add(FurnitureEditPanelOnToggleChange(tglOutdoor, this,
                                                [ctrl](bool on) { ctrl()->OnSceneToggle(true, on); }));
}

void FurnitureEditPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FurnitureEditCtrl::Init() {
  m_panel = static_cast<FurnitureEditPanel*>(Panel);
  BaseCtrl::Init();
}

void FurnitureEditCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_FurnitureEditGridValid,
                    MessengerCallback<PlacedItem*, bool>::Bind(
                        this, [this](PlacedItem* item, bool valid) { OnGridValid(item, valid); }));
}

void FurnitureEditCtrl::OnGridValid(PlacedItem* item, bool valid) {
  // The event can concern another item, so its pointer is compared with the one being edited
  // before OK is changed.
  if (!m_editItem || item != m_editItem.get() || !m_panel->btnOk) return;
  m_panel->btnOk->setInteractable(valid);
}

void FurnitureEditCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Data of another type leaves m_editItem as it was. OnPanelHide empties it, so after a normal
  // close the next line then returns with nothing set up.
  if (const auto* item = std::any_cast<std::shared_ptr<EditableItem>>(&data)) m_editItem = *item;
  if (!m_editItem) return;
  SetText(m_panel->txtName, m_editItem->Name());
  // Whatever is not a Furniture is handled as a house: it can be exchanged but not packed.
  const auto* furniture = dynamic_cast<const Furniture*>(m_editItem.get());
  const bool isHouse = furniture == nullptr;
  SetShown(m_panel->btnPack, !isHouse);
  SetShown(m_panel->btnExchange, isHouse);
  if (m_panel->btnRotate) m_panel->btnRotate->setInteractable(!m_editItem->IsFittedOnWall());
  if (m_panel->btnPack)
    m_panel->btnPack->setInteractable(!m_editItem->IsTempFurniture() && furniture && !furniture->IsFruit());
  // Sets the starting state; later changes reach the button through OnGridValid.
  if (m_panel->btnOk) m_panel->btnOk->setInteractable(m_editItem->IsGridValid());
  m_isHideAllItem = false;
  SetShown(m_panel->btnShowAll, false);
  SetShown(m_panel->btnHideAll, true);
  SetSceneToggles(m_panel->tglIndoor, m_panel->tglOutdoor, m_ignoreIndoorChange);
  // Reset for each opening, so an earlier OK cannot make this edit count as confirmed.
  m_isApply = false;
  // Hidden rather than closed, so DesignScreen still finds it when this panel hides and can bring
  // it back.
  if (BasePanel* design = DesignScreen()) design->ShowImp(false, false);
}

void FurnitureEditCtrl::OnPanelHide() {
  HomeModule& home = HomeModule::Instance();
  // Must run before m_editItem is reset, since the edited item is passed along just as it was when
  // the others were hidden.
  if (m_isHideAllItem) home.HideAllItemModel(false, m_editItem.get());
  m_isHideAllItem = false;
  // Reached on every close without OK. The shared pointer held here keeps the item usable through
  // these calls, even if it is the temporary piece being destroyed.
  if (!m_isApply && m_editItem) {
    home.DestroyTempFurniture();
    m_editItem->setIsEditing(false);
    m_editItem->RevertTransform(true);
  }
  m_editItem.reset();
  if (BasePanel* design = DesignScreen()) design->ShowImp(true, false);
  BaseCtrl::OnPanelHide();
}

void FurnitureEditCtrl::OnHideAll(bool hide) {
  m_isHideAllItem = hide;
  // Exactly one of the two buttons is offered at a time, the one that reverses the current state.
  SetShown(m_panel->btnShowAll, hide);
  SetShown(m_panel->btnHideAll, !hide);
  HomeModule::Instance().HideAllItemModel(hide, m_editItem.get());
}

void FurnitureEditCtrl::OnPack() {
  if (!m_editItem) return;
  auto msg = std::make_shared<pb::CSHomeFurnitureUnload>();
  msg->setFurnitureId(m_editItem->ID());
  ConnectAPI::QueuePacket(std::move(msg));
  // m_isApply stays false, so hiding also reverts any unconfirmed move; the removal itself is left
  // to the queued request.
  ClosePanel();
}

void FurnitureEditCtrl::OnExchange() {
  PopupManager::ShowDialog(kExchangeMsg,
                           [this] {
                             const auto& info = HomeModule::Instance().HomeInfo();
                             auto msg = std::make_shared<pb::CSHomePos>();
                             // Asks for the side opposite to the current one: left now sends
                             // false, right sends true. Without home info it sends true, as if the
                             // house were on the right.
                             msg->setIsLeft(!(info && info->isLeft()));
                             ConnectAPI::QueuePacket(std::move(msg));
                             ClosePanel();
                           },
                           nullptr, {});
}

void FurnitureEditCtrl::OnRotate() {
  if (m_editItem) m_editItem->Rotate(90);
}

void FurnitureEditCtrl::OnOk() {
  if (!m_editItem) return;
  m_editItem->ApplyEdit();
  // Has to be set before ClosePanel, because OnPanelHide reads it and would otherwise revert the
  // edit just applied.
  m_isApply = true;
  ClosePanel();
}

void FurnitureEditCtrl::OnSceneToggle(bool outdoor, bool on) {
  SwitchSceneByToggle(outdoor, on, m_ignoreIndoorChange);
}

}  // namespace game::Home
