/*
 * Looks up system messages by number in ConfSysMsg and shows the server's messages as popups. The
 * text getters go through Row, which logs a missing number. Init registers OnSCSysMsg with
 * MsgHandler; an arriving message then finds its row, gets its text from GetContent and goes to
 * the ShellSeams popup that fits the row's btnType. The manager's one piece of state is the
 * connection of that registration.
 */
#include "game/shell/text/sys_msg_manager.h"

#include "engine/singleton.h"
#include "engine/ui/widgets.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_item.h"
#include "game/config/conf_sys_msg.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/core/sys_msg_text.h"
#include "protocol/core/system.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// A number without a row is a fault of the content: never passed over in silence.
std::shared_ptr<const ConfSysMsg> Row(std::int32_t msgSn) {
  auto row = ConfSysMsg::Get(msgSn);
  if (!row) GameLog::Dev().Error("No system message {0}", msgSn);
  return row;
}

std::string Missing(std::int32_t msgSn) { return "[str_" + std::to_string(msgSn) + "]"; }

}  // namespace

SysMsgManager& SysMsgManager::Instance() { return engine::Singleton<SysMsgManager>::Instance(); }

void SysMsgManager::FillSeams(ShellSeams& seams) {
  // Captures nothing and asks for the instance only when called, so filling the seams does not
  // create the manager.
  seams.sysMsgManager.init = [] { Instance().Init(); };
}

std::optional<SysMsgRow> SysMsgManager::FindRow(std::int32_t msgSn) const {
  const auto row = ConfSysMsg::Get(msgSn);
  if (!row) return std::nullopt;
  // Copies the fields out, so the caller's result does not depend on the table's row.
  return SysMsgRow{row->title(), row->data(), row->btnType(), row->btnName()};
}

std::string SysMsgManager::GetMsg(std::int32_t msgSn) const {
  const auto row = Row(msgSn);
  return row ? row->data() : Missing(msgSn);
}

std::string SysMsgManager::GetMsg(std::int32_t msgSn, std::span<const Quillon::FormatArg> pars) const {
  const auto row = Row(msgSn);
  if (!row) return Missing(msgSn);
  // A body may ask for more than it is given, as "{1}" does with a single argument. The error is
  // caught here so that a fault in the content does not reach the screen's code.
  try {
    // The culture decides the separators: 1234.5 under "{0:N1}" reads "1,234.5" in enUS and
    // "1.234,5" in deDE.
    return Quillon::CompositeFormat(row->data(), pars, Quillon::Localization::GetCultureInfo());
  } catch (const Quillon::FormatError& error) {
    GameLog::Dev().Error("system message {0}: {1}", msgSn, error.what());
    return row->data();
  }
}

std::string SysMsgManager::GetTitle(std::int32_t msgSn) const {
  const auto row = Row(msgSn);
  return row ? row->title() : Missing(msgSn);
}

// No value means no row; an empty list means a row that names no buttons.
std::optional<std::vector<std::string>> SysMsgManager::GetBtnName(std::int32_t msgSn) const {
  const auto row = Row(msgSn);
  if (!row) return std::nullopt;
  return row->btnName();
}

void SysMsgManager::SetText(engine::ui::Text* text, std::int32_t msgSn) const {
  if (!text) return;
  const auto row = Row(msgSn);
  // Clears the label when the row is missing, so it does not go on showing an earlier message.
  text->setText(row ? row->data() : std::string());
}

void SysMsgManager::Init() {
  // The kept connection marks the handler as registered, so a repeated call adds no second one.
  // After Reset the next call registers again.
  if (m_listening) return;
  m_listening = MsgHandler::Reg(pb::MsgDef::SCSysMsg,
                                MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& message) {
                                  // A message that is not an SCSysMsg gives no data here and is
                                  // passed over.
                                  if (auto data = MsgHandler::As<pb::SCSysMsg>(message)) OnSCSysMsg(*data);
                                }));
}

void SysMsgManager::OnSCSysMsg(const pb::SCSysMsg& data) const {
  const ShellSeams& seams = ShellSeams::Get();
  // Reads the table directly, not through Row: a missing number is told to the player by a tip.
  // This check comes before the one for the binding message, so number 42 without a row also gives
  // the tip.
  const auto row = ConfSysMsg::Get(data.sysMsgId());
  if (!row) {
    // The popup entries are filled from outside and may still be empty, so each one is tested
    // before its call.
    if (seams.popupManager.showTips)
      seams.popupManager.showTips("找不到系统消息:" + std::to_string(data.sysMsgId()));
    return;
  }
  // The binding flow answers this one.
  if (data.sysMsgId() == BIND_ACCOUNT_MSG) return;
  const std::string text = GetContent(row->data(), data);
  const std::vector<std::string>& names = row->btnName();
  // A row may name fewer buttons than its dialog has; the missing ones get an empty text and the
  // list is not read past its end.
  auto name = [&names](std::size_t i) { return i < names.size() ? names[i] : std::string(); };
  switch (row->btnType()) {
    case 0:
      if (seams.popupManager.showTips) seams.popupManager.showTips(text);
      break;
    case 1:
      // The row's title is not passed on; both kinds of dialog get an empty one.
      if (seams.popupManager.showDialog) seams.popupManager.showDialog("", text, name(0));
      break;
    case 2:
      if (seams.popupManager.showConfirmDialog)
        seams.popupManager.showConfirmDialog("", text, name(0), name(1));
      break;
    default:
      break;
  }
}

std::string SysMsgManager::GetContent(std::string_view srcStr, const pb::SCSysMsg& msg) {
  // Fill does the replacing; the two callbacks supply what depends on the game: item names and the
  // culture's number format. The first one returns a text even for an unknown item, as ItemName
  // falls back to the number.
  return pb::SysMsgText::Fill(
      srcStr, msg, [](std::int32_t sn) -> std::optional<std::string> { return ItemName(sn); },
      [](float value) {
        return Quillon::FormatArg(value).Format("", Quillon::Localization::GetCultureInfo());
      });
}

std::vector<std::string> SysMsgManager::GetListByKey(std::string_view key, const pb::SCSysMsg& msg) {
  // The keys are compared with their braces and without an index, so "{a1}" is not a key for the
  // floats and ends at the integers below.
  if (key == "{a}") return FloatListToStringList(msg.paramA());
  if (key == "{c}") return ItemIdListToStringList(msg.paramC());
  if (key == "{d}") return SkillIdListToStringList(msg.paramD());
  if (key == "{e}") return NPCIdListToStringList(msg.paramE());
  if (key == "{f}") return ItemIdListToStringList(msg.paramF());
  if (key == "{g}") return PetSnListToStringList(msg.paramG());
  return IntListToStringList(msg.paramB());
}

std::vector<std::string> SysMsgManager::FloatListToStringList(std::span<const float> list) {
  std::vector<std::string> texts;
  for (const float value : list)
    texts.push_back(Quillon::FormatArg(value).Format("", Quillon::Localization::GetCultureInfo()));
  return texts;
}

std::vector<std::string> SysMsgManager::IntListToStringList(std::span<const std::int32_t> list) {
  std::vector<std::string> texts;
  // Integers are written without the culture, so they get no group separators: 1234 stays "1234"
  // in every locale.
  for (const std::int32_t value : list) texts.push_back(std::to_string(value));
  return texts;
}

std::vector<std::string> SysMsgManager::ItemIdListToStringList(std::span<const std::int32_t> list) {
  std::vector<std::string> texts;
  for (const std::int32_t sn : list) texts.push_back(ItemName(sn));
  return texts;
}

std::vector<std::string> SysMsgManager::SkillIdListToStringList(std::span<const std::int32_t>) { return {}; }
std::vector<std::string> SysMsgManager::NPCIdListToStringList(std::span<const std::int32_t>) { return {}; }
std::vector<std::string> SysMsgManager::PetSnListToStringList(std::span<const std::int32_t>) { return {}; }

std::string SysMsgManager::ItemName(std::int32_t sn) {
  // An unknown number is not logged here, unlike a missing message in Row.
  const auto item = ConfItem::Get(sn);
  return item ? item->name() : std::to_string(sn);
}

}  // namespace game
