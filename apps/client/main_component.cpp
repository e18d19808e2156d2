#include "apps/client/main_component.h"

#include "engine/game_object.h"
#include "framework/app/application_mgr.h"
#include "framework/l10n/localization.h"
#include "framework/l10n/string_tables.h"

namespace client {

Main* Main::CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(kRootObjectName);
  engine::Object::DontDestroyOnLoad(root);
  return root->AddComponent<Main>();
}

void Main::Awake() {
  if (s_instance) return;
  s_instance = this;
  // The framework's application object lives on the root, beside the game manager.
  if (!gameObject()->GetComponent<Quillon::ApplicationMgr>())
    gameObject()->AddComponent<Quillon::ApplicationMgr>();
}

void Main::Start() {
  if (s_instance != this) return;
  // Start-up wiring of the framework's rooms: the language first, then the string tables follow every
  // reset of the application.
  Quillon::Localization::Initialize();
  if (auto* application = gameObject()->GetComponent<Quillon::ApplicationMgr>())
    application->Resetting.Add(&Quillon::GameStrings::OnReset);
}

void Main::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace client
