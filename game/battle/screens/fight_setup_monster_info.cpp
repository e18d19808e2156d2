#include "game/battle/screens/fight_setup_monster_info.h"

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "framework/core/text_format.h"
#include "framework/l10n/localization.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/monster_entity.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_skill.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace {

constexpr const char* kHeadPoint = "t_head";

}  // namespace

void FightSetupMonsterInfo::Awake() {
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_skillGo = FindNamed(root, "m_skillGo");
  m_icon = FindNamedWidget<engine::ui::Image>(root, "m_icon");
  m_cdLb = FindNamedWidget<engine::ui::Text>(root, "m_cdLb");
  m_btn = FindNamedWidget<engine::ui::Button>(root, "m_btn");
  sldHP = FindNamedWidget<engine::ui::Slider>(root, "sldHP");
  goHP = FindNamed(root, "goHP");
  m_click = BindClick(m_btn, this, [this] { OnClick(); });
}

void FightSetupMonsterInfo::OnDisable() {
  m_entity.reset();
  m_needUpdatePosition = false;
}

void FightSetupMonsterInfo::OnDestroy() { m_click = {}; }

void FightSetupMonsterInfo::Init(const std::shared_ptr<MonsterEntity>& entity, bool showHp) {
  m_entity = entity;
  m_skillSn = 0;
  SetShown(goHP, showHp);
  const auto& row = entity ? entity->CfgMonster() : nullptr;
  SetText(m_nameLb, row ? row->specialAffix() : "");
  m_skillSn = row ? row->specialSkillSn() : 0;
  SetShown(m_skillGo, m_skillSn != 0);
  if (m_skillSn != 0) {
    const auto skill = ConfSkill::Get(m_skillSn);
    const auto& load = ShellSeams::Get().imageLoader.loadSprite;
    if (skill && m_icon && load) load(skill->icon(), m_icon);
    const Quillon::FormatArg seconds[] = {skill ? skill->CD() / 1000 : 0};
    // The seconds mark is a double quote after the bold number.
    SetText(m_cdLb,
            Quillon::CompositeFormat("<b>{0}</b>", seconds, Quillon::Localization::GetCultureInfo()) + "\"");
  }
  if (sldHP && entity && entity->HpMax() > 0)
    sldHP->setValue(static_cast<float>(entity->HpCur()) / static_cast<float>(entity->HpMax()));
  m_needUpdatePosition = true;
  UpdatePosition();
}

void FightSetupMonsterInfo::Update() {
  if (m_needUpdatePosition) UpdatePosition();
}

void FightSetupMonsterInfo::UpdatePosition() {
  const auto entity = m_entity.lock();
  if (!entity || !entity->transform()) return;
  const engine::Transform* point = entity->GetBindPointTransform(kHeadPoint);
  if (!point) point = entity->transform();
  auto* canvas = GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) return;
  CommonUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(gameObject()), canvas,
                                         point->position());
  m_needUpdatePosition = false;
}

void FightSetupMonsterInfo::OnClick() const {
  if (m_skillSn != 0) BattleHooks::Get().OpenPanel("SkillTipsPanel", m_skillSn);
}

}  // namespace game
