/*
 * Runs the weapon picker and the weapon skill sheet, each as a panel that binds widgets and a
 * controller that fills them. Opening data arrives in a std::any, and the controllers accept a bag
 * record or a deploy record by testing for the exact stored type. The picker keeps its rows and
 * the current sn, and hands the tapped cell to listeners before it closes. The sheet keeps nothing
 * but its panel pointer and works out its texts from the store and tables at each showing.
 */
#include "game/gear/screens/weapon_select_panels.h"

#include <array>
#include <memory>
#include <utility>

#include "framework/core/text_format.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/gear/weapon_module.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

namespace {

using T = pb::EWeaponType;

// The factor that leaves a skill's share unchanged: a hurtPCT of 15000 gives 10000 x 15000 / 10000
// / 100 = 150%.
constexpr std::int32_t kNoAmmoFactor = 10000;

// The skill row of a weapon's skill sn; none for 0, a missing row logged once.
std::shared_ptr<const ConfSkill> SkillRow(std::int32_t skillSn) {
  if (skillSn == 0) return nullptr;
  auto row = ConfSkill::Get(skillSn);
  if (!row) WeaponModule::Instance().LogMissingOnce("Skill", skillSn);
  return row;
}

}  // namespace

void WeaponSelectPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstAllWeapons = BindList<WeaponItem>(*this, "lstAllWeapons");
  // ctrl() is asked for when a tap arrives, not here, so the binding does not depend on a
  // controller being attached yet. The cast is unchecked: this panel must be run by a
  // WeaponSelectCtrl.
  auto picker = [this] { return static_cast<WeaponSelectCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [picker] { picker()->ClosePanel(); }));
  if (lstAllWeapons) lstAllWeapons->onItemClick = [picker](UIListItem* item) { picker()->OnItemClick(item); };
}

void WeaponSelectPanel::OnDeInit() {
  m_clicks.Clear();
  // The handler captures this panel, so it is dropped before the base class tears down and the
  // list cannot call back afterwards.
  if (lstAllWeapons) lstAllWeapons->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void WeaponSelectCtrl::Init() {
  // Set before the base Init, so that m_panel is valid in whatever that goes on to call.
  m_panel = static_cast<WeaponSelectPanel*>(Panel);
  BaseCtrl::Init();
}

void WeaponSelectCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (const auto* shown = std::any_cast<ShowData>(&data)) {
    m_data = *shown;
  } else if (const auto* picked = std::any_cast<WeaponPickData>(&data)) {
    // Turned into a ShowData, so that the code below handles one shape whichever way the picker
    // was opened.
    m_data = ShowData(picked->weaponDatas, picked->currentWeaponSn);
  } else {
    // m_data outlives a showing; without this reset, opening with no usable data would bring back
    // the previous list.
    m_data = ShowData{};
  }
  ShowRows(m_panel->lstAllWeapons, m_data.lstData);
  if (!m_panel->lstAllWeapons) return;
  // Runs after ShowRows, once the cells hold their records. The mark goes by sn, not by weapon, so
  // every copy of the current sn is marked, and the others are switched off explicitly in case a
  // cell is reused.
  m_panel->lstAllWeapons->Foreach<WeaponItem>([this](WeaponItem* cell) {
    cell->SetShowDetail(false);
    SetShown(cell->goSelected, cell->WeaponSn() == m_data.weaponSn);
  });
}

void WeaponSelectCtrl::OnItemClick(UIListItem* item) {
  auto* cell = dynamic_cast<WeaponItem*>(item);
  // Another kind of list item is ignored, and the picker stays open.
  if (!cell) return;
  // Heard as a list row by rooms that know the cell only through WeaponCellHooks.
  Messenger::Broadcast(GameEvent::Weapon_OnWeaponSelect, static_cast<UIListItem*>(cell));
  // Closing comes after the broadcast, so that listeners receive the cell while the picker still
  // shows it.
  ClosePanel();
}

void WeaponSkillInfoPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  weaponItem = gear::ComponentOn<WeaponItem>(FindObject("weaponItem"));
  txtWeaponName = FindWidget<engine::ui::Text>("txtWeaponName");
  txtSkillName = FindWidget<engine::ui::Text>("txtSkillName");
  txtSkillDesc = FindWidget<engine::ui::Text>("txtSkillDesc");
  txtSuperSkillName = FindWidget<engine::ui::Text>("txtSuperSkillName");
  txtSuperSkillDesc = FindWidget<engine::ui::Text>("txtSuperSkillDesc");
  imgAtkCD = FindWidget<engine::ui::Image>("imgAtkCD");
  imgSkillCD = FindWidget<engine::ui::Image>("imgSkillCD");
  imgSkillIcon = FindWidget<engine::ui::Image>("imgSkillIcon");
  imgSuperSkillIcon = FindWidget<engine::ui::Image>("imgSuperSkillIcon");
  stuntItem = gear::ComponentOn<WeaponSuitItem>(FindObject("stuntItem"));
  txtStuntDesc = FindWidget<engine::ui::Text>("txtStuntDesc");
  goStunt = FindObject("goStunt");
  auto sheet = [this] { return static_cast<WeaponSkillInfoCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [sheet] { sheet()->ClosePanel(); }));
}

void WeaponSkillInfoPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void WeaponSkillInfoCtrl::Init() {
  m_panel = static_cast<WeaponSkillInfoPanel*>(Panel);
  BaseCtrl::Init();
}

// At factor 10500 a hurtPCT of 15000 reads 157.5%. A skill without a first sub row counts as 0 and
// reads 0%. The percent sign travels inside the argument, so the skill's desc supplies only the
// place for it.
std::string WeaponSkillInfoCtrl::SkillDesc(const ConfSkill& skill, std::int32_t factor) {
  const auto* first = skill.confSkillsub().Get(0);
  // Single precision, multiplied before dividing: the shortest text depends on both.
  float share = static_cast<float>(factor) * static_cast<float>(first ? first->hurtPCT() : 0);
  share = share / 10000.0f / 100.0f;
  const std::string text = Quillon::ShortestNumberText(share, true) + "%";
  const std::array<Quillon::FormatArg, 1> args = {Quillon::FormatArg(text)};
  return LocText::FormatText(skill.desc(), args);
}

// Both numbers become float before the division; as integers, 1 over 3 would give an empty bar
// instead of a third. The result is not clamped, so a least cool-down above the skill's own gives
// more than 1.
float WeaponSkillInfoCtrl::CoolDownFill(std::int32_t least, std::int32_t cd) {
  return cd == 0 ? 1.0f : static_cast<float>(least) / static_cast<float>(cd);
}

void WeaponSkillInfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* info = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&data);
  const auto* deploy = std::any_cast<std::shared_ptr<pb::DWeaponDeployInfo>>(&data);
  std::int32_t weaponSn = 0;
  std::int32_t stuntSn = 0;
  std::int32_t stuntLv = 0;
  if (info && *info) {
    weaponSn = (*info)->weaponSn();
    // A bag record's stunt is worked out from its skills, with the level returned through stuntLv;
    // a deploy record carries both numbers ready.
    stuntSn = WeaponModule::GetStuntSn(**info, stuntLv);
  } else if (deploy && *deploy) {
    weaponSn = (*deploy)->weaponSn();
    stuntSn = (*deploy)->stuntSn();
    stuntLv = (*deploy)->stuntLv();
  } else {
    return;
  }
  if (WeaponItem* cell = m_panel->weaponItem) {
    // UpdateData comes first because it can raise goStatus for a weapon that beats the worn one;
    // the sheet then hides that mark.
    cell->UpdateData(data);
    cell->SetShowDetail(false);
    SetShown(cell->goStatus, false);
  }
  if (WeaponSuitItem* badge = m_panel->stuntItem) {
    // The early return above leaves exactly two cases, so the else branch may dereference deploy.
    if (info && *info) {
      badge->Show(*info);
    } else {
      badge->Show(*deploy);
    }
  }
  SetShown(m_panel->goStunt, stuntSn > 0);
  if (stuntSn > 0) {
    const auto level = gear::StuntLevelOf(stuntSn, stuntLv);
    // A level without its row writes an empty text, so the description of an earlier stunt does
    // not stay on the sheet.
    SetText(m_panel->txtStuntDesc, level ? level->describe : "");
  }

  const WeaponModule& store = WeaponModule::Instance();
  const auto row = store.BaseRow(weaponSn);
  if (!row) return;
  SetText(m_panel->txtWeaponName, row->name());
  std::int32_t factor = kNoAmmoFactor;
  const T type = static_cast<T>(row->type());
  // The kind's top page raises the factor for both skills: 500 added gives 10500. With no page or
  // no row for it, the factor stays 10000.
  if (const auto top = store.GetAmmoTopInfo(type)) {
    if (const auto ammo = ConfWeaponAmmo::Get(top->maxAmmoSn()))
      factor += type == T::eWeaponSingle ? ammo->singleAddPer() : ammo->multiAddPer();
  }
  if (const auto normal = SkillRow(row->normal())) {
    SetText(m_panel->txtSkillName, normal->name());
    widgets::LoadSprite(m_panel->imgSkillIcon, normal->icon());
    SetText(m_panel->txtSkillDesc, SkillDesc(*normal, factor));
    if (m_panel->imgAtkCD)
      m_panel->imgAtkCD->setFillAmount(
          CoolDownFill(ParamConfig::GetValue<std::int32_t>(ParamKey::weaponAtkCDMin), normal->CD()));
  }
  if (const auto super = SkillRow(row->thump())) {
    SetText(m_panel->txtSuperSkillName, super->name());
    widgets::LoadSprite(m_panel->imgSuperSkillIcon, super->icon());
    SetText(m_panel->txtSuperSkillDesc, SkillDesc(*super, factor));
    if (m_panel->imgSkillCD)
      m_panel->imgSkillCD->setFillAmount(
          CoolDownFill(ParamConfig::GetValue<std::int32_t>(ParamKey::weaponSkillCDMin), super->CD()));
  }
}

}  // namespace game
