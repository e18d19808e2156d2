/*
 * Forwards the static calls of both loaders to two counted tables, one for textures and one for
 * animator controllers. The tables sit together in one singleton object, so all users of an asset
 * share one count, whichever caller loaded it. A Load or a finished LoadAsync adds a user and
 * Destroy takes one away; Clean and Clear then act on a whole table.
 */
#include "game/ui/loaders/texture_loader.h"

#include "engine/singleton.h"

namespace game {

namespace {

struct LoaderTables {
  TextureLoader::Table s_textureDict;
  AnimationLoader::Table s_ctrlDict;
};

// Fetched anew by each function below, so the loaders keep no state of their own.
LoaderTables& Tables() { return engine::Singleton<LoaderTables>::Instance(); }

}  // namespace

std::shared_ptr<engine::Texture2D> TextureLoader::Load(const std::string& bundleName,
                                                       const std::string& assetName) {
  return Tables().s_textureDict.Load(bundleName, assetName);
}
void TextureLoader::LoadAsync(const std::string& bundleName, const std::string& assetName,
                              Table::Loaded callback) {
  Tables().s_textureDict.LoadAsync(bundleName, assetName, std::move(callback));
}
void TextureLoader::Destroy(const engine::Texture2D* texture) { Tables().s_textureDict.Destroy(texture); }
void TextureLoader::Clean() { Tables().s_textureDict.Clean(); }
void TextureLoader::Clear() { Tables().s_textureDict.Clear(); }
// Read-only: a caller can look up counts and idle marks here, but changes them only through Load,
// LoadAsync, Destroy, Clean and Clear.
const TextureLoader::Table& TextureLoader::Textures() { return Tables().s_textureDict; }

std::shared_ptr<engine::AnimatorController> AnimationLoader::Load(const std::string& bundleName,
                                                                  const std::string& assetName) {
  return Tables().s_ctrlDict.Load(bundleName, assetName);
}
void AnimationLoader::LoadAsync(const std::string& bundleName, const std::string& assetName,
                                Table::Loaded callback) {
  Tables().s_ctrlDict.LoadAsync(bundleName, assetName, std::move(callback));
}
void AnimationLoader::Destroy(const engine::AnimatorController* controller) {
  Tables().s_ctrlDict.Destroy(controller);
}
void AnimationLoader::Clean() { Tables().s_ctrlDict.Clean(); }
void AnimationLoader::Clear() { Tables().s_ctrlDict.Clear(); }
const AnimationLoader::Table& AnimationLoader::Controllers() { return Tables().s_ctrlDict; }

}  // namespace game
