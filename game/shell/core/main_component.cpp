#include "game/shell/core/main_component.h"

#include "engine/game_object.h"
#include "game/shell/core/game_manager.h"

namespace game {

Main* Main::CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(kRootObjectName);
  engine::Object::DontDestroyOnLoad(root);
  return root->AddComponent<Main>();
}

void Main::Awake() {
  if (s_instance) return;
  s_instance = this;
  GameManager::Instance().Init();
}

void Main::Update() {
  if (s_instance == this) GameManager::Instance().Update();
}

void Main::OnDestroy() {
  if (s_instance != this) return;
  s_instance = nullptr;
  GameManager::Instance().DeInit();
}

}  // namespace game
