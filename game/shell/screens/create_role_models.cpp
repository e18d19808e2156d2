#include "game/shell/screens/create_role_models.h"

// The scene's display models are not part of the client yet: the screen runs without them, with nothing to
// wait for.
namespace game {

void CreateRoleModels::CreateEntities(const std::string&) {}
void CreateRoleModels::RemoveEntities() {}
bool CreateRoleModels::IsAllAssetLoaded() const { return true; }
void CreateRoleModels::ChangeSkin(bool, std::int32_t) {}
void CreateRoleModels::ChangeBodyPart(bool, EntitySkinType, std::int32_t) {}
void CreateRoleModels::ShowCap(bool) {}
void CreateRoleModels::ResetRotation() {}
void CreateRoleModels::ShowLights(bool) {}
void CreateRoleModels::SetDragModel(bool) {}
engine::Transform* CreateRoleModels::CameraTransform() const { return nullptr; }

}  // namespace game
