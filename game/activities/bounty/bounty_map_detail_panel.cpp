/*
 * Shows one bounty with its rewards and its act cost, and offers two ways to begin: alone or with
 * friends. The bounty comes in as the panel's data; OnPanelShow keeps it in m_cfgBounty, and both
 * start buttons take its sn from there and do nothing without it. Each reward row parses its own
 * "sn;flag" text, looks the item up and opens its tips on a click.
 */
#include "game/activities/bounty/bounty_map_detail_panel.h"

#include <array>
#include <string>
#include <vector>

#include "game/config/conf_bounty.h"
#include "game/config/conf_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

namespace {

// The reward frames by item quality 1 to 5.
constexpr std::array<const char*, 5> kQualityFrames = {"a_yuan020", "a_yuan014", "a_yuan016", "a_yuan009",
                                                       "a_yuan019"};

}  // namespace

void BountyMapDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  labDesc = FindWidget<engine::ui::Text>("labDesc");
  m_awardList = BindList<BountyMapAwardItem>(*this, "m_awardList");
  m_actLb = FindWidget<engine::ui::Text>("m_actLb");
  m_singleBtn = FindWidget<engine::ui::Button>("m_singleBtn");
  m_friendBtn = FindWidget<engine::ui::Button>("m_friendBtn");
  auto* detail = static_cast<BountyMapDetailCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [detail] { detail->ClosePanel(); }));
  m_clicks.Add(BindClick(m_singleBtn, this, [detail] { detail->OnSingleClick(); }));
  m_clicks.Add(BindClick(m_friendBtn, this, [detail] { detail->OnFriendClick(); }));
}

void BountyMapDetailPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyMapDetailCtrl::Init() {
  m_panel = static_cast<BountyMapDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyMapDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // any_cast matches the exact type, so the opener must pass a shared_ptr to const ConfBounty; a
  // pointer to a non-const one is not recognised.
  const auto* bounty = std::any_cast<std::shared_ptr<const ConfBounty>>(&data);
  // Other data clears the bounty kept from an earlier show, so the buttons cannot act on it.
  m_cfgBounty = bounty ? *bounty : nullptr;
  if (!m_cfgBounty) return;
  SetText(m_panel->m_nameLb, m_cfgBounty->name());
  SetText(m_panel->labDesc, m_cfgBounty->desc());
  const auto& awards = m_cfgBounty->showAward();
  ShowRows(m_panel->m_awardList, std::vector<std::any>(awards.begin(), awards.end()));
  SetText(m_panel->m_actLb, std::to_string(m_cfgBounty->consumeAct()));
}

void BountyMapDetailCtrl::OnSingleClick() {
  if (m_cfgBounty) TeamModule::Instance().CreateTeam(m_cfgBounty->sn(), {}, {});
}

void BountyMapDetailCtrl::OnFriendClick() {
  if (!m_cfgBounty) return;
  // Read before ClosePanel, so nothing after the close depends on this controller's bounty.
  const std::int32_t sn = m_cfgBounty->sn();
  ClosePanel();
  // The false marks a start from the map; the lobby's invite passes true.
  PanelManager::Instance().Open(PanelRegistry::Find("BountyInviteFriendPanel"), std::make_pair(sn, false));
}

void BountyMapAwardItem::Bind() {
  // Both RegisterEvent and UpdateData come through here, and the widgets are looked up only the
  // first time.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  m_icon = FindNamedWidget<engine::ui::Image>(root, "m_icon");
  goUnusual = FindNamed(root, "goUnusual");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
}

void BountyMapAwardItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

void BountyMapAwardItem::UpdateData(const std::any& data) {
  Bind();
  const auto* entry = std::any_cast<std::string>(&data);
  if (!entry) return;
  const std::size_t cut = entry->find(';');
  if (cut == std::string::npos) return;
  std::int32_t sn = 0;
  try {
    sn = std::stoi(entry->substr(0, cut));
  } catch (const std::exception&) {
    return;
  }
  m_cfgItem = ConfItem::Get(sn);
  if (!m_cfgItem) return;
  widgets::LoadSprite(m_icon, m_cfgItem->icon());
  const std::int32_t quality = m_cfgItem->quality();
  // Quality 1 takes the frame at index 0 and quality 5 the one at index 4; outside that range no
  // frame is loaded, which keeps the index inside the array.
  if (quality >= 1 && quality <= static_cast<std::int32_t>(kQualityFrames.size()))
    widgets::LoadSprite(imgQuality, kQualityFrames[static_cast<std::size_t>(quality - 1)]);
  // Takes the text between the first and second ";": "101;1;5" gives "1". Without a second one
  // find returns npos, the count becomes huge and substr stops at the end of the entry, so "101;1"
  // gives "1" too.
  const std::string flag = entry->substr(cut + 1, entry->find(';', cut + 1) - cut - 1);
  SetShown(goUnusual, flag == "1");
}

void BountyMapAwardItem::OnItemClick() {
  if (btnItem && m_cfgItem) widgets::OpenItemTips({m_cfgItem, 0, false, true});
}

}  // namespace game
