// The client on the sample content against the local peer, as scripts/run starts them: the login road from
// start-up to play.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/build_paths.h"
#include "tests/devpeer_process.h"
#include "tests/read_file.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

fs::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(build_paths::kTestBinaryDir) / "devpeer_scratch" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

// A child process whose standard output and error go to a file, stopped when it goes.
class Child {
 public:
  Child(std::vector<std::string> arguments, const fs::path& output) : m_output(output) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Child() { Stop(SIGKILL); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The exit status after the signal (-1 when it ended by a signal or had ended before).
  int Stop(int signal = SIGTERM) {
    if (m_pid <= 0) return -1;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Waits until the output holds the text after `from`; returns where it starts, or npos on time-out.
  std::size_t WaitFor(const std::string& text, std::size_t from = 0, int seconds = 120) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::size_t found = Output().find(text, from);
      if (found != std::string::npos) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string::npos;
  }
  std::string Output() const { return ReadFile(m_output); }

 private:
  fs::path m_output;
  pid_t m_pid = -1;
};

// The client's run: started with an account centre, it presses the sign-in screens through as a player would.
struct ClientRun {
  std::string output;
  int exitCode = -1;
};

ClientRun SignInThroughTheScreens(const fs::path& scratch, int httpPort, int frames = 600) {
  const fs::path output = scratch / "output.txt";
  const std::string command =
      std::string("'") + build_paths::kClientPath + "' --frames " + std::to_string(frames) + " --content '" +
      build_paths::kSampleContentDir + "' --data '" + (scratch / "data").string() + "' --snapshot '" +
      (scratch / "shots").string() + "' --center http://127.0.0.1:" + std::to_string(httpPort) + "/ >'" +
      output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return {ReadFile(output), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void ExpectInOrder(const std::string& text, std::initializer_list<const char*> steps) {
  std::size_t at = 0;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    const std::size_t found = text.find(step, at);
    ASSERT_NE(found, std::string::npos) << text;
    at = found;
  }
}

TEST(DevPeerLogin, TheClientSignsInLogsInAndReachesPlay) {
  const fs::path scratch = ScratchFolder();
  DevPeerProcess peer(scratch);
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const ClientRun client = SignInThroughTheScreens(scratch, peer.httpPort(), 2400);
  const std::string& run = client.output;
  EXPECT_EQ(client.exitCode, 0) << run;
  ExpectInOrder(
      run,
      {"[Logic] Update Version", "[Logic] Preload", "[Logic] Login",
       "scripted sign-in: TestAgreementPanel.btnAgree", "scripted sign-in: LoginPanel.btnGuest",
       "scripted sign-in: NoticeWallPanel.btnClosePanel", "scripted sign-in: GuestRemindPanel.btnClosePanel",
       "scripted sign-in: RoleListPanel.btnLogin", "[Logic] Gaming"});
  for (const char* shot : {"Login.png", "RoleList.png"})
    EXPECT_TRUE(fs::is_regular_file(scratch / "shots" / shot));
  // Each screen's picture is its own, taken once it is fully shown and without the screens that came after
  // it: the agreement with its button, the closed shutter, the wait indicator, the login without the
  // agreement.
  const auto shot = [&scratch](const char* name) {
    return ReadFile(scratch / "shots" / (std::string(name) + ".txt"));
  };
  EXPECT_THAT(shot("TestAgreement"), HasSubstr("TestAgreement(Clone)/Frame/goFirst/btnAgree"));
  EXPECT_THAT(shot("MainSceneLoading"), HasSubstr("MainSceneLoading(Clone)/m_gameObjects1"));
  EXPECT_THAT(shot("Wait"), HasSubstr("Wait(Clone)/Shade"));
  EXPECT_THAT(shot("Login"), Not(HasSubstr("TestAgreement(Clone)")));
  EXPECT_NE(ReadFile(scratch / "shots" / "Wait.png"), ReadFile(scratch / "shots" / "Login.png"));
  // For the pictures the scripted player then visits the town: its screen, the NPCs' plates with their
  // function buttons and the scene items' names.
  ExpectInOrder(run, {"[Logic] Gaming", "scripted sign-in: FunctionUnlockPanel.btnClose",
                      "scripted player: MainUIPanel, the town"});
  EXPECT_THAT(shot("SmallTown"), HasSubstr("NpcInfo/Captain/btnFun/txtFunName"));
  EXPECT_THAT(shot("SmallTown"), HasSubstr("sceneItemName/SceneItem/m_interactiveBtn/txtName"));
  // Then a tour of the role's screens: each tab of the own role panel, its attribute breakdown (the peer's
  // CSHumanProp answer), and a worn piece's level-up screen.
  ExpectInOrder(
      run, {"scripted player: MainUIPanel, the town", "scripted picture tour: RightFunPanel.btnRole",
            "scripted picture tour: RoleInfoPanel.btnAttrs", "scripted picture tour: RoleInfoPanel.tglHonour",
            "scripted picture tour: RoleInfoPanel.tglClothing",
            "scripted picture tour: RoleInfoPanel.a growing piece"});
  EXPECT_THAT(shot("RoleInfo"), Not(HasSubstr("RoleInfo(Clone)/goHonour/")));
  EXPECT_THAT(shot("RoleInfo honour"), HasSubstr("RoleInfo(Clone)/goHonour/txtPromoteTitle"));
  EXPECT_THAT(shot("RoleInfo clothing"), HasSubstr("RoleInfo(Clone)/goFashion/Wardrobe/BonusLabel"));
  EXPECT_THAT(shot("RoleAttrs"), HasSubstr("RoleAttrs(Clone)/CardsAttrs/Row0/txtPer 100,515 260x50 \"300\""));
  EXPECT_THAT(shot("FashionUpgerad"), HasSubstr("FashionUpgerad(Clone)/Frame/item/goAllInfo/txtName"));
  // Then the reward screen from the main screen's entry: its four tabs as the peer's login pushes fill them,
  // a daily box's preview and the season's contracts.
  ExpectInOrder(run, {"scripted picture tour: RoleInfoPanel.a growing piece",
                      "scripted picture tour: MainUIPanel.m_achievementBtn",
                      "scripted picture tour: AchievementPanel.m_dailyTgl",
                      "scripted picture tour: AchievementPanel.Box2/m_btn",
                      "scripted picture tour: AchievementPanel.m_weeklyTgl",
                      "scripted picture tour: AchievementPanel.m_passportTgl",
                      "scripted picture tour: AchievementPanel.m_contractBtn"});
  EXPECT_THAT(shot("MoneyRewardInfo"), HasSubstr("m_achievementView/m_list/Row0/m_nameLb"));
  EXPECT_THAT(shot("MoneyRewardInfo daily"), HasSubstr("m_dailyView/m_activeLb"));
  EXPECT_THAT(shot("MoneyRewardInfo weekly"), HasSubstr("m_weeklyView/m_treasureBoxList/Box0/m_icon"));
  EXPECT_THAT(shot("MoneyRewardInfo pass"), HasSubstr("m_passportView/m_passportRewardList/Level0"));
  EXPECT_THAT(shot("MoneyRewarBox_tips"), HasSubstr("Frame/m_list/Reward0/m_numLb"));
  EXPECT_THAT(shot("MoneyAllReward"), HasSubstr("m_normalProduceList/Reward0"));
  // A role's head card shows its head picture from the atlas.
  EXPECT_THAT(shot("RoleList"),
              HasSubstr("Item1/m_roleInfoGo/m_roleHeadInfo/imgPlayerIcon 30,430 80x80 \"assets_2\""));
  // The mask that closed over the login opens on the role list before anyone presses it, and the screens
  // that showed under it are drawn once it has gone.
  for (const char* name : {"RoleList", "GuestRemind", "NoticeWall"}) {
    SCOPED_TRACE(name);
    EXPECT_THAT(shot(name), HasSubstr("RoleList(Clone)/btnLogin"));
    EXPECT_THAT(shot(name), Not(HasSubstr("MainSceneLoading(Clone)")));
  }
  // The account centre's side, in the Dev channel's file: sign-in, then the role's server.
  std::string dev;
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "data")) {
    if (entry.is_regular_file() && entry.path().filename().string().find("Dev") != std::string::npos)
      dev += ReadFile(entry.path());
  }
  const std::string centre = "postURL:http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/";
  const std::size_t signIn = dev.find(centre + "server");
  ASSERT_NE(signIn, std::string::npos) << dev;
  EXPECT_NE(dev.find(centre + "role", signIn), std::string::npos) << dev;
  EXPECT_THAT(dev, Not(HasSubstr("postUrl error")));
  // The login's team answer without a team enters the idle place fight, which the peer answers; on its map
  // the fight asks for the saved path position and gets the start.
  ExpectInOrder(dev, {"recv msg Type:5202", "QueuePacket msgId=9101", "recv msg Type:9102",
                      "QueuePacket msgId=9113", "recv msg Type:9114"});
  EXPECT_THAT(dev, Not(HasSubstr("MsgCallError")));
  EXPECT_THAT(dev + run, Not(HasSubstr("Zyxvel")));  // the role's name never reaches the log
  // Nor does the guest's account code, the device id.
  const std::string preferences = ReadFile(scratch / "data" / "preferences.txt");
  const std::string key = "DeviceUniqueIdentifier\t";
  const std::size_t id = preferences.find(key);
  ASSERT_NE(id, std::string::npos) << preferences;
  const std::string device =
      preferences.substr(id + key.size(), preferences.find('\n', id) - id - key.size());
  ASSERT_FALSE(device.empty());
  EXPECT_THAT(dev + run, Not(HasSubstr(device)));
}

// An account without roles goes on to role creation, whose new role then logs in.
TEST(DevPeerLogin, AnAccountWithoutRolesCreatesOneAndReachesPlay) {
  const fs::path scratch = ScratchFolder();
  DevPeerProcess peer(scratch, {"--new-account", "1"});
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const ClientRun client = SignInThroughTheScreens(scratch, peer.httpPort(), 900);
  EXPECT_EQ(client.exitCode, 0) << client.output;
  ExpectInOrder(client.output, {"scripted sign-in: LoginPanel.btnGuest",
                                "scripted sign-in: CreateRolePanel.btnCreate", "[Logic] Gaming"});
  EXPECT_THAT(client.output, Not(HasSubstr("RoleListPanel")));
  EXPECT_TRUE(fs::is_regular_file(scratch / "shots" / "CreateRole 1.png"));
}

// The client run from `scratch`: a desktop client keeps its downloads in "Updates" below the current folder.
ClientRun UpdateAndSignIn(const fs::path& scratch, int httpPort) {
  const fs::path output = scratch / "output.txt";
  const std::string command = "cd '" + scratch.string() + "' && '" + build_paths::kClientPath +
                              "' --frames 600 --content '" + build_paths::kSampleContentDir +
                              "' --data data --center http://127.0.0.1:" + std::to_string(httpPort) + "/ >'" +
                              output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return {ReadFile(output), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Told to, the peer announces the sample content's update: the client downloads, patches and checks it
// before the sign-in, and keeps its version.
TEST(DevPeerLogin, TheClientAppliesTheSampleUpdateBeforeItSignsIn) {
  const fs::path scratch = ScratchFolder();
  DevPeerProcess peer(scratch, {"--content", build_paths::kSampleContentDir, "--resource-version", "1"});
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const ClientRun client = UpdateAndSignIn(scratch, peer.httpPort());
  EXPECT_EQ(client.exitCode, 0) << client.output;
  // The console shows the check and the unpacking, in the sample content's texts, before the preload.
  ExpectInOrder(client.output, {"[Logic] Update Version", "Checking the version",
                                "Loading 100% Unpacking 2/2", "[Logic] Preload", "[Logic] Gaming"});
  EXPECT_EQ(ReadFile(scratch / "Updates" / "Windows" / "act.bundle"),
            ReadFile(build_paths::kUpdatedActBundle));
  EXPECT_THAT(ReadFile(scratch / "data" / "preferences.txt"), HasSubstr("i\tResVersion\t1\n"));
  EXPECT_THAT(ReadFile(scratch / "data" / "Logs" / "Dev.log"),
              HasSubstr("IncrementalUpdate Success：act.bundle.patch"));
}

// The game server goes away in the game phase: the client asks whether to reconnect, and the scripted
// player's answer reconnects once the server is back on its address; the session then goes on.
TEST(DevPeerLogin, ALostGameServerAsksToReconnectAndTheClientReconnectsOnceItIsBack) {
  const fs::path scratch = ScratchFolder();
  std::optional<DevPeerProcess> peer(std::in_place, scratch);
  ASSERT_GT(peer->httpPort(), 0) << "the peer did not start";
  const int httpPort = peer->httpPort(), gamePort = peer->gamePort();
  Child client(
      {build_paths::kClientPath, "--content", build_paths::kSampleContentDir, "--data",
       (scratch / "data").string(), "--center", "http://127.0.0.1:" + std::to_string(httpPort) + "/"},
      scratch / "output.txt");
  const std::size_t gaming = client.WaitFor("The client is in the game phase; Ctrl-C stops it.");
  ASSERT_NE(gaming, std::string::npos) << client.Output();

  peer->Kill();
  const std::size_t asked = client.WaitFor(
      "Dialog: Connection lost | The connection to the server was lost (ERROR_RPC_PEER_DISCONNECTED). "
      "Reconnect? [Reconnect] [Back to login]",
      gaming);
  ASSERT_NE(asked, std::string::npos) << client.Output();
  peer.emplace(scratch, std::vector<std::string>{"--http-port", std::to_string(httpPort), "--game-port",
                                                 std::to_string(gamePort)});
  ASSERT_EQ(peer->gamePort(), gamePort) << "the peer did not start again on its ports";

  // The reconnect is answered, and the session's pings are acknowledged again.
  const fs::path dev = scratch / "data" / "Logs" / "Dev.log";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::size_t reconnected = std::string::npos;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string log = ReadFile(dev);
    reconnected = log.find("recv msg Type:1012");
    if (reconnected != std::string::npos && log.find("ack.msgIdCS:999", reconnected) != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string log = ReadFile(dev);
  ASSERT_NE(reconnected, std::string::npos) << client.Output() << log;
  EXPECT_NE(log.find("ack.msgIdCS:999", reconnected), std::string::npos) << log;
  EXPECT_EQ(client.Stop(), 0) << client.Output();
  const std::string run = client.Output();
  EXPECT_THAT(run.substr(asked), HasSubstr("scripted player: answered with Reconnect"));
  EXPECT_THAT(run, Not(HasSubstr("gave up")));
}

// The sample update's entries, then a folder entry and a file in that folder, as an archiver that keeps
// folders writes them.
void WriteArchiveWithAFolder(const fs::path& path) {
  int error = 0;
  zip_t* sample = zip_open((fs::path(build_paths::kSampleContentDir) / "updates" / "1" / "0.zip").c_str(),
                           ZIP_RDONLY, &error);
  ASSERT_NE(sample, nullptr);
  std::vector<std::pair<std::string, std::string>> entries;
  for (zip_int64_t index = 0; index < zip_get_num_entries(sample, 0); ++index) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(sample, static_cast<zip_uint64_t>(index), 0, &stat), 0);
    std::string bytes(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(sample, static_cast<zip_uint64_t>(index), 0);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(zip_fread(entry, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    zip_fclose(entry);
    entries.emplace_back(stat.name, std::move(bytes));
  }
  zip_discard(sample);
  fs::create_directories(path.parent_path());
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  ASSERT_GE(zip_dir_add(archive, "Windows", 0), 0);
  entries.emplace_back("Windows/extra.bundle", "in a folder");
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// Folders in the archive are unpacked with it, and only the files lying directly in the unpacking folder
// are applied: the update passes and the file in the folder stays where it was unpacked.
TEST(DevPeerLogin, AnUpdateArchiveWithAFolderEntryAppliesItsTopFilesAndPasses) {
  const fs::path scratch = ScratchFolder();
  ASSERT_NO_FATAL_FAILURE(WriteArchiveWithAFolder(scratch / "peer" / "updates" / "1" / "0.zip"));
  DevPeerProcess peer(scratch, {"--content", (scratch / "peer").string(), "--resource-version", "1"});
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const ClientRun client = UpdateAndSignIn(scratch, peer.httpPort());
  EXPECT_EQ(client.exitCode, 0) << client.output;
  ExpectInOrder(client.output, {"[Logic] Update Version", "Loading 100% Unpacking 4/4", "[Logic] Preload",
                                "[Logic] Gaming"});
  EXPECT_EQ(ReadFile(scratch / "Updates" / "Windows" / "act.bundle"),
            ReadFile(build_paths::kUpdatedActBundle));
  EXPECT_THAT(ReadFile(scratch / "data" / "preferences.txt"), HasSubstr("i\tResVersion\t1\n"));
  EXPECT_EQ(ReadFile(scratch / "Updates" / "tmp" / "Windows" / "extra.bundle"), "in a folder");
  EXPECT_FALSE(fs::exists(scratch / "Updates" / "Windows" / "extra.bundle"));
}

}  // namespace
