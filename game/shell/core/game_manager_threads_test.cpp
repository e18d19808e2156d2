/*
 * Checks that a push-service answer given on a worker thread leads to the initialisations on the
 * main thread, at the next frame, and that start-up does not block on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/core/game_manager.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class GameManagerThreadsTest : public testing::GameTest {};

TEST_F(GameManagerThreadsTest, ThePushServicesAnswerFromAWorkerIsActedOnOnTheMainThread) {
  std::vector<std::thread::id> initThreads;
  std::thread worker;
  ShellSeams& seams = ShellSeams::Get();
  seams.messagingManager.checkDependencies = [&worker](std::function<void(bool, std::string)> answer) {
    // Answers from another thread while start-up may still be running in CreateRoot.
    worker = std::thread([answer = std::move(answer)] { answer(true, "Available"); });
  };
  seams.messagingManager.init = [&initThreads] { initThreads.push_back(std::this_thread::get_id()); };
  seams.attribution.init = [&initThreads] { initThreads.push_back(std::this_thread::get_id()); };
  Main::CreateRoot();
  // The answer has certainly been given once the worker is joined, so the empty list shows that it
  // waits for a frame.
  worker.join();
  EXPECT_TRUE(initThreads.empty());  // start-up does not wait
  RunFrames(1);
  EXPECT_THAT(initThreads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "Available"));
}

}  // namespace
}  // namespace game
