// Test fixture of the card screens: the shared cells' fixture (sample templates, scripted game server,
// sprites named at once) with the card tables of a small collection, the card store, the world's entities
// advanced every frame, system messages read as "msg <sn>", and the role screen standing in.
//
//   Own({Card(kHealer, 1)}); Held(kHealer, 3); OpenAndShow("CardMainPanel", pb::EMod::ModCard);
//
//   card        type   race  stars  notes
//   kHealer     skill  1     0-2    1 costs 2 copies; 2 costs 5 copies and 2 of item kStone; passive 1/9..11
//   kMender     skill  2     0-1
//   kStriker    skill  3     0
//   kBrawler    skill  4     0
//   kBlade      weapon 1     0      its own skill and weapon skill
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_model.h"
#include "game/config/conf_param.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_level.h"
#include "game/config/conf_stage.h"
#include "game/config/testing/load_table.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_info_panel.h"
#include "game/player/screens/player_screens_install.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/loaders/image_widgets.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"

namespace game::testing {

// Tests set up state by playing the server: cards, copies, promotion and gold all arrive as
// messages through Deliver, not by writing to CardModule. Rows are read and pressed by the object
// names in their templates. A derived fixture can load further tables and deliver more records in
// its own constructor, since the store is running by then.
class CardScreensTest : public WidgetsTest {
 protected:
  // The constructor's snapshot and Own use the same id, so the card records are addressed to the
  // player who is logged in here.
  static constexpr std::int64_t kOwnId = 7001;
  static constexpr std::int32_t kHealer = 21;
  static constexpr std::int32_t kMender = 22;
  static constexpr std::int32_t kStriker = 23;
  static constexpr std::int32_t kBrawler = 24;
  static constexpr std::int32_t kBlade = 25;
  // Rows of other tables that the cards refer to: kGem is the passive item of kHealer's levels,
  // kStone the item its star 2 costs, and kCave the stage named by its passive level 10.
  static constexpr std::int32_t kGem = 601;
  static constexpr std::int32_t kStone = 501;
  static constexpr std::int32_t kCave = 50;

  // With the role screen and those screens standing in.
  explicit CardScreensTest(std::vector<std::string> standIns = {})
      : WidgetsTest(WithRoleScreen(std::move(standIns))) {
    // Widget kinds and panels have to be registered before a test builds a template or opens a
    // screen.
    RegisterImageWidgetKinds();
    InstallPlayerScreens();
    SysMsgRows::Numbered();
    loop.AddFrameService([] { WorldModule::Instance().Update(); });
    m_shown = Messenger::AddListener(GameEvent::UI_Show,
                                     MessengerCallback<BasePanel*>::Bind(this, [this](BasePanel* panel) {
                                       // WaitPanel is left out, so that the names a test compares
                                       // are not mixed with it.
                                       if (panel->type()->name != "WaitPanel")
                                         m_opens.push_back(panel->type()->name);
                                     }));
    // The order matters: the tables come first, then the store starts, and it is running when the
    // snapshot and the promotion arrive.
    LoadTables();
    CardModule::Instance().Init();
    Deliver(Snapshot(kOwnId));
    Honour(1);
  }
  // The store is a singleton and outlives the fixture, so what Init started is ended here, before
  // the next test starts it again.
  ~CardScreensTest() override { CardModule::Instance().DeInit(); }

  static void LoadTables();
  // Static because it runs in the initializer list, before the base class is constructed.
  static std::vector<std::string> WithRoleScreen(std::vector<std::string> standIns) {
    standIns.push_back("RoleInfoPanel");
    return standIns;
  }

  // The server's record of these own cards.
  void Own(std::vector<std::shared_ptr<pb::DCardInfo>> cards) {
    auto msg = std::make_shared<pb::SCCardInfo>();
    msg->setId(kOwnId);
    msg->dCardInfo() = std::move(cards);
    Deliver(msg);
  }
  // The card and its count travel as two parallel lists, here with one entry each. The count
  // includes the owned card itself: the wish list shows 3 held copies as 2 spare ones.
  void Held(std::int32_t cardSn, std::int32_t count) {
    auto msg = std::make_shared<pb::SCCardNum>();
    msg->cardSn() = {cardSn};
    msg->cardNum() = {count};
    Deliver(msg);
  }
  // Tests vary the advanced level alone; the promote level stays 1.
  void Honour(std::int32_t advLv) {
    auto msg = std::make_shared<pb::SCPromoteChange>();
    msg->setPromoteLv(1);
    msg->setPromoteAdvLv(advLv);
    Deliver(msg);
  }
  // Gold held, as the server reports it.
  void Gold(std::int64_t gold) {
    auto money = std::make_shared<pb::DMoney>();
    money->setGold(gold);
    auto msg = std::make_shared<pb::SCMoneyInfoChange>();
    msg->setMoney(money);
    Deliver(msg);
  }

  // The info screen's controller, shown or closed.
  static CardInfoCtrl* Info() {
    // Null while the screen is not loaded.
    BasePanel* view = Loaded("CardInfoPanel");
    return view ? dynamic_cast<CardInfoCtrl*>(view->ctrl()) : nullptr;
  }
  static UIList* ListOf(const std::string& screen, const std::string& list) {
    return Widget<UIList>(screen, list);
  }
  template <class TRow>
  static TRow* Row(const std::string& screen, const std::string& list, int index) {
    // Null when the list is not found or the row is of another type than TRow. The index is passed
    // on as given.
    UIList* rows = ListOf(screen, list);
    return rows ? dynamic_cast<TRow*>(rows->GetItem(index)) : nullptr;
  }
  // Presses a row's named object through the UI's input.
  static bool Press(engine::Component* row, const std::string& object) {
    // False for a null row, so a test that asserts the press also notices that the row was not
    // found.
    return row && engine::ui::UiInput::Click(FindNamed(row->transform(), object));
  }
  // Holds the pointer on the row for that long in real time, then lets go and clicks its button.
  void HoldRow(engine::Component* row, const std::string& button, double seconds) {
    const engine::Vector2 at = engine::ui::RectTransform::Of(row->gameObject())->WorldRect().center();
    // ASSERT needs a void function, and a failure leaves only HoldRow: the calling test goes on.
    ASSERT_TRUE(engine::ui::UiInput::PointerDown(at));
    // The cast cuts off the fraction, so 0.5 is added to round to the nearest number of 0.1 s
    // frames. For example, 0.3 / 0.1 comes out just below 3 in floating point and would otherwise
    // give 2 frames.
    Frames(static_cast<int>(seconds / 0.1 + 0.5), 0.1);
    ASSERT_TRUE(engine::ui::UiInput::PointerUp(at));
    // The result of this click is not checked, unlike the pointer's down and up.
    Press(row, button);
    Frames(4);
  }
  // A template built on the window layer, where it can be touched.
  engine::GameObject* Build(std::string_view text) {
    auto built = engine::ui::UiTemplate::Build(text, Manager().LayerCanvas(PanelLayer::Window)->gameObject());
    // The error is read only when the check fails. The test goes on after a failure, with a null
    // object.
    EXPECT_TRUE(built) << built.error();
    return built ? built.value() : nullptr;
  }
  template <class T>
  static T* Part(engine::Component* row, const std::string& name) {
    // A null row gives null, so the result of a row search can be passed straight in.
    return row ? FindNamedWidget<T>(row->transform(), name) : nullptr;
  }
  static std::string TextOf(const std::string& screen, const std::string& name) {
    auto* text = Widget<engine::ui::Text>(screen, name);
    // Keeps a missing text widget apart from one that is there but empty.
    return text ? text->text() : "<none>";
  }
  // The names of the screens shown since the last call, in order.
  std::vector<std::string> Opens() { return std::exchange(m_opens, {}); }
  // The tip on show, "" when none is; the tip is closed.
  std::string TakeTip() {
    // The frames let a tip that was just requested come up. Its text is read before the tip is
    // closed, and the last frame lets the closing take effect, so that the next call does not find
    // the same tip.
    Frames(2);
    std::string text = Tip();
    if (Loaded("TipsPanel")) Manager().Close(Type("TipsPanel"), false);
    Frames(1);
    return text;
  }

 private:
  std::vector<std::string> m_opens;
  // Declared after m_opens and therefore destroyed before it: the listener that writes to the list
  // is gone by the time the list goes.
  engine::ScopedConnection m_shown;
};

// Defined in a header that several test files include, so it must be inline. The tables refer to
// each other by sn: star rows name skills, skill levels and models, and passive levels name items
// and stages. A changed sn has to be followed through all of them.
inline void CardScreensTest::LoadTables() {
  // Cards 23 to 25 leave out cardStarMax and have a single row, star 0, in the next table.
  LoadTable<ConfCard>("Card", R"([
    {"sn": 21, "cardType": 2, "race": 1, "series": 1, "cardStarMax": 2, "name": "Healer", "desc": "Heals",
     "sectName": "Dawn", "sectDesc": "Of the dawn", "sectIcon": "sect_dawn"},
    {"sn": 22, "cardType": 2, "race": 2, "series": 2, "cardStarMax": 1, "name": "Mender"},
    {"sn": 23, "cardType": 2, "race": 3, "series": 3, "name": "Striker"},
    {"sn": 24, "cardType": 2, "race": 4, "series": 4, "name": "Brawler"},
    {"sn": 25, "cardType": 1, "race": 1, "series": 1, "name": "Blade"}])");
  // A star row holds the price of reaching that star: kHealer pays 2 copies for star 1, then 5
  // copies and 2 of item 501 for star 2. kMender's star 1 costs 0 copies, the case where nothing
  // has to be held. Of the three lines at kHealer's star 1, Def is the one that does not change.
  // Each card starts at quality 1, below what a wishable card needs.
  LoadTable<ConfCardAddStar>("CardAddStar", R"([
    {"sn": 21, "star": 0, "quality": 1, "icon": "healer_0", "headIcon": "healer_head", "uiModelSn": "M1",
     "skillSn": 901, "weaponSkillSN": 902, "skillLevelSn": 1, "maxPassiveLv": 10},
    {"sn": 21, "star": 1, "quality": 2, "icon": "healer_1", "uiModelSn": "M1", "skillSn": 901, "skillLevelSn": 1,
     "costCardSn": 21, "costCardNum": 2, "maxPassiveLv": 20,
     "confCardAddStarsub": [{"subName": "Atk", "color": "#ff0000", "desc": "Atk +5", "isChange": true},
                            {"subName": "Def", "desc": "Def +1", "isChange": false},
                            {"subName": "Hp", "desc": "Hp +9", "isChange": true}]},
    {"sn": 21, "star": 2, "quality": 3, "icon": "healer_2", "uiModelSn": "M1", "skillSn": 901, "skillLevelSn": 1,
     "costCardSn": 21, "costCardNum": 5, "costItemSn1": 501, "costItemNum1": 2, "maxPassiveLv": 30},
    {"sn": 22, "star": 0, "quality": 1, "icon": "mender_0", "uiModelSn": "M1", "skillSn": 901, "maxPassiveLv": 10},
    {"sn": 22, "star": 1, "quality": 1, "icon": "mender_1", "uiModelSn": "M1", "skillSn": 901, "costCardSn": 22,
     "costCardNum": 0},
    {"sn": 23, "star": 0, "quality": 1, "icon": "striker_0", "uiModelSn": "M1", "skillSn": 901},
    {"sn": 24, "star": 0, "quality": 1, "icon": "brawler_0", "uiModelSn": "M1", "skillSn": 901},
    {"sn": 25, "star": 0, "quality": 1, "icon": "blade_0", "uiModelSn": "M1", "skillSn": 903, "weaponSkillSN": 904,
     "skillLevelSn": 1, "maxPassiveLv": 10}])");
  // Row 2 has a maxCardStarLv of 1, below kHealer's last star 2; the 5 and 9 of the other rows lie
  // above every star in these tables.
  LoadTable<ConfHonourPromote>("HonourPromote", R"([
    {"sn": 1, "name": "Bronze", "maxCardStarLv": 5}, {"sn": 2, "name": "Silver", "maxCardStarLv": 1},
    {"sn": 3, "name": "Gold", "maxCardStarLv": 9}])");
  // Skills 901 and 902 have a {0} in their text and a sub row with a hurtPCT; 903 and 904 have
  // neither. Skill 904 has a CD of 0, which is below both weapon minimums in the Param table.
  LoadTable<ConfSkill>("Skill", R"([
    {"sn": 901, "icon": "slash", "name": "Slash", "desc": "Deals {0} more", "CD": 4000,
     "confSkillsub": [{"hurtPCT": 5000}]},
    {"sn": 902, "icon": "spin", "name": "Spin", "desc": "Spins {0}", "CD": 8000, "confSkillsub": [{"hurtPCT": 10000}]},
    {"sn": 903, "icon": "cut", "name": "Cut", "desc": "Cuts", "CD": 2000},
    {"sn": 904, "icon": "storm", "name": "Storm", "desc": "Storms", "CD": 0}])");
  // The row that skillLevelSn 1 in the star rows of kHealer and kBlade points to.
  LoadTable<ConfSkillLevel>("SkillLevel", R"([{"sn": 1, "addProb": 6000}])");
  LoadTable<ConfParam>("Param", R"([{"sn": "cardSkillCastCD", "value": "1500"},
    {"sn": "weaponAtkCDMin", "value": "500"}, {"sn": "weaponSkillCDMin", "value": "1000"}])");
  // Level 9 of kHealer takes the same item twice, so its two places cannot be told apart by sn.
  // Level 10 names stage 50, the levels around it none. Level 11 lies above the maxPassiveLv of 10
  // at star 0 but within the 20 of star 1. The two levels of kBlade take no items.
  LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", R"([
    {"sn": 21, "several": 1, "passiveLv": 9, "unlockStageSn": 0,
     "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}, {"cardPassiveItemSn": 601}],
     "confCardPassiveLevelsubDesc": [{"subName": "Crit", "color": "#00ff00", "subDesc": "Crit +1", "isChange": true}]},
    {"sn": 21, "several": 1, "passiveLv": 10, "unlockStageSn": 50,
     "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}],
     "confCardPassiveLevelsubDesc": [{"subName": "Ten", "subDesc": "Level ten", "isChange": true}]},
    {"sn": 21, "several": 1, "passiveLv": 11, "unlockStageSn": 0,
     "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}],
     "confCardPassiveLevelsubDesc": [{"subName": "Eleven", "subDesc": "Level eleven", "isChange": true}]},
    {"sn": 25, "several": 1, "passiveLv": 1, "confCardPassiveLevelsub": [],
     "confCardPassiveLevelsubDesc": [{"subName": "Edge", "subDesc": "Edge +1", "isChange": true}]},
    {"sn": 25, "several": 1, "passiveLv": 2, "confCardPassiveLevelsub": [],
     "confCardPassiveLevelsubDesc": [{"subName": "Edge", "subDesc": "Edge +2", "isChange": true}]}])");
  LoadTable<ConfCardPassiveItem>("CardPassiveItem", R"([
    {"sn": 601, "name": "Gem", "desc": "A gem", "icon": "gem", "score": 7,
     "confCardPassiveItemsub": [{"costItemSn": 2, "costItemNum": 5}]}])");
  LoadTable<ConfStage>("Stage", R"([{"sn": 50, "name": "Cave"}])");
  LoadTable<ConfModel>("Model", R"([{"sn": "M1", "assetName": "PlayerMale"}])");
  // Both languages hold the same text, so an expected string does not depend on which of the two
  // is set. The {0} keeps the inserted value visible in it.
  LoadTable<ConfLanguages>("Languages", R"([
    {"sn": "UI_CardInfo_7", "enUS": "After {0}", "zhCN": "After {0}"},
    {"sn": "Code_CardInfo_1", "enUS": "Star {0}", "zhCN": "Star {0}"},
    {"sn": "Code_WeaponIntensifyLvLimitByHonour", "enUS": "Needs {0}", "zhCN": "Needs {0}"},
    {"sn": "UI_CardPassiveItem_1", "enUS": "Score ", "zhCN": "Score "}])");
}

}  // namespace game::testing
