/*
 * Runs the role-creation screen: the panel finds its widgets and hands their events to the
 * controller, which drives the catalogue, the two models and the requests to the centre server.
 * RequestPanelData starts the models and the area request, IsPanelDataReady holds the screen until
 * both are done, and OnPanelShow then draws a random look for each sex. A choice goes first to the
 * catalogue and then to the model; OnCreateClick builds its request from the catalogue, so the two
 * must change together. Replies that arrive after the panel is gone are dropped.
 */
#include "game/shell/screens/create_role_panel.h"

#include <chrono>
#include <random>

#include "engine/anim/tween.h"
#include "engine/preferences.h"
#include "engine/transform.h"
#include "engine/ui/dropdown.h"
#include "framework/core/string_compare.h"
#include "game/player/player_module.h"
#include "game/scene/drag_rotate.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_const.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/create_role_appearance_item.h"
#include "game/shell/screens/create_role_head_icon_item.h"
#include "game/shell/screens/create_role_models.h"
#include "game/shell/screens/create_role_request.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

void Open(std::string_view className, std::any data = {}) {
  PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
}

void Close(std::string_view className) {
  PanelManager::Instance().Close(PanelRegistry::Find(className), false);
}

// Needs a count of at least 1: with 0, count - 1 would wrap to the largest size. The catalogue's
// draw keeps to this by not asking for an empty list. The generator is seeded once and shared by
// later calls.
std::size_t UniformIndex(std::size_t count) {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

void ForgetProviderSignIn() {
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetInt(PlayerDataConst::IsLoginWithGoogle, 0);
  preferences.SetInt(PlayerDataConst::IsLoginWithFacebook, 0);
}

// A missing toggle gives an empty connection, so OnInit can bind each name without testing for it.
template <class T>
engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, T action) {
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

// A list whose rows' toggles exclude each other.
UIList* ListOf(BasePanel& view, std::string_view name) {
  engine::GameObject* object = view.FindObject(name);
  if (!object) return nullptr;
  // Switching off has to be allowed: a head-icon row turns its toggle off when it is refilled, and
  // for a moment no row is on.
  if (!object->GetComponent<engine::ui::ToggleGroup>())
    object->AddComponent<engine::ui::ToggleGroup>()->setAllowSwitchOff(true);
  UIList* list = object->GetComponent<UIList>();
  return list ? list : object->AddComponent<UIList>();
}

}  // namespace

void CreateRolePanel::OnInit() {
  BasePanel::OnInit();
  btnBack = FindWidget<engine::ui::Button>("btnBack");
  ddServer = FindWidget<engine::ui::Dropdown>("ddServer");
  m_dragRotate = FindWidget<DragRotate>("m_dragRotate");
  btnArea = FindWidget<engine::ui::Button>("btnArea");
  txtAreaName = FindWidget<engine::ui::Text>("txtAreaName");
  m_firstViewGo = FindObject("m_firstViewGo");
  m_appearanceViewGo = FindObject("m_appearanceViewGo");
  m_createViewGo = FindObject("m_createViewGo");
  tglMan = FindWidget<engine::ui::Toggle>("tglMan");
  tglWoman = FindWidget<engine::ui::Toggle>("tglWoman");
  m_appearanceBtn = FindWidget<engine::ui::Button>("m_appearanceBtn");
  m_randomAppearanceBtn = FindWidget<engine::ui::Button>("m_randomAppearanceBtn");
  m_enterCreateViewBtn = FindWidget<engine::ui::Button>("m_enterCreateViewBtn");
  m_showCapTgl = FindWidget<engine::ui::Toggle>("m_showCapTgl");
  // The digit in the name is the tab's index, which CurrentTab answers and GetCurrSkinType turns
  // into a body part.
  for (int i = 0; i < kAppearanceTabs; ++i)
    m_appearanceTypeTgls[i] = FindWidget<engine::ui::Toggle>("m_appearanceTypeTgl" + std::to_string(i));
  m_appearanceList = ListOf(*this, "m_appearanceList");
  m_appearanceOkBtn = FindWidget<engine::ui::Button>("m_appearanceOkBtn");
  m_backToFirstViewBtn = FindWidget<engine::ui::Button>("m_backToFirstViewBtn");
  m_headIconList = ListOf(*this, "m_headIconList");
  txtName = FindWidget<engine::ui::InputField>("txtName");
  btnCreate = FindWidget<engine::ui::Button>("btnCreate");

  // The handlers below keep this plain pointer, so they must not outlive the controller; OnDeInit
  // drops them.
  auto* control = static_cast<CreateRoleCtrl*>(ctrl());
  m_bindings.Add(BindClick(btnBack, this, [control] { control->OnBackClick(); }));
  // Both sex toggles lead to one handler, which reads the state of tglMan to tell which sex is
  // meant.
  m_bindings.Add(OnToggle(tglMan, this, [control](bool isOn) { control->OnSexChanged(isOn); }));
  m_bindings.Add(OnToggle(tglWoman, this, [control](bool isOn) { control->OnSexChanged(isOn); }));
  m_bindings.Add(BindClick(m_appearanceBtn, this, [control] { control->OnAppearanceClick(); }));
  m_bindings.Add(BindClick(m_randomAppearanceBtn, this, [control] { control->OnRandomAppearanceClick(); }));
  m_bindings.Add(BindClick(m_enterCreateViewBtn, this, [control] { control->OnEnterCreateViewClick(); }));
  m_bindings.Add(OnToggle(m_showCapTgl, this, [control](bool isOn) { control->OnShowCapChange(isOn); }));
  for (engine::ui::Toggle* tab : m_appearanceTypeTgls)
    m_bindings.Add(OnToggle(tab, this, [control](bool isOn) { control->OnAppearanceTypeChange(isOn); }));
  // The controller is the list's data, which the rows receive in Init. The head-icon rows below
  // need none.
  if (m_appearanceList) m_appearanceList->InitTemplete<CreateRoleAppearanceItem>(control);
  m_bindings.Add(BindClick(m_appearanceOkBtn, this, [control] { control->OnAppearanceOkClick(); }));
  m_bindings.Add(BindClick(m_backToFirstViewBtn, this, [control] { control->OnBackToFirstViewClick(); }));
  if (m_headIconList) m_headIconList->InitTemplete<CreateRoleHeadIconItem>();
  m_bindings.Add(BindClick(btnCreate, this, [control] { control->OnCreateClick(); }));
  m_bindings.Add(BindClick(btnArea, this, [control] { control->OnAreaClick(); }));
  setSceneName(kSceneName);
}

void CreateRolePanel::OnDeInit() {
  m_bindings.Clear();
  BasePanel::OnDeInit();
}

CreateRoleCtrl::CreateRoleCtrl() : m_models(std::make_unique<CreateRoleModels>()), m_pick(&UniformIndex) {}

// A running turn calls back into this object, so it must not go on after it.
CreateRoleCtrl::~CreateRoleCtrl() { engine::Tweens::Cancel(m_cameraTween); }

void CreateRoleCtrl::Init() {
  m_panel = static_cast<CreateRolePanel*>(Panel);
  // Sorting appends to the catalogue's lists, so it is done here and not at each show, where rows
  // would pile up.
  m_appearances.InitAppearances();
  BaseCtrl::Init();
}

void CreateRoleCtrl::DeInit() {
  engine::Tweens::Cancel(m_cameraTween);
  m_models->RemoveEntities();
  BaseCtrl::DeInit();
}

void CreateRoleCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(
      GameEvent::Start_SelectArea,
      MessengerCallback<retAread>::Bind(this, [this](retAread area) { OnSelectArea(std::move(area)); }));
}

bool CreateRoleCtrl::RequestPanelData(const std::any&) {
  // The drag is handed over before the models are made, because CreateEntities first clears the
  // old pair and with it the drag's target.
  m_models->setDragRotate(m_panel->m_dragRotate);
  m_models->CreateEntities(m_panel->m_animCtrlName);
  LoadAreaData();
  return true;
}

// Waits for an answer about the areas, not for a good one: a failed request also sets
// m_areaAnswered.
bool CreateRoleCtrl::IsPanelDataReady() { return m_models->IsAllAssetLoaded() && m_areaAnswered; }

// Also called from OnCreateClick to ask again. It forgets the old list but leaves m_selectedArea
// alone.
void CreateRoleCtrl::LoadAreaData() {
  m_retAreas.reset();
  m_areaAnswered = false;
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "Area/getAllArea", {}, {},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          // The reply can come after the panel is destroyed, so the weak reference
                          // is tested before this object is touched.
                          if (alive) onAreaResult(reply);
                        });
}

void CreateRoleCtrl::onAreaResult(const std::string& reply) {
  // Set ahead of the error checks, so that a failure shows its tip without keeping the screen from
  // opening.
  m_areaAnswered = true;
  if (reply == NetWorkUtils::ERROR) {
    PopupManager::ShowLocTips("Code_Area_1", {});
    return;
  }
  m_retAreas = ParseRecord<retGetArea>(reply);
  if (!m_retAreas) {
    PopupManager::ShowLocTips("Code_Area_1", {});
    return;
  }
  // The record stays in m_retAreas even with a failing code, and OnAreaClick passes it on as it
  // is.
  if (m_retAreas->retcode != 0) {
    PopupManager::ShowLocTips("Code_Area_2", {std::to_string(m_retAreas->retcode)});
    return;
  }
  // Takes the first open area in the reply's order: with isOpen 0, 1, 1 it is the second. When
  // none is open, the earlier selection stays.
  for (const retAread& area : m_retAreas->areas) {
    if (area.isOpen != 1) continue;
    OnSelectArea(area);
    break;
  }
}

void CreateRoleCtrl::OnSelectArea(retAread area) {
  // The name is shown before the move, which may leave area.name empty.
  SetText(m_panel->txtAreaName, area.name);
  m_selectedArea = std::move(area);
}

void CreateRoleCtrl::OnAreaClick() {
  // Without a list or a selection the panel gets empty records, so it can count on both halves of
  // the pair.
  Open("SelectServerAreaPanel",
       std::make_pair(m_retAreas.value_or(retGetArea{}), m_selectedArea.value_or(retAread{})));
}

void CreateRoleCtrl::OnPanelShow(const std::any& data) {
  // Data of another type leaves the account of the previous show in place; OnBackClick relies on
  // it to know whether there are roles.
  if (const auto* account = std::any_cast<retGetAccount>(&data)) m_accountInfo = *account;
  const PlatformModel& platform = PlatformModel::Instance();
  if (platform.Channel() == 0) Open("GuestRemindPanel");
  if (NonageRemindCtrl::IsAccountHolderUnderAge()) Open("NonageRemindPanel");
  SetShown(m_panel->ddServer, platform.IsDevelopMode());
  if (platform.Platform() == 0) LoadLocalServers();
  // Must come before RefreshInfo, which may change the sex: ChangeSex turns the camera only when
  // this is set.
  m_cameraTrans = m_models->CameraTransform();
  RefreshInfo();
  Close("LoginPanel");
  Close("AccountLoginPanel");
  Close("RoleListPanel");
  PopupManager::ShowMask(false, nullptr);
}

void CreateRoleCtrl::LoadLocalServers() {
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "server/getAllLocalServer", {}, {},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          if (alive) OnGetAllServer(reply);
                        });
}

void CreateRoleCtrl::OnGetAllServer(const std::string& reply) {
  if (reply == NetWorkUtils::ERROR) {
    PopupManager::ShowTips(std::string("拉取本地服务器失败!!!"));
    return;
  }
  std::optional<retGetLocalServer> servers = ParseRecord<retGetLocalServer>(reply);
  if (!servers) {
    PopupManager::ShowTips(std::string("拉取本地服务器失败。  原因：") +
                           "the reply is not a readable JSON object");
    return;
  }
  if (servers->retcode != 0) return;
  // Kept even without a dropdown. The names below are in the same order as the servers, so the
  // dropdown's value serves as an index in OnCreateClick.
  m_localServers = std::move(servers);
  if (!m_panel->ddServer) return;
  std::vector<std::string> names;
  for (const retServerInfo& server : m_localServers->servers) names.push_back(server.name);
  m_panel->ddServer->setValue(0);
  m_panel->ddServer->setOptions(std::move(names));
}

// Puts the screen back to its first view and the male, then draws a new look for both sexes, so
// the other model is dressed before the player turns to it.
void CreateRoleCtrl::RefreshInfo() {
  ShowView(m_panel->m_firstViewGo);
  if (m_panel->tglMan) m_panel->tglMan->setIsOn(true);
  // Without the toggle the screen still starts male.
  if (!m_panel->tglMan && !m_isMale) {
    m_isMale = true;
    ChangeSex(true);
  }
  RandomAppearance(true);
  RandomAppearance(false);
  // If the sex was male already, ChangeSex has not run. The drag lost its target when the models
  // were made, so it is given the male one here.
  m_models->SetDragModel(true);
}

void CreateRoleCtrl::ShowView(engine::GameObject* shown) {
  for (engine::GameObject* view :
       {m_panel->m_firstViewGo, m_panel->m_appearanceViewGo, m_panel->m_createViewGo})
    SetShown(view, view == shown);
}

void CreateRoleCtrl::OnPanelHide() {
  // The turn is stopped before the models and the camera are let go: its steps write to the
  // camera's transform, and its end would show the panel again.
  engine::Tweens::Cancel(m_cameraTween);
  m_cameraTween = 0;
  m_models->RemoveEntities();
  m_cameraTrans = nullptr;
}

// A switch between the toggles reports twice, one off and one on; only the on report counts. With
// the male current, turning tglWoman on finds tglMan off, so manOn is false and the sex changes. A
// report that matches the current sex is ignored, which spares a needless turn.
void CreateRoleCtrl::OnSexChanged(bool isOn) {
  if (!isOn || !m_panel->tglMan) return;
  const bool manOn = m_panel->tglMan->isOn();
  if (manOn == m_isMale) return;
  m_isMale = manOn;
  ChangeSex(m_isMale);
}

// Hides the panel while the camera turns about its y axis and shows it again at the end. Without a
// camera, only the light and the drag change and the panel stays visible.
void CreateRoleCtrl::ChangeSex(bool isMale) {
  if (m_cameraTrans) {
    m_panel->ShowImp(false, false);
    // Read at each change, so a new turn starts from wherever the camera stands; x and z are kept
    // as they were at that moment.
    const engine::Vector3 from = m_cameraTrans->localEulerAngles();
    const float toY = isMale ? kMaleCameraY : kFemaleCameraY;
    // Stops an earlier turn first, so that two do not write different angles to the same camera.
    engine::Tweens::Cancel(m_cameraTween);
    engine::TweenSettings turn;
    turn.from = from.y;
    turn.to = toY;
    turn.seconds = kTurnSeconds;
    engine::Transform* camera = m_cameraTrans;
    turn.onUpdate = [camera, from](float y) { camera->setLocalEulerAngles({from.x, y, from.z}); };
    turn.onComplete = [this] {
      m_cameraTween = 0;
      m_panel->ShowImp(true, false);
      // Undoes the player's dragging on both models once the turn is over.
      m_models->ResetRotation();
    };
    m_cameraTween = engine::Tweens::Start(std::move(turn));
  }
  // These switch at once, while the camera is still turning.
  m_models->ShowLights(isMale);
  m_models->SetDragModel(isMale);
}

// Answers the first tab that is on, or -1 when none is; missing tabs are passed over.
int CreateRoleCtrl::CurrentTab() const {
  for (int i = 0; i < CreateRolePanel::kAppearanceTabs; ++i)
    if (m_panel->m_appearanceTypeTgls[i] && m_panel->m_appearanceTypeTgls[i]->isOn()) return i;
  return -1;
}

// Tab 0 is the skin tab, which ShowAppearanceRows handles before asking here. Tab 3 gives Body,
// for example; tab 1 and the -1 of no tab both end in Hair. Head and Hand have no tab.
EntitySkinType CreateRoleCtrl::GetCurrSkinType() const {
  switch (CurrentTab()) {
    case 2:
      return EntitySkinType::Cap;
    case 3:
      return EntitySkinType::Body;
    case 4:
      return EntitySkinType::Leg;
    case 5:
      return EntitySkinType::Foot;
    default:
      return EntitySkinType::Hair;
  }
}

void CreateRoleCtrl::OnAppearanceClick() {
  ShowView(m_panel->m_appearanceViewGo);
  if (engine::ui::Toggle* skinTab = m_panel->m_appearanceTypeTgls[0]) {
    // Off and then on makes a change even if the tab was on already. Without it the rows could
    // still be those of the other sex or of an older look.
    skinTab->setIsOn(false);
    skinTab->setIsOn(true);
  }
  // A cap hidden on an earlier visit is shown again.
  if (m_panel->m_showCapTgl) m_panel->m_showCapTgl->setIsOn(true);
}

void CreateRoleCtrl::OnAppearanceTypeChange(bool isOn) {
  // The tab being left reports too; skipping it fills the list once per switch.
  if (!isOn) return;
  ShowAppearanceRows();
}

void CreateRoleCtrl::ShowAppearanceRows() {
  if (!m_panel->m_appearanceList) return;
  std::vector<std::any> rows;
  if (CurrentTab() == 0) {
    // The chosen row is found by comparing pointers, which works because the choice is the same
    // shared row as in the list.
    for (const AppearanceCfg& skin : m_appearances.SkinList(m_isMale))
      rows.emplace_back(
          CreateRoleAppearanceItem::ItemData{skin, skin == m_appearances.CurrSkin(m_isMale), m_isMale});
  } else {
    const EntitySkinType part = GetCurrSkinType();
    const AppearanceCfg chosen = m_appearances.CurrClothing(part, m_isMale);
    // A part without items leaves the rows empty, and the update below then clears what the
    // previous tab showed.
    if (const AppearanceList* items = m_appearances.ClothingList(part)) {
      for (const AppearanceCfg& item : *items)
        rows.emplace_back(CreateRoleAppearanceItem::ItemData{item, item == chosen, m_isMale});
    }
  }
  m_panel->m_appearanceList->UpdateData(rows);
}

// Nothing needs applying here: ChangeSkin and ChangeClothing have stored and shown the choices
// already.
void CreateRoleCtrl::OnAppearanceOkClick() {
  ShowView(m_panel->m_firstViewGo);
  if (m_panel->m_showCapTgl) m_panel->m_showCapTgl->setIsOn(true);
}

void CreateRoleCtrl::OnShowCapChange(bool isOn) { m_models->ShowCap(isOn); }

void CreateRoleCtrl::RandomAppearance(bool isMale) {
  // An empty list offers nothing to draw: that choice stays as it was.
  if (AppearanceCfg skin = m_appearances.RandomSkin(isMale, m_pick)) ChangeSkin(skin, isMale);
  // Goes through the seven parts, including Head and Hand, which the tabs do not offer. One pick
  // is made for each part that has items.
  for (EntitySkinType part : kEntitySkinTypes) {
    if (AppearanceCfg item = m_appearances.RandomClothing(part, m_pick)) ChangeClothing(item, isMale);
  }
}

void CreateRoleCtrl::ChangeSkin(const AppearanceCfg& cfgAppearance, bool isMale) {
  m_appearances.SetSkin(cfgAppearance, isMale);
  // The choice is stored either way; a null row clears it, and then the model keeps the skin it
  // shows.
  if (cfgAppearance && cfgAppearance->type() == CreateAppearanceType::Skin)
    m_models->ChangeSkin(isMale, cfgAppearance->resourceSn());
}

void CreateRoleCtrl::ChangeClothing(const AppearanceCfg& cfgAppearance, bool isMale) {
  const std::optional<EntitySkinType> part = m_appearances.SetClothing(cfgAppearance, isMale);
  // The part is tested first because SetClothing answers none for a null item, and only then may
  // cfgAppearance be read.
  if (!part || cfgAppearance->type() != CreateAppearanceType::Clothing) return;
  const auto* variant = CreateRoleAppearances::ClothingVariant(cfgAppearance->resourceSn(), isMale);
  // An item without its sex's variant is chosen but dresses nothing.
  if (variant) m_models->ChangeBodyPart(isMale, *part, variant->bodyPartSn());
}

void CreateRoleCtrl::OnEnterCreateViewClick() {
  ShowView(m_panel->m_createViewGo);
  // Filled on each entry, since the icons depend on the sex and skin, and both can change in the
  // first view.
  RefreshHeadIconList();
}

void CreateRoleCtrl::RefreshHeadIconList() {
  if (!m_panel->m_headIconList) return;
  std::vector<std::any> rows;
  for (const AppearanceCfg& icon : m_appearances.HeadIcons(m_isMale)) rows.emplace_back(icon);
  // Filling turns the rows' toggles off, so the first icon is selected after it, not before.
  m_panel->m_headIconList->UpdateData(rows);
  // A skin without icons shows an empty list and selects nothing.
  if (rows.empty()) return;
  if (auto* first = static_cast<CreateRoleHeadIconItem*>(m_panel->m_headIconList->GetItem(0)))
    first->Select();
}

// Answers 0 when there is no list, no row is on, or the row that is on has no data.
std::int32_t CreateRoleCtrl::GetCurrIcon() const {
  if (!m_panel->m_headIconList) return 0;
  const auto* selected = m_panel->m_headIconList->Find<CreateRoleHeadIconItem>(
      [](CreateRoleHeadIconItem* row) { return row->IsSelected(); });
  return selected && selected->CfgAppearance() ? selected->CfgAppearance()->resourceSn() : 0;
}

void CreateRoleCtrl::OnBackToFirstViewClick() { ShowView(m_panel->m_firstViewGo); }

void CreateRoleCtrl::SetCreateEnabled(bool enabled) {
  if (m_panel->btnCreate) m_panel->btnCreate->setInteractable(enabled);
}

void CreateRoleCtrl::OnCreateClick() {
  // Blanks at the ends are cut before the check, so the name that is checked is the one sent.
  const std::string name(
      Quillon::TrimBlanks(m_panel->txtName ? m_panel->txtName->text() : std::string_view()));
  if (!RoleNameHelper::CheckValid(name)) return;
  // The request needs an area: without one the list is asked for again.
  if (!m_selectedArea) {
    PopupManager::ShowLocTips("Code_Area_1", {});
    LoadAreaData();
    return;
  }
  // Disabled only after the name and area checks, so an early return leaves the button usable. It
  // stays off until the reply, so one click sends one request.
  SetCreateEnabled(false);
  const PlatformModel& platform = PlatformModel::Instance();
  CreateRoleRequest request;
  request.mac = platform.deviceUniqueIdentifier();
  request.version = platform.version();
  request.aid = PlayerModule::Instance().AccountID();
  request.name = name;
  request.isMale = m_isMale;
  // Only the current sex's look is sent, although both models are dressed.
  request.skinSn = m_appearances.GetCurrSkin(m_isMale);
  request.hairSn = GetCurrClothing(EntitySkinType::Hair);
  request.bodySn = GetCurrClothing(EntitySkinType::Body);
  request.capSn = GetCurrClothing(EntitySkinType::Cap);
  request.legSn = GetCurrClothing(EntitySkinType::Leg);
  request.footSn = GetCurrClothing(EntitySkinType::Foot);
  request.icon = GetCurrIcon();
  request.areaId = m_selectedArea->areaId;
  // The same platform test as for loading the list in OnPanelShow. A position past the servers, as
  // with an empty list, leaves selectServer at its default.
  if (platform.Platform() == 0 && m_localServers && m_panel->ddServer) {
    const auto position = static_cast<std::size_t>(m_panel->ddServer->value());
    if (position < m_localServers->servers.size())
      request.selectServer = m_localServers->servers[position].sn;
  }
  NetWorkUtils::postUrl(platform.CenterURL() + std::string(CreateRoleRequest::kPath), request.Keys(),
                        request.Vals(),
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          if (alive) onCreateRole(reply);
                        });
  PopupManager::ShowWait(true, "");
}

void CreateRoleCtrl::onCreateRole(const std::string& reply) {
  // Taken down first, so that no kind of reply leaves the wait showing.
  PopupManager::ShowWait(false, "");
  CreateRoleReply read = ReadCreateRoleReply(reply);
  switch (read.kind) {
    case CreateRoleReply::Kind::Login:
      GameCenterModule::Instance().setIsLogined(false);
      // The role is present for this kind and is moved out of the reply. The create button stays
      // disabled while the login goes on.
      GameCenterModule::Instance().loginServer(std::move(*read.role));
      return;
    case CreateRoleReply::Kind::Maintain:
      ShowCentreFailure(ServerConst::ERROR_MAINTAIN, read.desc);
      // Enabled before closing, so the button is not left off from this attempt.
      SetCreateEnabled(true);
      ClosePanel();
      Open("LoginPanel");
      return;
    case CreateRoleReply::Kind::Tip:
      // Without a suffix the message number is enough; with one, the text is looked up first so
      // that the suffix can be added to it.
      if (read.suffix.empty())
        PopupManager::ShowTips(read.msgSn);
      else
        PopupManager::ShowTips(SysMsgManager::Instance().GetMsg(read.msgSn) + read.suffix);
      SetCreateEnabled(true);
      return;
  }
}

// Goes back to where the player came from: an account with roles returns to the role list, one
// without to the login.
void CreateRoleCtrl::OnBackClick() {
  if (!m_accountInfo.roleList.empty()) {
    PopupManager::ShowMask(true, [this, alive = engine::WeakRef<BasePanel>(Panel)] {
      // The mask calls this back on its own time, so the panel may be gone by then.
      if (!alive) return;
      Open("RoleListPanel", m_accountInfo);
      ClosePanel();
    });
    return;
  }
  // Cleared only on the way to the login; returning to the role list keeps the stored sign-in
  // flags.
  ForgetProviderSignIn();
  Open("LoginPanel");
  ClosePanel();
}

}  // namespace game
