#include "apps/client/main_component.h"

#include "engine/game_object.h"
#include "framework/core/application_mgr.h"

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

void Main::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace client
