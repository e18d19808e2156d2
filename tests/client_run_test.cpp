// The built client against the built local peer, both as processes, as scripts/run runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "tests/devpeer_process.h"
#include "tests/read_file.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

fs::path Scratch() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(build_paths::kTestBinaryDir) / "client_run" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

struct ClientRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};

// The client on the sample content against the peer, for at most `frames` frames.
ClientRun RunClient(const fs::path& scratch, const DevPeerProcess& peer, int frames,
                    const std::string& more) {
  const fs::path output = scratch / "output.txt";
  const std::string command = std::string("'") + build_paths::kClientPath + "' --frames " +
                              std::to_string(frames) + " --content '" + build_paths::kSampleContentDir +
                              "' --data '" + (scratch / "data").string() +
                              "' --center http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/ " + more +
                              " >'" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output)};
}

// The lines of the client's logs that tell of something missing or failed.
std::vector<std::string> Complaints(const fs::path& logs) {
  static const std::vector<std::string> kSigns = {"Fatal Error",     "找不到",         "not find",
                                                  "Load Failed",     "Load Act Error", "[str_",
                                                  "Asset not found", "has no row",     "No system message"};
  std::vector<std::string> lines;
  for (const auto& entry : fs::directory_iterator(logs)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const auto has = [&line](const std::string& text) { return line.find(text) != std::string::npos; };
      if (std::any_of(kSigns.begin(), kSigns.end(), has))
        lines.push_back(entry.path().filename().string() + ": " + line);
    }
  }
  return lines;
}

// The dialogs and tips of the console that show a text key or a missing system message instead of a text.
std::vector<std::string> ShownKeys(const std::string& output) {
  static const std::regex kKey(R"(\[str_\d+\]|\b(Code|UI|SysMsg)_[A-Za-z0-9]+(_[A-Za-z0-9]+)*\b)");
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const bool shown = line.starts_with("Dialog: ") || line.starts_with("Tip: ");
    if (shown && std::regex_search(line, kKey)) lines.push_back(line);
  }
  return lines;
}

// A new user's runs of the sample, side by side: one plays the place fight after the sign-in, one (under
// --snapshot) visits the town and takes the picture tour. Neither logs a missing row, text, model, template
// or act, neither shows a text key on a dialog or a tip, and the tour leaves a picture of each screen it
// opens.
TEST(ClientRun, TheSampleRunsThroughThePlaceFightAndTheTourWithoutErrors) {
  const fs::path fightScratch = Scratch() / "fight";
  const fs::path tourScratch = fightScratch.parent_path() / "tour";
  for (const fs::path& folder : {fightScratch, tourScratch}) fs::create_directories(folder / "data");
  const DevPeerProcess fightPeer(fightScratch), tourPeer(tourScratch);
  ASSERT_GT(fightPeer.httpPort(), 0) << "the peer did not start";
  ASSERT_GT(tourPeer.httpPort(), 0) << "the peer did not start";
  auto fightRun =
      std::async(std::launch::async, [&] { return RunClient(fightScratch, fightPeer, 2400, ""); });
  const ClientRun tour =
      RunClient(tourScratch, tourPeer, 6000, "--snapshot '" + (tourScratch / "shots").string() + "'");
  const ClientRun fight = fightRun.get();

  EXPECT_EQ(fight.exitCode, 0) << fight.output;
  for (const char* line : {"The client is in the game phase", "Fight: entered stage 1 (2 waves)",
                           "Fight: wave 1 of 2 starts", "Fight: wave 1 ends: win",
                           "Fight: wave 2 of 2 starts", "Fight: wave 2 ends: win", "Fight: over: win"})
    EXPECT_THAT(fight.output, HasSubstr(line));
  EXPECT_THAT(Complaints(fightScratch / "data" / "Logs"), ::testing::IsEmpty());
  EXPECT_THAT(ShownKeys(fight.output), ::testing::IsEmpty());

  EXPECT_EQ(tour.exitCode, 0) << tour.output;
  EXPECT_THAT(Complaints(tourScratch / "data" / "Logs"), ::testing::IsEmpty());
  EXPECT_THAT(ShownKeys(tour.output), ::testing::IsEmpty());
  // Every step of the tour was taken, and a few of the screens it reaches were drawn.
  EXPECT_THAT(tour.output, Not(HasSubstr("scripted picture tour: left out")));
  const char* const kTourPictures[] = {"GuestRemind",
                                       "NoticeWall",
                                       "SceneLoading",
                                       "MainSceneLoading",
                                       "Wait",
                                       "SmallTown",
                                       "TownRank",
                                       "SmallTown by the thief",
                                       "FightSetup thief",
                                       "Fight thief",
                                       "Dialog thief won",
                                       "SmallTown after the thief",
                                       "RoleInfo",
                                       "RoleAttrs",
                                       "FashionUpgerad",
                                       "CardMain",
                                       "CardInfo",
                                       "WeaponMain",
                                       "MyTeam",
                                       "ChatBox",
                                       "ChatBox lines",
                                       "ChatBox emoji",
                                       "ChatBox friends",
                                       "AddCoin",
                                       "AddAct",
                                       "Bank",
                                       "ChapterMap",
                                       "FightSetup",
                                       "Fight",
                                       "Fight wave",
                                       "FightResult",
                                       "EquipMain",
                                       "IdleResult",
                                       "CompetitionMain",
                                       "UnionContest regular",
                                       "CompetitionrefinalsList",
                                       "CompetitionreRegularList",
                                       "CompetitionInfo",
                                       "ActivityList",
                                       "HomeChallenge",
                                       "DuelMain",
                                       "CardLottery",
                                       "DuelPointList",
                                       "BountyMain",
                                       "6.1TreasureEntrance",
                                       "4.1TreasureMain",
                                       "BootCampmain",
                                       "BootCampRename",
                                       "CP_DayReport"};
  for (const char* picture : kTourPictures)
    EXPECT_TRUE(fs::is_regular_file(tourScratch / "shots" / (std::string(picture) + ".png"))) << picture;
  // The wave's enemies stand in the fight's picture as figures, under their hp bars; so does the thief's.
  for (const char* picture : {"Fight wave.txt", "Fight thief.txt"}) {
    const std::string wave = ReadFile(tourScratch / "shots" / picture);
    EXPECT_THAT(wave, HasSubstr("world world/0-Fighter ")) << picture;
    EXPECT_THAT(wave, HasSubstr("hpBarEnemy/Pos1-HpBarEnemy/content/hp/realSlider/Fill")) << picture;
  }
  // The player has walked up to the thief, whose plate offers its fight.
  EXPECT_THAT(ReadFile(tourScratch / "shots" / "SmallTown by the thief.txt"),
              HasSubstr("NpcInfo/Thief/btnFun "));
  // Paired at the tour's end, the player opens the daily score from its point in the partner's interior:
  // both sides' figures, the partner's in place of the no-partner text.
  const std::string daily = ReadFile(tourScratch / "shots" / "CP_DayReport.txt");
  EXPECT_THAT(daily, HasSubstr("Figures/m_selfTotalScoreLb 40,730 230x60 \"40 pts\""));
  EXPECT_THAT(daily, HasSubstr("Figures/m_cpTotalScoreLb 480,730 230x60 \"40 pts\""));
  EXPECT_THAT(daily, Not(HasSubstr("No partner")));
  // The notices open over the guest reminder; the reminder is drawn alone once they have gone.
  EXPECT_THAT(ReadFile(tourScratch / "shots" / "GuestRemind.txt"), Not(HasSubstr("NoticeWall(Clone)")));
  EXPECT_THAT(ReadFile(tourScratch / "shots" / "GuestRemind.txt"), HasSubstr("GuestRemind(Clone)/Frame"));
}

// Role creation with a name the account centre refuses: the scripted player presses Create a few times, then
// gives up, and the client ends with the screen open instead of pressing for ever or crashing on the way out.
TEST(ClientRun, ARefusedNameEndsTheRunWithTheRoleCreationScreenOpen) {
  const fs::path scratch = Scratch();
  fs::copy(build_paths::kDevpeerAnswersDir, scratch / "answers");
  std::ofstream(scratch / "answers" / "taken_name.json")
      << R"({"routes": {"/role/create": {"error": {"retcode": 5203, "desc": "the name is taken"}}}})";
  const DevPeerProcess peer(scratch, {"--new-account", "1", "--answers", (scratch / "answers").string()});
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const ClientRun run = RunClient(scratch, peer, 3000, "");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("client: the scripted player gave up: the press CreateRolePanel.btnCreate "
                        "changed nothing after 6 presses"));
  EXPECT_THAT(run.output, Not(HasSubstr("unhandled failure")));
}

}  // namespace
