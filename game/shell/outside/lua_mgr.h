// The script host: a Lua environment into which every preload loads the hot-fix scripts of
// "luascripts.bundle", starting with "MainHotfix". The scripts are content downloaded with the resources, so
// they run only when the bundle carries a valid signature (framework/crypto/script_signature.h) by the
// client's script key: the client variable SCRIPT_KEY_VARIABLE (64 hex digits), else the build's key.
// A component of the root object; main thread only.
//
//   Init (every preload)  RemoveEnv; every script asset starts loading; the signature is checked; when it
//                         holds, a new environment with the client's loader runs "require 'MainHotfix'".
//                         An unsigned or wrongly signed bundle is logged on Logic, and no environment is made
//   the client's loader   a name the bundle lacks: nothing, and no line (require goes on to its next loader);
//                         no text asset: "找不到Lua脚本:" and the name on Logic; a script the signature does
//                         not list, or whose bytes differ from its digest: logged on Logic, nothing
//   RemoveEnv             "clearHotfix()" in the environment, which then goes
//   once a frame          the environment's periodic step
//   FullGc                a full collection (when relogin clears every resource)
//   destroyed             RemoveEnv
//
// Script errors (a failed require, a failing clearHotfix) are the environment's; they are logged on Logic.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/result.h"
#include "engine/script/lua_env.h"
#include "framework/crypto/script_signature.h"

namespace game {

struct ShellSeams;

class LuaMgr final : public engine::Component {
 public:
  static constexpr std::string_view LUA_SCRIPTS_BUNDLE_NAME = "luascripts.bundle";
  static constexpr std::string_view SCRIPT_KEY_VARIABLE = "Hotfix.ScriptKey";

  static void Init();
  static void FullGc();
  static void RemoveEnv();
  static void PreloadAllLuaSripts();

  // The environment, or none before the first preload and after a refused bundle.
  static engine::LuaEnv* luaEnv();

  // Fills the preload's entries: attach when missing, Init, FullGc.
  static void FillSeams(ShellSeams& seams);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The bundle's signature when the script key signed it.
  static engine::Result<Quillon::ScriptSignature> CheckBundle();
  static std::optional<std::string> LoadScript(const std::string& name);
};

}  // namespace game
