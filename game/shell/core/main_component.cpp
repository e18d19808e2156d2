#include "game/shell/core/main_component.h"

#include "engine/game_object.h"
#include "framework/input/touch_input.h"
#include "game/shell/core/game_manager.h"

namespace game {

Main* Main::CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(kRootObjectName);
  engine::Object::DontDestroyOnLoad(root);
  // The one gesture recogniser: on the root it lives through every scene load, so the cameras, the
  // joysticks and the screens of any scene hear its static events.
  root->AddComponent<Quillon::TouchInput>();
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
