#include "apps/client/main_component.h"

#include "engine/game_object.h"

namespace client {

Main* Main::CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(kRootObjectName);
  engine::Object::DontDestroyOnLoad(root);
  return root->AddComponent<Main>();
}

void Main::Awake() {
  if (!s_instance) s_instance = this;
}

void Main::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace client
