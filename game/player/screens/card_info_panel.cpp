/*
 * Shows one card's portrait, model, skill, stars and passives, and sends its star-up request. The
 * panel binds widgets and forwards clicks and toggles to the controller, which keeps the shown
 * card in m_data and redraws everything in OnPanelShow. A star-up has two answers, the server's
 * reply and the updated card record, and they are handled separately. Sent marks the record as
 * awaited, Judge holds a reply back until then, and OnCardItemUpdate swaps in the new record,
 * redraws and runs the held replies, so the result screen opens with the new star.
 */
#include "game/player/screens/card_info_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_skill.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/typed_handler.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/ui_show_entity.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/currency_item.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

// Channels run from 0 to 1, so a byte such as 0x9C (156) becomes about 0.61.
constexpr engine::Color kTabOnColour{0x9C / 255.0f, 0x74 / 255.0f, 0x61 / 255.0f, 1};
constexpr engine::Color kTabOffColour{1, 1, 1, 1};

template <class TRow>
UIList* List(const BasePanel& panel, std::string_view name) {
  return BindList<TRow>(panel, name);
}

// Reports a toggle being switched on and drops the switch-off, so changing from one tab to the
// other runs the action once and not twice. A missing toggle gives an empty connection.
engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, std::function<void()> action) {
  if (!toggle) return {};
  return toggle->onValueChanged.Add(
      engine::Callback<void(bool)>::Bind(owner, [action = std::move(action)](bool isOn) {
        if (isOn) action();
      }));
}

}  // namespace

void CardInfoPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtStar = FindWidget<engine::ui::Text>("txtStar");
  imgLiHui = FindWidget<engine::ui::Image>("imgLiHui");
  imgModel = FindWidget<RenderImage>("imgModel");
  if (engine::GameObject* rotate = FindObject("m_rotate")) {
    // A template node without a DragRotate gets one here, so m_rotate is null only when the node
    // itself is absent.
    m_rotate = rotate->GetComponent<DragRotate>();
    if (!m_rotate) m_rotate = rotate->AddComponent<DragRotate>();
  }
  imgType = FindWidget<engine::ui::Image>("imgType");
  imgSect = FindWidget<engine::ui::Image>("imgSect");
  imgQuality = FindWidget<engine::ui::Image>("imgQuality");
  txtCombat = FindWidget<engine::ui::Text>("txtCombat");
  imgSkillIcon = FindWidget<engine::ui::Image>("imgSkillIcon");
  txtSkillCD = FindWidget<engine::ui::Text>("txtSkillCD");
  goSkillCD = FindObject("goSkillCD");
  btnSect = FindWidget<engine::ui::Button>("btnSect");
  btnCloseSect = FindWidget<engine::ui::Button>("btnCloseSect");
  goSect = FindObject("goSect");
  txtSectName = FindWidget<engine::ui::Text>("txtSectName");
  txtSectDesc = FindWidget<engine::ui::Text>("txtSectDesc");
  btnAllInfo = FindWidget<engine::ui::Button>("btnAllInfo");
  btnPreCard = FindWidget<engine::ui::Button>("btnPreCard");
  btnNextCard = FindWidget<engine::ui::Button>("btnNextCard");
  tglStar = FindWidget<engine::ui::Toggle>("tglStar");
  tglPassive = FindWidget<engine::ui::Toggle>("tglPassive");
  txtUpStar = FindWidget<engine::ui::Text>("txtUpStar");
  imgUpStar = FindWidget<engine::ui::Image>("imgUpStar");
  txtUpPassive = FindWidget<engine::ui::Text>("txtUpPassive");
  imgUpPassive = FindWidget<engine::ui::Image>("imgUpPassive");
  goStarUpRed = FindObject("goStarUpRed");
  goPassiveUpRed = FindObject("goPassiveUpRed");
  goStarInfo = FindObject("goStarInfo");
  goPassiveInfo = FindObject("goPassiveInfo");
  goWeaponPassive = FindObject("goWeaponPassive");
  currencyItem = FindWidget<CurrencyItem>("currencyItem");
  goCard = FindObject("goCard");
  consumeItem = FindObject("consumeItem");
  goMaxStar = FindObject("goMaxStar");
  goNoMaxStar = FindObject("goNoMaxStar");
  allSpecials = List<SpecialItem>(*this, "allSpecials");
  btnStarUp = FindWidget<engine::ui::Button>("btnStarUp");
  txtStarPro = FindWidget<engine::ui::Text>("txtStarPro");
  lstCardBgs = List<ImageListItem>(*this, "lstCardBgs");
  lstCards = List<CardItemSelect>(*this, "lstCards");
  txtPassiveLv = FindWidget<engine::ui::Text>("txtPassiveLv");
  lstPassiveItems = List<CardPassiveItem>(*this, "lstPassiveItems");
  allPassives = List<SpecialItem>(*this, "allPassives");
  allWeaponPassives = List<SpecialItem>(*this, "allWeaponPassives");
  btnPassiveLvUp = FindWidget<engine::ui::Button>("btnPassiveLvUp");
  btnMergeAll = FindWidget<engine::ui::Button>("btnMergeAll");
  goBtnMergeRed = FindObject("goBtnMergeRed");
  goBtnPassiveRed = FindObject("goBtnPassiveRed");
  txtCantUpCardDesc = FindWidget<engine::ui::Text>("txtCantUpCardDesc");
  btnCardDescGo = FindWidget<engine::ui::Button>("btnCardDescGo");
  goMergeInfo = FindObject("goMergeInfo");
  btnCloseMerge = FindWidget<engine::ui::Button>("btnCloseMerge");
  txtItemName = FindWidget<engine::ui::Text>("txtItemName");
  txtItemDesc = FindWidget<engine::ui::Text>("txtItemDesc");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  allItems = List<ConsumeItem>(*this, "allItems");
  txtAddScore = FindWidget<engine::ui::Text>("txtAddScore");
  btnMerge = FindWidget<engine::ui::Button>("btnMerge");
  btnGoToBounty = FindWidget<engine::ui::Button>("btnGoToBounty");
  btnAddPassiveExp = FindWidget<engine::ui::Button>("btnAddPassiveExp");
  btnWeaponDescGo = FindWidget<engine::ui::Button>("btnWeaponDescGo");
  txtAddPassiveExp = FindWidget<engine::ui::Text>("txtAddPassiveExp");
  txtAni = FindWidget<engine::ui::Text>("txtAni");

  auto* ctrl = static_cast<CardInfoCtrl*>(this->ctrl());
  // The click handlers hold the raw controller pointer. They are gathered in m_connections so that
  // OnDeInit can cut them all at once.
  const auto click = [this, ctrl](engine::ui::Button* button, void (CardInfoCtrl::*action)()) {
    m_connections.Add(BindClick(button, this, [ctrl, action] { (ctrl->*action)(); }));
  };
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  click(btnStarUp, &CardInfoCtrl::OnStarUpClick);
  click(btnAllInfo, &CardInfoCtrl::OnAllInfoClick);
  click(btnSect, &CardInfoCtrl::OnSectClick);
  click(btnCloseSect, &CardInfoCtrl::OnCloseSectClick);
  click(btnPreCard, &CardInfoCtrl::OnPreCardClick);
  click(btnNextCard, &CardInfoCtrl::OnNextCardClick);
  click(btnMerge, &CardInfoCtrl::OnMergeClick);
  click(btnCloseMerge, &CardInfoCtrl::OnCloseMerge);
  click(btnPassiveLvUp, &CardInfoCtrl::OnPassiveLvUpClick);
  click(btnAddPassiveExp, &CardInfoCtrl::OnAddPassiveExpClick);
  click(btnMergeAll, &CardInfoCtrl::OnMergeAllClick);
  click(btnWeaponDescGo, &CardInfoCtrl::OnWeaponGoClick);
  click(btnCardDescGo, &CardInfoCtrl::OnCardGoClick);
  click(btnGoToBounty, &CardInfoCtrl::OnGoToBountyClick);
  // Both toggles call the same method with true, because OnTabChanged reads the state of both
  // toggles itself to decide what to show.
  m_connections.Add(OnToggle(tglStar, this, [ctrl] { ctrl->OnTabChanged(true); }));
  m_connections.Add(OnToggle(tglPassive, this, [ctrl] { ctrl->OnTabChanged(true); }));
  // A plain function slot and not a connection, so m_connections does not cover it and OnDeInit
  // has to reset it by hand.
  if (lstPassiveItems)
    lstPassiveItems->onItemClick = [ctrl](UIListItem* item) { ctrl->OnPassiveItemClick(item); };
}

void CardInfoPanel::OnDeInit() {
  m_connections.Clear();
  if (lstPassiveItems) lstPassiveItems->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

// A PickTab still scheduled would call into a destroyed controller, so it is cancelled here with
// the same object, method and name it was scheduled with. The application manager may already be
// gone at this point.
CardInfoCtrl::~CardInfoCtrl() {
  RemoveModel();
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &CardInfoCtrl::PickTab, "PickTab"));
}

void CardInfoCtrl::Init() {
  // Set before the base Init, so that whatever the base runs already finds the typed panel.
  m_panel = static_cast<CardInfoPanel*>(Panel);
  BaseCtrl::Init();
}

void CardInfoCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Card_OnItemUpdate,
                    MessengerCallback<>::Bind(this, [this] { OnItemUpdate(); }));
  EHandler.RegEvent(
      GameEvent::Card_OnCardItemUpdate,
      MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t sn) { OnCardItemUpdate(sn); }));
  EHandler.RegMsg(
      pb::MsgDef::SCCardWeaponPassiveAddLv,
      On<pb::SCCardWeaponPassiveAddLv>(this, [this](const auto& msg) { OnSCCardWeaponPassiveAddLv(*msg); }));
  EHandler.RegMsg(pb::MsgDef::SCCardPassiveAddLv,
                  On<pb::SCCardPassiveAddLv>(this, [this](const auto& msg) { OnSCCardPassiveAddLv(*msg); }));
  EHandler.RegMsg(pb::MsgDef::SCCardAddStar,
                  On<pb::SCCardAddStar>(this, [this](const auto& msg) { OnSCCardAddStar(*msg); }));
}

// Gives 0 when no card or no record is held, so callers can compare or look up without a null
// check of their own.
std::int32_t CardInfoCtrl::CardSn() const { return m_data && m_data->info ? cards::SnOf(*m_data->info) : 0; }

// Serves both a first showing and a refresh after a record update. The two are told apart by
// comparing the CardItemData pointer, not the card's sn: the same object keeps the chosen tab and
// the held replies, another object resets them.
void CardInfoCtrl::OnPanelShow(const std::any& data) {
  SetShown(m_panel->txtAni, false);
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for an empty any or another type and does not throw.
  // The data must hold exactly a shared_ptr to CardItemData, otherwise the showing ends here with
  // no card.
  const auto* item = std::any_cast<std::shared_ptr<CardItemData>>(&data);
  if (!item || !*item || !(*item)->info) {
    m_data = nullptr;
    m_waitingReplies.clear();
    return;
  }
  const std::shared_ptr<CardItemData> previous = m_data;
  m_data = *item;
  const bool changed = m_data != previous;
  if (changed) {
    m_waitingReplies.clear();
    m_awaitingRecord = false;
  }
  const CardModule& cardModule = CardModule::Instance();
  // At index 0 there is no card before this one, so the back button is hidden; the last card hides
  // the forward button in the same way.
  SetShown(m_panel->btnPreCard, cardModule.curIdx > 0);
  SetShown(m_panel->btnNextCard, !cardModule.isLastCard);
  if (changed) {
    if (m_panel->tglStar) m_panel->tglStar->setIsOn(true);
    if (m_panel->tglPassive) m_panel->tglPassive->setIsOn(false);
    // Called directly so that the tab contents are drawn for the new card even when setting the
    // toggles changed nothing.
    OnTabChanged(true);
  }

  const std::int32_t sn = CardSn();
  const std::int32_t star = cards::StarOf(*m_data->info);
  const auto cfgCard = ConfCard::Get(sn);
  const auto starRow = ConfCardAddStar::Get(sn, star);
  // Both rows are needed for everything below. Without one of them the widgets keep what they
  // showed before, and no model is created for this card.
  if (!cfgCard || !starRow) {
    GameLog::Dev().Error("CardInfo: card {0} at star {1} has no card or star row", sn, star);
    return;
  }
  const bool skillCard = cfgCard->cardType() == cards::kSkillCard;
  // The star row carries two skill numbers, and the card's type decides which applies. If the
  // skill has no row, the mismatch is logged and the icon and cooldown text stay as they were.
  const std::int32_t skillSn = skillCard ? starRow->skillSn() : starRow->weaponSkillSN();
  if (const auto skill = ConfSkill::Get(skillSn)) {
    LoadSpriteAsync(m_panel->imgSkillIcon, skill->icon());
    SetText(m_panel->txtSkillCD, cards::SkillCdText(*skill));
  } else {
    cards::LogMissingSkill(sn, star, starRow->skillSn(), starRow->weaponSkillSN());
  }
  SetShown(m_panel->goSkillCD, skillCard);
  LoadSpriteAsync(m_panel->imgLiHui, starRow->icon());
  SetText(m_panel->txtSectName, cfgCard->sectName());
  SetText(m_panel->txtSectDesc, cfgCard->sectDesc());
  SetText(m_panel->txtCombat, std::to_string(m_data->info->cardCombat()));
  ShowModel(starRow->uiModelSn());
  SetText(m_panel->txtName, cfgCard->name());
  SetText(m_panel->txtStar, std::to_string(star));
  ShowPassiveInfo(*cfgCard);
  SetShown(m_panel->goStarUpRed, cardModule.IsCardCanUpStar(sn));
  // Only a newly shown card gets its tab picked; a refresh leaves the player on the tab they
  // chose. PickTab runs after a delay and reads the red marks as they are then.
  if (changed) {
    if (auto* application = Quillon::ApplicationMgr::Get()) {
      application->ScheduleCallback(kTabPickDelay, false,
                                    Quillon::ScheduledCallback(this, &CardInfoCtrl::PickTab, "PickTab"));
    }
  }
  LoadSpriteAsync(m_panel->imgType, CardModule::GetTypeImg(cfgCard->race()));
  LoadSpriteAsync(m_panel->imgSect, cfgCard->sectIcon());
  LoadSpriteAsync(m_panel->imgQuality, CardModule::GetQualityTextImgName(starRow->quality()));
  // A refresh comes through here too, so an open merge or sect box closes when the card's record
  // is updated.
  SetShown(m_panel->goMergeInfo, false);
  ShowStarInfo();
  OnCloseSectClick();
}

// The model is dropped but m_data is kept, so showing the same object again counts as a refresh
// and does not reset the tab.
void CardInfoCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  RemoveModel();
}

// Replaces any earlier model, so at most one entity of this screen is in the world. The load
// callback is connected before Init, so that a load finishing during Init is not missed.
void CardInfoCtrl::ShowModel(const std::string& modelSn) {
  RemoveModel();
  m_UIEntity = std::make_shared<UIShowEntity>();
  m_entityLoaded = m_UIEntity->AssetLoadedCallback.Add(engine::Callback<void(BaseEntity*)>::Bind(
      this, [this](BaseEntity* entity) { OnEntityLoaded(entity); }));
  m_UIEntity->Init(modelSn, m_panel->imgModel, BundleType::Character);
  WorldModule::Instance().AddEntity(m_UIEntity);
}

// Can be called repeatedly: with no model it does nothing. The callback is disconnected first, so
// the removal cannot lead back into this controller, and the pointer is released last because
// RemoveEntity still needs it.
void CardInfoCtrl::RemoveModel() {
  if (!m_UIEntity) return;
  m_entityLoaded.Disconnect();
  WorldModule::Instance().RemoveEntity(m_UIEntity.get());
  m_UIEntity.reset();
}

void CardInfoCtrl::OnEntityLoaded(BaseEntity* entity) {
  if (m_panel->m_rotate && entity) m_panel->m_rotate->model = entity->transform();
}

// Opens the passive tab when it alone has a red mark, and the star tab otherwise. Both marks on
// gives star, and so does neither. A missing mark object counts as off.
void CardInfoCtrl::PickTab(const Quillon::UserData&) {
  const bool passiveOnly = m_panel->goPassiveUpRed && m_panel->goPassiveUpRed->activeSelf() &&
                           !(m_panel->goStarUpRed && m_panel->goStarUpRed->activeSelf());
  engine::ui::Toggle* pick = passiveOnly ? m_panel->tglPassive : m_panel->tglStar;
  if (pick) pick->setIsOn(true);
}

void CardInfoCtrl::OnTabChanged(bool isOn) {
  if (!isOn || !m_data) return;
  const auto cfgCard = ConfCard::Get(CardSn());
  // A card without a config row counts as no skill card, so its passive tab shows goWeaponPassive.
  const bool skillCard = cfgCard && cfgCard->cardType() == cards::kSkillCard;
  const bool star = m_panel->tglStar && m_panel->tglStar->isOn();
  const bool passive = m_panel->tglPassive && m_panel->tglPassive->isOn();
  SetShown(m_panel->goStarInfo, star);
  SetShown(m_panel->goPassiveInfo, passive && skillCard);
  SetShown(m_panel->goWeaponPassive, passive && !skillCard);
  SetShown(m_panel->currencyItem, passive);
  if (passive && m_panel->currencyItem) m_panel->currencyItem->Refresh();
  if (m_panel->txtUpStar) m_panel->txtUpStar->setColor(star ? kTabOnColour : kTabOffColour);
  if (m_panel->txtUpPassive) m_panel->txtUpPassive->setColor(passive ? kTabOnColour : kTabOffColour);
  LoadSpriteAsync(m_panel->imgUpStar, star ? "common_img_0034" : "partner_img_0041");
  LoadSpriteAsync(m_panel->imgUpPassive, passive ? "common_img_0038" : "partner_img_0042");
}

// Needs m_data with a record. The row for the next star decides the layout: a card at star 3 looks
// for row 4, and when there is none it is at its maximum and nothing further is filled.
void CardInfoCtrl::ShowStarInfo() {
  SetShown(m_panel->goCard, true);
  SetShown(m_panel->consumeItem, false);
  const std::int32_t sn = CardSn();
  const auto next = ConfCardAddStar::Get(sn, cards::StarOf(*m_data->info) + 1);
  SetShown(m_panel->goMaxStar, next == nullptr);
  SetShown(m_panel->goNoMaxStar, next != nullptr);
  if (!next) return;
  std::vector<std::any> specials;
  for (auto& row :
       cards::ChangeRows(next->confCardAddStarsub(), [](const auto& entry) { return entry.desc(); }))
    specials.emplace_back(std::move(row));
  ShowRows(m_panel->allSpecials, specials);

  const CardModule& cardModule = CardModule::Instance();
  // One copy is kept as the card itself. With 4 copies and a cost of 2, spare is 3, the text reads
  // "3/2" and the button is enabled; with 2 copies it reads "1/2" and the button is off.
  const std::int32_t spare = cardModule.GetCardNum(next->costCardSn()) - 1;
  // The cost becomes a vector size below, where a negative number would turn into a huge unsigned
  // one.
  const std::int32_t cost = std::max(0, next->costCardNum());
  SceneObjectUtils::SetButtonEnable(m_panel->btnStarUp, spare >= cost);
  SetText(m_panel->txtStarPro, std::to_string(spare) + "/" + std::to_string(cost));

  const auto cfgCard = ConfCard::Get(sn);
  const bool skillCard = cfgCard && cfgCard->cardType() == cards::kSkillCard;
  const std::vector<std::any> backgrounds(
      static_cast<std::size_t>(cost), ImageListItemData{skillCard ? "partner_img_0046" : "partner_img_0047"});
  ShowRows(m_panel->lstCardBgs, backgrounds);
  std::vector<std::any> copies(static_cast<std::size_t>(cost));
  const auto copy = std::make_shared<CardItemData>();
  copy->isSelf = true;
  copy->info = cardModule.GetMyCardInfo(next->costCardSn());
  // Spare can be negative or above the cost, so it is limited to the rows that exist. With 1 spare
  // and a cost of 3, the first row holds the card and the other two stay empty. The filled rows
  // share one CardItemData.
  const std::int32_t held = std::clamp(spare, 0, cost);
  for (std::int32_t i = 0; i < held; ++i) copies[static_cast<std::size_t>(i)] = copy;
  ShowRows(m_panel->lstCards, copies);
}

// Checks everything locally before sending, in this order: the star limit of the player's honour
// rank, a next star row, enough card copies, enough items. The first check that fails ends the
// click without a request.
void CardInfoCtrl::OnStarUpClick() {
  if (!m_data) return;
  const std::int32_t advLv = PlayerModule::Instance().PromoteAdvLv();
  const auto honour = ConfHonourPromote::Get(advLv);
  if (!honour) {
    GameLog::Dev().Error("HonourPromote {0} has no row: star-up refused", advLv);
    return;
  }
  const std::int32_t sn = CardSn();
  const std::int32_t star = cards::StarOf(*m_data->info);
  if (star >= honour->maxCardStarLv()) {
    // The tip names the next rank, the one to reach. At the highest rank there is no next row, so
    // the click ends without a tip.
    if (const auto nextAdvance = ConfHonourPromote::Get(advLv + 1))
      PopupManager::ShowLocTips("Code_WeaponIntensifyLvLimitByHonour", {nextAdvance->name()});
    return;
  }
  const auto next = ConfCardAddStar::Get(sn, star + 1);
  if (!next) {
    GameLog::Dev().Error("找不到卡牌升星表");
    return;
  }
  const CardModule& cardModule = CardModule::Instance();
  // Counts as ShowStarInfo does, with one copy kept back: a cost of 2 needs 3 copies. A costCardSn
  // of 0 means that no copies are asked for. The item check below keeps nothing back.
  if (next->costCardSn() > 0 && cardModule.GetCardNum(next->costCardSn()) - 1 < next->costCardNum()) {
    PopupManager::ShowTips(kShortTip);
    return;
  }
  if (next->costItemSn1() > 0 && cardModule.GetItemNum(next->costItemSn1()) < next->costItemNum1()) {
    PopupManager::ShowTips(kShortTip);
    return;
  }
  SendCardAddStar(sn);
  // From here until the card's record arrives, or the server refuses, replies passed to Judge are
  // held back.
  Sent();
}

void CardInfoCtrl::OnAllInfoClick() {
  if (m_data) widgets::OpenScreen("CardDetailPanel", m_data->info);
}

void CardInfoCtrl::OnSectClick() {
  SetShown(m_panel->goSect, true);
  SetShown(m_panel->btnCloseSect, true);
}

void CardInfoCtrl::OnCloseSectClick() {
  SetShown(m_panel->goSect, false);
  SetShown(m_panel->btnCloseSect, false);
}

// Stepping to another card is left to the listeners of these events; the controller does not
// change m_data itself.
void CardInfoCtrl::OnPreCardClick() { Messenger::Broadcast(GameEvent::Card_OnCardInfoGoPre); }
void CardInfoCtrl::OnNextCardClick() { Messenger::Broadcast(GameEvent::Card_OnCardInfoGoNext); }

void CardInfoCtrl::OnCardItemUpdate(std::int32_t cardSn) {
  if (!m_data || cardSn != CardSn()) return;
  // Replaces the record inside the shared CardItemData, so other holders of that object see the
  // new one too.
  m_data->info = CardModule::Instance().GetMyCardInfo(cardSn);
  m_awaitingRecord = false;
  if (!m_data->info) return;
  // Passing the same pointer makes this a refresh. A different object would count as a new card
  // and clear the replies that are about to run.
  OnPanelShow(m_data);
  std::vector<std::function<void()>> waiting;
  // The list is emptied before the replies run, so one that queues another does not change the
  // vector being walked.
  waiting.swap(m_waitingReplies);
  for (const auto& judge : waiting) judge();
}

void CardInfoCtrl::Sent() { m_awaitingRecord = true; }

// Makes the order of reply and record irrelevant. If the record came first the action runs at
// once; if the reply came first it is stored and OnCardItemUpdate runs it after the redraw.
void CardInfoCtrl::Judge(std::function<void()> judge) {
  if (m_awaitingRecord) {
    m_waitingReplies.push_back(std::move(judge));
    return;
  }
  judge();
}

void CardInfoCtrl::OnSCCardAddStar(const pb::SCCardAddStar& msg) {
  if (!m_data) return;
  if (!msg.result()) {
    // A refused star-up is not followed by a wait for a record, so later replies are not held back
    // on its account.
    m_awaitingRecord = false;
    return;
  }
  // The action may run later, so it checks m_data again and reads it at that moment, which gives
  // the result screen the updated record.
  Judge([this] {
    if (m_data) widgets::OpenScreen("PartnerrLVupShowPanel", std::make_pair(1, m_data));
  });
}

}  // namespace game
