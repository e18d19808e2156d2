/*
 * Exercises the event bus from registration to broadcast, mostly by letting listeners write into
 * one shared vector and comparing its contents, which shows both who was called and in what order.
 * Further tests pin the exception texts, the effects of changes made during a broadcast, and
 * listeners that throw or whose object is gone. The last two cover server messages, which share
 * the bus at an offset, and the numbering of the game events.
 */
#include "game/shell/core/messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/msg_handler.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A listener that writes what it hears into a shared record.
struct Recorder {
  // Points at the fixture's vector and doesn't own it, so the entries of several recorders line up
  // in calling order.
  std::vector<std::string>* heard;
  std::string name;
  void OnNone() { heard->push_back(name); }
  void OnInt(int value) { heard->push_back(name + ":" + std::to_string(value)); }
  void OnTwo(int value, std::string text) { heard->push_back(name + ":" + std::to_string(value) + text); }
};

class MessengerTest : public testing::GameTest {
 protected:
  std::vector<std::string> heard;
  Recorder a{&heard, "a"};
  Recorder b{&heard, "b"};
  // The callbacks point at the recorders above, and two of them are equal when target and method
  // are equal. That is what lets a test remove a listener with a callback built anew.
  MessengerCallback<> aNone{&a, &Recorder::OnNone};
  MessengerCallback<> bNone{&b, &Recorder::OnNone};
  MessengerCallback<int> aInt{&a, &Recorder::OnInt};
};

TEST_F(MessengerTest, ListenersHearBroadcastsInTheOrderTheyWereAdded) {
  Messenger::AddListener(7, aInt);
  Messenger::AddListener(7, MessengerCallback<int>(&b, &Recorder::OnInt));
  Messenger::AddListener(8, MessengerCallback<int, std::string>(&a, &Recorder::OnTwo));
  Messenger::Broadcast(7, 5);
  // The argument types are spelled out because "x" would otherwise be deduced as const char*. That
  // signature differs from the registered int and std::string, and the broadcast would throw.
  Messenger::Broadcast<int, std::string>(8, 1, "x");
  EXPECT_THAT(heard, ElementsAre("a:5", "b:5", "a:1x"));
  Messenger::Broadcast(9);  // no listener: nothing
}

TEST_F(MessengerTest, OneCallbackTwiceRunsTwiceAndOneRemovalLeavesOne) {
  Messenger::AddListener(1, aNone);
  Messenger::AddListener(1, bNone);
  Messenger::AddListener(1, aNone);
  // The chain is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a and
  // fail the order check below.
  Messenger::RemoveListener(1, aNone);  // the last occurrence
  Messenger::Broadcast(1);
  EXPECT_THAT(heard, ElementsAre("a", "b"));
  EXPECT_EQ(Messenger::ListenerCount(1), 2u);
}

TEST_F(MessengerTest, EveryKeyHasOneSignatureWithTheBussTexts) {
  Messenger::AddListener(3, aNone);
  try {
    Messenger::AddListener(3, aInt);
    // Reached only if the call above didn't throw, so a missing exception fails the test too.
    ADD_FAILURE() << "a second signature was accepted";
  } catch (const MessengerInternal::ListenerException& e) {
    // A signature without arguments is named without angle brackets, hence the plain
    // MessengerCallback for the listener already there.
    EXPECT_STREQ(e.what(),
                 "Attempting to add listener with inconsistent signature for event type 3. Current listeners "
                 "have type MessengerCallback and listener being added has type MessengerCallback<int>");
  }
  try {
    Messenger::RemoveListener(3, aInt);
    ADD_FAILURE() << "a removal of another signature was accepted";
  } catch (const MessengerInternal::ListenerException& e) {
    EXPECT_STREQ(
        e.what(),
        "Attempting to remove listener with inconsistent signature for event type 3. Current listeners "
        "have type MessengerCallback and listener being removed has type MessengerCallback<int>");
  }
  try {
    Messenger::Broadcast(3, 1);
    ADD_FAILURE() << "a broadcast of another signature went through";
  } catch (const MessengerInternal::BroadcastException& e) {
    EXPECT_STREQ(e.what(),
                 "Broadcasting message 3 but listeners have a different signature than the broadcaster.");
  }
  EXPECT_TRUE(heard.empty());
  // Neither the refused add nor the refused removal touched the chain, so exactly one "a" is
  // heard.
  Messenger::Broadcast(3);  // the first listener stayed
  EXPECT_THAT(heard, ElementsAre("a"));

  try {
    // Calls the check directly, because Messenger::RemoveListener returns before it when the key
    // has no chain.
    MessengerInternal::OnListenerRemoving(4, nullptr, typeid(MessengerCallback<>), "MessengerCallback");
    ADD_FAILURE();
  } catch (const MessengerInternal::ListenerException& e) {
    EXPECT_STREQ(e.what(),
                 "Attempting to remove listener with for event type 4 but current listener is null.");
  }
}

TEST_F(MessengerTest, AKeyGoesWithItsLastListener) {
  Messenger::RemoveListener(5, aNone);  // never registered: nothing
  Messenger::AddListener(5, aNone);
  Messenger::RemoveListener(5, aNone);
  EXPECT_FALSE(Messenger::HasKey(5));
  // The key is gone, so Broadcast returns before it compares signatures and the int argument does
  // no harm.
  Messenger::Broadcast(5, 1);       // silent, whatever the arguments
  Messenger::AddListener(5, aInt);  // another signature is welcome now
  Messenger::Broadcast(5, 2);

  // Emptied through a connection, the same.
  engine::Connection connection = Messenger::AddListener(6, aNone);
  // This empties the chain but leaves its key in the table. The HasKey call below looks it up
  // through Find, which erases it, and the key is then free for an int listener.
  connection.Disconnect();
  EXPECT_FALSE(Messenger::HasKey(6));
  Messenger::AddListener(6, aInt);
  Messenger::Broadcast(6, 3);
  EXPECT_THAT(heard, ElementsAre("a:2", "a:3"));
}

TEST_F(MessengerTest, RequireListenerModeRefusesAKeyWithoutListeners) {
  try {
    // The mode check comes before the calls, so without a listener this throws instead of
    // returning quietly.
    Messenger::Broadcast(MessengerMode::REQUIRE_LISTENER, 11);
    ADD_FAILURE();
  } catch (const MessengerInternal::BroadcastException& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message 11 but no listener found.");
  }
  Messenger::AddListener(11, aNone);
  Messenger::Broadcast(MessengerMode::REQUIRE_LISTENER, 11);
  EXPECT_THAT(heard, ElementsAre("a"));
}

TEST_F(MessengerTest, ABroadcastCallsTheChainAsItWasWhenItStarted) {
  // A listener that changes its own key's chain while it is being called: it appends one callback
  // and removes another that is still waiting its turn.
  struct Changer {
    std::vector<std::string>* heard;
    MessengerCallback<> added;
    MessengerCallback<> removed;
    void OnFirst() {
      heard->push_back("first");
      Messenger::AddListener(20, added);
      Messenger::RemoveListener(20, removed);
    }
  };
  Changer changer{&heard, bNone, aNone};
  Messenger::AddListener(20, MessengerCallback<>(&changer, &Changer::OnFirst));
  Messenger::AddListener(20, aNone);
  // The chain starts as first, a. During the call it becomes first, b, yet the running broadcast
  // still goes through first, a.
  Messenger::Broadcast(20);
  EXPECT_THAT(heard, ElementsAre("first", "a"));  // b not yet, a still

  heard.clear();
  // Takes the changer off with an equal callback, so it can't change the chain again and only b is
  // left to hear the next broadcast.
  Messenger::RemoveListener(20, MessengerCallback<>(&changer, &Changer::OnFirst));
  Messenger::Broadcast(20);
  EXPECT_THAT(heard, ElementsAre("b"));
}

TEST_F(MessengerTest, AListenerThatThrowsEndsTheBroadcastForTheBroadcaster) {
  // Registered ahead of aNone, so an empty record afterwards shows that the broadcast stopped at
  // the exception.
  auto fail = MessengerCallback<>::Bind(&a, [] { throw std::runtime_error("handler failed"); });
  Messenger::AddListener(30, fail);
  Messenger::AddListener(30, aNone);
  EXPECT_THROW(Messenger::Broadcast(30), std::runtime_error);
  EXPECT_TRUE(heard.empty());
}

TEST_F(MessengerTest, AListenerWhoseObjectWasDestroyedIsSkipped) {
  struct Screen : engine::Component {
    std::vector<std::string>* heard = nullptr;
    void OnNone() { heard->push_back("screen"); }
  };
  auto* screen = engine::GameObject::Create("screen")->AddComponent<Screen>();
  screen->heard = &heard;
  // Kept in a variable because the same callback is needed for the removal after the screen is
  // gone.
  const MessengerCallback<> listener(screen, &Screen::OnNone);
  Messenger::AddListener(40, listener);
  Messenger::AddListener(40, aNone);
  Messenger::Broadcast(40);
  engine::Object::DestroyImmediate(screen->gameObject());  // without taking its listener off
  // The screen's entry is still in the chain, but its target is gone and it is passed over. Only
  // "a" is added to the "screen", "a" of the first broadcast.
  Messenger::Broadcast(40);
  EXPECT_THAT(heard, ElementsAre("screen", "a", "a"));
  // Removal works for a destroyed target as well, and aNone remains as the one entry.
  Messenger::RemoveListener(40, listener);
  EXPECT_EQ(Messenger::ListenerCount(40), 1u);
}

TEST_F(MessengerTest, ScopedConnectionsLeaveWithTheirOwner) {
  {
    // The connection removes the entry when the block ends, so the second broadcast finds no
    // listener.
    engine::ScopedConnection connection = Messenger::AddListener(GameEvent::Player_MoneyChange, aNone);
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
  }
  Messenger::Broadcast(GameEvent::Player_MoneyChange);
  EXPECT_THAT(heard, ElementsAre("a"));
  // HasKey takes only an int, unlike the add, remove and broadcast calls, which accept the
  // enumeration itself.
  EXPECT_FALSE(Messenger::HasKey(static_cast<int>(GameEvent::Player_MoneyChange)));
}

TEST_F(MessengerTest, ServerMessagesSitAboveEveryGameEvent) {
  std::vector<int> ids;
  struct Handler {
    std::vector<int>* ids;
    // A null message is noted as -1, which lets the test see a call that carries no message.
    void OnMessage(MsgHandler::Message msg) { ids->push_back(msg ? msg->_msgid() : -1); }
  } handler{&ids};
  MsgHandler::Reg(1002, MsgHandler::Callback(&handler, &Handler::OnMessage));
  // The message id is moved up by the offset: 1002 + 100000 = 101002.
  EXPECT_TRUE(Messenger::HasKey(101002));

  // Every game event key, with every signature the tests use, reaches nothing of the message's.
  Messenger::AddListener(GameEvent::UnionContest_FinalRankAwardChange, aInt);
  // The event's number is 167, well below the offset of 100000, so a message id from 0 up can't
  // land on it.
  EXPECT_LT(static_cast<int>(GameEvent::UnionContest_FinalRankAwardChange), MsgHandler::MSG_OFFSET);
  Messenger::Broadcast(GameEvent::UnionContest_FinalRankAwardChange, 1);
  MsgHandler::Call(1002, nullptr);
  EXPECT_THAT(ids, ElementsAre(-1));
  EXPECT_THAT(heard, ElementsAre("a:1"));

  // Ids without a key (below 0, or overflowing) reach nobody and register nothing.
  MsgHandler::Call(-99000, nullptr);
  // Adding 100000 to this largest int wouldn't fit an int, while -99000 above would give 1000, a
  // usable key. Both are turned away by the id and not by a missing listener.
  MsgHandler::Call(2147483647, nullptr);
  EXPECT_THROW(MsgHandler::Reg(-1, MsgHandler::Callback(&handler, &Handler::OnMessage)), std::out_of_range);
  // Still only the -1 from the call with id 1002.
  EXPECT_EQ(ids.size(), 1u);

  MsgHandler::UnReg(1002, MsgHandler::Callback(&handler, &Handler::OnMessage));
  EXPECT_FALSE(Messenger::HasKey(101002));
}

TEST(GameEventTest, NumbersAndNames) {
  // Pins single numbers along the enumeration, so an entry inserted or dropped in between that
  // shifts them is noticed.
  EXPECT_EQ(static_cast<int>(GameEvent::GameFlow_Preload), 0);
  EXPECT_EQ(static_cast<int>(GameEvent::Activity_OnSCActivityRank), 109);
  EXPECT_EQ(static_cast<int>(GameEvent::PayActivity_Update), 112);
  EXPECT_EQ(static_cast<int>(GameEvent::Notice_RemoveNotice), 114);
  EXPECT_EQ(static_cast<int>(GameEvent::Notice_UpdateNotice), 115);
  EXPECT_EQ(static_cast<int>(GameEvent::UnionContest_FinalRankAwardChange), 167);
  const auto& entries = Quillon::EnumTable<GameEvent>::Entries;
  EXPECT_EQ(std::size(entries), static_cast<std::size_t>(kGameEventCount));
  // Strictly rising values also mean that no two entries share a number, which on the bus would
  // make them one key.
  for (std::size_t i = 1; i < std::size(entries); ++i) EXPECT_LT(entries[i - 1].value, entries[i].value);
  EXPECT_EQ(Quillon::EnumUtils::GetString(GameEvent::Player_MoneyChange), "Player_MoneyChange");
}

}  // namespace
}  // namespace game
