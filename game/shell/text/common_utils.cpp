/*
 * Turns game values into display text for the shell's screens, parses some text back into values,
 * and gathers the few counts and records a screen needs from player data and config tables.
 * Formatted numbers and messages go through CompositeFormat with the culture Localization gives at
 * that moment, and unit words come from the string table. Nothing is cached here, so a call sees
 * the locale, rows and player data as they stand. Player data, tips and image loads are reached
 * through hooks that may be unset, so each is tested before it is called.
 */
#include "game/shell/text/common_utils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/ui/fonts.h"
#include "engine/ui/widgets.h"
#include "framework/core/text_format.h"
#include "framework/core/text_utils.h"
#include "framework/core/utf16.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_card.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player_icon.h"
#include "game/shell/core/bounded_json.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/conf_reference.h"
#include "game/shell/text/player_data.h"
#include "game/shell/text/sys_msg_manager.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/money_lookup.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

const Quillon::CultureInfo& Culture() { return Quillon::Localization::GetCultureInfo(); }

// The span only borrows the braced list, which lives until the end of the caller's full
// expression; that is long enough because the text is built before this returns.
std::string Format(std::string_view format, std::initializer_list<Quillon::FormatArg> args) {
  return Quillon::CompositeFormat(format, std::span<const Quillon::FormatArg>(args.begin(), args.size()),
                                  Culture());
}

template <class T>
std::string Join(std::span<const T> list, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += separator;
    text += std::to_string(list[i]);
  }
  return text;
}

// The UTC+8 wall clock's origin as a Unix time: 1970-01-01 08:00:00 of that clock is the epoch.
constexpr std::int64_t kTicksPerMs = 10000;
// Added to a Unix time in milliseconds to get the UTC+8 wall clock, and subtracted to go back.
constexpr std::int64_t kWallClockOffsetMs = 8 * 3600 * 1000;

}  // namespace

// Expands the parameters that are table references, then puts all of them into the content's
// placeholders. The expansion is written into the caller's vector, so pass a copy if the
// references are needed again.
std::string CommonUtils::GetLocContent(std::string_view content, std::vector<std::string>& parameters) {
  // Without parameters the content is not parsed as a format, so braces in it come out as they
  // are.
  if (parameters.empty()) return std::string(content);
  for (std::string& parameter : parameters) {
    if (!ConfReference::IsReference(parameter)) continue;
    engine::Result<std::string> expanded = FormatConfParameter(parameter);
    if (!expanded) {
      GameLog::Dev().Error("table reference {0}: {1}", parameter, expanded.error());
      return std::string(content);
    }
    parameter = std::move(expanded.value());
  }
  std::vector<Quillon::FormatArg> args(parameters.begin(), parameters.end());
  // A malformed placeholder in the content throws; the player then sees the raw content and the
  // error goes to the Dev log.
  try {
    return Quillon::CompositeFormat(content, args, Culture());
  } catch (const Quillon::FormatError& error) {
    GameLog::Dev().Error("{0}", error.what());
    return std::string(content);
  }
}

engine::Result<std::string> CommonUtils::FormatConfParameter(std::string_view paramter) {
  return ConfReference::Expand(paramter);
}

std::string CommonUtils::FormatNumber(std::int64_t num, bool showSign) {
  // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
  const std::uint64_t magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : num;
  const double value = static_cast<double>(num);
  std::string text;
  if (magnitude <= 100000) {
    text = std::to_string(num);
  } else if (const auto locale = Quillon::Localization::GetLocale();
             locale != Quillon::Locale::zhCN && locale != Quillon::Locale::zhTW) {
    if (magnitude < 1000000) {
      text = Format("{0:.##}K", {value / 1000});
    } else if (magnitude < 1000000000) {
      text = Format("{0:.##}M", {value / 1000000});
    } else {
      text = Format("{0:.##}B", {value / 1000000000});
    }
  } else if (magnitude < 100000000) {
    text = Format("{0:.##}{1}", {value / 10000, GetLocString("UI_Common_8")});
  } else {
    text = Format("{0:.##}{1}", {value / 100000000, GetLocString("UI_Common_9")});
  }
  // Only a positive number gets the plus; a negative one already carries its sign and zero has
  // none.
  return showSign && num > 0 ? "+" + text : text;
}

// Splits the percentage so that the decimals can have their own font size: 0.125 with size 20
// gives 12<size=20>.5</size>%. The format has no digit before the point, so the fraction does not
// repeat a zero.
std::string CommonUtils::FormatPercentString(float progress, std::int32_t fontSize) {
  const float percent = progress * 100.0f;
  const float whole = std::trunc(percent);
  return Format("{0}<size={1}>{2:.##}</size>%",
                {static_cast<std::int64_t>(whole), fontSize, percent - whole});
}

// Sets the digits after the point in another size: "12.5" with size 20 becomes
// "12.<size=20>5</size>". Text without a point comes back unchanged.
std::string CommonUtils::SplitNum(std::string_view num, std::int32_t size) {
  const std::vector<std::string_view> pieces = Quillon::TextUtils::Split(num, '.');
  if (pieces.size() < 2) return std::string(num);
  return std::string(pieces[0]) + ".<size=" + std::to_string(size) + ">" + std::string(pieces[1]) + "</size>";
}

std::string CommonUtils::ConvLvDesc(std::int32_t lvSn) { return std::to_string(lvSn); }

// Both words are system messages found by offset: quality 2 and part 3 join messages 10546 and
// 10552. The message table must keep these ids in step with the two enumerations.
std::string CommonUtils::ConvEquipDesc(std::int32_t quality, std::int32_t equipPart) {
  const SysMsgManager& messages = SysMsgManager::Instance();
  return messages.GetMsg(10544 + quality) + messages.GetMsg(10549 + equipPart);
}

std::string CommonUtils::GetQualityStr(std::int32_t quality) {
  switch (quality) {
    case 1:
      return GetLocString("Code_Home_28");
    case 2:
      return GetLocString("Code_Home_27");
    case 3:
      return GetLocString("Code_Home_26");
    default:
      return "unknown";
  }
}

std::string CommonUtils::GetCardRaceStr(std::int32_t race) {
  switch (race) {
    case 1:
      return GetLocString("Code_Home_31");
    case 2:
      return GetLocString("Code_Home_32");
    case 3:
      return GetLocString("Code_Home_29");
    case 4:
      return GetLocString("Code_Home_30");
    default:
      return "unknown";
  }
}

// The digits are appended to the key, not added to a number: quality 1 reads "Code_Home_12".
// Widening first keeps the increment from overflowing.
std::string CommonUtils::GetFurnitureSuiteQualityName(std::int32_t quality) {
  return GetLocString("Code_Home_1" + std::to_string(static_cast<std::int64_t>(quality) + 1));
}

std::string CommonUtils::GetFurnitureSuiteQualityImgName(std::int32_t quality) {
  return "furniture_suite_quality" + std::to_string(quality);
}

std::string CommonUtils::GetFileNameBySex(std::string_view fileName, bool isMale) {
  return std::string(isMale ? "male" : "female") + "_" + std::string(fileName);
}

// Wraps the content in a rich-text colour tag of six hex digits; the colour's alpha is not
// written.
std::string CommonUtils::GetHtmlStringByColor(std::string_view content, const engine::Color& c) {
  const engine::Color32 bytes = engine::Color32::FromColor(c);
  // Six digits and the terminator fit, since each channel is one byte.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", bytes.r, bytes.g, bytes.b);
  return "<color=#" + std::string(hex) + ">" + std::string(content) + "</color>";
}

std::string CommonUtils::ListIntToStr(std::span<const std::int32_t> lst, std::string_view strseparator) {
  return Join(lst, strseparator);
}

std::string CommonUtils::ListLongToStr(std::span<const std::int64_t> lst, std::string_view strseparator) {
  return Join(lst, strseparator);
}

// Counts by UTF-16 unit, not by UTF-8 byte: a unit that IsWordChar accepts weighs 2, any other 1.
std::int32_t CommonUtils::GetStringByteCount(std::string_view str) {
  std::int32_t count = 0;
  for (const char16_t unit : Quillon::ToUtf16(str)) count += IsWordChar(unit) ? 2 : 1;
  return count;
}

// A display weight rather than the UTF-8 size: "a中" counts 3, though it takes four bytes, and a
// surrogate pair counts 4.
std::int32_t CommonUtils::GetByteCount(std::string_view name) {
  // Outside ASCII a code unit takes two or more UTF-8 bytes; a surrogate stands for a four-byte sequence.
  std::int32_t count = 0;
  for (const char16_t unit : Quillon::ToUtf16(name)) count += unit >= 0x80 ? 2 : 1;
  return count;
}

std::int32_t CommonUtils::CalculateLengthOfText(const engine::ui::Text* labContent,
                                                std::string_view message) {
  if (!labContent) return 0;
  return engine::ui::Fonts::SumOfAdvances(message, labContent->font(), labContent->fontSize(),
                                          labContent->fontStyle());
}

std::int32_t CommonUtils::ParseJsonResult(std::string_view strJson) {
  nlohmann::json dict;
  return ParseJsonResult(strJson, dict);
}

// Returns the reply's own retcode, -2 when the object has none, and -1 when the text is not
// bounded JSON, not an object, or its retcode is not a 32-bit integer. The dictionary is null
// unless the reply was an object; it is filled even when the retcode is missing or unreadable.
std::int32_t CommonUtils::ParseJsonResult(std::string_view strJson, nlohmann::json& dict) {
  // Cleared first so that an early return cannot leave the caller with the previous reply.
  dict = nullptr;
  // Bounded like every other centre reply: a deeply nested "retcode" would otherwise overflow the stack
  // when its text is written out below.
  nlohmann::json parsed = ParseBoundedJson(strJson);
  if (parsed.is_discarded()) {
    GameLog::Dev().Error("reply is not JSON within bounds ({0} bytes)", strJson.size());
    return -1;
  }
  if (!parsed.is_object()) return -1;
  dict = std::move(parsed);
  const auto found = dict.find("retcode");
  if (found == dict.end()) return -2;
  // The member's text read as an integer, so "5" counts as much as 5.
  const std::string text = found->is_string() ? found->get<std::string>() : found->dump();
  std::int32_t code = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), code);
  // The whole text must be consumed, so 5.0 or "5a" is refused instead of being read as 5.
  if (text.empty() || problem != std::errc{} || end != text.data() + text.size()) {
    GameLog::Dev().Error("retcode is not an integer: {0}", text);
    return -1;
  }
  return code;
}

// Shows the largest unit and at most the next one down, which is left out when zero: 3725000 ms is
// 1 hour 2 minutes, the 5 seconds dropped. Negative times show as 0 seconds. The displayHour flag
// matters only in the branch that shows days.
std::string CommonUtils::TimeToDisplay(std::int64_t time, bool displayHour) {
  const std::int64_t ms = std::max<std::int64_t>(time, 0);
  const std::int64_t hours = ms / 3600000;
  const std::int64_t minutes = ms / 60000 % 60;
  const std::int64_t seconds = ms / 1000 % 60;
  auto pair = [](std::int64_t number, std::string_view unit) {
    return std::to_string(number) + GetLocString(unit);
  };
  if (hours > 24) {
    std::string text = pair(ms / 86400000, "UI_CommonTime_1");
    if (displayHour && hours % 24 >= 1) text += pair(hours % 24, "UI_CommonTime_2");
    return text;
  }
  if (hours >= 1) {
    std::string text = pair(hours, "UI_CommonTime_2");
    if (minutes >= 1) text += pair(minutes, "UI_CommonTime_3");
    return text;
  }
  if (minutes >= 1) {
    std::string text = pair(minutes, "UI_CommonTime_3");
    if (seconds >= 1) text += pair(seconds, "UI_CommonTime_4");
    return text;
  }
  return pair(seconds, "UI_CommonTime_4");
}

// Ticks are 100 ns steps of the UTC+8 wall clock, so 08:00 on 1970-01-01, or 288000000000 ticks,
// gives 0.
std::int64_t CommonUtils::ConvertDateTimeToLong(Quillon::CalendarTime time) {
  return time.ticks / kTicksPerMs - kWallClockOffsetMs;
}

Quillon::CalendarTime CommonUtils::ConvertLongToDateTime(std::int64_t timeStamp) {
  // Stamps come from the server: ones past what the ticks can hold stop at the ends of their range.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kTicksPerMs - kWallClockOffsetMs;
  return {(std::clamp(timeStamp, -kLimit, kLimit) + kWallClockOffsetMs) * kTicksPerMs};
}

// Compares calendar days in UTC+8, whatever the device's time zone, so the day turns at 16:00 UTC:
// stamps 57599999 and 57600000 fall on different dates. Flooring, unlike plain division, keeps
// days before 1970 apart from the first one.
bool CommonUtils::IsSameDate(std::int64_t timeStamp1, std::int64_t timeStamp2) {
  auto day = [](std::int64_t stamp) {
    return std::chrono::floor<std::chrono::days>(std::chrono::milliseconds(stamp) +
                                                 std::chrono::milliseconds(kWallClockOffsetMs));
  };
  return day(timeStamp1) == day(timeStamp2);
}

// Returns the index of the threshold, in seconds left, that the countdown passed between the two
// server times, or -1 for none. The thresholds must be in falling order: with {60, 30, 10}, going
// from 35 to 28 seconds gives 1. If several were passed at once, the first in the array is
// returned.
std::int32_t CommonUtils::CheckCountdownTimeArray(std::int64_t lastServerTime, std::int64_t serverTime,
                                                  std::int64_t destTime,
                                                  std::span<const std::int32_t> timeArr) {
  const double before = (static_cast<double>(destTime) - static_cast<double>(lastServerTime)) / 1000.0;
  const double now = (static_cast<double>(destTime) - static_cast<double>(serverTime)) / 1000.0;
  for (std::size_t i = 0; i < timeArr.size(); ++i) {
    // Still above this threshold; those after it are lower, so none of them can have been reached
    // either.
    if (now > timeArr[i]) return -1;
    if (before > timeArr[i]) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int64_t CommonUtils::GetMoney(std::int32_t moneyItemSn) {
  const PlayerData& player = PlayerData::Get();
  const pb::DMoney* money = player.money ? player.money() : nullptr;
  return pb::MoneyAmount(money, static_cast<pb::EMoney>(moneyItemSn));
}

// The config type decides where the count comes from: type 0 is held as money, type 2 counts as 0,
// and the rest are looked up in the bag. An unknown item, or a bag hook not set, gives 0.
std::int64_t CommonUtils::GetItemNum(std::int32_t itemSn) {
  const auto item = ConfItem::Get(itemSn);
  if (!item) return 0;
  switch (item->type()) {
    case 0:
      return GetMoney(itemSn);
    case 2:
      return 0;
    default: {
      const PlayerData& player = PlayerData::Get();
      return player.bagCount ? player.bagCount(itemSn) : 0;
    }
  }
}

void CommonUtils::ShowMoneyNotEnough(std::int32_t moneyItemSn) {
  const auto& showTips = ShellSeams::Get().popupManager.showTips;
  // Each money item has its own message, at 5000 plus its item number.
  if (showTips) showTips(SysMsgManager::Instance().GetMsg(5000 + moneyItemSn));
}

std::vector<PackageItemData> CommonUtils::Produces2PackageItemDatas(
    const std::vector<std::shared_ptr<pb::DProduce>>& lstProduces) {
  std::vector<PackageItemData> datas;
  datas.reserve(lstProduces.size());
  for (const auto& produce : lstProduces) {
    PackageItemData& data = datas.emplace_back();
    // A null entry keeps its default slot, so the result lines up index by index with the source
    // list.
    if (!produce) continue;
    data.cfgItem = ConfItem::Get(produce->sn());
    data.num = produce->num();
  }
  return datas;
}

// Builds a card record from config alone, with star level 0 and a single passive at level 1; the
// anger values come from the card's row. Null when the card has no row, so callers must check.
std::shared_ptr<pb::DCardInfo> CommonUtils::GenCardInfo(std::int32_t cardSn) {
  const auto card = ConfCard::Get(cardSn);
  if (!card) return nullptr;
  auto info = std::make_shared<pb::DCardInfo>();
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(cardSn);
  base->setCardStarLv(0);
  info->setDBaseInfo(std::move(base));
  auto passive = std::make_shared<pb::DCardPassiveInfo>();
  passive->setSeveral(1);
  passive->setPassiveLv(1);
  info->dCardPassiveInfo().push_back(std::move(passive));
  info->setCardAngerRecover(card->angerRecover());
  info->setCardAngerMax(card->angerMax());
  return info;
}

std::int32_t CommonUtils::GetFurnitureSuiteAddHp(const ConfHomeSuite& cfgSuite, std::int32_t quality) {
  switch (quality) {
    case 1:
      return cfgSuite.whiteAddHp();
    case 2:
      return cfgSuite.greenAddHp();
    case 3:
      return cfgSuite.blueAdd();
    case 4:
      return cfgSuite.purpleAddHp();
    case 5:
      return cfgSuite.yellowAddHp();
    case 6:
      return cfgSuite.orangeAddHp();
    default:
      return 0;
  }
}

// Accepts #RGB, #RRGGBB and #RRGGBBAA, without colour names. "#F80" doubles to FF8800 and then
// gets FF as its alpha; any other length or a non-hex digit gives nullopt.
std::optional<engine::Color> CommonUtils::ParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  std::string digits(text.substr(1));
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() == 6) digits += "FF";
  if (digits.size() != 8) return std::nullopt;
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) {
    const char* first = digits.data() + 2 * i;
    const auto [end, problem] = std::from_chars(first, first + 2, bytes[i], 16);
    // The end check catches a pair such as "1G", where parsing succeeds after one digit.
    if (problem != std::errc{} || end != first + 2) return std::nullopt;
  }
  return engine::Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
}

// White stands in both for a missing row and for a colour text that does not parse.
engine::Color CommonUtils::GetNameColorByLvSn(std::int32_t honourAdvLv) {
  const auto row = ConfHonourPromote::Get(honourAdvLv);
  if (!row) return engine::Color::white();
  return ParseHtmlColor(row->color()).value_or(engine::Color::white());
}

// Lit stars come first, then marked ones up to ttl: count 2 with ttl 5 gives two white and three
// GRAY_MARKER.
std::vector<ImageListItemData> CommonUtils::getLstStar(std::int32_t count, std::int32_t ttl) {
  constexpr const char* kStar = "ui_weapon_icon_Star005";
  // A negative count would turn into a huge size in the vector's constructor below.
  const std::int32_t lit = std::max(count, 0);
  std::vector<ImageListItemData> stars(lit, ImageListItemData{kStar, engine::Color::white()});
  for (std::int32_t i = lit; i < ttl; ++i) stars.push_back({kStar, GRAY_MARKER});
  return stars;
}

void CommonUtils::LoadPlayerIcon(engine::ui::Image* imgIcon, std::int32_t icon) {
  const auto row = ConfPlayerICON::Get(icon);
  const auto& load = ShellSeams::Get().imageLoader.loadSprite;
  // If the image, the row or the loader is missing, nothing is loaded and the image keeps what it
  // shows.
  if (imgIcon && row && load) load(row->assets(), imgIcon);
}

void CommonUtils::LoadModelIcon(engine::ui::Image* imgIcon, std::string_view modelSn) {
  const auto row = ConfModel::Get(modelSn);
  const auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (imgIcon && row && load) load(row->headIcon(), imgIcon);
}

}  // namespace game
