/*
 * Fills three card screens from the std::any a caller hands over on show: a card's detail, one
 * slot item, and the star or passive level a card has just reached. In each pair the panel looks
 * up its widgets by name in OnInit, and the controller takes the typed panel in Init and writes to
 * those widgets in OnPanelShow, so both must have run before the first show. Data of another type
 * stops the show before any widget is written. Texts, icons and rates come from the config tables,
 * looked up by the record's sn, star and passive level.
 */
#include "game/player/screens/card_detail_panels.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_level.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_cells.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

// Only the front of the sprite name: the card's series number is appended, so series 3 loads
// "Partner_icon_003".
constexpr const char* kCardDetailPanelsSeriesIcon = "Partner_icon_00";

// Wraps typed rows for ShowRows, which is given std::any elements. The vector is taken by value so
// that each row can be moved out of it.
std::vector<std::any> Rows(std::vector<SpecialItemData> rows) {
  std::vector<std::any> shown;
  for (auto& row : rows) shown.emplace_back(std::move(row));
  return shown;
}

// A cool-down gauge: the shortest cool-down over the skill's own; full without a cool-down.
void FillGauge(engine::ui::Image* gauge, std::string_view minKey, std::int32_t skillSn) {
  // Without a gauge or a skill row nothing is set and the gauge keeps its last fill.
  const auto skill = ConfSkill::Get(skillSn);
  if (!gauge || !skill) return;
  // Held as a float so that the division keeps its fraction: a least cool-down of 2 against a
  // skill's 8 fills 0.25, where integers would give 0. A skill at the least cool-down fills the
  // gauge completely.
  const float least = static_cast<float>(ParamConfig::GetValue<std::int32_t>(minKey));
  gauge->setFillAmount(skill->CD() > 0 ? least / static_cast<float>(skill->CD()) : 1.0f);
}

}  // namespace

// CardDetailPanel

void CardDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  imgQuality = FindWidget<engine::ui::Image>("imgQuality");
  imgType = FindWidget<engine::ui::Image>("imgType");
  imgSeries = FindWidget<engine::ui::Image>("imgSeries");
  imgSeriesBG = FindWidget<engine::ui::Image>("imgSeriesBG");
  txtName = FindWidget<engine::ui::Text>("txtName");
  goStar = FindObject("goStar");
  txtStarLv = FindWidget<engine::ui::Text>("txtStarLv");
  goPassive = FindObject("goPassive");
  txtPassiveLv = FindWidget<engine::ui::Text>("txtPassiveLv");
  imgSkillIcon = FindWidget<engine::ui::Image>("imgSkillIcon");
  txtSkillName = FindWidget<engine::ui::Text>("txtSkillName");
  txtSkillDesc = FindWidget<engine::ui::Text>("txtSkillDesc");
  txtCardSkillCD = FindWidget<engine::ui::Text>("txtCardSkillCD");
  goSkillItem = FindObject("goSkillItem");
  imgSuperSkillIcon = FindWidget<engine::ui::Image>("imgSuperSkillIcon");
  txtSuperSkillName = FindWidget<engine::ui::Text>("txtSuperSkillName");
  txtSuperSkillDesc = FindWidget<engine::ui::Text>("txtSuperSkillDesc");
  goWeaponSkillItem = FindObject("goWeaponSkillItem");
  allSpecials = BindList<SpecialItem>(*this, "allSpecials");
  allPassives = BindList<SpecialItem>(*this, "allPassives");
  goCardInfo = FindObject("goCardInfo");
  goWeaponInfo = FindObject("goWeaponInfo");
  imgWeaponAtkCD = FindWidget<engine::ui::Image>("imgWeaponAtkCD");
  imgWeaponSkillCD = FindWidget<engine::ui::Image>("imgWeaponSkillCD");
  m_cardDescLb = FindWidget<engine::ui::Text>("m_cardDescLb");
  BaseCtrl* ctrl = this->ctrl();
  // The handler holds the controller's raw pointer, so the connection is kept in m_connections and
  // dropped again in OnDeInit.
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void CardDetailPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void CardDetailCtrl::Init() {
  // The cast is unchecked: this controller has to be paired with a CardDetailPanel.
  m_panel = static_cast<CardDetailPanel*>(Panel);
  BaseCtrl::Init();
}

// Reads two tables: the skill level gives the probability, the skill's first sub-row the damage
// share. A missing skill or sub-row makes the share 0 and so the rate 0, without the log line that
// a missing level writes.
float CardDetailCtrl::Rate(std::int32_t skillLevelSn, std::int32_t skillSn) {
  const auto level = ConfSkillLevel::Get(skillLevelSn);
  if (!level) {
    GameLog::Dev().Error("SkillLevel {0} has no row: the skill's rate reads 0", skillLevelSn);
    return 0;
  }
  const auto skill = ConfSkill::Get(skillSn);
  const auto* sub = skill ? skill->confSkillsub().Get(0) : nullptr;
  const float hurt = sub ? static_cast<float>(sub->hurtPCT()) / 10000.0f : 0.0f;
  // Both columns count in ten-thousandths. With addProb 12000 and hurtPCT 15000 this is 1.2 x 100
  // x 1.5 = 180, which RateText turns into "180%".
  return static_cast<float>(level->addProb()) / 10000.0f * 100.0f * hurt;
}

// std::lround takes halves away from zero, whatever the current rounding mode, so 12.5 reads
// "13%".
std::string CardDetailCtrl::RateText(float rate) { return std::to_string(std::lround(rate)) + "%"; }

void CardDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact, so the caller must pass a shared_ptr to DCardInfo and not the record itself. On a
  // mismatch m_data becomes null.
  const auto* record = std::any_cast<std::shared_ptr<pb::DCardInfo>>(&data);
  m_data = record ? *record : nullptr;
  if (!m_data) return;
  const std::int32_t sn = cards::SnOf(*m_data);
  const std::int32_t star = cards::StarOf(*m_data);
  const auto cfgCard = ConfCard::Get(sn);
  // Star rows are keyed by card and star together. Quality, portrait and both skills come from
  // this row, so a card without one is not drawn, though data() already returns the new record.
  const auto starRow = ConfCardAddStar::Get(sn, star);
  if (!cfgCard || !starRow) return;
  // Everything that is not a skill card takes the weapon layout, here and in the branch further
  // down.
  const bool skillCard = cfgCard->cardType() == cards::kSkillCard;
  SetShown(m_panel->goCardInfo, skillCard);
  SetShown(m_panel->imgType, skillCard);
  SetShown(m_panel->goWeaponInfo, !skillCard);
  LoadSpriteAsync(m_panel->imgIcon, starRow->icon());
  LoadSpriteAsync(m_panel->imgQuality,
                  CardModule::GetQualityImg(starRow->quality(), star, cfgCard->cardType()));
  LoadSpriteAsync(m_panel->imgType, CardModule::GetTypeImg(cfgCard->race()));
  LoadSpriteAsync(m_panel->imgSeries, kCardDetailPanelsSeriesIcon + std::to_string(cfgCard->series()));
  LoadSpriteAsync(m_panel->imgSeriesBG, CardModule::GetSeriesBGName(starRow->quality(), star));
  SetText(m_panel->txtName, cfgCard->name());

  // Ownership is looked up by sn in the player's own cards, not read from the record shown. A
  // preview of a card the player lacks therefore hides its star and passive level.
  const bool owned = CardModule::Instance().GetMyCardInfo(sn) != nullptr;
  const auto passive = cards::FirstPassive(*m_data);
  SetShown(m_panel->goStar, owned);
  SetShown(m_panel->goPassive, owned && passive);
  SetText(m_panel->txtStarLv, std::to_string(star));
  if (passive) SetText(m_panel->txtPassiveLv, std::to_string(passive->passiveLv()));

  // Fills one skill block and returns the skill row, so that the caller can go on with it. Both
  // exits return the same variable, which also gives the lambda a single return type. An unknown
  // skill hides its whole group.
  const auto describe = [&](std::int32_t skillSn, engine::GameObject* group, engine::ui::Image* icon,
                            engine::ui::Text* name, engine::ui::Text* desc) {
    const auto skill = ConfSkill::Get(skillSn);
    SetShown(group, skill != nullptr);
    if (!skill) return skill;
    LoadSpriteAsync(icon, skill->icon());
    SetText(name, skill->name());
    // The description is a format text whose argument is the finished rate, percent sign included.
    SetText(desc, LocText::FormatText(skill->desc(), std::vector<Quillon::FormatArg>{
                                                         RateText(Rate(starRow->skillLevelSn(), skillSn))}));
    return skill;
  };
  // The cool-down text belongs to the first skill alone, so the result of the second call is not
  // used.
  if (const auto skill = describe(starRow->skillSn(), m_panel->goSkillItem, m_panel->imgSkillIcon,
                                  m_panel->txtSkillName, m_panel->txtSkillDesc)) {
    SetShown(m_panel->txtCardSkillCD, skillCard);
    SetText(m_panel->txtCardSkillCD, cards::SkillCdText(*skill));
  }
  describe(starRow->weaponSkillSN(), m_panel->goWeaponSkillItem, m_panel->imgSuperSkillIcon,
           m_panel->txtSuperSkillName, m_panel->txtSuperSkillDesc);
  ShowRows(m_panel->allSpecials, Rows(CardModule::GetStarSubs(*m_data)));
  if (skillCard) {
    SetText(m_panel->m_cardDescLb, cfgCard->desc());
  } else {
    // The attack gauge reads the row's ordinary skill and the skill gauge its weapon skill, each
    // against its own minimum from the parameters.
    FillGauge(m_panel->imgWeaponAtkCD, ParamKey::weaponAtkCDMin, starRow->skillSn());
    FillGauge(m_panel->imgWeaponSkillCD, ParamKey::weaponSkillCDMin, starRow->weaponSkillSN());
  }
  ShowRows(m_panel->allPassives, Rows(CardModule::GetPassiveSubs(*m_data)));
}

// CardPassiveItemPanel

void CardPassiveItemPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  txtScore = FindWidget<engine::ui::Text>("txtScore");
  BaseCtrl* ctrl = this->ctrl();
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void CardPassiveItemPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void CardPassiveItemCtrl::Init() {
  m_panel = static_cast<CardPassiveItemPanel*>(Panel);
  BaseCtrl::Init();
}

void CardPassiveItemCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto item = cards::TakeSlot(data, m_data);
  // Without an item the three texts stay as they were.
  if (!item) return;
  SetText(m_panel->txtName, item->name());
  SetText(m_panel->txtDesc, item->desc());
  SetText(m_panel->txtScore, LocText::GetLocString("UI_CardPassiveItem_1") + std::to_string(item->score()));
}

// PartnerrLVupShowPanel

void PartnerrLVupShowPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* cell = FindObject("cardItem")) {
    // A component already on the cell is reused, and one is added only if there is none. Without a
    // "cardItem" object the pointer stays null, which OnPanelShow allows for.
    cardItem = cell->GetComponent<CardItemSelect>();
    if (!cardItem) cardItem = cell->AddComponent<CardItemSelect>();
  }
  goStar = FindObject("goStar");
  allSpecials = BindList<SpecialItem>(*this, "allSpecials");
  goPassive = FindObject("goPassive");
  allPassives = BindList<SpecialItem>(*this, "allPassives");
}

void PartnerrLVupShowCtrl::Init() {
  m_panel = static_cast<PartnerrLVupShowPanel*>(Panel);
  BaseCtrl::Init();
}

void PartnerrLVupShowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* shown = std::any_cast<std::pair<int, std::shared_ptr<CardItemData>>>(&data);
  // The record is dereferenced below, so it is checked here with its holder. A refused show leaves
  // m_type and m_data at their previous values.
  if (!shown || !shown->second || !shown->second->info) return;
  m_type = shown->first;
  m_data = shown->second;
  // The two groups exclude each other, and a type other than 1 or 2 hides both.
  SetShown(m_panel->goStar, m_type == kStarUp);
  SetShown(m_panel->goPassive, m_type == kPassiveLevel);
  if (m_panel->cardItem) m_panel->cardItem->UpdateData(m_data);
  const std::int32_t sn = cards::SnOf(*m_data->info);
  if (m_type == kPassiveLevel) {
    // The record already carries the new level, so looking up its own passiveLv gives the row of
    // the level just reached. Without a passive or a row the list is not refilled.
    const auto passive = cards::FirstPassive(*m_data->info);
    const auto level =
        passive ? ConfCardPassiveLevel::Get(sn, passive->several(), passive->passiveLv()) : nullptr;
    if (level) {
      ShowRows(m_panel->allPassives,
               Rows(cards::ChangeRows(level->confCardPassiveLevelsubDesc(),
                                      [](const auto& entry) { return entry.subDesc(); })));
    }
  } else if (m_type == kStarUp) {
    if (const auto starRow = ConfCardAddStar::Get(sn, cards::StarOf(*m_data->info))) {
      // The two sub-row types name their text differently, desc here and subDesc above, so
      // ChangeRows is given a small reader for each.
      ShowRows(m_panel->allSpecials, Rows(cards::ChangeRows(starRow->confCardAddStarsub(),
                                                            [](const auto& entry) { return entry.desc(); })));
    }
  }
}

}  // namespace game
