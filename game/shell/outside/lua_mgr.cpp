#include "game/shell/outside/lua_mgr.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_loader.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/crypto/ed25519.h"
#include "framework/settings/vars.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/build_settings.h"

namespace game {

namespace {

// The environment and the signature its scripts were checked against, one of each for the process.
struct ScriptHost {
  std::unique_ptr<engine::LuaEnv> env;
  std::optional<Quillon::ScriptSignature> signature;

  void ResetSingleton() {
    env.reset();
    signature.reset();
  }
};

ScriptHost& Host() { return engine::Singleton<ScriptHost>::Instance(); }

const std::string& BundleName() {
  static const std::string name(LuaMgr::LUA_SCRIPTS_BUNDLE_NAME);
  return name;
}

void LogScriptError(const engine::Result<>& result) {
  if (!result) GameLog::Logic().Error("Lua: {0}", result.error());
}

}  // namespace

engine::LuaEnv* LuaMgr::luaEnv() { return Host().env.get(); }

void LuaMgr::Init() {
  RemoveEnv();
  PreloadAllLuaSripts();
  auto signature = CheckBundle();
  if (!signature) {
    GameLog::Logic().Error("The hot-fix scripts are not run: {0}", signature.error());
    return;
  }
  ScriptHost& host = Host();
  host.signature = std::move(signature.value());
  host.env =
      std::make_unique<engine::LuaEnv>([](std::string_view line) { GameLog::Logic().Info("{0}", line); });
  GameLog::Logic().Debug("Lua environment created");
  host.env->AddLoader(&LuaMgr::LoadScript);
  LogScriptError(host.env->DoString("require 'MainHotfix'", "chunk"));
}

void LuaMgr::RemoveEnv() {
  ScriptHost& host = Host();
  if (!host.env) return;
  LogScriptError(host.env->DoString("clearHotfix()", "chunk"));
  host.env.reset();
  host.signature.reset();
}

void LuaMgr::PreloadAllLuaSripts() { Quillon::AssetLoader::LoadAllAssetAsync(BundleName(), false); }

void LuaMgr::FullGc() {
  if (engine::LuaEnv* env = luaEnv()) env->FullGc();
}

engine::Result<Quillon::ScriptSignature> LuaMgr::CheckBundle() {
  const std::string keyText =
      Quillon::Vars::Key(std::string(SCRIPT_KEY_VARIABLE)).GetStr(BuildSettings::ScriptPublicKey());
  const auto key = Quillon::CryptoUtils::HexDecode(keyText);
  if (!key || key->size() != Quillon::Ed25519::PUBLIC_KEY_BYTES)
    return engine::Error{"the script key " + std::string(SCRIPT_KEY_VARIABLE) + " is not 64 hex digits"};
  if (!Quillon::AssetLoader::HasAssetBundle(BundleName()))
    return engine::Error{"there is no " + BundleName()};
  // Opened here at once; the preload's loads keep it open for the loader.
  const Quillon::AssetBundleManager::AcquiredBundle acquired =
      Quillon::AssetBundleManager::AcquireAssetBundle(BundleName());
  if (!acquired.bundle) return engine::Error{BundleName() + " could not be opened"};
  if (!acquired.bundle->Contains(Quillon::ScriptSignature::SIGNATURE_ASSET))
    return engine::Error{BundleName() + " carries no signature"};
  auto asset = acquired.bundle->LoadAsset(Quillon::ScriptSignature::SIGNATURE_ASSET);
  if (!asset) return engine::Error{BundleName() + ": its signature could not be read: " + asset.error()};
  auto signature = Quillon::ScriptSignature::Parse(asset.value()->text());
  if (!signature) return engine::Error{BundleName() + ": " + signature.error()};
  if (!signature.value().IsSignedBy(*key))
    return engine::Error{BundleName() + " is not signed with the client's script key"};
  return signature;
}

std::optional<std::string> LuaMgr::LoadScript(const std::string& name) {
  if (!Quillon::AssetLoader::HasAsset(BundleName(), name)) return std::nullopt;
  const Quillon::AssetRef asset = Quillon::AssetLoader::LoadAsset(BundleName(), name, false);
  if (!asset || !asset->IsIndividualAsset() || asset->resource()) {
    GameLog::Logic().Error("找不到Lua脚本:{0}", name);
    return std::nullopt;
  }
  const std::string& path = asset->asset()->name();
  const Quillon::ScriptSignature& signature = *Host().signature;
  if (!signature.Lists(path)) {
    GameLog::Logic().Error("{0} of {1} is not listed in its signature: it is not run", path, BundleName());
    return std::nullopt;
  }
  if (!signature.Matches(path, asset->asset()->bytes())) {
    GameLog::Logic().Error("{0} of {1} differs from its signed digest: it is not run", path, BundleName());
    return std::nullopt;
  }
  return std::string(asset->text());
}

void LuaMgr::Update() {
  if (engine::LuaEnv* env = luaEnv()) env->Tick();
}

void LuaMgr::OnDestroy() { RemoveEnv(); }

void LuaMgr::FillSeams(ShellSeams& seams) {
  seams.luaMgr.attach = [](engine::GameObject& root) {
    if (!root.GetComponent<LuaMgr>()) root.AddComponent<LuaMgr>();
  };
  seams.luaMgr.init = &LuaMgr::Init;
  seams.luaMgr.fullGc = &LuaMgr::FullGc;
}

}  // namespace game
