// Test fixture of the shared cells and the screens built on them: the shell screens' fixture on the sample
// content, the cells' kinds and the reward popups installed, sprites named at once (an image shows the name
// it was given), the player and card modules with their seams, a connection to a scripted game server that
// records the requests, and the screens a touch opens standing in as recorders (StandInScreens).
//
//   class BagTest : public game::testing::WidgetsTest {};
//   TEST_F(BagTest, ...) { Deliver(Snapshot(7)); OpenAndShow("BagPanel"); ...; Sent<pb::CSItemUse>(); }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/screens/widgets/widgets_install.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/testing/scripted_game_server.h"
#include "protocol/core/item_records.msg.h"

namespace game::testing {

class WidgetsTest : public ScreensTest {
 protected:
  static inline const std::vector<std::string> kTouchedScreens = {"ItemTipsPanel",
                                                                  "Home.FurnitureTipsPanel",
                                                                  "WeaponDetailPanel",
                                                                  "CardDetailPanel",
                                                                  "CardMergeResultPanel",
                                                                  "AddCoinPanel",
                                                                  "AddActPanel",
                                                                  "BankPanel",
                                                                  "AddAssistantOrderCurrencyPanel",
                                                                  "FightValUpPanel"};

  explicit WidgetsTest(const std::vector<std::string>& standIns = kTouchedScreens) : m_standIns(standIns) {
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
    InstallScreenWidgets();
    // The persistent popups were preloaded as declared classes before their code was installed.
    for (const char* popup : {"GetBootyPanel", "GetProducePanel"})
      Manager().Destory(PanelRegistry::Find(popup));
    Frames(1);
    PlayerModule::FillSeams();
    CardModule::FillSeams();
    player.Init();
    EXPECT_TRUE(testing::ConnectAsRunningGame(
        m_session, server, [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }
  ~WidgetsTest() override {
    player.DeInit();
    GameManager::Instance().RemoveModule(m_session);
    m_session.DeInit();
  }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) {
    ASSERT_TRUE(DeliverAndWait(server, std::move(msg),
                               [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }
  // The requests of that class the server has read, once `count` of them have come (or the wait ran out).
  template <class TMsg>
  std::vector<std::shared_ptr<TMsg>> Sent(std::size_t count = 1) {
    const std::int32_t msgId = TMsg()._msgid();
    PumpUntil([&] { return server.Frames(msgId).size() >= count; },
              std::chrono::milliseconds(count ? 2000 : 50));
    std::vector<std::shared_ptr<TMsg>> sent;
    for (const auto& frame : server.Frames(msgId))
      sent.push_back(std::static_pointer_cast<TMsg>(frame.message));
    return sent;
  }

  // One bag item, as the card store keeps it.
  static void Hold(std::int32_t itemSn, std::int32_t num) {
    auto item = std::make_shared<pb::DItem>();
    item->setItemSn(itemSn);
    item->setNum(num);
    CardModule::Instance().AddItem(item);
  }

  static std::vector<std::string> ShownNames() { return StandInScreens::ShownNames(); }

  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();

 private:
  StandInScreens m_standIns;
  StandInSession m_session;
};

}  // namespace game::testing
