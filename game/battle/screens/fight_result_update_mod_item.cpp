#include "game/battle/screens/fight_result_update_mod_item.h"

#include <cstdint>
#include <optional>
#include <string>

#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/config/conf_achievement.h"
#include "game/config/conf_active_project.h"
#include "game/config/conf_target_achievement.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/active.msg.h"
#include "protocol/cards/target.msg.h"

namespace game {

namespace {

using Kind = BattleModule::UpdateModType;

// The description and progress of a row with its record.
struct Texts {
  std::string desc;
  std::string progress;
};

template <class T>
std::shared_ptr<T> Record(const std::function<std::shared_ptr<T>(std::int32_t)>& hook, std::int32_t id) {
  return hook ? hook(id) : nullptr;
}

std::string Counted(std::int64_t value, std::int64_t need) {
  const Quillon::FormatArg args[] = {value, need};
  return "(" + CommonUtils::FormatText("{0}/{1}", args) + ")";
}

std::optional<Texts> TargetAchievementTexts(const BattleModule::UpdateMod& mod) {
  const auto row = ConfTargetAchievement::Get(mod.value);
  if (!row) return std::nullopt;
  if (mod.isFinish) return Texts{row->content(), CommonUtils::GetLocString("Code_Achievement_1")};
  const auto info = Record(FightEndScreenHooks::Get().progress.targetAchievement, mod.value);
  const std::int32_t value = info ? info->targetValue() : 0;
  std::string progress = row->progressText();
  if (row->progressParamType() == 0) {
    const Quillon::FormatArg args[] = {row->needValue() - value};
    progress = CommonUtils::FormatText(progress, args);
  } else if (row->progressParamType() == 1) {
    const Quillon::FormatArg counted[] = {value, row->needValue()};
    const Quillon::FormatArg args[] = {CommonUtils::FormatText("{0}/{1}", counted)};
    progress = CommonUtils::FormatText(progress, args);
  }
  return Texts{row->content(), "(" + progress + ")"};
}

std::optional<Texts> AchievementTexts(const BattleModule::UpdateMod& mod) {
  const auto info = Record(FightEndScreenHooks::Get().progress.achievement, mod.value);
  const auto row = info ? ConfAchievement::Get(info->sn()) : nullptr;
  if (!row) return std::nullopt;
  // Counts of need type 1 start at 1000.
  const std::int64_t base = row->needType() == 1 ? 1000 : 0;
  return Texts{row->name(), Counted(info->value() - base, row->needValue() - base)};
}

std::optional<Texts> DailyTexts(const BattleModule::UpdateMod& mod) {
  const auto info = Record(FightEndScreenHooks::Get().progress.daily, mod.value);
  const auto row = info ? ConfActiveProject::Get(mod.value) : nullptr;
  if (!row) return std::nullopt;
  return Texts{row->name(), Counted(info->num() - info->drawNum(), row->canNum())};
}

std::string Title(Kind kind) {
  switch (kind) {
    case Kind::TargetAchievement:
      return CommonUtils::GetLocString("Code_Fight_1");
    case Kind::Achievement:
      return CommonUtils::GetLocString("Code_Fight_2");
    case Kind::Daily:
      return CommonUtils::GetLocString("Code_Fight_3");
    case Kind::Weekly:
      return CommonUtils::GetLocString("Code_Fight_4");
  }
  return {};
}

std::optional<Texts> TextsOf(Kind kind, const BattleModule::UpdateMod& mod) {
  switch (kind) {
    case Kind::TargetAchievement:
      return TargetAchievementTexts(mod);
    case Kind::Achievement:
      return AchievementTexts(mod);
    case Kind::Daily:
    case Kind::Weekly:
      return DailyTexts(mod);
  }
  return std::nullopt;
}

std::string Finished(const std::string& text) {
  return std::string("<color=") + FightResultUpdateModItem::kFinishedColor + ">" + text + "</color>";
}

}  // namespace

void FightResultUpdateModItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void FightResultUpdateModItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  m_titleLb = FindNamedWidget<engine::ui::Text>(transform(), "m_titleLb");
  m_descLb = FindNamedWidget<engine::ui::Text>(transform(), "m_descLb");
  m_progressLb = FindNamedWidget<engine::ui::Text>(transform(), "m_progressLb");
  m_finishGo = FindNamed(transform(), "m_finishGo");
}

void FightResultUpdateModItem::UpdateData(const std::any& data) {
  Bind();
  const auto* entry = std::any_cast<Entry>(&data);
  std::string title = entry ? Title(entry->kind) : std::string();
  const std::optional<Texts> texts = entry ? TextsOf(entry->kind, entry->mod) : std::nullopt;
  std::string desc = texts ? texts->desc : std::string();
  std::string progress = texts ? texts->progress : std::string();
  const bool finished = texts && entry->mod.isFinish;
  if (finished) {
    title = Finished(title);
    desc = Finished(desc);
    progress = Finished(progress);
  }
  SetText(m_titleLb, title);
  SetText(m_descLb, desc);
  SetText(m_progressLb, progress);
  SetShown(m_finishGo, finished);
}

}  // namespace game
