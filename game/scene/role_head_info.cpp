/*
 * Fills a role's head card from many kinds of record and opens the matching screen when it is
 * clicked. The ShowInfo forms reduce their record to ids, icon, frame, name and numbers and pass
 * these to small setters, which look the widgets up on first use and skip those the template
 * lacks. Cards of kind Self or Bro also listen on the message bus and refill themselves from
 * PlayerModule. Ids, frame expiry, boot-camp mark and member records are kept for the later click
 * and the per-frame check. Forms with extra rules show the base record first and then override
 * parts of it, so that order matters.
 */
#include "game/scene/role_head_info.h"

#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_model.h"
#include "game/config/conf_npc.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

namespace {

// Account-centre times are in seconds, the server clock in ms.
constexpr std::int64_t kMsPerSecond = 1000;

// The data travels as std::any, so the opened panel must cast to the exact type passed: a vector
// of std::int64_t, or a shared pointer to a union member.
void Open(const char* className, std::any data) {
  PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
}

}  // namespace

// A card of kind None only looks up its widgets here, so a card filled before it woke keeps its
// content.
void RoleHeadInfo::Awake() {
  FindWidgets();
  ShowInfo();
}

void RoleHeadInfo::OnDestroy() { RemoveListeners(); }

void RoleHeadInfo::FindWidgets() {
  if (m_widgetsFound) return;
  // Set before the search, so the flag means "searched": a missing widget is not looked for again,
  // and one added under the card later is not picked up.
  m_widgetsFound = true;
  engine::Transform* root = transform();
  // For nodes that are only switched on and off, where the object itself is needed and not a
  // component on it.
  auto object = [root](const char* name) -> engine::GameObject* {
    engine::Transform* found = FindDescendant(root, name);
    return found ? found->gameObject() : nullptr;
  };
  imgPlayerIcon = FindDescendantComponent<engine::ui::Image>(root, "imgPlayerIcon");
  imgPlayerFrame = FindDescendantComponent<engine::ui::Image>(root, "imgPlayerFrame");
  txtName = FindDescendantComponent<engine::ui::Text>(root, "txtName");
  m_lvGo = object("m_lvGo");
  txtLv = FindDescendantComponent<engine::ui::Text>(root, "txtLv");
  txtFightVal = FindDescendantComponent<engine::ui::Text>(root, "txtFightVal");
  m_unionNameLb = FindDescendantComponent<engine::ui::Text>(root, "m_unionNameLb");
  proPlayerExp = FindDescendantComponent<engine::ui::Image>(root, "proPlayerExp");
  goOnline = object("goOnline");
  goExp = object("goExp");
  goFightVal = object("goFightVal");
  imgHonour = FindDescendantComponent<engine::ui::Image>(root, "imgHonour");
  // Players choose names and union names: their angle brackets are shown, never read as markup.
  for (engine::ui::Text* chosen : {txtName.Get(), m_unionNameLb.Get()}) {
    if (chosen) chosen->setSupportRichText(false);
  }
  btnRole = FindDescendantComponent<engine::ui::Button>(root, "btnRole");
  if (engine::ui::Button* button = btnRole.Get()) {
    // The connection is kept in a member so that the handler, which is bound to this card, is
    // released together with it.
    m_clickConnection = button->onClick.Add(engine::Callback<void()>::Bind(
        this, [this] { OnClickRole(); }, "RoleHeadInfo.OnClickRole"));
  }
}

void RoleHeadInfo::Update() {
  // Zero means no expiry. The comparison is strict, so the fallback comes in the frame where the
  // time equals the expiry: with 100000 the frame stays at 99500 and changes at 100000.
  if (m_frameExpiredTime == 0 || TimeManager::Instance().ServerTime() < m_frameExpiredTime) return;
  setIconFrame(0);
  // Clearing the expiry makes the fallback happen once instead of loading the default frame again
  // on each update.
  m_frameExpiredTime = 0;
}

// Kinds and their listeners

void RoleHeadInfo::SetInfoType(InfoType type) {
  RemoveListeners();
  m_type = type;
}

void RoleHeadInfo::ShowInfo() {
  AddListeners();
  if (m_type == InfoType::Bro) ShowPartner();
  if (m_type == InfoType::Self) ShowPlayer();
}

// The list holds scoped connections, so destroying them is what unsubscribes the card from the
// bus.
void RoleHeadInfo::RemoveListeners() { m_listeners.clear(); }

void RoleHeadInfo::AddListeners() {
  RemoveListeners();
  // Binds a member function to an event. The action is captured by value because this parameter is
  // gone by the time the event fires.
  auto listen = [this](GameEvent event, void (RoleHeadInfo::*action)()) {
    m_listeners.emplace_back(Messenger::AddListener(
        event, MessengerCallback<>::Bind(this, [this, action] { (this->*action)(); })));
  };
  if (m_type == InfoType::Self) {
    // These four events share one handler that refills the whole card from the current player
    // record, so it doesn't matter which value changed.
    for (GameEvent event : {GameEvent::Player_LevelChange, GameEvent::Player_MoneyChange,
                            GameEvent::Player_PropInfoChange, GameEvent::Player_IconChange})
      listen(event, &RoleHeadInfo::ShowPlayer);
  }
  if (m_type == InfoType::Bro) {
    listen(GameEvent::Player_TeamInfoChange, &RoleHeadInfo::ShowPartner);
    listen(GameEvent::Player_BroIconChange, &RoleHeadInfo::ShowPartner);
    // The online event touches only the mark and reads the state from the partner module, without
    // refilling the card.
    m_listeners.emplace_back(
        Messenger::AddListener(GameEvent::Player_BroOnlineChange, MessengerCallback<>::Bind(this, [this] {
                                 setIsOnline(PlayerModule::Instance().Partner().BroIsOnline());
                               })));
  }
}

void RoleHeadInfo::ShowPlayer() {
  // Without a player record the card stays as it is.
  if (const auto& human = PlayerModule::Instance().humanInfo()) ShowInfo(*human);
}

void RoleHeadInfo::ShowPartner() {
  if (const auto& bro = PlayerModule::Instance().BroInfo()) ShowInfo(*bro);
}

// Show forms

void RoleHeadInfo::ShowBase(const std::shared_ptr<pb::DHumanBase>& base) {
  // Records may come without a base; the card's widgets and ids are then left alone.
  if (base) ShowInfo(*base);
}

void RoleHeadInfo::ShowInfo(const pb::DHumanBase& base) {
  m_accountId = base.accountId();
  m_humanId = base.humanId();
  // A record without an icon leaves the picture, the frame and the expiry as they were.
  if (const auto& icon = base.dICON()) {
    setIcon(icon->icon());
    setIconFrame(icon->iconFrame());
    m_frameExpiredTime = icon->iconFrameTime();
  }
  RefreshName(base.name(), base.honourAdvLv());
  setLevel(base.level());
  setCombat(base.combat());
  setHonourAdvLv(base.honourAdvLv());
  setIsOnline(base.isOnline());
  setUnionName(base.unionName());
}

void RoleHeadInfo::ShowInfo(const pb::DHuman& human) {
  const auto& base = human.dHumanBase();
  ShowBase(base);
  // ShowBase has just written the record's own rank and online state. The lines below replace
  // both, so they must stay after it.
  const std::int32_t rank = PlayerModule::Instance().PromoteAdvLv();
  RefreshName(base ? base->name() : std::string(), rank);
  setHonourAdvLv(rank);
  setIsOnline(false);
  // Without a base the level counts as 0, and without a money record the experience does.
  RefreshExp(base ? base->level() : 0, human.money() ? human.money()->Exp() : 0);
}

void RoleHeadInfo::ShowInfo(const pb::DBro& passed) {
  const auto& passedBase = passed.dHumanBase();
  // The id of the record passed in decides the whole form; a missing base gives 0 and is handled
  // like a system partner.
  const std::int64_t id = passedBase ? passedBase->humanId() : 0;
  const auto& live = PlayerModule::Instance().BroInfo();
  // The live record replaces the passed one only when both carry the same positive id, so another
  // player's partner is shown from its own record and a system partner is never swapped.
  const bool isLive = id > 0 && live && live->dHumanBase() && live->dHumanBase()->humanId() == id;
  const pb::DBro& bro = isLive ? *live : passed;
  // Read again from the chosen record, because the passed base may be an older copy.
  const auto& base = bro.dHumanBase();
  ShowBase(base);
  if (id < 1) {
    // A system partner: the head of its NPC's model, the default frame.
    const auto npc = base ? ConfNpc::Get(base->playerSn()) : nullptr;
    if (npc && ConfModel::Get(npc->modelSn())) {
      // The image is used directly here and not through a setter, so the lookup has to be ensured
      // first. This load follows ShowBase because it replaces the icon set there.
      FindWidgets();
      CommonUtils::LoadModelIcon(imgPlayerIcon.Get(), npc->modelSn());
      setIconFrame(0);
    }
    setIsOnline(false);
  } else {
    setIsOnline(base && base->isOnline());
    RefreshExp(base ? base->level() : 0, bro.exp());
  }
  // Set in both directions, so a card that goes from a system partner to a real one gets its
  // level, experience and combat groups back.
  for (const auto& group : {m_lvGo, goExp, goFightVal}) {
    if (engine::GameObject* shown = group.Get()) shown->SetActive(id > 0);
  }
}

void RoleHeadInfo::ShowInfo(const std::shared_ptr<pb::DUnionMember>& member) {
  if (!member) return;
  // Kept so that the click can hand this very record to the member screen.
  m_unionMember = member;
  ShowBase(member->dHumanBase());
}

void RoleHeadInfo::ShowInfo(const std::shared_ptr<pb::DUnionBossDoorMember>& member) {
  if (!member) return;
  m_doorMember = member;
  ShowBase(member->dHumanBase());
}

void RoleHeadInfo::ShowInfo(const pb::DMemberInfo& member) {
  ShowBase(member.dHumanBase());
  FindWidgets();
  // Hides the bar itself and not the goExp group; RefreshExp switches the same object on again.
  if (engine::ui::Image* bar = proPlayerExp.Get()) bar->gameObject()->SetActive(false);
}

void RoleHeadInfo::ShowInfo(const pb::DMember& member) { ShowBase(member.dHumanBase()); }
void RoleHeadInfo::ShowInfo(const pb::DFightHuman& human) { ShowBase(human.dHumanBase()); }
void RoleHeadInfo::ShowInfo(const pb::DArenaHuman& human) { ShowBase(human.dHumanBase()); }
void RoleHeadInfo::ShowInfo(const pb::DRankHuman& human) { ShowBase(human.dHumanBase()); }

void RoleHeadInfo::ShowInfo(const pb::DNewbieHumanBase& newbie) {
  // Set even when the record has no base, and tested by the click before the union checks.
  m_isBootCamp = true;
  ShowBase(newbie.dHumanBase());
}

void RoleHeadInfo::ShowInfo(const pb::DChat& chat) {
  // A line without a sender returns before the boot-camp mark is touched, so the card still
  // describes the previous sender.
  if (!chat.dHumanBase()) return;
  ShowInfo(*chat.dHumanBase());
  // Assigned rather than only set, so a card reused for a line from another channel loses the mark
  // again.
  m_isBootCamp = chat.type() == pb::EChannel::ChannelNewbie;
}

// One side of a friend entry: the friend, or the friend's partner.
struct RoleHeadInfo::FriendSide {
  std::int64_t accountId, roleId;
  std::int32_t icon, iconFrame;
  std::int64_t iconFrameTime;  // seconds
  // A reference into the friend entry, like unionName below: a FriendSide must not outlive its
  // entry. The callers build it as an argument and it is used only within that call.
  const std::string& name;
  std::int32_t honourAdvLv, level;
  // Empty for the friend's own side, which passes no combat value; the combat text then stays as
  // it was.
  std::optional<std::int32_t> combat;
  std::int32_t isOnline;  // 1 online
  const std::string& unionName;
};

void RoleHeadInfo::ShowFriendSide(const FriendSide& side) {
  ShowInfo(side.accountId, side.roleId, side.icon, side.iconFrame, side.name, side.honourAdvLv);
  // An expiry of 0 stays 0 and so still means none; 100 seconds become 100000 ms.
  m_frameExpiredTime = side.iconFrameTime * kMsPerSecond;
  setLevel(side.level);
  if (side.combat) setCombat(*side.combat);
  setHonourAdvLv(side.honourAdvLv);
  setIsOnline(side.isOnline == 1);
  setUnionName(side.unionName);
}

void RoleHeadInfo::ShowInfo(const retFriend& entry) {
  // Filled by position, so the order has to follow the fields of FriendSide. Two swapped values of
  // the same type would still compile.
  ShowFriendSide({entry.friend_account_id, entry.friend_role_id, entry.icon, entry.icon_frame,
                  entry.icon_frame_time, entry.friend_name, entry.honour_promote, entry.level, std::nullopt,
                  entry.is_online, entry.union_name});
}

void RoleHeadInfo::ShowCPInfo(const retFriend& entry) {
  // The same order as for the friend, with the partner's fields; this side does bring a combat
  // value.
  ShowFriendSide({entry.cp_account_id, entry.cp_role_id, entry.cp_icon, entry.cp_icon_frame,
                  entry.cp_icon_frame_time, entry.cp_name, entry.cp_honour_promote, entry.cp_level,
                  entry.cp_fight_val, entry.cp_is_online, entry.cp_union_name});
}

void RoleHeadInfo::ShowInfo(const retRoleInfo& roleInfo) {
  ShowInfo(roleInfo.gm_account_id, roleInfo.gm_account_role_id, roleInfo.icon, roleInfo.icon_frame,
           roleInfo.name, roleInfo.honour_promote);
  // The factor is 64 bits wide, so the product is too, and a present-day time in ms fits. The
  // online mark and union name are not touched by this form.
  m_frameExpiredTime = roleInfo.icon_frame_time * kMsPerSecond;
  setLevel(roleInfo.level);
  setCombat(roleInfo.fight_val);
  setHonourAdvLv(roleInfo.honour_promote);
}

// The part shared by the account-centre forms. It sets no expiry, so those callers store theirs
// right after it.
void RoleHeadInfo::ShowInfo(std::int64_t accountId, std::int64_t roleId, std::int32_t icon,
                            std::int32_t iconFrame, const std::string& name, std::int32_t honourAdvLv) {
  m_accountId = accountId;
  m_humanId = roleId;
  setIcon(icon);
  setIconFrame(iconFrame);
  RefreshName(name, honourAdvLv);
}

void RoleHeadInfo::ShowInfo(const pb::DICON& icon, const std::string& name) {
  setIcon(icon.icon());
  setIconFrame(icon.iconFrame());
  m_frameExpiredTime = icon.iconFrameTime();
  RefreshName(name, 0);
}

// Setters

void RoleHeadInfo::setIcon(std::int32_t icon) {
  FindWidgets();
  if (engine::ui::Image* image = imgPlayerIcon.Get()) CommonUtils::LoadPlayerIcon(image, icon);
}

void RoleHeadInfo::setIconFrame(std::int32_t iconFrame) {
  FindWidgets();
  // Frames are rows of the same kind as player icons, hence the same loader; number 0 is the
  // default frame.
  if (engine::ui::Image* image = imgPlayerFrame.Get()) CommonUtils::LoadPlayerIcon(image, iconFrame);
}

void RoleHeadInfo::RefreshName(const std::string& name, std::int32_t honourAdvLv) {
  FindWidgets();
  engine::ui::Text* text = txtName.Get();
  if (!text) return;
  text->setText(name);
  text->setColor(CommonUtils::GetNameColorByLvSn(honourAdvLv));
}

void RoleHeadInfo::setHonourAdvLv(std::int32_t honourAdvLv) {
  FindWidgets();
  engine::ui::Image* image = imgHonour.Get();
  if (!image) return;
  if (const auto row = ConfHonourPromote::Get(honourAdvLv)) ImageLoader::LoadSprite(row->icon(), image);
}

void RoleHeadInfo::setLevel(std::int32_t level) {
  FindWidgets();
  if (engine::ui::Text* text = txtLv.Get()) text->setText(std::to_string(level));
}

void RoleHeadInfo::setCombat(std::int32_t combat) {
  FindWidgets();
  if (engine::ui::Text* text = txtFightVal.Get()) text->setText(std::to_string(combat));
}

void RoleHeadInfo::setIsOnline(bool online) {
  FindWidgets();
  if (engine::GameObject* mark = goOnline.Get()) mark->SetActive(online);
}

void RoleHeadInfo::setUnionName(const std::string& unionName) {
  FindWidgets();
  // "Wolves" becomes "[Wolves]", while an empty name clears the text instead of leaving bare
  // brackets.
  if (engine::ui::Text* text = m_unionNameLb.Get())
    text->setText(unionName.empty() ? "" : "[" + unionName + "]");
}

void RoleHeadInfo::RefreshExp(std::int32_t level, std::int64_t exp) {
  FindWidgets();
  engine::ui::Image* bar = proPlayerExp.Get();
  if (!bar) return;
  if (const std::optional<float> share = ExpShare(level, exp)) bar->setFillAmount(*share);
  // Switched on even when the fill is left alone, because the team-member form may have hidden the
  // bar earlier.
  bar->gameObject()->SetActive(true);
}

std::optional<float> RoleHeadInfo::ExpShare(std::int32_t level, std::int64_t exp) {
  const auto row = ConfLevelUp::Get(level);
  if (!row) return std::nullopt;
  const std::int32_t need = row->expUpgrade();
  // Divided as double, since integers would give 0 for 15 of 60 instead of 0.25. The result is not
  // clamped: 90 of 60 gives 1.5.
  return need > 0 ? static_cast<float>(static_cast<double>(exp) / need) : 1.0f;
}

// The click

void RoleHeadInfo::OnClickRole() {
  // The order of the checks below decides which screen wins: boot camp first, then the union
  // member, then the door member, and the general role screen last.
  if (m_humanId < 1) return;
  const std::vector<std::int64_t> ids{m_accountId, m_humanId};
  if (m_isBootCamp) return Open("BootCampRecruitInfoPanel", ids);
  const PlayerHooks& hooks = PlayerHooks::Get();
  // The union id comes through a hook that may be unset; it then counts as 0.
  const std::int32_t unionId = hooks.faction.unionId ? hooks.faction.unionId() : 0;
  if (m_unionMember && m_unionMember->isRegulars() && m_unionMember->unionId() == unionId)
    return Open("MemberInformationPanel", m_unionMember);
  if (m_doorMember && m_doorMember->dHumanBase() && hooks.faction.getMember) {
    // A door record is not a member record, so the member is looked up by role id. If none is
    // found, the click falls through to the role screen.
    if (auto member = hooks.faction.getMember(m_doorMember->dHumanBase()->humanId()))
      return Open("MemberInformationPanel", member);
  }
  Open("RoleInfoPanel", ids);
}

}  // namespace game
