/*
 * Runs the script host against real bundle files written into the test's shipped folder. The
 * fixture publishes the public half of its own key as client configuration, and the tests sign,
 * fail to sign or change the scripts they pack; the last test uses the sample content and the
 * build's key instead. Scripts report by printing, and their lines reach the same captured log as
 * the host's, so the order of log entries shows the order of events. A bundle has to be installed
 * before Init or the preload's entry runs, because that is when the host checks and loads it.
 */
#include "game/shell/outside/lua_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/bundle_writer.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "framework/assets/asset_bundle_manifest.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/core/file_utils.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/crypto/ed25519.h"
#include "game/shell/core/shell_seams.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Scripts = std::map<std::string, std::string>;

// Counts its runs in its own environment and says so, and so does its clean-up.
constexpr const char* kMainHotfix = R"(
runs = (runs or 0) + 1
print("MainHotfix run " .. runs)
function clearHotfix() print("clearHotfix after " .. runs) end
)";

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class LuaMgrTest : public testing::GameTest {
 protected:
  void SetUp() override {
    // The key must be configured before a test calls Init, since the signature is checked there
    // against this variable. FillSeams then lets tests start the host through the same entries as
    // the preload.
    UseClientConfig("[Hotfix]\nScriptKey = " + PublicKeyOf(m_key) + "\n");
    LuaMgr::FillSeams(ShellSeams::Get());
  }
  void TearDown() override {
    // The environment is static state and not part of the fixture, so it is removed here or the
    // next test would start with it. It goes before the loader drops the assets.
    LuaMgr::RemoveEnv();
    Quillon::AssetLoader::Clearup();
  }

  static std::string PublicKeyOf(const std::string& pem) {
    return Quillon::CryptoUtils::HexEncode(Quillon::Ed25519::PublicKeyOf(pem).value());
  }

  // luascripts.bundle with these files, and the build's manifest that lists it. The signature, when there is
  // one, lists `signed` (the files themselves by default).
  void InstallBundle(const Scripts& files, const std::optional<std::string>& signatureText) {
    engine::BundleContents contents;
    contents.name = "luascripts.bundle";
    for (const auto& [path, text] : files) contents.files.push_back({path, Bytes(text)});
    // Without a signature text the asset is left out altogether, not written empty; this is how
    // the unsigned case is made.
    if (signatureText)
      contents.files.push_back(
          {std::string(Quillon::ScriptSignature::SIGNATURE_ASSET), Bytes(*signatureText)});
    Write("luascripts.bundle", std::move(contents));

    // The scripts' bundle is found through a manifest, which is itself an asset of a second bundle
    // named after the platform. Both files are written to the same folder.
    auto manifest = Quillon::AssetBundleManifest::FromEntries({{"luascripts.bundle", false, {}}});
    ASSERT_TRUE(manifest) << manifest.error();
    const std::string text = manifest.value().Write();
    engine::BundleContents platform;
    platform.name = Quillon::FileUtils::PlatformName() + ".bundle";
    platform.files.push_back({std::string(Quillon::AssetBundleManifest::ASSET_NAME), Bytes(text)});
    // Write takes the name by reference and the contents by value. Passing platform.name next to
    // the moved platform would leave the reference on a string that has already been moved from,
    // so the name is copied first.
    const std::string platformName = platform.name;
    Write(platformName, std::move(platform));
  }
  // Signs the path and the bytes of each file. It is separate from InstallBundle so that a test
  // can sign one set of scripts and ship another.
  static std::string SignatureOf(const Scripts& files, const std::string& pem) {
    std::vector<Quillon::ScriptSignature::Script> scripts;
    for (const auto& [path, text] : files) scripts.push_back({path, Bytes(text)});
    return Quillon::ScriptSignature::Write(scripts, pem).value();
  }
  void InstallSigned(const Scripts& files) { InstallBundle(files, SignatureOf(files, m_key)); }

  // The root with the loader, as the preload attaches them.
  engine::GameObject* StartRoot() {
    engine::GameObject* root = engine::GameObject::Create("Main");
    // The loader is attached first because the script host loads its assets through it.
    root->AddComponent<Quillon::AssetLoader>();
    ShellSeams::Get().luaMgr.attach(*root);
    return root;
  }

  // What the scripts printed and the host said, in order.
  std::vector<std::string> ScriptLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : m_log.Entries()) {
      // Only Logic lines with these beginnings are kept, so a test script must start its output
      // with "MainHotfix" or "clearHotfix" to be seen here. Errors of the host are checked through
      // the log itself.
      if (entry.channel != "Logic") continue;
      if (entry.message.starts_with("MainHotfix") || entry.message.starts_with("clearHotfix") ||
          entry.message == "Lua environment created")
        lines.push_back(entry.message);
    }
    return lines;
  }

  // gtest builds a new fixture object for each test, so each has its own key. As a member
  // initialiser it is ready before SetUp publishes its public half.
  const std::string m_key = Quillon::Ed25519::GeneratePrivateKeyPem();

 private:
  void Write(const std::string& name, engine::BundleContents contents) {
    const std::filesystem::path folder =
        std::filesystem::path(m_folder.Shipped()) / Quillon::FileUtils::PlatformName();
    // An existing folder is no error here, which matters because InstallBundle writes two bundles
    // into it.
    std::filesystem::create_directories(folder);
    auto packed = engine::PackBundle(std::move(contents));
    ASSERT_TRUE(packed) << packed.error();
    const auto problem = engine::WriteBundleFile(folder / name, packed.value().bytes);
    ASSERT_FALSE(problem.has_value()) << *problem;
  }
};

TEST_F(LuaMgrTest, EveryPreloadRunsTheSignedEntryScriptInANewEnvironmentAfterClearingTheOldOne) {
  InstallSigned({{"MainHotfix.lua", kMainHotfix}});
  StartRoot();

  ShellSeams::Get().luaMgr.init();
  engine::LuaEnv* first = LuaMgr::luaEnv();
  ASSERT_NE(first, nullptr);
  // Frames between the two preloads let the component step the first environment before it is
  // replaced. In a reused environment "runs" would already be 1, and the second preload would
  // print "MainHotfix run 2".
  RunFrames(2);
  ShellSeams::Get().luaMgr.init();
  ASSERT_NE(LuaMgr::luaEnv(), nullptr);

  // The second environment starts counting again: "clearHotfix()" ran once, in the first one, before it.
  EXPECT_THAT(ScriptLines(), ElementsAre("Lua environment created", "MainHotfix run 1", "clearHotfix after 1",
                                         "Lua environment created", "MainHotfix run 1"));
  EXPECT_THAT(m_log.Messages(Quillon::LogLevel::Error), IsEmpty());
}

TEST_F(LuaMgrTest, RefusesABundleThatTheScriptKeyDidNotSign) {
  const Scripts scripts{{"MainHotfix.lua", kMainHotfix}};
  const std::string otherKey = Quillon::Ed25519::GeneratePrivateKeyPem();
  std::string garbled = SignatureOf(scripts, m_key);
  // Overwriting the first six characters spoils the start of the signature text, so the reason
  // expected below is about its format and not about the key, although the right key signed it.
  garbled.replace(0, 6, "forged");
  struct Case {
    const char* what;
    std::optional<std::string> signature;
    std::string keyVariable;  // empty: the test's key
    const char* reason;
  } cases[] = {
      {"unsigned", std::nullopt, "", "luascripts.bundle carries no signature"},
      {"signed with another key", SignatureOf(scripts, otherKey), "",
       "luascripts.bundle is not signed with the client's script key"},
      {"a signature that is no signature", garbled, "", "not a script signature of version 1"},
      {"a script key that is no key", SignatureOf(scripts, m_key), "not-hex",
       "the script key Hotfix.ScriptKey is not 64 hex digits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The configuration is not put back inside the loop. The case with its own key therefore comes
    // last; a case after it with an empty keyVariable would still run with "not-hex".
    if (!c.keyVariable.empty()) UseClientConfig("[Hotfix]\nScriptKey = " + c.keyVariable + "\n");
    InstallBundle(scripts, c.signature);
    engine::GameObject* root = StartRoot();

    LuaMgr::Init();
    EXPECT_EQ(LuaMgr::luaEnv(), nullptr);
    // Even "Lua environment created" must be absent: the refusal comes before an environment is
    // made, not after one has started.
    EXPECT_THAT(ScriptLines(), IsEmpty());
    EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "The hot-fix scripts are not run: "));
    EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, c.reason)) << m_log.Text();

    engine::Object::Destroy(root);
    // The frame lets the destruction take effect. Clearing the loader makes the next case read its
    // newly written bundle, and clearing the log keeps one case's reason from satisfying the next.
    RunFrames(1);
    Quillon::AssetLoader::Clearup();
    m_log.Clear();
  }
}

TEST_F(LuaMgrTest, TheLoaderServesOnlyScriptsWhoseBytesTheSignatureLists) {
  // MainHotfix requires what the bundle holds under a signature made before the scripts were changed.
  const Scripts signedScripts{{"MainHotfix.lua", "require 'Changed' require 'Unlisted'"},
                              {"Changed.lua", "print('MainHotfix: the signed Changed')"}};
  // Starting from the signed set keeps MainHotfix.lua identical to its digest, so the entry script
  // itself runs and the refusals concern just the two modules.
  Scripts shipped = signedScripts;
  shipped["Changed.lua"] = "print('MainHotfix: a changed Changed')";
  shipped["Unlisted.lua"] = "print('MainHotfix: Unlisted')";
  InstallBundle(shipped, SignatureOf(signedScripts, m_key));
  StartRoot();

  LuaMgr::Init();
  // The environment stays although its entry script failed: a valid signature decides whether it
  // is made, and a script error does not take it away.
  ASSERT_NE(LuaMgr::luaEnv(), nullptr);
  EXPECT_TRUE(
      m_log.Contains(Quillon::LogLevel::Error,
                     "Changed.lua of luascripts.bundle differs from its signed digest: it is not run"));
  EXPECT_THAT(ScriptLines(), ElementsAre("Lua environment created"));

  m_log.Clear();
  // MainHotfix stops at the failed require of 'Changed' and never reaches 'Unlisted', so that
  // module is asked for here directly.
  EXPECT_FALSE(LuaMgr::luaEnv()->DoString("require 'Unlisted'"));
  EXPECT_TRUE(
      m_log.Contains(Quillon::LogLevel::Error,
                     "Unlisted.lua of luascripts.bundle is not listed in its signature: it is not run"));
}

TEST_F(LuaMgrTest, AMissingModuleIsTheEnvironmentsErrorAndANonTextAssetIsNamed) {
  struct Picture : engine::Resource {};
  // Registering the kind lets "Logo" load as a resource that is no text asset, which is a
  // different path from a name the bundle lacks.
  Quillon::AssetObject::RegisterResourceKind(
      ".picture",
      [](const engine::Asset&) -> std::shared_ptr<engine::Resource> { return std::make_shared<Picture>(); });
  InstallSigned({{"MainHotfix.lua",
                  "print('MainHotfix', pcall(require, 'Missing'))\n"
                  "print('MainHotfix', pcall(require, 'Logo'))"},
                 {"Logo.picture", "not a script"}});
  StartRoot();

  LuaMgr::Init();
  // No line of the client's loader for the missing module; require itself fails.
  const std::vector<std::string> errors = m_log.Messages(Quillon::LogLevel::Error);
  // One error for two failed modules: the client's loader names Logo and passes over Missing in
  // silence. Both are tried because pcall keeps the first failure from ending the script.
  EXPECT_THAT(errors, ElementsAre("找不到Lua脚本:Logo"));
  const std::vector<std::string> lines = ScriptLines();
  ASSERT_EQ(lines.size(), 3u);
  // Lua's print joins its arguments with tabs: the text, the false of pcall, then the error
  // message of require.
  EXPECT_THAT(lines[1], HasSubstr("MainHotfix\tfalse\tmodule 'Missing' not found"));
  EXPECT_THAT(lines[2], HasSubstr("MainHotfix\tfalse\tmodule 'Logo' not found"));
  Quillon::AssetObject::ClearResourceKinds();
}

TEST_F(LuaMgrTest, TheComponentTicksCollectsAndClearsTheHotfixWhenItGoes) {
  InstallSigned({{"MainHotfix.lua",
                  std::string(kMainHotfix) + "garbage = {} for i = 1, 50000 do garbage[i] = {} end"}});
  engine::GameObject* root = StartRoot();
  ShellSeams::Get().luaMgr.init();
  ASSERT_TRUE(LuaMgr::luaEnv()->DoString("garbage = nil"));
  // Measured after the only reference to the 50000 tables is dropped, so a later fall below half
  // comes from collecting them and not from the script.
  const std::size_t before = LuaMgr::luaEnv()->MemoryBytes();
  RunFrames(3);
  ShellSeams::Get().luaMgr.fullGc();
  EXPECT_LT(LuaMgr::luaEnv()->MemoryBytes(), before / 2);

  // No call to RemoveEnv is made here; destroying the root must reach it through the component,
  // which the last expected line, "clearHotfix after 1", confirms.
  engine::Object::Destroy(root);
  RunFrames(1);
  EXPECT_EQ(LuaMgr::luaEnv(), nullptr);
  EXPECT_THAT(ScriptLines(),
              ElementsAre("Lua environment created", "MainHotfix run 1", "clearHotfix after 1"));
}

TEST_F(LuaMgrTest, TheSampleContentsScriptsAreSignedWithTheBuildsKey) {
  // This replaces the configuration from SetUp and sets no script key, so the host falls back to
  // the build's key.
  UseClientConfig("[Application]\nMode = Internal\n");
  std::filesystem::copy(
      build_paths::kSampleContentDir, m_folder.Shipped(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  StartRoot();

  LuaMgr::Init();
  EXPECT_NE(LuaMgr::luaEnv(), nullptr);
  // The errors are compared before the fatal check below, so a refused bundle shows its reason in
  // the test's output before the test stops short of a null environment.
  EXPECT_THAT(m_log.Messages(Quillon::LogLevel::Error), IsEmpty());
  ASSERT_NE(LuaMgr::luaEnv(), nullptr);
  // MainHotfix is expected to define this global, so finding it shows that the entry script ran
  // and not just that an environment exists.
  EXPECT_TRUE(LuaMgr::luaEnv()->DoString("assert(type(clearHotfix) == 'function')"));
}

}  // namespace
}  // namespace game
