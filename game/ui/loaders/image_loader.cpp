#include "game/ui/loaders/image_loader.h"

#include <cstdint>
#include <set>
#include <vector>

#include "engine/game_object.h"
#include "engine/image/texture2d.h"
#include "engine/singleton.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "game/ui/loaders/image_ex.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

// The latest request of each image widget; a completion of an older one finds another token.
struct SpriteRequests {
  std::uint64_t m_nextToken = 1;
  std::vector<std::pair<engine::WeakRef<engine::ui::Image>, std::uint64_t>> m_latest;

  std::uint64_t Renew(engine::ui::Image* image) {
    std::erase_if(m_latest, [](const auto& entry) { return !entry.first; });
    const std::uint64_t token = m_nextToken++;
    for (auto& [held, latest] : m_latest) {
      if (held.Get() == image) {
        latest = token;
        return token;
      }
    }
    m_latest.emplace_back(image, token);
    return token;
  }

  // Forgets the image's pending request; true when there was one.
  bool Cancel(engine::ui::Image* image) {
    return std::erase_if(m_latest, [image](const auto& entry) { return entry.first.Get() == image; }) > 0;
  }

  // True once for the latest request of a live image, which it then forgets.
  bool Complete(engine::ui::Image* image, std::uint64_t token) {
    for (auto at = m_latest.begin(); at != m_latest.end(); ++at) {
      if (at->first.Get() == image && at->second == token) {
        m_latest.erase(at);
        return true;
      }
    }
    return false;
  }
};

SpriteRequests& Requests() { return engine::Singleton<SpriteRequests>::Instance(); }

// Names the atlas lacks, so that the asset loader reports each once: a list rebinding its rows asks again
// and again. Forgotten at each clean (a scene entry), in case an update brought the picture.
struct MissingSprites {
  std::set<std::string> m_names;
};

std::set<std::string>& Missing() { return engine::Singleton<MissingSprites>::Instance().m_names; }

struct SpriteRequest {
  bool hasImage = false;
  engine::WeakRef<engine::ui::Image> image;
  std::uint64_t token = 0;
  ImageLoader::Loaded callback;
};

void OnSpriteLoaded(const std::string& assetName, const Quillon::AssetRef& asset,
                    const Quillon::CallbackData& data) {
  auto request = std::static_pointer_cast<SpriteRequest>(data);
  std::shared_ptr<engine::Sprite> sprite = ImageLoader::ConvertSpirte(asset);
  if (!asset) Missing().insert(assetName);
  if (request->hasImage) {
    engine::ui::Image* image = request->image.Get();
    if (!image || !Requests().Complete(image, request->token)) return;
    image->setEnabled(true);
    image->setSpriteAsset(sprite);
  }
  if (request->callback) request->callback(sprite);
}

void CollectShown(const engine::ui::Image& image, std::set<std::string>& names) {
  for (const std::string* name : {&image.sprite(), &image.overrideSprite()}) {
    if (!name->empty()) names.insert(*name);
  }
}

}  // namespace

std::shared_ptr<engine::Sprite> ImageLoader::ConvertSpirte(const Quillon::AssetRef& asset) {
  if (!asset) return nullptr;
  if (auto sprite = asset->As<engine::Sprite>()) return sprite;
  if (auto texture = asset->As<engine::Texture2D>()) {
    return engine::Sprite::Create(
        texture,
        engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0, 0});
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> ImageLoader::LoadSprite(const std::string& assetName,
                                                        engine::ui::Image* image) {
  std::shared_ptr<engine::Sprite> sprite;
  if (!assetName.empty() && !Missing().contains(assetName)) {
    const std::string bundle = AssetLoaderEx::GetBundleName(assetName, BundleType::Atlas);
    const Quillon::AssetRef asset = Quillon::AssetLoader::LoadAsset(bundle, assetName, true);
    if (!asset) Missing().insert(assetName);
    sprite = ConvertSpirte(asset);
  }
  if (image) {
    // A load still on its way for this image is outdated now, and no longer keeps it disabled.
    if (Requests().Cancel(image)) image->setEnabled(true);
    image->setSpriteAsset(sprite);
  }
  return sprite;
}

void ImageLoader::LoadTemplateImages(engine::GameObject& root) {
  const auto atlases = AssetLoaderEx::GetBundleNameList(BundleType::Atlas);
  if (!atlases) return;
  for (engine::ui::Image* image : root.GetComponentsInChildren<engine::ui::Image>(true)) {
    if (image->sprite().empty() || image->spriteAsset()) continue;
    // Only names the bundle map lists: another is set by code later, or has no picture.
    const std::string bundle = AssetLoaderEx::GetBundleName(image->sprite(), *atlases);
    if (bundle.empty()) continue;
    if (auto sprite = ConvertSpirte(Quillon::AssetLoader::LoadAsset(bundle, image->sprite(), true)))
      image->setSpriteAsset(std::move(sprite));
  }
}

void ImageLoader::LoadSpriteAsync(const std::string& assetName, engine::ui::Image* image, Loaded callback) {
  if (assetName.empty()) return;
  auto request = std::make_shared<SpriteRequest>();
  request->callback = std::move(callback);
  if (image) {
    request->hasImage = true;
    request->image = image;
    request->token = Requests().Renew(image);
    image->setEnabled(false);
  }
  if (Missing().contains(assetName)) return OnSpriteLoaded(assetName, nullptr, request);
  const std::string bundle = AssetLoaderEx::GetBundleName(assetName, BundleType::Atlas);
  Quillon::AssetLoader::LoadAssetAsync(bundle, assetName, Quillon::ObjectCallback(&OnSpriteLoaded),
                                       std::move(request), true);
}

void ImageLoader::Clean() {
  Missing().clear();
  // Every image of the loaded scenes counts, wherever it hangs: a sprite on screen is never unloaded.
  std::set<std::string> shown;
  for (const engine::ui::Image* image : engine::GameObject::FindObjectsOfType<engine::ui::Image>(true)) {
    CollectShown(*image, shown);
    const auto* split = dynamic_cast<const ImageEx*>(image);
    if (split && split->alphaSprite()) shown.insert(split->alphaSprite()->name());
  }
  const auto atlases = AssetLoaderEx::GetBundleNameList(BundleType::Atlas);
  if (!atlases) return;
  for (const std::string& bundle : *atlases) Quillon::AssetCache::ClearItems(bundle, &shown);
}

}  // namespace game
