/*
 * Tests the UI's texture, controller, prefab and image loaders against the small bundles of the
 * LoaderTest fixture. Time moves only through Frames, which lets asynchronous loads finish and,
 * with a second argument, makes assets idle for a chosen number of seconds. The checks look from
 * two sides: at a loader's own counts and at the holders in the asset cache, so a reference left
 * behind shows up even when the count is right. Expected error messages are read from m_log and
 * then cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/assets/instance_cache.h"
#include "framework/assets/spawn_pool.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/loaders/image_ex.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/loader_install.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/testing/loader_test.h"
#include "game/ui/loaders/texture_loader.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Category = PrefabLoader::PrefabCategory;

class TextureLoaderTest : public testing::LoaderTest {};

// Follows one texture through its whole life: two users, idle, reused, idle again and released. In
// the count, 0 means idle but still held, and -1 means unknown to the table.
TEST_F(TextureLoaderTest, UsersAreCountedAndTheLastOneOutStampsTheTextureUntilAUserReturns) {
  auto texture = TextureLoader::Load(kSkins, "skin");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(TextureLoader::Load(kSkins, "skin"), texture);
  EXPECT_EQ(TextureLoader::Textures().Count(texture.get()), 2);
  EXPECT_EQ(Holders(kSkins, "skin"), 1);  // one reference, however many users

  TextureLoader::Destroy(texture.get());
  EXPECT_EQ(TextureLoader::Textures().Count(texture.get()), 1);
  // One of two users is left, so the texture must not be marked idle yet.
  EXPECT_FALSE(TextureLoader::Textures().IsIdle(texture.get()));
  TextureLoader::Destroy(texture.get());
  EXPECT_TRUE(TextureLoader::Textures().IsIdle(texture.get()));
  TextureLoader::Destroy(texture.get());  // one too many changes nothing
  EXPECT_EQ(TextureLoader::Textures().Count(texture.get()), 0);

  // Idle for 100 s, well inside the limit, so the load that follows must find the same object.
  Frames(1, 100);
  EXPECT_EQ(TextureLoader::Load(kSkins, "skin"), texture);  // reused within 180 s: unstamped, same reference
  EXPECT_FALSE(TextureLoader::Textures().IsIdle(texture.get()));
  EXPECT_EQ(Holders(kSkins, "skin"), 1);

  TextureLoader::Destroy(texture.get());
  // The idle time starts anew with the Destroy just above. If the earlier 100 s still counted, the
  // texture would be at 280 s and the next clean would drop it.
  Frames(1, 180);
  TextureLoader::Clean();  // idle for exactly 180 s: kept
  EXPECT_EQ(TextureLoader::Textures().Count(texture.get()), 0);
  // One more second makes 181 s, the first value past the limit.
  Frames(1, 1);
  TextureLoader::Clean();
  // The local shared pointer still keeps the texture alive, so its address remains a valid key to
  // ask with.
  EXPECT_EQ(TextureLoader::Textures().Count(texture.get()), -1);
  EXPECT_FALSE(Quillon::AssetCache::HasItem(kSkins, "skin"));  // its reference was the last
}

TEST_F(TextureLoaderTest, OnlyTexturesAreCountedAndAFailedAsyncLoadNeverCallsBack) {
  EXPECT_FALSE(TextureLoader::Load(kSkins, "readme"));
  // This asset exists but is an animator controller: the wrong kind must fail just like a missing
  // name.
  EXPECT_FALSE(TextureLoader::Load(kSkins, "hero"));
  EXPECT_FALSE(TextureLoader::Load(kSkins, "missing"));
  m_log.Clear();
  EXPECT_EQ(TextureLoader::Textures().size(), 0u);

  std::vector<std::string> heard;
  // Both calls ask for the same asset, and both callbacks would record the same name. A single
  // entry shows that one of them ran; the table sizes below show that it was the controller's.
  TextureLoader::LoadAsync(kSkins, "hero", [&](const auto& texture) { heard.push_back(texture->name()); });
  AnimationLoader::LoadAsync(kSkins, "hero",
                             [&](const auto& controller) { heard.push_back(controller->name()); });
  Frames(5);
  EXPECT_THAT(heard, ElementsAre("hero"));
  EXPECT_EQ(AnimationLoader::Controllers().size(), 1u);
  EXPECT_EQ(TextureLoader::Textures().size(), 0u);
}

// Clears one asset in use and one that is idle, since a relogin must drop both without waiting for
// the 180 s.
TEST_F(TextureLoaderTest, ReloginClearLeavesNoCountOrReferenceBehind) {
  auto texture = TextureLoader::Load(kSkins, "skin");
  auto controller = AnimationLoader::Load(kSkins, "hero");
  ASSERT_TRUE(texture && controller);
  AnimationLoader::Destroy(controller.get());  // idle
  TextureLoader::Clear();
  AnimationLoader::Clear();
  EXPECT_EQ(TextureLoader::Textures().size(), 0u);
  EXPECT_EQ(AnimationLoader::Controllers().size(), 0u);
  EXPECT_FALSE(Quillon::AssetCache::HasItem(kSkins, "skin"));
  EXPECT_FALSE(Quillon::AssetCache::HasItem(kSkins, "hero"));

  // A user letting go after the clear, and a clean, find nothing to act on.
  TextureLoader::Destroy(texture.get());
  // 200 s is past the limit, so a stamp left over from before the clear, or made by the late
  // Destroy, would be acted on by the cleans that follow.
  Frames(1, 200);
  TextureLoader::Clean();
  AnimationLoader::Clean();
  // The old texture is still held by the local pointer, yet the cache has forgotten it, so this
  // load takes one new reference.
  EXPECT_EQ(TextureLoader::Load(kSkins, "skin")->name(), "skin");  // loads afresh
  EXPECT_EQ(Holders(kSkins, "skin"), 1);
}

// Goes through the shell's seams rather than the loaders: a single clearAll on the prefab seam
// must also empty the texture and controller tables.
TEST_F(TextureLoaderTest, TheShellsReloginClearOfTheLoadersLeavesNothingCountedOrHeld) {
  InstallUiLoaders();
  ShellSeams::Get().prefabLoader.init();  // once already, by the fixture: nothing new
  ASSERT_TRUE(TextureLoader::Load(kSkins, "skin"));
  ASSERT_TRUE(AnimationLoader::Load(kSkins, "hero"));
  ASSERT_TRUE(PrefabLoader::Load(kSkins, "Hero"));

  ShellSeams::Get().prefabLoader.clearAll();
  Frames(1);
  EXPECT_EQ(TextureLoader::Textures().size(), 0u);
  EXPECT_EQ(AnimationLoader::Controllers().size(), 0u);
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 0u);
  // "hero" and "Hero" are two assets, a controller and a template, so names must be matched by
  // case. For each, -1 says that it has left the cache.
  for (const char* asset : {"skin", "hero", "Hero"}) {
    SCOPED_TRACE(asset);
    EXPECT_EQ(Holders(kSkins, asset), -1);
  }
}

class PrefabLoaderTest : public testing::LoaderTest {};

// Takes one instance through spawn, return, reuse and release. The pool's children are the
// category nodes, and an instance hangs under the node of its category both while used and while
// idle.
TEST_F(PrefabLoaderTest, InstancesComeFromThePoolUnderTheirCategoryAndHoldTheirTemplate) {
  Quillon::SpawnPool* pool = PrefabLoader::Pool();
  ASSERT_TRUE(pool);
  ASSERT_EQ(pool->transform()->childCount(), PrefabLoader::kCategoryCount);
  // Pins the order of the nodes: the child index has to match the category's value, or instances
  // would land under the wrong node.
  EXPECT_EQ(pool->transform()->GetChild(10)->gameObject()->name(), "TreasureHunt");
  PrefabLoader::Init();  // once only
  EXPECT_EQ(PrefabLoader::Pool(), pool);

  engine::GameObject* hero = PrefabLoader::Load(kSkins, "Hero", Category::Monster);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->transform()->parent(), PrefabLoader::GetCategoryTrans(Category::Monster)->transform());
  EXPECT_TRUE(hero->activeSelf());
  EXPECT_EQ(Holders(kSkins, "Hero"), 1);  // the instance's reference
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 1u);

  // Kept because idle marks and pool entries are looked up by template, not by instance.
  engine::GameObject* templateObject = pool->TemplateOf(hero);
  // An odd position, so that the reset to zero on return can be seen.
  hero->transform()->setLocalPosition({5, 6, 7});
  // Without a category the instance stays under the node it was spawned in, here Monster.
  PrefabLoader::Destroy(hero);
  EXPECT_FALSE(hero->activeSelf());
  EXPECT_EQ(hero->transform()->parent(), PrefabLoader::GetCategoryTrans(Category::Monster)->transform());
  EXPECT_EQ(hero->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(PrefabLoader::IsIdle(templateObject));

  Frames(1, 100);
  // The same object comes back, though it was returned under Monster and is now asked for under
  // Show: idle instances are shared across categories.
  EXPECT_EQ(PrefabLoader::Instantiate(templateObject, Category::Show), hero);  // reused, unstamped
  EXPECT_FALSE(PrefabLoader::IsIdle(templateObject));
  // A category given on return moves the instance there, whatever it was spawned under.
  PrefabLoader::Destroy(hero, Category::Default);
  EXPECT_EQ(hero->transform()->parent(), PrefabLoader::GetCategoryTrans(Category::Default)->transform());

  // 181 s after the second return, just past the limit; the 100 s before the reuse do not count.
  Frames(1, 181);
  PrefabLoader::Clean();
  Frames(1);
  EXPECT_FALSE(pool->HasEntry(templateObject));
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 0u);
  EXPECT_EQ(Holders(kSkins, "Hero"), -1);  // the last reference went with the instance
}

// "readme" and "skin" are in the bundle but are no templates, so the load itself works and the
// type makes it fail.
TEST_F(PrefabLoaderTest, WhatIsNoTemplateIsLoggedAndAForeignObjectOnlyGetsItsPoseReset) {
  EXPECT_FALSE(PrefabLoader::Load(kSkins, "readme"));
  int callbacks = 0;
  int failed = 0;
  // This caller passes no failure handler, so the log is the only trace of its failure.
  PrefabLoader::LoadAsync(kSkins, "skin", [&](engine::GameObject*) { ++callbacks; });
  PrefabLoader::LoadAsync(
      kSkins, "skin", [&](engine::GameObject*) { ++callbacks; }, Category::Default, [&] { ++failed; });
  Frames(5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(failed, 1);  // only the caller that asked to hear of it
  // One line for each of the three failed calls, the synchronous one first; the second failure for
  // "skin" is logged again.
  EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre("PrefabLoader Load Failed! - skins.bundle:readme",
                                                           "PrefabLoader Load Failed! - skins.bundle:skin",
                                                           "PrefabLoader Load Failed! - skins.bundle:skin"));
  m_log.Clear();

  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::GameObject* foreign = engine::GameObject::Create("Foreign", parent->transform());
  foreign->transform()->setLocalPosition({1, 2, 3});
  // The pool did not make this object, so the category is ignored: it keeps its parent and stays
  // active, and only its position goes back to zero.
  PrefabLoader::Destroy(foreign, Category::Monster);
  EXPECT_EQ(foreign->transform()->parent(), parent->transform());
  EXPECT_EQ(foreign->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(foreign->activeSelf());
}

// Runs the same preload twice: first while a spawn has already made the entry, then after a clear,
// when the preload has to make it. Only the second gives a persistent pool.
TEST_F(PrefabLoaderTest, AsyncLoadsAndPersistentPoolsAndTheReloginClearLeaveNothingHeld) {
  std::vector<engine::GameObject*> spawned;
  PrefabLoader::LoadAsync(
      kSkins, "Hero", [&](engine::GameObject* instance) { spawned.push_back(instance); }, Category::Npc);
  // Asked for before the spawn above has finished, so both wait for the same template.
  PrefabLoader::PreloadPersistentPools(kSkins, "Hero", 2);
  Frames(5);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->transform()->parent(), PrefabLoader::GetCategoryTrans(Category::Npc)->transform());
  // The entry existed already (the spawn made it), so no persistent pool was added.
  EXPECT_EQ(PrefabLoader::PersistentPoolCount(), 0u);

  PrefabLoader::ClearAll();
  Frames(1);
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 0u);
  EXPECT_EQ(Holders(kSkins, "Hero"), -1);
  // With the entry gone, the same call now adds one persistent pool with its two instances.
  PrefabLoader::PreloadPersistentPools(kSkins, "Hero", 2);
  Frames(5);
  EXPECT_EQ(PrefabLoader::PersistentPoolCount(), 1u);
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 2u);  // made ahead, each holding its template
  // Persistent pools outlast a clean's purpose but not a relogin: this clear has to remove them
  // and their instances too.
  PrefabLoader::ClearAll();
  Frames(1);
  EXPECT_EQ(PrefabLoader::PersistentPoolCount(), 0u);
  EXPECT_EQ(Quillon::InstanceCache::InstanceCount(), 0u);
}

class ImageLoaderTest : public testing::LoaderTest {
 protected:
  // Makes an image of the wanted class, ImageEx for instance, on a new object; without a parent
  // the object stands on its own.
  template <class T = engine::ui::Image>
  T* NewImage(engine::GameObject* parent = nullptr) {
    return engine::ui::RectTransform::CreateObject("Icon", parent)->AddComponent<T>();
  }
};

// Checks the three ends of an asynchronous load: a sprite, no sprite, and a sprite with no image
// to show it.
TEST_F(ImageLoaderTest, AnAsyncLoadDisablesTheImageUntilItShowsTheSpriteOrNone) {
  engine::ui::Image* image = NewImage();
  image->setSprite("before");
  std::vector<std::string> heard;
  // A failed load still calls back, with a null sprite, so the name may be read only after this
  // check.
  auto record = [&](const std::shared_ptr<engine::Sprite>& sprite) {
    heard.push_back(sprite ? sprite->name() : "none");
  };

  ImageLoader::LoadSpriteAsync("", image, record);  // nothing at all
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite(), "before");

  ImageLoader::LoadSpriteAsync("icon_a", image, record);
  // Checked before any frame has run: the image is switched off by the call itself, so the old
  // sprite is not seen while the new one loads.
  EXPECT_FALSE(image->enabled());
  Frames(5);
  EXPECT_TRUE(image->enabled());
  ASSERT_TRUE(image->spriteAsset());
  EXPECT_EQ(image->sprite(), "icon_a");
  EXPECT_EQ(image->spriteAsset()->rect(), (engine::Rect{0, 0, 64, 32}));

  // A missing sprite must switch the image on again too, and take away the "icon_a" it showed
  // before.
  ImageLoader::LoadSpriteAsync("missing", image, record);
  Frames(5);
  m_log.Clear();
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(image->spriteAsset());
  ImageLoader::LoadSpriteAsync("icon_b", nullptr, record);  // no widget: only the callback
  Frames(5);
  EXPECT_THAT(heard, ElementsAre("icon_a", "none", "icon_b"));
}

// The newest request for an image wins and older ones fall silent, callback included. Without this
// a slow early load could overwrite a later picture.
TEST_F(ImageLoaderTest, ALoadForAWidgetDestroyedOrAskedAgainMeanwhileDoesNothing) {
  engine::ui::Image* gone = NewImage();
  engine::ui::Image* reused = NewImage();
  std::vector<std::string> heard;
  // Reads the name without a null check, which holds because only loads of existing sprites are
  // asked for here.
  auto record = [&](const std::shared_ptr<engine::Sprite>& sprite) { heard.push_back(sprite->name()); };
  ImageLoader::LoadSpriteAsync("icon_a", gone, record);
  // Destroyed while its load is under way; the later answer must neither touch the image nor call
  // back.
  engine::Object::Destroy(gone->gameObject());
  ImageLoader::LoadSpriteAsync("icon_a", reused, record);
  ImageLoader::LoadSpriteAsync("icon_b", reused, record);
  Frames(5);
  EXPECT_THAT(heard, ElementsAre("icon_b"));
  EXPECT_EQ(reused->sprite(), "icon_b");

  ImageLoader::LoadSpriteAsync("poly", reused, record);
  // The sprite is set at once, while "poly" is still loading; its answer has to be dropped when it
  // comes.
  EXPECT_EQ(ImageLoader::LoadSprite("icon_a", reused)->name(), "icon_a");  // the later, synchronous load wins
  Frames(5);
  EXPECT_EQ(reused->sprite(), "icon_a");
  // The asynchronous request had disabled the image, and its own answer no longer counts, so the
  // synchronous load must have enabled it.
  EXPECT_TRUE(reused->enabled());
  EXPECT_THAT(heard, ElementsAre("icon_b"));
}

TEST_F(ImageLoaderTest, TexturesBecomeWholeSpritesAndTheLanguagesAtlasComesFirst) {
  // This asset is a bare 4 x 2 texture. It is wrapped in a sprite that covers all of it, with the
  // pivot at the corner and not at the centre that a sprite description defaults to.
  auto plain = ImageLoader::LoadSprite("plain", nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->rect(), (engine::Rect{0, 0, 4, 2}));
  EXPECT_EQ(plain->pivot(), engine::Vector2(0, 0));
  EXPECT_FALSE(ImageLoader::LoadSprite("notes", nullptr));
  EXPECT_FALSE(ImageLoader::LoadSprite("broken", nullptr));
  // The text comes from the sprite reader, which shows that its reason reaches the log and is not
  // replaced by a general one.
  EXPECT_THAT(m_log.Messages(LogLevel::Error), Contains(HasSubstr("rect is no four numbers")));
  m_log.Clear();

  // The sprites of one atlas share its texture and alpha texture.
  auto a = ImageLoader::LoadSprite("icon_a", nullptr);
  auto b = ImageLoader::LoadSprite("icon_b", nullptr);
  EXPECT_EQ(a->texture(), b->texture());
  ASSERT_TRUE(a->associatedAlphaSplitTexture());
  EXPECT_EQ(a->associatedAlphaSplitTexture(), b->associatedAlphaSplitTexture());

  // No map is loaded again: the language is looked up at each load, so "icon_a" now comes from
  // atlas_zhtw.bundle although the one from atlas.bundle was loaded before. The fixture sets zhCN
  // again for the next test.
  Quillon::Localization::SetLocaleName("zhTW");
  EXPECT_EQ(ImageLoader::LoadSprite("icon_a", nullptr)->texture()->name(), "icons_zhtw");
}

// Sets up one sprite for each way an image can show it, and one, "icon_b", that nothing shows. A
// clean that missed one of these ways would unload a picture still in use.
TEST_F(ImageLoaderTest, ACleanUnloadsOnlyTheAtlasSpritesThatNoImageShows) {
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  engine::ui::Image* hidden = NewImage(screen);
  ImageLoader::LoadSprite("icon_a", hidden);
  screen->SetActive(false);
  engine::ui::Image* pooled = NewImage(PrefabLoader::GetCategoryTrans(Category::Monster));
  // Set by name only, and the load below names no image, so this override is all that speaks for
  // "poly".
  pooled->setOverrideSprite("poly");
  ImageLoader::LoadSprite("poly", nullptr);
  ImageLoader::LoadSprite("icon_b", nullptr);
  ImageEx* split = NewImage<ImageEx>(screen);
  // The alpha sprite is a separate slot of ImageEx, which a search through the main sprites alone
  // would pass over.
  split->setAlphaSprite(ImageLoader::LoadSprite("plain", nullptr));
  ImageLoader::LoadSprite("icon_a", nullptr);
  TextureLoader::Load(kSkins, "skin");

  ImageLoader::Clean();
  EXPECT_TRUE(Quillon::AssetCache::HasItem(kAtlas, "icon_a"));  // an inactive image shows it
  EXPECT_TRUE(Quillon::AssetCache::HasItem(kAtlas, "poly"));    // shown wherever the image hangs
  EXPECT_TRUE(Quillon::AssetCache::HasItem(kAtlas, "plain"));   // an alpha sprite
  EXPECT_FALSE(Quillon::AssetCache::HasItem(kAtlas, "icon_b"));
  EXPECT_TRUE(Quillon::AssetCache::HasItem(kSkins, "skin"));  // no atlas
  TextureLoader::Clear();
}

// A missing sprite is remembered by name, so a long list does not fill the log, and later requests
// are answered without a new search.
TEST_F(ImageLoaderTest, ASpriteTheAtlasLacksIsLoggedOncePerNameUntilTheNextClean) {
  auto missingLines = [&](const std::string& name) {
    int lines = 0;
    for (const std::string& message : m_log.Messages(LogLevel::Error)) {
      // The point after the name is part of the match, so a longer name that starts the same is
      // not counted.
      if (message.find("for " + name + ".") != std::string::npos) ++lines;
    }
    return lines;
  };
  engine::ui::Image* first = NewImage();
  engine::ui::Image* second = NewImage();
  // A list's rows asking for one missing medal, both ways, before and after the first answer.
  ImageLoader::LoadSpriteAsync("medal", first, nullptr);
  // Both requests are under way before either has failed, so the line must be held back when the
  // answers come, not only when a load is asked for.
  ImageLoader::LoadSpriteAsync("medal", second, nullptr);
  Frames(5);
  EXPECT_EQ(ImageLoader::LoadSprite("medal", first), nullptr);
  ImageLoader::LoadSpriteAsync("medal", second, nullptr);
  // Checked before the next frames: a name known to be missing does not leave the image disabled
  // to wait.
  EXPECT_TRUE(second->enabled());  // answered at once, with no sprite
  EXPECT_FALSE(second->spriteAsset());
  EXPECT_EQ(ImageLoader::LoadSprite("badge", nullptr), nullptr);
  EXPECT_EQ(ImageLoader::LoadSprite("badge", nullptr), nullptr);
  Frames(5);
  EXPECT_EQ(missingLines("medal"), 1) << m_log.Text();
  EXPECT_EQ(missingLines("badge"), 1) << m_log.Text();
  // Remembered names block only themselves; a sprite of the same atlas still loads.
  EXPECT_EQ(ImageLoader::LoadSprite("icon_a", nullptr)->name(), "icon_a");

  // A scene entry's clean forgets them: an update may have brought the picture since.
  ImageLoader::Clean();
  EXPECT_EQ(ImageLoader::LoadSprite("badge", nullptr), nullptr);
  // The log was not cleared in between, so 2 is the one line from before the clean plus one new
  // line.
  EXPECT_EQ(missingLines("badge"), 2);
  m_log.Clear();
}

}  // namespace
}  // namespace game
