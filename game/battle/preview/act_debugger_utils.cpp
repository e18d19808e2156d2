/*
 * Forwards asset requests to the callbacks in the Host singleton and builds playing acts from the
 * text they return. An unset callback gives a null result, which GetActContent turns into an empty
 * string and PlayAct into no act.
 */
#include "game/battle/preview/act_debugger_utils.h"

#include "engine/singleton.h"

namespace game::ActDebugger {

ActDebuggerUtils::Host& ActDebuggerUtils::host() { return engine::Singleton<Host>::Instance(); }

engine::GameObject* ActDebuggerUtils::LoadGameObject(const std::string& modelSn) {
  const auto& load = host().loadGameObject;
  return load ? load(modelSn) : nullptr;
}

Quillon::AssetRef ActDebuggerUtils::LoadObject(const std::string& bundleName, const std::string& assetName) {
  const auto& load = host().loadObject;
  return load ? load(bundleName, assetName) : nullptr;
}

std::string ActDebuggerUtils::GetActContent(const std::string& name) {
  const Quillon::AssetRef act = LoadObject("act.bundle", name);
  return act ? std::string(act->text()) : std::string();
}

std::unique_ptr<ActObject> ActDebuggerUtils::PlayAct(const std::string& name, engine::GameObject* go) {
  const std::string content = GetActContent(name);
  if (content.empty()) return nullptr;
  auto act = std::make_unique<ActObject>();
  // An act that fails Init is never played; the unique_ptr frees it on return.
  if (!act->Init(name, go, content, nullptr)) return nullptr;
  act->Play(1, nullptr);
  return act;
}

}  // namespace game::ActDebugger
