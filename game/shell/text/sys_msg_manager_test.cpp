/*
 * Checks the message texts and the popups against small tables read from JSON in the fixture. The
 * popup seams write a line to `shown` instead of opening anything, so a test compares kinds, texts
 * and order in one list. Receive sends a message through MsgHandler, which reaches the manager
 * only after Init. The second fixture loads no message table and works on rows from the SysMsgRows
 * helper.
 */
#include "game/shell/text/sys_msg_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/sys_msg.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "protocol/core/system.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using Quillon::Locale;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SysMsgManagerTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    // Set first, because the expected number texts depend on the culture; tests that need another
    // locale switch it themselves.
    Quillon::Localization::SetLocale(Locale::enUS);
    // The rows cover each button kind: 303 has a kind without a popup, 304 has two buttons but no
    // names, and 28 names its two in one text split at "|".
    ASSERT_TRUE(ConfSysMsg::ReadBytes(Source("SysMsg", R"([
        {"sn": 28, "title": "Note", "data": "Done: {0:N1} of {1}", "btnType": 0, "btnName": "OK|Later"},
        {"sn": 42, "data": "Bind your account", "btnType": 1},
        {"sn": 300, "data": "{a} gold and {b} gems", "btnType": 0},
        {"sn": 301, "data": "Confirm {b}?", "btnType": 1, "btnName": "Yes"},
        {"sn": 302, "data": "Trade {c} for {c1}?", "btnType": 2, "btnName": "Yes|No"},
        {"sn": 303, "data": "Closable", "btnType": 3},
        {"sn": 304, "data": "Two-button, no names", "btnType": 2}])")));
    // Only 101 and 102 have names, so the other item numbers in the tests show as numbers.
    ASSERT_TRUE(ConfItem::ReadBytes(Source("Item", R"([
        {"sn": 101, "name": "Sword"}, {"sn": 102, "name": "Shield"}])")));
    ShellSeams& seams = ShellSeams::Get();
    // The prefix records which popup was asked for, so a right text in the wrong popup still
    // fails.
    seams.popupManager.showTips = [this](const std::string& content) { shown.push_back("tip:" + content); };
    seams.popupManager.showDialog = [this](const std::string& title, const std::string& message,
                                           const std::string& ok) {
      // The bars keep the fields apart, so an empty title or button name remains visible in the
      // expected line.
      shown.push_back("dialog:" + title + "|" + message + "|" + ok);
    };
    seams.popupManager.showConfirmDialog = [this](const std::string& title, const std::string& message,
                                                  const std::string& ok, const std::string& cancel) {
      shown.push_back("confirm:" + title + "|" + message + "|" + ok + "|" + cancel);
    };
  }

  static std::shared_ptr<pb::SCSysMsg> Message(std::int32_t sn) {
    auto message = std::make_shared<pb::SCSysMsg>();
    message->setSysMsgId(sn);
    return message;
  }

  // Takes the dispatcher's way instead of calling OnSCSysMsg, so the registration is tested as
  // well.
  static void Receive(std::shared_ptr<pb::SCSysMsg> message) {
    MsgHandler::Call(pb::MsgDef::SCSysMsg, std::move(message));
  }

  std::vector<std::string> shown;
};

TEST_F(SysMsgManagerTest, TextsOfANumberAndOfANumberWithoutARow) {
  const SysMsgManager& messages = SysMsgManager::Instance();
  // Without arguments nothing is formatted, so the placeholders of the body come back as they are.
  EXPECT_EQ(messages.GetMsg(28), "Done: {0:N1} of {1}");
  EXPECT_EQ(messages.GetTitle(28), "Note");
  EXPECT_EQ(messages.GetBtnName(28), std::optional(std::vector<std::string>{"OK", "Later"}));
  EXPECT_EQ(messages.GetMsg(99999), "[str_99999]");
  EXPECT_EQ(messages.GetTitle(99999), "[str_99999]");
  // The missing row is answered before any formatting is tried.
  EXPECT_EQ(messages.GetMsg(99999, {}), "[str_99999]");
  EXPECT_EQ(messages.GetBtnName(99999), std::nullopt);
  // The named constants carry the number in their name as their value.
  EXPECT_EQ(SysMsg::_10000, 10000);
  EXPECT_EQ(SysMsg::_46502, 46502);

  auto object = engine::GameObject::Create("Label");
  auto* text = object->AddComponent<engine::ui::Text>();
  messages.SetText(text, 42);
  EXPECT_EQ(text->text(), "Bind your account");
  // The label still holds the text of 42 here, so the empty result shows that it is cleared.
  messages.SetText(text, 99999);
  EXPECT_EQ(text->text(), "");
  // Returns before the row is looked up and logs nothing. The five errors counted below come from
  // the five lookups of 99999: GetMsg with and without arguments, GetTitle, GetBtnName and
  // SetText.
  messages.SetText(nullptr, 42);
  // A number without a row is a fault of the content, logged with the number.
  EXPECT_EQ(log().Messages(Quillon::LogLevel::Error).size(), 5u);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "No system message 99999"));
}

TEST_F(SysMsgManagerTest, ArgumentsAreFormattedInTheCurrentCulture) {
  // "{0:N1}" asks for one decimal and group separators, so 1234.5 shows both marks that differ
  // between the two cultures.
  const Quillon::FormatArg pars[] = {1234.5, "Ann"};
  EXPECT_EQ(SysMsgManager::Instance().GetMsg(28, pars), "Done: 1,234.5 of Ann");
  // The culture is read at each call, so the same manager and arguments give the new format at
  // once.
  Quillon::Localization::SetLocale(Locale::deDE);
  EXPECT_EQ(SysMsgManager::Instance().GetMsg(28, pars), "Done: 1.234,5 of Ann");
  // One argument for a body that also asks for {1}: the formatter fails, and the raw body comes
  // back with an error in the log.
  const Quillon::FormatArg tooFew[] = {1};
  EXPECT_EQ(SysMsgManager::Instance().GetMsg(28, tooFew), "Done: {0:N1} of {1}");
  EXPECT_FALSE(log().Messages(Quillon::LogLevel::Error).empty());
}

TEST_F(SysMsgManagerTest, PlaceholdersAreFilledFromTheMessagesLists) {
  // `a`, `b` and `c` go into the message's lists of the same letter, `msg` is its own text and
  // `shown` the expected result.
  struct Case {
    std::string name;
    std::string row;
    std::vector<float> a;
    std::vector<std::int32_t> b, c;
    std::string msg;
    std::string shown;
  };
  // With {7, 8}, {b} takes 7 and {b1} takes 8, while {b2} has no third value and stays. "{a1}
  // alone" stays although a second value exists, because the bare {a} is not in the template.
  for (const Case& c : {
           Case{"first and later values", "{b} then {b1} and {b2}", {}, {7, 8}, {}, "", "7 then 8 and {b2}"},
           Case{"a numbered form needs the bare one", "{a1} alone", {1.5f, 2.5f}, {}, {}, "", "{a1} alone"},
           Case{"floats", "{a} and {a1}", {1.5f, 2.0f}, {}, {}, "", "1.5 and 2"},
           Case{"an empty list keeps the placeholder", "{b}", {}, {}, {}, "", "{b}"},
           Case{"item names", "{c} and {c1}", {}, {}, {101, 102}, "", "Sword and Shield"},
           Case{"one item leaves {c1}", "{c} and {c1}", {}, {}, {102}, "", "Shield and {c1}"},
           Case{"an item without a row keeps its place", "{c}, {c1}", {}, {}, {999, 102}, "", "999, Shield"},
           Case{"the message's own text wins", "{b}", {}, {1}, {}, "Server text", "Server text"},
           Case{"values are data", "{b} {a}", {}, {5}, {}, "", "5 {a}"},
       }) {
    SCOPED_TRACE(c.name);
    // The number plays no part here: GetContent gets the template from the case and not from row
    // 300.
    auto message = Message(300);
    message->paramA() = c.a;
    message->paramB() = c.b;
    message->paramC() = c.c;
    // Where this text is given, the template and its value 1 for {b} go unused.
    message->setMsg(c.msg);
    EXPECT_EQ(SysMsgManager::GetContent(c.row, *message), c.shown);
  }
  auto message = Message(300);
  message->paramA() = {1.5f};
  // The same call now writes 1.5 with a decimal comma.
  Quillon::Localization::SetLocale(Locale::deDE);
  EXPECT_EQ(SysMsgManager::GetContent("{a}", *message), "1,5");
}

TEST_F(SysMsgManagerTest, ListsByPlaceholder) {
  auto pointer = Message(300);
  pb::SCSysMsg& message = *pointer;
  message.paramA() = {0.25f};
  message.paramB() = {3, -4};
  // 9 has no item row and shows as its number, so "Sword" keeps the second place.
  message.paramC() = {9, 101};
  message.paramD() = {1};
  message.paramE() = {1};
  message.paramF() = {8};
  message.paramG() = {1};
  EXPECT_THAT(SysMsgManager::GetListByKey("{a}", message), ElementsAre("0.25"));
  EXPECT_THAT(SysMsgManager::GetListByKey("{b}", message), ElementsAre("3", "-4"));
  EXPECT_THAT(SysMsgManager::GetListByKey("{c}", message), ElementsAre("9", "Sword"));
  // The message holds a value for {d}, so the empty result comes from the conversion and not from
  // an empty list; {e} and {g} below are alike.
  EXPECT_THAT(SysMsgManager::GetListByKey("{d}", message), IsEmpty());
  EXPECT_THAT(SysMsgManager::GetListByKey("{e}", message), IsEmpty());
  EXPECT_THAT(SysMsgManager::GetListByKey("{f}", message), ElementsAre("8"));
  EXPECT_THAT(SysMsgManager::GetListByKey("{g}", message), IsEmpty());
  // A letter without a list of its own gives the integers of {b}.
  EXPECT_THAT(SysMsgManager::GetListByKey("{z}", message), ElementsAre("3", "-4"));
}

TEST_F(SysMsgManagerTest, ServerMessagesShowByTheirButtonKind) {
  SysMsgManager::Instance().Init();
  SysMsgManager::Instance().Init();  // listens once

  // Row 300 is a tip, filled with a float and an integer: "2.5 gold and 3 gems".
  auto tip = Message(300);
  tip->paramA() = {2.5f};
  tip->paramB() = {3};
  Receive(tip);
  auto confirm = Message(301);
  confirm->paramB() = {12};
  Receive(confirm);
  auto trade = Message(302);
  // Only one item for a template with {c} and {c1}, so {c1} stays in the dialog's text.
  trade->paramC() = {101};
  Receive(trade);
  Receive(Message(303));
  Receive(Message(304));
  // Row 42 exists with btnType 1 and would open a dialog if the manager did not leave it to the
  // binding flow.
  Receive(Message(42));
  Receive(Message(77777));
  auto own = Message(300);
  // The message's own text replaces the template, but the btnType of row 300 still makes it a tip.
  own->setMsg("Maintenance at noon");
  Receive(own);

  // Eight messages arrive and six lines appear: 303 and 42 leave none. A second listener would
  // show up here as doubled lines.
  EXPECT_THAT(shown, ElementsAre("tip:2.5 gold and 3 gems", "dialog:|Confirm 12?|Yes",
                                 "confirm:|Trade Sword for {c1}?|Yes|No", "confirm:|Two-button, no names||",
                                 "tip:找不到系统消息:77777", "tip:Maintenance at noon"));
}

// Does without the rows of the other fixture, so what a test finds in the message table comes from
// the rows it adds itself.
class SysMsgRowsTest : public testing::ConfigTest {};

TEST_F(SysMsgRowsTest, NamedRowsStandOverTheNumberedOnesAndReadThroughLanguages) {
  Quillon::Localization::SetLocale(Locale::enUS);
  const SysMsgManager& messages = SysMsgManager::Instance();
  // The values after the number are title, body, button kind and button names.
  testing::SysMsgRows::Add({{7, {"", "Seven", 0, {}}}});
  EXPECT_EQ(messages.GetMsg(7), "Seven");
  // Checked before the numbered rows are added, as 8 lies in their range and would be found
  // afterwards.
  EXPECT_EQ(messages.FindRow(8), std::nullopt);

  // The body "Buy" of row 28 is a key of this table, so it reads "Buy it?" in enUS; a body without
  // an entry, such as "Seven", stays as it is.
  ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([{"sn": "Buy", "enUS": "Buy it?"}])")));
  testing::SysMsgRows::Numbered(2, {"Yes", "No"});
  // 28 and 3 lie within the numbered range, and the rows named here take the place of the numbered
  // ones.
  testing::SysMsgRows::Add({{28, {"Note", "Buy", 1, {"OK"}}}, {3, {"", "None", 0, {"", ""}}}});
  const auto row = messages.FindRow(28);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title, "Note");
  EXPECT_EQ(row->data, "Buy it?");
  EXPECT_EQ(row->btnType, 1);
  EXPECT_THAT(row->btnName, ElementsAre("OK"));
  // Two empty names remain two entries and do not collapse into an empty list.
  EXPECT_THAT(messages.FindRow(3)->btnName, ElementsAre("", ""));
  // Row 7 was added before the numbered rows and still stands, so a named row wins whichever comes
  // first.
  EXPECT_EQ(messages.GetMsg(7), "Seven");
  // Takes both ends of the numbered range, -1 and kLastNumbered, as well as 0 and 29, the
  // neighbour of the named 28.
  for (const std::int32_t sn : {-1, 0, 29, testing::SysMsgRows::kLastNumbered}) {
    const auto numbered = messages.FindRow(sn);
    ASSERT_TRUE(numbered) << sn;
    EXPECT_EQ(numbered->data, "msg " + std::to_string(sn));
    EXPECT_EQ(numbered->btnType, 2);
    EXPECT_THAT(numbered->btnName, ElementsAre("Yes", "No"));
  }
  // One step outside either end there is no row.
  EXPECT_EQ(messages.FindRow(-2), std::nullopt);
  EXPECT_EQ(messages.FindRow(testing::SysMsgRows::kLastNumbered + 1), std::nullopt);
}

}  // namespace
}  // namespace game
