/*
 * Fills a small sheet from one skill record. The panel half looks up the widgets in OnInit and
 * passes the close click to its controller; the controller half writes those widgets on every
 * show. No skill is remembered between shows, so each one writes or blanks the texts anew.
 */
#include "game/battle/screens/skill_tips_panel.h"

#include <cstdint>

#include "game/config/conf_skill.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"

namespace game {

namespace {

constexpr std::int32_t kCoolDownMsg = 32004;

}  // namespace

void SkillTipsPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_iconImg = FindWidget<engine::ui::Image>("m_iconImg");
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_cdLb = FindWidget<engine::ui::Text>("m_cdLb");
  m_descLb = FindWidget<engine::ui::Text>("m_descLb");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { static_cast<SkillTipsCtrl*>(ctrl())->ClosePanel(); }));
}

void SkillTipsPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SkillTipsCtrl::Init() {
  m_panel = static_cast<SkillTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void SkillTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null unless the std::any holds exactly std::int32_t, so a
  // std::int64_t sn ends in the blank branch just as an unknown one does.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  const auto skill = sn ? ConfSkill::Get(*sn) : nullptr;
  if (!skill) {
    // What an earlier skill left must not pass for this one.
    for (engine::ui::Text* text : {m_panel->m_nameLb, m_panel->m_descLb, m_panel->m_cdLb}) SetText(text, "");
    if (m_panel->m_iconImg) m_panel->m_iconImg->setSprite("");
    return;
  }
  const auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (m_panel->m_iconImg && load) load(skill->icon(), m_panel->m_iconImg);
  SetText(m_panel->m_nameLb, skill->name());
  SetText(m_panel->m_descLb, skill->desc());
  // Integer division drops the remainder: a CD of 4500 gives 4, and 999 gives 0.
  const Quillon::FormatArg args[] = {skill->CD() / 1000};
  SetText(m_panel->m_cdLb, SysMsgManager::Instance().GetMsg(kCoolDownMsg, args));
}

}  // namespace game
