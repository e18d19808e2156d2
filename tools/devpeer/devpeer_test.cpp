/*
 * Runs a real DevPeer on free loopback ports and talks to it over HTTP as the client would,
 * comparing the JSON and file bytes that come back. The tests that exchange requests follow one
 * order: build a script and options, Start the peer, and only then read its port and connect.
 * Every test has a peer of its own, so roles, friends and bindings made in one do not reach
 * another.
 */
#include "tools/devpeer/devpeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace devpeer {
namespace {

namespace fs = std::filesystem;

// The smallest script the tests share. It has no moreRoles and no areas, so the account has one
// role and the parser makes up the one area; connIP and connPort differ from the peer's own, so a
// reply that passed them on unchanged would be noticed.
DevPeerScript Script() {
  auto script = ParseDevPeerScript(R"({"account": {"aid": 11, "channel": 2},
      "role": {"gm_account_role_id": 1001, "db_id": 1},
      "server": {"sn": 4, "connIP": "10.0.0.1", "connPort": 1},
      "player": {"humanId": 1001, "level": 3}})");
  return std::move(script).value();
}

// Follows the requests of a sign-in: the account with its role list, then the role with the server
// to connect to, whose address must be the peer's and not the script's.
TEST(DevPeer, AnswersTheAccountCentreFromItsScriptWithItsOwnGamePort) {
  DevPeer peer(Script(), {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto signIn = client.Post("/server", "code=a", "application/x-www-form-urlencoded");
  // The result is empty when no reply arrived at all, so it has to be asserted before the body is
  // read.
  ASSERT_TRUE(signIn);
  const auto account = nlohmann::json::parse(signIn->body);
  EXPECT_EQ(account["retcode"], 0);
  EXPECT_EQ(account["aid"], 11);
  ASSERT_EQ(account["roleList"].size(), 1u);
  EXPECT_EQ(account["roleList"][0]["gm_account_role_id"], 1001);

  const auto role = client.Post("/role", "aid=11", "application/x-www-form-urlencoded");
  ASSERT_TRUE(role);
  const auto server = nlohmann::json::parse(role->body)["server"];
  EXPECT_EQ(server["sn"], 4);
  EXPECT_EQ(server["connIP"], "127.0.0.1");
  EXPECT_EQ(server["connPort"], peer.gamePort());
  // The sign-in screens' other requests: a password sign-in, a registration, a binding.
  const auto password =
      client.Post("/server", "code=ann&pwd=x&isLogin=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(password);
  EXPECT_EQ(nlohmann::json::parse(password->body)["aid"], 11);
  for (const char* path : {"/Account/regAccount", "/server/bindAccount"}) {
    const auto reply = client.Post(path, "code=ann", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(nlohmann::json::parse(reply->body)["retcode"], 0) << path;
  }
  const auto unknown = client.Post("/Union/create", "", "application/x-www-form-urlencoded");
  // A 404 is still a complete reply, so this holds; it would fail only if the exchange itself
  // broke.
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);  // nothing beyond the script
}

// A guest binding an outside account asks about a code the peer has not signed in: an account without
// roles, until the binding makes the code the script's account's.
TEST(DevPeer, AnUnknownCodeIsAnAccountWithoutRolesUntilItIsBound) {
  DevPeer peer(Script(), {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  // Gives a null value when no reply came, so that a comparison on the returned value fails as an
  // ordinary expectation.
  const auto post = [&](const char* path, const std::string& body) {
    const auto reply = client.Post(path, body, "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  };
  EXPECT_EQ(post("/server", "code=device-1")["aid"], 11);
  // Asked twice, because a peer that numbered every request instead of every code would answer
  // 1011 and then 1012.
  for (int ask = 0; ask < 2; ++ask) {
    const auto outside = post("/server", "code=Google%7Cann%40example.com&isLogin=0");
    EXPECT_EQ(outside["retcode"], 0);
    EXPECT_EQ(outside["aid"], 1011);  // the same account at every ask
    EXPECT_TRUE(outside["roleList"].empty());
  }
  // A second unknown code gets the next number, while the code signed in first still leads to the
  // script's account.
  EXPECT_EQ(post("/server", "code=Facebook%7Cbo&isLogin=0")["aid"], 1012);
  EXPECT_EQ(post("/server", "code=device-1")["aid"], 11);

  // The binding names accounts by number, not by code: 1011 is what the outside code was answered
  // with, 11 the script's account. Afterwards the same code gives 11 and that account's one role.
  EXPECT_EQ(post("/server/bindAccount", "newAid=1011&oldAid=11")["retcode"], 0);
  const auto bound = post("/server", "code=Google%7Cann%40example.com&isLogin=0");
  EXPECT_EQ(bound["aid"], 11);
  EXPECT_EQ(bound["roleList"].size(), 1u);
}

// Covers the lookups of single roles, both the script's own and the other players the peer knows,
// and the pairing that depends on them. An id it does not know and a request without an id get the
// same code, 5202.
TEST(DevPeer, AnswersAnotherRolesInfoAndAttributesForTheRolesItKnowsOnly) {
  DevPeer peer(Script(), {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto post = [&](const char* path, const std::string& body) {
    const auto reply = client.Post(path, body, "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  };
  const auto known = post("/Role/getRoleAttrs", "rid=1001&aid=11");
  ASSERT_EQ(known["retcode"], 0);
  // Each group is a JSON text of its own.
  const auto level = nlohmann::json::parse(known["attrs"]["Level"].get<std::string>());
  EXPECT_EQ(level["HpMax"], 100);
  EXPECT_EQ(known["attrs"]["Fashion"], "{}");
  // These ids lie above 4294967295, so a handler that kept role ids in 32 bits would not find
  // them.
  EXPECT_EQ(post("/Role/getRoleAttrs", "rid=5000000123&aid=12")["retcode"], 0);  // another player
  EXPECT_EQ(post("/Role/getRoleAttrs", "rid=5000000999&aid=11")["retcode"], 5202);
  EXPECT_EQ(post("/Role/getRoleAttrs", "aid=11")["retcode"], 5202);

  // The script's own role with the attributes of its level; another player with the partner's record.
  const auto own = post("/Role/getRoleInfo", "aid=11&rid=1001");
  ASSERT_EQ(own["retcode"], 0);
  EXPECT_EQ(own["role"]["gm_account_role_id"], 1001);
  // The script's role record has no hpMax, so this value must have been added by the peer.
  EXPECT_EQ(own["role"]["hpMax"], 100);
  EXPECT_FALSE(own.contains("broInfo"));
  // This role has a partner, so the reply carries the partner's id in the role and the partner's
  // record beside it; the own role above has neither a partner nor a broInfo member.
  const auto paired = post("/Role/getRoleInfo", "aid=13&rid=5000000124");
  EXPECT_EQ(paired["role"]["bro_role_id"], 5'000'000'125);
  EXPECT_EQ(paired["broInfo"]["name"], "Cato");
  EXPECT_EQ(post("/Role/getRoleInfo", "aid=11&rid=77")["retcode"], 5202);

  // Pairing: the body is kept as sent; a role with a partner refuses.
  EXPECT_EQ(post("/Friend/addBro", "aid=11&rid=1001&friendAid=12&friendRid=5000000123")["retcode"], 0);
  EXPECT_EQ(post("/Friend/addBro", "aid=11&rid=1001&friendAid=13&friendRid=5000000124")["retcode"], 5201);
  // Both bodies are in the state, in the order they were sent, the refused one included: recording
  // does not depend on the answer.
  EXPECT_EQ(peer.state().Get("/players/addBro"),
            nlohmann::json::array({"aid=11&rid=1001&friendAid=12&friendRid=5000000123",
                                   "aid=11&rid=1001&friendAid=13&friendRid=5000000124"}));
}

// Goes through a new account's path: an empty role list, a creation, two refused creations, then
// the list and the login with the created role.
TEST(DevPeer, CreatesRolesOfTheAccountAndLogsThemIn) {
  DevPeer::Options options;
  options.roles.newAccount = true;
  DevPeer peer(Script(), options);
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto post = [&](const char* path, const std::string& body) {
    const auto reply = client.Post(path, body, "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  };
  // Script() does have a role; newAccount keeps it out of the list.
  EXPECT_TRUE(post("/server", "code=a")["roleList"].empty());

  const auto created =
      post("/role/create", "aid=11&name=Mei%20Li&sex=2&playerSn=2&skinSn=3&hairSn=21&icon=7&areaId=1");
  ASSERT_EQ(created["retcode"], 0);
  const auto role = created["role"];
  EXPECT_EQ(role["gm_account_role_id"], 2001);
  EXPECT_EQ(role["name"], "Mei Li");
  EXPECT_EQ(role["player_sn"], 2);
  EXPECT_EQ(role["hairSn"], 21);
  // The request did not send capSn, and the record still has it, as 0.
  EXPECT_EQ(role["capSn"], 0);
  EXPECT_EQ(role["db_id"], 1);  // on the script's server
  // A name already taken and an empty name are refused with different codes, so the client can
  // tell them apart.
  EXPECT_EQ(post("/role/create", "aid=11&name=Mei%20Li&areaId=1")["retcode"], 5203);
  EXPECT_EQ(post("/role/create", "aid=11&name=&areaId=1")["retcode"], 5201);

  const auto roles = post("/server", "code=a")["roleList"];
  // Exactly one role: the refused creations left nothing behind.
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0]["name"], "Mei Li");
  // The id given at creation is enough to log the new role in.
  EXPECT_EQ(post("/role", "aid=11&rid=2001")["role"]["name"], "Mei Li");
  EXPECT_EQ(post("/server/getAllLocalServer", "")["servers"][0]["sn"], 4);
}

// Checks only that the request is accepted; the test looks at no delivery.
TEST(DevPeer, RelaysPushMessagesToNoDevice) {
  DevPeer peer(Script(), {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto sent = client.Post("/FCM/batchSend", "aids=1002&senderAid=11&senderId=1001&msg=hi",
                                "application/x-www-form-urlencoded");
  ASSERT_TRUE(sent);
  EXPECT_EQ(nlohmann::json::parse(sent->body)["retcode"], 0);
}

// A folder in the shared temporary folder, named after the process so that another run of these tests at
// the same time does not use it, and removed with everything in it when the test ends.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& name)
      : m_path(fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)) {
    // Clears what a run that ended early may have left under the same process number, so that a
    // test starts from an empty folder.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(m_path, ignored);
  }
  // Not copyable, since two objects with one path would both remove it, the first while the other
  // is still in use.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// The scratch folder is declared before the peer and so outlives it: the peer stops serving before
// its files are removed.
TEST(DevPeer, ServesContentWithRangesAndNothingOutsideItsFolder) {
  // The content folder, and a secret beside it that no address may reach.
  const TemporaryFolder scratch("devpeer_test_content");
  const fs::path folder = scratch.path() / "content";
  fs::create_directories(folder / "Linux");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // peer starts.
  std::ofstream(folder / "Linux" / "act.bundle") << "0123456789";
  std::ofstream(scratch.path() / "secret.txt") << "secret";
  DevPeer::Options options;
  options.contentFolder = folder.string();
  DevPeer peer(Script(), options);
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto whole = client.Get("/content/Linux/act.bundle");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body, "0123456789");
  // From offset 4 to the end: six of the ten bytes, with status 206 for a partial reply.
  const auto tail = client.Get("/content/Linux/act.bundle", {{"Range", "bytes=4-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(tail->body, "456789");
  const auto outside = client.Get("/content/../secret.txt");
  ASSERT_TRUE(outside);
  // Only the body is compared, so the test does not depend on which status refuses the path.
  EXPECT_NE(outside->body, "secret");
}

// Runs two peers over one folder. The first has no update options and must announce nothing,
// although version 3 lies ready in the folder; the second announces it and breaks off its first
// archive reply.
TEST(DevPeer, AnnouncesNothingNewerUnlessToldAndThenCutsTheFirstArchiveReplyOnce) {
  const TemporaryFolder scratch("devpeer_test_updates");
  const fs::path& folder = scratch.path();
  fs::create_directories(folder / "updates" / "3");
  // Not a real archive: ten plain bytes are enough, because the test compares sizes and offsets
  // and unpacks nothing.
  std::ofstream(folder / "updates" / "3" / "0.zip") << "0123456789";
  const auto checkVersion = [](DevPeer& peer) {
    httplib::Client client("127.0.0.1", peer.httpPort());
    const auto reply = client.Post("/server/checkVersion", "resVer=0", "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  };
  DevPeer::Options options;
  options.contentFolder = folder.string();
  {
    DevPeer peer(Script(), options);
    ASSERT_TRUE(peer.Start());
    const auto reply = checkVersion(peer);
    EXPECT_EQ(reply["retcode"], 0);
    EXPECT_EQ(reply["resVer"], 0);
    EXPECT_EQ(reply["updateURL"], "");
  }
  options.update.resVer = 3;
  options.update.cutAfterBytes = 4;
  DevPeer peer(Script(), options);
  ASSERT_TRUE(peer.Start());
  const auto reply = checkVersion(peer);
  EXPECT_EQ(reply["resVer"], 3);
  // The size of the one archive in the version's folder, ten bytes.
  EXPECT_EQ(reply["resDesc"], "10B");
  const std::string resUrl = reply["resURL"];
  const std::string prefix = "http://127.0.0.1:" + std::to_string(peer.httpPort());
  // The address stops before the version's folder; the client adds the version and the archive's
  // name, as the requests below do.
  ASSERT_EQ(resUrl, prefix + "/content/updates");

  httplib::Client client("127.0.0.1", peer.httpPort());
  std::string received;
  // Collects the pieces as they arrive, since a broken reply leaves no usable result. Returning
  // true asks for more, so it is not the receiver that ends the transfer.
  const auto cut = client.Get("/content/updates/3/0.zip", [&](const char* data, std::size_t length) {
    received.append(data, length);
    return true;
  });
  EXPECT_FALSE(cut);  // the connection broke off
  EXPECT_EQ(received, "0123");
  // Resumes where the first reply stopped: 4 bytes received plus 6 here make the whole 10. It also
  // shows that the cut happens once, as this reply is longer than 4 bytes and arrives whole.
  const auto rest = client.Get("/content/updates/3/0.zip", {{"Range", "bytes=4-"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->body, "456789");
  // One entry for each archive request, in order; the first was sent without a Range header.
  EXPECT_THAT(peer.updates().ArchiveRanges(), ::testing::ElementsAre("", "bytes=4-"));
}

// Changes the parsed script directly instead of its text, so the parser's checks do not see these
// values.
TEST(DevPeer, ListsTheMoreRolesAndAreasAndLogsInTheRoleAskedFor) {
  DevPeerScript script = Script();
  // A JSON text inside a string; the client must get it back as that same string, not as an
  // object.
  script.account["notice"] = R"({"enUS":[{"title":"T","content":"C"}]})";
  script.moreRoles = nlohmann::json::array({{{"gm_account_role_id", 1002}}, {{"gm_account_role_id", 1003}}});
  DevPeer peer(script, {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto signIn = client.Post("/server", "code=a", "application/x-www-form-urlencoded");
  ASSERT_TRUE(signIn);
  const auto account = nlohmann::json::parse(signIn->body);
  ASSERT_EQ(account["roleList"].size(), 3u);
  // The script's own role comes first and moreRoles follow in order, so 1003 is the third.
  EXPECT_EQ(account["roleList"][2]["gm_account_role_id"], 1003);
  EXPECT_EQ(account["notice"], R"({"enUS":[{"title":"T","content":"C"}]})");

  // 77 belongs to no role, and the login then falls back to the script's own role, 1001, instead
  // of refusing.
  for (const auto& [rid, answered] : {std::pair{"1003", 1003}, {"1001", 1001}, {"77", 1001}}) {
    const auto role =
        client.Post("/role", std::string("aid=11&rid=") + rid, "application/x-www-form-urlencoded");
    ASSERT_TRUE(role);
    EXPECT_EQ(nlohmann::json::parse(role->body)["role"]["gm_account_role_id"], answered) << rid;
  }

  // Without areas in the script, the role's own area is the one open area.
  const auto areas = client.Post("/Area/getAllArea", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(areas);
  const auto list = nlohmann::json::parse(areas->body);
  EXPECT_EQ(list["retcode"], 0);
  ASSERT_EQ(list["areas"].size(), 1u);
  // Script() gives its role no area, so the parser used 1.
  EXPECT_EQ(list["areas"][0]["areaId"], 1);
  EXPECT_EQ(list["areas"][0]["isOpen"], 1);
}

// The wildcard address would accept connections from other machines, so Start must fail. The peer
// is then destroyed without having started, which has to work as well.
TEST(DevPeer, ListensOnLoopbackOnly) {
  DevPeer::Options options;
  options.host = "0.0.0.0";
  DevPeer peer(Script(), options);
  EXPECT_FALSE(peer.Start());
}

TEST(DevPeer, AnswersFriendsAndTheirLinesFromItsStateAndHandsEachLineOutOnce) {
  DevPeer peer(Script(), {});
  ASSERT_TRUE(peer.Start());
  httplib::Client client("127.0.0.1", peer.httpPort());
  const auto post = [&](const char* path, const std::string& body) {
    const auto reply = client.Post(path, body, "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
  };
  // The peer brings friends of its own, so the test keeps their number and compares against it
  // instead of fixing it.
  const std::size_t known = post("/Friend", "aid=11&rid=1001")["friends"].size();
  ASSERT_GT(known, 0u);
  // There must be lines before the clearing, or the empty list after it would prove nothing.
  EXPECT_FALSE(post("/Friend/getChats", "aid=11&rid=1001")["chats"].empty());
  EXPECT_EQ(post("/Friend/clearChats", "aid=11&rid=1001")["retcode"], 0);
  EXPECT_TRUE(post("/Friend/getChats", "aid=11&rid=1001")["chats"].empty());

  // A request of the player's joins the list; the own id and no id are refused.
  EXPECT_EQ(post("/Friend/addFriend", "aid=11&rid=1001&friendRid=5000000777&remark=hi&isBro=0")["retcode"],
            0);
  EXPECT_EQ(post("/Friend/addFriend", "aid=11&rid=1001&friendRid=1001&remark=hi&isBro=0")["retcode"], 5201);
  EXPECT_EQ(post("/Friend/addFriend", "aid=11&rid=1001&friendRid=x&remark=hi&isBro=0")["retcode"], 5201);
  const auto friends = post("/Friend", "aid=11&rid=1001")["friends"];
  // One more than before, and the new entry is last. Its request_id is the player's own id, which
  // marks who asked.
  ASSERT_EQ(friends.size(), known + 1);
  EXPECT_EQ(friends.back()["request_id"], 1001);
  EXPECT_EQ(post("/Friend/cancelRequest", "aid=11&rid=1001&friendRid=5000000777&type=7")["retcode"], 0);
  // Back to the first number: the cancelled request is gone and the two refused ones added
  // nothing.
  EXPECT_EQ(post("/Friend", "aid=11&rid=1001")["friends"].size(), known);
}

}  // namespace
}  // namespace devpeer
