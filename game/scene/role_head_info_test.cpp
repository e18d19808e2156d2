/*
 * Builds head cards from a text template, fills them from records or server messages, and checks
 * the widgets, the frame expiry, the bus listeners and the screen that a click opens. The fixture
 * loads small config tables and makes sprite loading write the name straight into the image, so a
 * test can read back which picture was chosen. The root member points to the latest card only, so
 * tests that build several in a loop destroy each one at the end of its round. Screens opened by a
 * click are read back from the shared list of shown screens, which is emptied before the click.
 */
#include "game/scene/role_head_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_model.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_player_icon.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::ShownScreens;

// The {type} mark is replaced when a card is made. The names must match those the card searches
// for, and the indentation nests them, so hiding m_lvGo also takes txtLv away. There is no
// imgHonour, so these tests also run the card with a widget missing.
constexpr const char* kCard = R"(Card roleheadinfo{type}
  imgPlayerIcon image
  imgPlayerFrame image
  txtName text
  m_lvGo
    txtLv text
  goFightVal
    txtFightVal text
  m_unionNameLb text
  goOnline
  goExp
    proPlayerExp image
  btnRole button at=0,0,100,100
)";

std::shared_ptr<pb::DHumanBase> Base(std::int64_t humanId, const std::string& name) {
  // Level 12 is the one whose row needs 60 experience, which the expected bar fills are worked out
  // from.
  auto base = testing::HumanBase(humanId, 12);
  // Makes the account id differ from the role id yet easy to derive: role 300 gets account 30.
  base->setAccountId(humanId / 10);
  base->setName(name);
  return base;
}

class RoleHeadInfoTest : public testing::PlayerScreensTest {
 protected:
  RoleHeadInfoTest()
      : PlayerScreensTest({"RoleInfoPanel", "BootCampRecruitInfoPanel", "MemberInformationPanel"}) {
    RegisterSceneTemplateKinds();
    // Number 0 is the default frame that an expired one falls back to, 9 a frame that differs from
    // it, and 3 an icon.
    testing::LoadTable<ConfPlayerICON>("PlayerICON", R"([{"sn": 0, "assets": "frame_plain"},
      {"sn": 3, "assets": "icon_three"}, {"sn": 9, "assets": "frame_gold"}])");
    // Level 12 needs 60, level 60 has a row without a need, and a level such as 99 has no row at
    // all: the three cases of the experience bar.
    testing::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 12, "expUpgrade": 60}, {"sn": 60}])");
    // Together with the model row below this forms the chain for a system partner: player sn 5,
    // model "Scout", picture "scout_head".
    testing::LoadTable<ConfNpc>("Npc", R"([{"sn": 5, "name": "Scout", "modelSn": "Scout"}])");
    testing::LoadTable<ConfModel>("Model", R"([{"sn": "Scout", "headIcon": "scout_head"}])");
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    // The asynchronous loader gets the same immediate function, so a sprite can be checked right
    // after the call without stepping frames.
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
    // The player belongs to union 5; the click cases count a member as one of the player's own
    // only with this id.
    PlayerHooks::Get().faction.unionId = [] { return 5; };
  }
  // The hooks are shared by the whole process, so they are reset to keep one test's union from
  // reaching the next.
  ~RoleHeadInfoTest() override { PlayerHooks::Get().Reset(); }

  // A card of that kind ("", " type=Self", " type=Bro") on the window canvas, awake.
  RoleHeadInfo* MakeCard(const std::string& kind = "") {
    std::string text = kCard;
    // The number 6 is the length of "{type}". An empty kind leaves the plain component, which
    // follows nobody.
    text.replace(text.find("{type}"), 6, kind);
    auto built = engine::ui::UiTemplate::Build(text);
    EXPECT_TRUE(built) << built.error();
    root = built.value();
    root->transform()->SetParent(Manager().LayerCanvas(PanelLayer::Window)->transform(), false);
    root->SetActive(true);
    return root->GetComponent<RoleHeadInfo>();
  }
  template <class T>
  T* Widget(std::string_view name) const {
    return FindDescendantComponent<T>(root->transform(), name);
  }
  bool Showing(std::string_view name) const {
    // Reads the object's own switch, so a widget inside a hidden group can still count as showing.
    return FindDescendant(root->transform(), name)->gameObject()->activeSelf();
  }
  std::string Frame() const { return Widget<engine::ui::Image>("imgPlayerFrame")->sprite(); }
  float Bar() const { return Widget<engine::ui::Image>("proPlayerExp")->fillAmount(); }
  std::vector<std::string> Clicked() {
    // Drops the screens of earlier clicks, so the result holds only what this click opened.
    ShownScreens().clear();
    EXPECT_TRUE(engine::ui::UiInput::Click(Widget<engine::ui::Button>("btnRole")->gameObject()));
    // Gives the panel manager a few frames to bring the screen up before the names are read.
    Frames(4);
    return ShownNames();
  }
  static void Partner(std::shared_ptr<pb::DBro> bro) {
    auto msg = std::make_shared<pb::SCBroData>();
    msg->setDBro(std::move(bro));
    // Sent as a server message, so the partner reaches the card through PlayerModule and its
    // events and not by a direct fill.
    MsgHandler::Call(pb::MsgDef::SCBroData, msg);
  }

  engine::GameObject* root = nullptr;
};

TEST_F(RoleHeadInfoTest, AFrameWithAnExpiryFallsBackToTheDefaultFrameWhenTheServerTimeReachesIt) {
  const struct {
    const char* form;
    std::function<void(RoleHeadInfo&)> show;
    std::int64_t expiry;  // ms
  } cases[] = {
      {"account-centre role, seconds",
       [](RoleHeadInfo& card) {
         retRoleInfo role;
         role.icon_frame = 9;
         // 100 seconds in the record must be stored by the card as 100000 ms.
         role.icon_frame_time = 100;
         card.ShowInfo(role);
       },
       100'000},
      {"friend entry, seconds",
       [](RoleHeadInfo& card) {
         retFriend entry;
         entry.icon_frame = 9;
         entry.icon_frame_time = 100;
         card.ShowInfo(entry);
       },
       100'000},
      {"friend's partner side, seconds",
       [](RoleHeadInfo& card) {
         retFriend entry;
         entry.cp_icon_frame = 9;
         entry.cp_icon_frame_time = 100;
         card.ShowCPInfo(entry);
       },
       100'000},
      {"protocol icon, ms",
       [](RoleHeadInfo& card) {
         auto base = Base(70, "Mira");
         auto icon = std::make_shared<pb::DICON>();
         icon->setIconFrame(9);
         // Already in ms, so the value has to arrive unchanged.
         icon->setIconFrameTime(100'000);
         base->setDICON(icon);
         card.ShowInfo(*base);
       },
       100'000},
      {"friend entry without expiry",
       [](RoleHeadInfo& card) {
         retFriend entry;
         // The expiry is left unset; the card stores 0 and keeps the gold frame however much time
         // passes.
         entry.icon_frame = 9;
         card.ShowInfo(entry);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    RoleHeadInfo* card = MakeCard();
    // One second before the expiry. The two half-second frames below bring the clock to 99.5 s,
    // where the frame must hold, and then to exactly 100 s, where it must change.
    TimeManager::Instance().SetServerTime(99'000);
    c.show(*card);
    EXPECT_EQ(card->frameExpiredTime(), c.expiry);
    EXPECT_EQ(Frame(), "frame_gold");
    Frames(1, 0.5);
    EXPECT_EQ(Frame(), "frame_gold");
    Frames(1, 0.5);  // 100 s
    EXPECT_EQ(Frame(), c.expiry ? "frame_plain" : "frame_gold");
    // Long past any expiry: the default frame stays in place, and the case without an expiry still
    // shows its own.
    Frames(1, 1000);
    EXPECT_EQ(Frame(), c.expiry ? "frame_plain" : "frame_gold");
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(RoleHeadInfoTest, TheFormsFillWhatTheirRecordsCarry) {
  RoleHeadInfo* card = MakeCard();
  retFriend entry;
  entry.friend_account_id = 8;
  entry.friend_role_id = 5'000'000'123;  // above 32 bits
  entry.friend_name = "Ash";
  entry.icon = 3;
  entry.level = 40;
  entry.is_online = 1;
  entry.union_name = "";
  card->ShowInfo(entry);
  // The id has to come through whole; cut to 32 bits it would be another role.
  EXPECT_EQ(card->humanId(), 5'000'000'123);
  EXPECT_EQ(card->accountId(), 8);
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Ash");
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerIcon")->sprite(), "icon_three");
  EXPECT_EQ(Widget<engine::ui::Text>("txtLv")->text(), "40");
  EXPECT_TRUE(Showing("goOnline"));
  EXPECT_EQ(Widget<engine::ui::Text>("m_unionNameLb")->text(), "");  // no brackets around nothing

  auto base = Base(71, "<color=red>Bo</color>");
  base->setUnionName("Wolves");
  base->setCombat(880);
  card->ShowInfo(*base);
  EXPECT_EQ(Widget<engine::ui::Text>("m_unionNameLb")->text(), "[Wolves]");
  // A name is shown as the player wrote it.
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->VisibleText(), "<color=red>Bo</color>");
  EXPECT_EQ(Widget<engine::ui::Text>("txtFightVal")->text(), "880");
  // The friend shown before was online, so this also checks that the mark is switched off again
  // when the card is reused.
  EXPECT_FALSE(Showing("goOnline"));

  // A team member shows no experience; the player shows it from the money's Exp, never online.
  pb::DMemberInfo member;
  member.setDHumanBase(base);
  card->ShowInfo(member);
  EXPECT_FALSE(Showing("proPlayerExp"));
  auto snapshot = testing::Snapshot(70, 12);
  snapshot->dHuman()->money()->setExp(15);
  // The record says online on purpose: the player's own form must still hide the mark.
  snapshot->dHuman()->dHumanBase()->setIsOnline(true);
  card->ShowInfo(*snapshot->dHuman());
  // The team member just before had hidden the bar, so showing the player has to switch it on
  // again.
  EXPECT_TRUE(Showing("proPlayerExp"));
  // 15 of the 60 that level 12 needs.
  EXPECT_FLOAT_EQ(Bar(), 0.25f);
  EXPECT_FALSE(Showing("goOnline"));

  // The top level needs nothing: a full bar. A level without a row leaves the fill.
  card->RefreshExp(60, 7);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  // Puts a known fill of 3 / 60 = 0.05 in the bar first; the call for level 99, which has no row,
  // must leave it there.
  card->RefreshExp(12, 3);
  card->RefreshExp(99, 50);
  EXPECT_FLOAT_EQ(Bar(), 0.05f);
}

TEST_F(RoleHeadInfoTest, APartnerCardFollowsThePartnerAndShowsASystemPartnersModelHead) {
  auto npc = std::make_shared<pb::DBro>();
  // An id below 1 marks a system partner, and the player sn set next leads to its NPC row.
  npc->setDHumanBase(Base(-1, "Scout"));
  npc->dHumanBase()->setPlayerSn(5);
  Partner(npc);
  // Other objects may listen to the same event, so the counts are compared with this starting
  // value and not with fixed numbers.
  const std::size_t before = Messenger::ListenerCount(static_cast<int>(GameEvent::Player_TeamInfoChange));

  // The partner is already known, so waking the card is enough to fill it; no ShowInfo call is
  // made here.
  RoleHeadInfo* card = MakeCard(" type=Bro");
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Scout");
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerIcon")->sprite(), "scout_head");
  EXPECT_EQ(Frame(), "frame_plain");
  for (const char* group : {"m_lvGo", "goExp", "goFightVal", "goOnline"})
    EXPECT_FALSE(Showing(group)) << group;

  // However often it is asked to show, it hears each event once.
  card->ShowInfo();
  card->ShowInfo();
  EXPECT_EQ(Messenger::ListenerCount(static_cast<int>(GameEvent::Player_TeamInfoChange)), before + 1);

  auto real = std::make_shared<pb::DBro>();
  real->setDHumanBase(Base(900, "Kai"));
  real->dHumanBase()->setIsOnline(true);
  real->setExp(30);
  // The card isn't touched directly: the new partner must reach it through its listeners, and the
  // groups hidden for the system partner must return.
  Partner(real);
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Kai");
  EXPECT_EQ(card->humanId(), 900);
  for (const char* group : {"m_lvGo", "goExp", "goFightVal", "goOnline"})
    EXPECT_TRUE(Showing(group)) << group;
  // 30 of the 60 that level 12 needs.
  EXPECT_FLOAT_EQ(Bar(), 0.5f);

  // A stale copy of the partner shows the live record.
  pb::DBro stale;
  stale.setDHumanBase(Base(900, "Kai (old)"));
  // The ids match, so the card takes the name from the live record and ignores the one passed in.
  card->ShowInfo(stale);
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Kai");

  auto offline = std::make_shared<pb::SCBroOnline>();
  offline->setIsOnline(false);
  MsgHandler::Call(pb::MsgDef::SCBroOnline, offline);
  EXPECT_FALSE(Showing("goOnline"));

  // Another kind drops the partner's listeners; the card's end drops its own.
  card->SetInfoType(RoleHeadInfo::InfoType::Self);
  // Changing the kind has removed the partner listener at once, although the new kind hasn't been
  // shown yet.
  EXPECT_EQ(Messenger::ListenerCount(static_cast<int>(GameEvent::Player_TeamInfoChange)), before);
  const std::size_t levels = Messenger::ListenerCount(static_cast<int>(GameEvent::Player_LevelChange));
  card->ShowInfo();
  card->ShowInfo();
  EXPECT_EQ(Messenger::ListenerCount(static_cast<int>(GameEvent::Player_LevelChange)), levels + 1);
  // Destroying the card must release its listeners, otherwise the bus would keep callbacks bound
  // to an object that is gone.
  engine::Object::DestroyImmediate(root);
  EXPECT_EQ(Messenger::ListenerCount(static_cast<int>(GameEvent::Player_LevelChange)), levels);
}

TEST_F(RoleHeadInfoTest, APlayerCardFollowsThePlayer) {
  // The player's data has to be there before the card wakes, because it is filled at that moment.
  MsgHandler::Call(pb::MsgDef::SCHumanData, testing::Snapshot(70, 12));
  player.humanInfo()->dHumanBase()->setName("Mira");
  RoleHeadInfo* card = MakeCard(" type=Self");
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Mira");
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  player.humanInfo()->money()->setExp(45);
  // Changing the record alone doesn't move the bar; the event makes the card read it again, and 45
  // of 60 gives 0.75.
  Messenger::Broadcast(GameEvent::Player_MoneyChange);
  EXPECT_FLOAT_EQ(Bar(), 0.75f);
  EXPECT_EQ(card->humanId(), 70);
}

TEST_F(RoleHeadInfoTest, AClickOpensTheScreenAboutTheRole) {
  auto member = [](std::int32_t unionId, bool regular) {
    auto entry = std::make_shared<pb::DUnionMember>();
    entry->setDHumanBase(Base(300, "Lin"));
    entry->setUnionId(unionId);
    entry->setIsRegulars(regular);
    return entry;
  };
  // Kept in a variable so that the test can check that this very record, and not an equal one,
  // reaches the opened screen.
  auto found = member(5, true);
  PlayerHooks::Get().faction.getMember = [found](std::int64_t roleId) {
    // Only role 300 is known to the union, which makes role 301 the door member outside it.
    return roleId == 300 ? found : nullptr;
  };
  auto door = [](std::int64_t roleId) {
    auto entry = std::make_shared<pb::DUnionBossDoorMember>();
    entry->setDHumanBase(Base(roleId, "Lin"));
    return entry;
  };
  const struct {
    const char* record;
    std::function<void(RoleHeadInfo&)> show;
    const char* opens;  // "" for nothing
    // Left null where the data handed to the screen isn't checked.
    std::shared_ptr<pb::DUnionMember> shownMember = nullptr;
  } cases[] = {
      {"a regular of the player's union", [&](RoleHeadInfo& card) { card.ShowInfo(member(5, true)); },
       "MemberInformationPanel"},
      {"a regular of another union", [&](RoleHeadInfo& card) { card.ShowInfo(member(6, true)); },
       "RoleInfoPanel"},
      {"an applicant of the player's union", [&](RoleHeadInfo& card) { card.ShowInfo(member(5, false)); },
       "RoleInfoPanel"},
      {"a door member in the union", [&](RoleHeadInfo& card) { card.ShowInfo(door(300)); },
       "MemberInformationPanel", found},
      {"a door member outside it", [&](RoleHeadInfo& card) { card.ShowInfo(door(301)); }, "RoleInfoPanel"},
      {"a boot-camp record",
       [](RoleHeadInfo& card) {
         pb::DNewbieHumanBase newbie;
         newbie.setDHumanBase(Base(300, "Lin"));
         card.ShowInfo(newbie);
       },
       "BootCampRecruitInfoPanel"},
      {"no role", [](RoleHeadInfo& card) { card.ShowInfo(*Base(0, "")); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    RoleHeadInfo* card = MakeCard();
    // Each round uses a fresh card, so no member record or boot-camp mark is carried over from the
    // case before.
    c.show(*card);
    const std::vector<std::string> opened = Clicked();
    if (*c.opens) {
      EXPECT_THAT(opened, ElementsAre(c.opens));
    } else {
      EXPECT_TRUE(opened.empty());
    }
    if (c.shownMember) {
      // The cast succeeds only for exactly this pointer type, so the check covers the type of the
      // data as well as the record.
      EXPECT_EQ(std::any_cast<std::shared_ptr<pb::DUnionMember>>(ShownScreens()[0].data), c.shownMember);
    }
    // Closes the opened screen and lets it finish, so the next round's click starts from an empty
    // window layer.
    Manager().ClosePanelsByLayer(PanelLayer::Window);
    Frames(2);
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(RoleHeadInfoTest, ANewbieChatLineMarksTheCardForTheBootCampUntilAnotherLineComes) {
  RoleHeadInfo* card = MakeCard();
  pb::DChat line;
  line.setDHumanBase(Base(5'000'000'123, "Ash"));
  line.setType(pb::EChannel::ChannelNewbie);
  card->ShowInfo(line);
  EXPECT_THAT(Clicked(), ElementsAre("BootCampRecruitInfoPanel"));
  // The account id comes first, then the role id. Integer division by 10 makes 500000012 out of
  // 5000000123, and both must arrive as 64-bit values.
  EXPECT_EQ(std::any_cast<std::vector<std::int64_t>>(ShownScreens()[0].data),
            (std::vector<std::int64_t>{500'000'012, 5'000'000'123}));
  Manager().ClosePanelsByLayer(PanelLayer::Window);
  Frames(2);

  // The same sender on another channel: only the channel changes, so it alone must clear the mark.
  line.setType(pb::EChannel::ChannelWorld);
  card->ShowInfo(line);
  EXPECT_FALSE(card->isBootCamp());
  EXPECT_THAT(Clicked(), ElementsAre("RoleInfoPanel"));
  EXPECT_EQ(std::any_cast<std::vector<std::int64_t>>(ShownScreens()[0].data),
            (std::vector<std::int64_t>{500'000'012, 5'000'000'123}));

  // A line without a sender changes nothing.
  pb::DChat system;
  // The newbie channel would set the mark if the missing sender weren't checked first.
  system.setType(pb::EChannel::ChannelNewbie);
  card->ShowInfo(system);
  EXPECT_FALSE(card->isBootCamp());
}

}  // namespace
}  // namespace game
