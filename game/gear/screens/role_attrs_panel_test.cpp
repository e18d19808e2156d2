#include "game/gear/screens/role_attrs_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/config/loc_text.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/shell/core/network_utils.h"
#include "protocol/core/player.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kAccount = 42;
// Above 32 bits, so that a truncated id shows.
constexpr std::int64_t kOtherRole = 5'000'000'123;

std::shared_ptr<pb::DPropValue> Prop(pb::EProp type, std::int32_t value) {
  auto prop = std::make_shared<pb::DPropValue>();
  prop->setType(type);
  prop->setValue(value);
  return prop;
}

class RoleAttrsTest : public testing::GearScreensTest {
 protected:
  RoleAttrsTest() : GearScreensTest({}) { UsePlatform(0); }

  // True while the panel exists and is opening but is not yet visible, the state it keeps until
  // its data is ready.
  static bool Waiting() {
    auto* view = Shown<RoleAttrsPanel>();
    return view && view->opening() && !view->Visible();
  }
  // Opens the breakdown of another role and waits for the centre's answer to be taken.
  void OpenOther() {
    OpenAndShow("RoleAttrsPanel", std::vector<std::int64_t>{kAccount, kOtherRole});
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // still runs its own checks.
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(3);
  }
};

TEST_F(RoleAttrsTest, TheOwnRoleShowsTheServersAnswerEvenWithoutItsRoleId) {
  OpenAndShow("RoleAttrsPanel", std::vector<std::int64_t>{kAccount, kPlayerId});
  const auto asked = Sent<pb::CSHumanProp>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->humanId(), kPlayerId);
  EXPECT_TRUE(Waiting());  // for the answer

  auto own = std::make_shared<pb::SCHumanPropChange>();
  // Sent out of order on purpose: the rows expected below come back as HpMax, Atk, Def, which
  // proves the sort. No role id is set on the message.
  own->levelProp() = {Prop(pb::EProp::Def, 5), Prop(pb::EProp::HpMax, 100), Prop(pb::EProp::Atk, 20)};
  own->clothingProp() = {Prop(pb::EProp::Atk, 7)};
  own->equipProp() = {Prop(pb::EProp::HpMax, 9)};
  // This group has no list in the panel. The value 99 would stand out if it were mixed into the
  // equipment rows, which must be exactly "HpMax 9".
  own->weaponProp() = {Prop(pb::EProp::Def, 99)};
  Deliver(own);
  Frames(3);
  auto* view = Shown<RoleAttrsPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  EXPECT_FALSE(Waiting());
  EXPECT_THAT(AttrRows(view->LvAttrs), ElementsAre("HpMax 100", "Atk 20", "Def 5"));
  EXPECT_THAT(AttrRows(view->SuitAttrs), ElementsAre("Atk 7"));
  EXPECT_THAT(AttrRows(view->EquipAttrs), ElementsAre("HpMax 9"));
  EXPECT_THAT(AttrRows(view->HomeAttrs), IsEmpty());
  // The own role must be served by the packet alone, with no HTTP request.
  EXPECT_THAT(centre.Requests(), IsEmpty());

  ASSERT_TRUE(Click("RoleAttrsPanel", "m_closeBtn"));
  Frames(3);
  EXPECT_EQ(Shown<RoleAttrsPanel>(), nullptr);
}

TEST_F(RoleAttrsTest, AnotherRolesGroupTextsAreEachAJsonObject) {
  // The group texts are JSON inside JSON strings, hence the escaped quotes. Between them they
  // cover a full object, an empty one, one lacking a member, an array, an empty text and plain
  // words.
  centre.Reply("/Role/getRoleAttrs", R"({"retcode": 0, "attrs": {"HumanId": 1,
      "Level": "{\"HpMax\": 300, \"Atk\": 40, \"Def\": 12}", "HomeFurniturePropJSON": "{}",
      "CardStarPropJSON": "{\"HpMax\": 8, \"Def\": 2}", "Fashion": "[1, 2]", "ItemEquip": "",
      "HonourPromotePropJSON": "not json"}})");
  OpenOther();
  const auto requests = centre.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/Role/getRoleAttrs");
  EXPECT_THAT(requests[0].Keys(), ElementsAre("rid", "aid"));
  // Cut to 32 bits the id would read 705032827, so the full number proves that all 64 bits reach
  // the request.
  EXPECT_EQ(requests[0]["rid"], "5000000123");
  EXPECT_EQ(requests[0]["aid"], "42");
  EXPECT_THAT(Sent<pb::CSHumanProp>(0), IsEmpty());

  auto* view = Shown<RoleAttrsPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  EXPECT_THAT(AttrRows(view->LvAttrs), ElementsAre("HpMax 300", "Atk 40", "Def 12"));
  // An empty object still counts as an object, so it gives three zero rows, unlike the empty text
  // for equipment below.
  EXPECT_THAT(AttrRows(view->HomeAttrs), ElementsAre("HpMax 0", "Atk 0", "Def 0"));
  EXPECT_THAT(AttrRows(view->CardsAttrs), ElementsAre("HpMax 8", "Atk 0", "Def 2"));  // no "Atk"
  EXPECT_THAT(AttrRows(view->SuitAttrs), IsEmpty());                                  // an array
  EXPECT_THAT(AttrRows(view->EquipAttrs), IsEmpty());
  EXPECT_THAT(AttrRows(view->PromoteAttrs), IsEmpty());
  Picture("role_screens", "attribute_breakdown");
}

TEST_F(RoleAttrsTest, AFailedOrRefusedRequestTipsAndCloses) {
  // A failed HTTP status and a body that is no object share one tip; a nonzero retcode has its
  // own, with the code filled in.
  const struct {
    testing::RecordingAccountCentre::Answer answer;
    std::string tip;
  } cases[] = {
      {{500, ""}, LocText::GetLocString("UI_RoleAttrs_4")},
      {{200, "no object"}, LocText::GetLocString("UI_RoleAttrs_4")},
      {{200, R"({"retcode": 7, "desc": "no such role"})"}, LocText::GetLocString("UI_RoleAttrs_5", "7")},
  };
  // Every pass opens the same panel again, so each case also relies on the one before having
  // closed it. The trace names the failing case by its reply body.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.body);
    centre.Reply("/Role/getRoleAttrs", std::vector<testing::RecordingAccountCentre::Answer>{c.answer});
    OpenOther();
    EXPECT_EQ(TakeTip(), c.tip);
    EXPECT_EQ(Shown<RoleAttrsPanel>(), nullptr);
    // Checks that the panel is no longer registered as open, besides not being on screen.
    EXPECT_FALSE(Opened("RoleAttrsPanel"));
  }
}

}  // namespace
}  // namespace game
