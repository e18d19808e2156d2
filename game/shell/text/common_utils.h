// The game's shared static helpers: localised text (the lookups GetLocString and GetLocStringArray come from
// the config tables, which resolve their own localised columns through them while reading), numbers and
// texts for display, times in the UTC+8 wall clock, the account centre's result code, the player's money
// and items, and, from its bases, scene objects and collections.
//
// Text shown to the player is written in the current locale's culture; what is parsed (JSON, keys) is read
// culture-invariant.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/value_types.h"
#include "framework/core/date_format.h"
#include "game/config/loc_text.h"
#include "game/shell/text/collection_utils.h"
#include "game/shell/text/item_widget_data.h"
#include "game/shell/text/scene_object_utils.h"
#include "protocol/core/money.msg.h"

namespace engine::ui {
class Text;
}

namespace pb {
class DCardInfo;
class DProduce;
}  // namespace pb

namespace game {

class ConfHomeSuite;

class CommonUtils : public LocText, public SceneObjectUtils, public CollectionUtils {
 public:
  using CollectionUtils::SplitList;
  using LocText::SplitList;

  // Localised text with table references.

  // The template formatted with the parameters ("{0}", "{1}" ...), after every parameter holding a table
  // reference ("&LocString...") was replaced in the list by its expansion. No parameters: the template as
  // it stands. A template that does not fit, or a reference that cannot be expanded, is logged on Dev and
  // the template is shown unformatted.
  static std::string GetLocContent(std::string_view content, std::vector<std::string>& parameters);
  // One reference's expansion (see conf_reference.h).
  static engine::Result<std::string> FormatConfParameter(std::string_view paramter);

  // Numbers and texts.

  // Up to 100,000 in plain decimal; above, shortened with two decimals at most: K, M and B, or in Chinese
  // the ten-thousands and hundred-millions of "UI_Common_8" and "UI_Common_9". A "+" before a positive
  // number when showSign is set.
  static std::string FormatNumber(std::int64_t num, bool showSign = false);
  // "50<size=20>.25</size>%": the whole percent, then its fraction in the smaller size (nothing for none).
  static std::string FormatPercentString(float progress, std::int32_t fontSize);
  // "12.<size=20>5</size>" for "12.5"; a text without a point unchanged.
  static std::string SplitNum(std::string_view num, std::int32_t size);
  static std::string ConvLvDesc(std::int32_t lvSn);
  // The quality's word (system message 10544 + quality) directly followed by the part's (10549 + part).
  static std::string ConvEquipDesc(std::int32_t quality, std::int32_t equipPart);
  static std::string GetQualityStr(std::int32_t quality);                 // 1 to 3; "unknown" for any other
  static std::string GetCardRaceStr(std::int32_t race);                   // 1 to 4; "unknown" for any other
  static std::string GetFurnitureSuiteQualityName(std::int32_t quality);  // quality 1 → "Code_Home_12"
  static std::string GetFurnitureSuiteQualityImgName(std::int32_t quality);
  // "male_<file>" or "female_<file>".
  static std::string GetFileNameBySex(std::string_view fileName, bool isMale);
  // "<color=#RRGGBB>content</color>", alpha left out.
  static std::string GetHtmlStringByColor(std::string_view content, const engine::Color& c);
  static std::string ListIntToStr(std::span<const std::int32_t> lst, std::string_view strseparator);
  static std::string ListLongToStr(std::span<const std::int64_t> lst, std::string_view strseparator);

  // Code units are UTF-16's, as the display rules count them.
  static bool IsChinese(char16_t c) { return c >= 0x4E00 && c <= 0x9FBB; }
  static bool IsWordChar(char16_t c) { return c >= 0x0391 && c <= 0xFFE5; }
  // Display width of a name: 2 for each word character's code unit, 1 for every other.
  static std::int32_t GetStringByteCount(std::string_view str);
  // 2 for each code unit outside ASCII, 1 for every other.
  static std::int32_t GetByteCount(std::string_view name);
  // The sum of the message's characters' advances in the label's font, size and style, in pixels; 0 without
  // a label.
  static std::int32_t CalculateLengthOfText(const engine::ui::Text* labContent, std::string_view message);

  // The account centre's reply: its integer "retcode"; -2 when an object lacks it; -1 when the reply is not
  // a JSON object or "retcode" is no integer (that logged on Dev). The second form also hands out the
  // object (null when there is none).
  static std::int32_t ParseJsonResult(std::string_view strJson);
  static std::int32_t ParseJsonResult(std::string_view strJson, nlohmann::json& dict);

  // Times. Server time stamps are milliseconds since the Unix epoch, shown as the wall clock of UTC+8
  // whatever the device's zone.

  // At most two number-and-unit pairs ("1 day 1 hour" as "1天1小时" with the "UI_CommonTime_1" to "_4"
  // units): days from 25 hours on, else hours, else minutes, else seconds; a negative duration reads as 0
  // seconds, so a count-down past its end never shows below zero.
  static std::string TimeToDisplay(std::int64_t time, bool displayHour);
  // Milliseconds between 1970-01-01 08:00:00 and the wall-clock time, truncated.
  static std::int64_t ConvertDateTimeToLong(Quillon::CalendarTime time);
  static Quillon::CalendarTime ConvertLongToDateTime(std::int64_t timeStamp);
  static bool IsSameDate(std::int64_t timeStamp1, std::int64_t timeStamp2);
  // The index of the first mark (seconds before destTime, largest first) crossed between the last check and
  // now; -1 when none was, or when now is still above the first mark not crossed before.
  static std::int32_t CheckCountdownTimeArray(std::int64_t lastServerTime, std::int64_t serverTime,
                                              std::int64_t destTime, std::span<const std::int32_t> timeArr);

  // The player's money and items.

  // The amount of a currency (Coin 1 ... Money21 21); 0 for any other number and before the player's data.
  static std::int64_t GetMoney(std::int32_t moneyItemSn);
  static std::int64_t GetMoney(pb::EMoney type) { return GetMoney(static_cast<std::int32_t>(type)); }
  // By the item's type: 0 a currency, 2 none kept, any other the bag's count. An item number without a row
  // (it comes from the server) has none.
  static std::int64_t GetItemNum(std::int32_t itemSn);
  // The tip of system message 5000 + the currency number.
  static void ShowMoneyNotEnough(std::int32_t moneyItemSn);
  static void ShowMoneyNotEnough(pb::EMoney money) { ShowMoneyNotEnough(static_cast<std::int32_t>(money)); }
  // One item cell per reward entry, in order: the row of its number (none without one) and its count.
  static std::vector<PackageItemData> Produces2PackageItemDatas(
      const std::vector<std::shared_ptr<pb::DProduce>>& lstProduces);
  // A preview record of a card: star level 0, one passive of level 1, anger from the card's row; none for
  // a card number without a row.
  static std::shared_ptr<pb::DCardInfo> GenCardInfo(std::int32_t cardSn);
  // The suite's added health points for a quality 1 to 6; 0 for any other.
  static std::int32_t GetFurnitureSuiteAddHp(const ConfHomeSuite& cfgSuite, std::int32_t quality);
  // "#RGB", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
  static std::optional<engine::Color> ParseHtmlColor(std::string_view text);
  // The honour level's name colour, its row's HTML colour ("#RRGGBB", "#RRGGBBAA", "#RGB"); white without a
  // row or a readable colour.
  static engine::Color GetNameColorByLvSn(std::int32_t honourAdvLv);
  // `ttl` star icons: the first `count` white, the rest in the grey marker's colour.
  static std::vector<ImageListItemData> getLstStar(std::int32_t count, std::int32_t ttl);
  // The icon's sprite (its ConfPlayerICON row's assets) loaded at once into the image; nothing for no image
  // or no row.
  static void LoadPlayerIcon(engine::ui::Image* imgIcon, std::int32_t icon);
  // The model's head icon (its ConfModel row's headIcon) loaded in the background into the image; nothing
  // for no image or no row.
  static void LoadModelIcon(engine::ui::Image* imgIcon, std::string_view modelSn);
};

}  // namespace game
