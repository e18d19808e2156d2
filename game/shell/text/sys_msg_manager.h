// System messages: the numbered texts of ConfSysMsg (body, title, button kind and names) for every screen
// that reports by number, and the server's messages (SCSysMsg) shown as tips or dialogs:
//
//   SCSysMsg of a number              shows
//   without a row                     the tip "找不到系统消息:<number>"
//   42                                nothing here: the account binding answers it
//   btnType 0 / 1 / 2                 a tip / a one-button dialog / a two-button dialog of GetContent
//   any other btnType                 nothing
//
// Numbers without a row read "[str_<number>]". Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "framework/core/text_format.h"

namespace engine::ui {
class Text;
}
namespace pb {
class SCSysMsg;
}

namespace game {

struct ShellSeams;

// A row of the system-message table.
struct SysMsgRow {
  std::string title;
  std::string data;
  int btnType = 0;
  std::vector<std::string> btnName;
};

class SysMsgManager {
 public:
  // The server's request to bind the guest account, which the binding flow handles.
  static constexpr std::int32_t BIND_ACCOUNT_MSG = 42;

  static SysMsgManager& Instance();
  // Fills the start-up phases' entry: init.
  static void FillSeams(ShellSeams& seams);

  // The whole row; none without one, unlogged (the caller says what it does without it).
  std::optional<SysMsgRow> FindRow(std::int32_t msgSn) const;
  std::string GetMsg(std::int32_t msgSn) const;
  // The body formatted with the arguments in the current locale's culture; a body that does not fit them
  // is logged on Dev and shown unformatted.
  std::string GetMsg(std::int32_t msgSn, std::span<const Quillon::FormatArg> pars) const;
  std::string GetTitle(std::int32_t msgSn) const;
  // None without a row.
  std::optional<std::vector<std::string>> GetBtnName(std::int32_t msgSn) const;
  // The body, or no text without a row; nothing for a missing component.
  void SetText(engine::ui::Text* text, std::int32_t msgSn) const;

  // Listens for the server's messages; once, after the config tables are loaded.
  void Init();
  void OnSCSysMsg(const pb::SCSysMsg& data) const;

  // The message's own text when it carries one; else the template with {a} to {g} filled from its lists
  // ("{a}" by the first value, "{a1}" by the second ...), only for the letters whose bare "{x}" the
  // template holds. A placeholder without a value stays as it is.
  static std::string GetContent(std::string_view srcStr, const pb::SCSysMsg& msg);
  // The texts of one placeholder: {a} the float values in the current culture, {b} the integers, {c} and
  // {f} item names, {d}, {e} and {g} nothing (skill, NPC and pet numbers have no names here); any other
  // key the integers of {b}.
  static std::vector<std::string> GetListByKey(std::string_view key, const pb::SCSysMsg& msg);

  static std::vector<std::string> FloatListToStringList(std::span<const float> list);
  static std::vector<std::string> IntListToStringList(std::span<const std::int32_t> list);
  // An item number without a row shows as its number, so the names after it keep their places.
  static std::vector<std::string> ItemIdListToStringList(std::span<const std::int32_t> list);
  static std::vector<std::string> SkillIdListToStringList(std::span<const std::int32_t> list);
  static std::vector<std::string> NPCIdListToStringList(std::span<const std::int32_t> list);
  static std::vector<std::string> PetSnListToStringList(std::span<const std::int32_t> list);

  // An item's name, or its number without a row.
  static std::string ItemName(std::int32_t sn);

  void Reset() { m_listening = {}; }

 private:
  engine::Connection m_listening;
};

}  // namespace game
