/*
 * Fills the weapon cells, badges and tabs from weapon records and config rows. Each widget class
 * looks up its child widgets by name once, in a Bind guarded by m_bound, and its Show or
 * UpdateData calls Bind first, so data may arrive before Awake. List cells receive their record
 * inside a std::any, and WeaponItem hands the same record on to its stunt badge. Config rows turn
 * sn and level numbers into sprite names and texts. Taps travel back through the button and toggle
 * connections to OpenScreen or the list's onClick.
 */
#include "game/gear/screens/weapon_widgets.h"

#include <utility>

#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/config/conf_weapon_stunt.h"
#include "game/gear/weapon_module.h"
#include "game/player/card_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace {

constexpr std::int32_t kSingle = static_cast<std::int32_t>(pb::EWeaponType::eWeaponSingle);

// A sprite by name; no name empties the image.
void ShowSprite(engine::ui::Image* image, const std::string& name) {
  // Cells are reused for other records, so an empty name has to clear the picture; skipping it
  // would leave the former record's sprite on screen.
  if (name.empty()) {
    if (image) image->setSprite("");
  } else {
    widgets::LoadSprite(image, name);
  }
}

}  // namespace

namespace gear {

// Searches depth first: a child's whole subtree is finished before its next sibling is looked at,
// so a deep match under the first child wins over a direct second child of that name.
engine::GameObject* FindOwn(const engine::Transform* root, std::string_view name,
                            std::initializer_list<std::string_view> nested) {
  if (!root) return nullptr;
  for (const engine::Transform* child : root->children()) {
    const std::string& childName = child->gameObject()->name();
    // The name is compared before the skip test, so an object listed in nested can still be found
    // itself; only what lies below it is left out.
    if (childName == name) return child->gameObject();
    bool inner = false;
    for (std::string_view skipped : nested) inner = inner || childName == skipped;
    if (inner) continue;
    if (engine::GameObject* found = FindOwn(child, name, nested)) return found;
  }
  return nullptr;
}

std::shared_ptr<const ConfWeaponStunt> StuntRow(std::int32_t stuntSn) {
  auto row = ConfWeaponStunt::Get(stuntSn);
  if (!row) WeaponModule::Instance().LogMissingOnce("WeaponStunt", stuntSn);
  return row;
}

// Returns copies of the two texts, so the result does not depend on the row staying loaded.
// Without a stunt row it ends before the level is looked at, and only the stunt is logged.
std::optional<StuntLevel> StuntLevelOf(std::int32_t stuntSn, std::int32_t level) {
  const auto row = StuntRow(stuntSn);
  if (!row) return std::nullopt;
  // Levels count from 1 and sub-rows from 0, so level 3 reads index 2. The test for level >= 1
  // comes before the cast, because level 0 would give -1 and turn into a huge index.
  const auto* sub = level >= 1 ? row->confWeaponStuntsub().Get(static_cast<std::size_t>(level - 1)) : nullptr;
  if (!sub) {
    // Keyed by both, so that each (stunt, level) is logged once.
    WeaponModule::Instance().LogMissingOnce("WeaponStunt level of stunt " + std::to_string(stuntSn), level);
    return std::nullopt;
  }
  return StuntLevel{sub->describe(), sub->icon()};
}

std::string QualitySprite(std::int32_t quality) {
  return "Weapon_quality_" + CardModule::GetQualityName(quality);
}

}  // namespace gear

// m_bound is set even if some widgets are not found, so the search is not repeated and those
// pointers stay null.
void WeaponSuitItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgSkill = FindNamedWidget<engine::ui::Image>(root, "imgSkill");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  btnSkill = FindNamedWidget<engine::ui::Button>(root, "btnSkill");
  imgType = FindNamedWidget<engine::ui::Image>(root, "imgType");
  imgQualitySmall = FindNamedWidget<engine::ui::Image>(root, "imgQualitySmall");
  m_click = BindClick(btnSkill, this, [this] { OnSkillClick(); });
}

// A null record leaves the badge as it was. Otherwise one of m_info and m_deployInfo is set and
// the other cleared; OnSkillClick tests m_info first, so a leftover one would open the wrong
// record.
void WeaponSuitItem::Show(std::shared_ptr<pb::DWeaponInfo> info) {
  Bind();
  if (!info) return;
  m_info = std::move(info);
  m_deployInfo = nullptr;
  // GetStuntSn returns the stunt's sn and hands its level back through this variable.
  std::int32_t level = 0;
  const std::int32_t stunt = WeaponModule::GetStuntSn(*m_info, level);
  ShowBadge(m_info->weaponSn(), stunt, level);
}

void WeaponSuitItem::Show(std::shared_ptr<pb::DWeaponDeployInfo> deployInfo) {
  Bind();
  if (!deployInfo) return;
  m_deployInfo = std::move(deployInfo);
  m_info = nullptr;
  ShowBadge(m_deployInfo->weaponSn(), m_deployInfo->stuntSn(), m_deployInfo->stuntLv());
}

void WeaponSuitItem::ShowBadge(std::int32_t weaponSn, std::int32_t stuntSn, std::int32_t stuntLv) {
  const auto row = WeaponModule::Instance().BaseRow(weaponSn);
  // The stunt row is fetched only for a known weapon with an sn of at least 1, so a weapon without
  // a stunt logs nothing as missing. In the other cases m_cfgStunt is reset, and cfgStunt() does
  // not return the previous weapon's stunt.
  m_cfgStunt = row && stuntSn >= 1 ? gear::StuntRow(stuntSn) : nullptr;
  if (!row) {
    for (engine::ui::Image* image : {imgSkill, imgType, imgQuality, imgQualitySmall}) ShowSprite(image, "");
    return;
  }
  if (stuntSn < 1) {
    widgets::LoadSprite(imgSkill, row->type() == kSingle ? "Weapon_img_00126" : "Weapon_img_00127");
  } else {
    // A stunt whose row is missing empties the image instead of taking the single or multi
    // picture, which stands for having no stunt.
    ShowSprite(imgSkill, m_cfgStunt ? m_cfgStunt->skillIcon() : std::string());
  }
  widgets::LoadSpriteAsync(imgType, "Partner_icon_00" + std::to_string(row->type()));
  // The number is appended without padding: stunt level 3 gives "Weapon_img_0033" and level 0
  // gives "Weapon_img_0030".
  widgets::LoadSprite(imgQuality, "Weapon_img_003" + std::to_string(stuntLv));
  widgets::LoadSpriteAsync(imgQualitySmall, CardModule::GetSeriesBGName(row->quality(), 0));
}

void WeaponSuitItem::OnSkillClick() {
  if (m_info) {
    widgets::OpenScreen("WeaponSkillInfoPanel", m_info);
  } else if (m_deployInfo) {
    widgets::OpenScreen("WeaponSkillInfoPanel", m_deployInfo);
  }
}

void WeaponItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void WeaponItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  // The badge has images of the same names, so its subtree is not searched.
  const engine::Transform* root = transform();
  using gear::FindOwn;
  using gear::FindOwnWidget;
  imgIcon = FindOwnWidget<engine::ui::Image>(root, "imgIcon", {"suitItem"});
  imgQuality = FindOwnWidget<engine::ui::Image>(root, "imgQuality", {"suitItem"});
  suitItem = gear::ComponentOn<WeaponSuitItem>(FindOwn(root, "suitItem"));
  btnItem = FindOwnWidget<engine::ui::Button>(root, "btnItem", {"suitItem"});
  txtScore = FindOwnWidget<engine::ui::Text>(root, "txtScore", {"suitItem"});
  goRed = FindOwn(root, "goRed", {"suitItem"});
  goStatus = FindOwn(root, "goStatus", {"suitItem"});
  goSelected = FindOwn(root, "goSelected", {"suitItem"});
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

// The pointer form of any_cast yields null on another type instead of throwing. The match is
// exact, so a shared_ptr to a const record is not recognised.
void WeaponItem::UpdateData(const std::any& data) {
  if (const auto* info = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&data)) {
    Show(*info);
  } else if (const auto* deploy = std::any_cast<std::shared_ptr<pb::DWeaponDeployInfo>>(&data)) {
    Show(*deploy);
  }
}

void WeaponItem::Show(std::shared_ptr<pb::DWeaponInfo> info) {
  Bind();
  if (!info) return;
  m_info = std::move(info);
  m_deployInfo = nullptr;
  // The cell may have shown a deploy record with score 0 before, which hides this text, so it is
  // switched on again here.
  SetShown(txtScore, true);
  SetText(txtScore, CommonUtils::FormatNumber(m_info->isBody() ? m_info->sumScore() : m_info->score()));
  SetShown(goStatus, WeaponModule::Instance().CanTransform(*m_info));
  if (suitItem) suitItem->Show(m_info);
  ShowLook(m_info->weaponSn());
}

void WeaponItem::Show(std::shared_ptr<pb::DWeaponDeployInfo> deployInfo) {
  Bind();
  if (!deployInfo) return;
  m_deployInfo = std::move(deployInfo);
  m_info = nullptr;
  SetText(txtScore, CommonUtils::FormatNumber(m_deployInfo->sumScore()));
  SetShown(txtScore, m_deployInfo->sumScore() > 0);
  if (suitItem) suitItem->Show(m_deployInfo);
  SetShown(goStatus, false);
  ShowLook(m_deployInfo->weaponSn());
}

// The red mark is switched off at each Show, so a caller that wants it must set it afterwards.
// goSelected is not touched and keeps its state when the record changes.
void WeaponItem::ShowLook(std::int32_t weaponSn) {
  SetShown(goRed, false);
  const auto row = WeaponModule::Instance().BaseRow(weaponSn);
  ShowSprite(imgIcon, row ? row->icon() : std::string());
  ShowSprite(imgQuality, row ? gear::QualitySprite(row->quality()) : std::string());
}

std::int32_t WeaponItem::WeaponSn() const {
  if (m_info) return m_info->weaponSn();
  return m_deployInfo ? m_deployInfo->weaponSn() : 0;
}

// A deploy record has no m_info, so its tap opens no detail screen but still raises onClick.
void WeaponItem::OnItemClick() {
  if (m_showDetail && m_info) widgets::OpenScreen("WeaponDetailPanel", m_info);
  onClick.Invoke(this);
}

void WeaponPropItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void WeaponPropItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  txtVal = FindNamedWidget<engine::ui::Text>(transform(), "txtVal");
  txtAddVal = FindNamedWidget<engine::ui::Text>(transform(), "txtAddVal");
}

void WeaponPropItem::UpdateData(const std::any& data) {
  if (const auto* item = std::any_cast<ItemData>(&data)) Show(*item);
}

// With val 120 and addVal 15 the texts are "120" and "+15". With addVal 0 the second text becomes
// "+0" but is hidden.
void WeaponPropItem::Show(const ItemData& data) {
  Bind();
  SetText(txtVal, std::to_string(data.val));
  if (txtVal) txtVal->setColor(QualityConst::GetColor(data.quality));
  SetText(txtAddVal, "+" + std::to_string(data.addVal));
  SetShown(txtAddVal, data.addVal > 0);
}

void StuntItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  imgQuality = FindNamedWidget<engine::ui::Image>(transform(), "imgQuality");
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
}

// An sn of 0 or less hides the whole object and leaves the old icon in place; a later positive sn
// activates it again. If the stunt or its level is missing, the object and its frame stay visible
// and only the icon is hidden.
void StuntItem::Show(std::int32_t sn, std::int32_t level) {
  Bind();
  if (imgQuality) widgets::LoadSprite(imgQuality, widgets::ItemFrame(level));
  gameObject()->SetActive(sn > 0);
  if (sn <= 0) return;
  const auto stuntLevel = gear::StuntLevelOf(sn, level);
  SetShown(imgIcon, stuntLevel.has_value());
  if (stuntLevel) widgets::LoadSprite(imgIcon, stuntLevel->icon);
}

void UnlockWeaponItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  txtDesc = FindNamedWidget<engine::ui::Text>(transform(), "txtDesc");
}

// This class does not override Awake, so the widgets are bound here, when the first data arrives.
void UnlockWeaponItem::UpdateData(const std::any& data) {
  Bind();
  if (const auto* item = std::any_cast<ItemData>(&data)) SetText(txtDesc, item->desc);
}

void PartToggleItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void PartToggleItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  tglItem = FindNamedWidget<engine::ui::Toggle>(root, "tglItem");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgBG = FindNamedWidget<engine::ui::Image>(root, "imgBG");
  if (tglItem) {
    m_toggle = tglItem->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [this](bool isOn) { OnToggleChange(isOn); }));
  }
}

void PartToggleItem::UpdateData(const std::any& data) {
  Bind();
  const auto* part = std::any_cast<WeaponIntensifyPartItem::ItemData>(&data);
  if (!part || !part->weaponInfo) return;
  m_data = *part;
  // OnToggleChange sets the name's visibility only when the toggle reports a change, so new data
  // has to read the present state itself.
  SetShown(txtName, tglItem && tglItem->isOn());
  const auto row = WeaponModule::Instance().BaseRow(m_data.weaponInfo->weaponSn());
  if (!row) return;
  // A part the record does not hold yet stands at level 0.
  std::int32_t level = 0;
  // The development record is found by weapon type, not by weapon, so weapons of one type show the
  // same part levels.
  if (const auto develop =
          WeaponModule::Instance().GetDevelopInfo(static_cast<pb::EWeaponType>(row->type()))) {
    const auto& parts = develop->dWeaponPartInfo();
    // The part is a 0-based index into the record's list, and an entry may be null; in both cases
    // level stays 0.
    if (m_data.part >= 0 && m_data.part < static_cast<std::int32_t>(parts.size()) && parts[m_data.part])
      level = parts[m_data.part]->intensifyLv();
  }
  // A row copied from another tab would keep that tab's look, so what is missing is shown empty.
  auto band = ConfWeaponIntensify::Get(level);
  // Should level 0 have no row, the row of level 1 is taken; if its quality is 2, the background
  // is "GunUpgrLV2". With neither row the background is emptied.
  if (!band) band = ConfWeaponIntensify::Get(level + 1);
  ShowSprite(imgBG, band ? "GunUpgrLV" + std::to_string(band->quality()) : std::string());
  // A negative part is caught before the cast, which would turn -1 into a huge index.
  const auto* sub =
      m_data.part >= 0 ? row->confWeaponBasesubPart().Get(static_cast<std::size_t>(m_data.part)) : nullptr;
  SetText(txtName, sub ? sub->partName() : std::string());
  ShowSprite(imgIcon, sub ? sub->partIcon() : std::string());
}

// Turning off only hides the name, so when one tab goes off as another goes on, a single click is
// raised.
void PartToggleItem::OnToggleChange(bool isOn) {
  SetShown(txtName, isOn);
  if (isOn) onClick.Invoke(this);
}

}  // namespace game
