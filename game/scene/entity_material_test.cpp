/*
 * Checks the override stack on a small body with one visible and one inactive renderer. Both tests
 * use a Body, whose constructor registers its renderers, then push, write and remove overrides and
 * read the renderers' own materials back. The second test runs a table of cases, each on a new
 * Body, so ids begin at 1 and no case sees another's overrides. The properties each shader
 * declares decide what is saved at a first write, so the expected values depend on those lists.
 */
#include "game/scene/entity_material.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

// A property left out of the list is one the shader lacks, so an override using that shader saves
// zero for it whatever the material holds.
std::shared_ptr<Shader> MakeShader(std::string name, std::initializer_list<const char*> properties) {
  auto shader = std::make_shared<Shader>(std::move(name));
  for (const char* property : properties) shader->DeclareProperty(property);
  return shader;
}

// A body with a skin (opaque 0.5) and a cloak that is switched off, both registered.
struct Body {
  // The members below are initialised before this body runs, so the shaders and the shared
  // material are ready here.
  Body() {
    // Set on the shared material before the renderer takes its own copy, so that the copy starts
    // with both values.
    skinShared->SetFloat("_Opaque", 0.5f);
    skinShared->SetColor("_FlashColor", Color(0, 0, 1, 1));
    skin = AddRenderer("Skin", skinShared);
    cloak = AddRenderer("Cloak", std::make_shared<Material>(cloth));
    cloak->gameObject()->SetActive(false);
    materials.AddRenderers(body);
  }
  engine::Renderer* AddRenderer(const std::string& name, std::shared_ptr<Material> material) {
    auto* renderer =
        engine::GameObject::Create(name, body->transform())->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(std::move(material));
    return renderer;
  }
  Material& Skin() { return *skin->material(); }
  Material& Cloak() { return *cloak->material(); }

  // Declaration order matters: skinShared is built from skinShader and has to come after it.
  std::shared_ptr<Shader> skinShader = MakeShader("Skin", {"_Opaque", "_FlashColor"});
  std::shared_ptr<Shader> cloth = MakeShader("Cloth", {});
  std::shared_ptr<Shader> flash = MakeShader("Flash", {"_FlashColor", "_FlashOpaque", "_Opaque"});
  std::shared_ptr<Shader> fade = MakeShader("Fade", {"_Opaque"});
  std::shared_ptr<Shader> tint = MakeShader("Tint", {});
  std::shared_ptr<Material> skinShared = std::make_shared<Material>(skinShader);
  engine::GameObject* body = engine::GameObject::Create("Body");
  engine::Renderer* skin = nullptr;
  engine::Renderer* cloak = nullptr;
  // A null entity will do, as EntityMaterial only stores the pointer and hands it back.
  EntityMaterial materials{nullptr};
};

class EntityMaterialTest : public testing::GameTest {};

TEST_F(EntityMaterialTest, OnlyTheTopShowsOnEveryRendererAndTheLastRemovalRestoresTheRendererOwnCopies) {
  Body t;
  EntityMaterial& materials = t.materials;
  const int faded = materials.ChangeShader(t.fade);
  // Fade declares _Opaque, so this first write saves the skin's 0.5. The flash colour is saved
  // later, when the second override writes it.
  materials.SetFloat(faded, "_Opaque", 0.2f);
  const int flashed = materials.ChangeShader(t.flash);
  materials.SetColor(flashed, "_FlashColor", Color(1, 1, 1, 1));
  // Flash does not declare this property, so 0 is saved for it, yet the 2 still reads back.
  materials.SetInt(flashed, "_FlashBlendMode", 2);
  EXPECT_EQ(t.Skin().shader(), t.flash);
  EXPECT_EQ(t.Cloak().shader(), t.flash);  // inactive renderers are registered too
  EXPECT_EQ(t.Skin().GetColor("_FlashColor"), Color(1, 1, 1, 1));
  EXPECT_EQ(t.Skin().GetInt("_FlashBlendMode"), 2);
  EXPECT_EQ(t.skinShared->shader(), t.skinShader);  // the shared material is never touched

  // Taken off from the bottom: the first removal leaves flash showing, and the second empties the
  // stack and restores the materials.
  materials.RemoveShader(faded);
  materials.RemoveShader(flashed);
  EXPECT_EQ(t.Skin().shader(), t.skinShader);
  EXPECT_EQ(t.Cloak().shader(), t.cloth);
  EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
  EXPECT_EQ(t.Skin().GetColor("_FlashColor"), Color(0, 0, 1, 1));
}

TEST_F(EntityMaterialTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Body&, EntityMaterial&)> run;
  };
  const Case cases[] = {
      {"removing an override below the top changes nothing, and its values are gone",
       [](Body& t, EntityMaterial& m) {
         const int below = m.ChangeShader(t.fade);
         m.SetFloat(below, "_Opaque", 0.2f);
         const int top = m.ChangeShader(t.flash);
         m.SetFloat(top, "_Opaque", 0.7f);
         // Only the stack shrinks, so the top's 0.7 stays on the skin. The 0.5 expected at the end
         // was saved when 0.2 was first written.
         m.RemoveShader(below);
         EXPECT_EQ(t.Skin().shader(), t.flash);
         m.SetFloat(below, "_Opaque", 0.9f);  // no longer on the stack: nothing
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.7f);
         m.RemoveShader(top);
         EXPECT_EQ(t.Skin().shader(), t.skinShader);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
       }},
      {"removing the top shows the next from scratch: its shader, the initial values, then its own",
       [](Body& t, EntityMaterial& m) {
         const int below = m.ChangeShader(t.fade);
         m.SetFloat(below, "_Opaque", 0.2f);
         const int top = m.ChangeShader(t.flash);
         m.SetColor(top, "_FlashColor", Color(1, 0, 0, 1));
         m.SetFloat(top, "_Opaque", 0.9f);
         // The skin's _Opaque so far: 0.5 saved, 0.2 written, back to 0.5 at the second push, then
         // 0.9. The 0.3 waits on the lower override until the top goes.
         m.SetFloat(below, "_Opaque", 0.3f);  // not shown: kept for later
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.9f);
         m.RemoveShader(top);
         EXPECT_EQ(t.Skin().shader(), t.fade);
         EXPECT_EQ(t.Skin().GetColor("_FlashColor"), Color(0, 0, 1, 1));
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.3f);
       }},
      {"a property the override's shader lacks is recorded as zero and restored to zero",
       [](Body& t, EntityMaterial& m) {
         const int id = m.ChangeShader(t.tint);
         // Tint declares nothing, so 0 is saved although the skin holds 0.5, and the removal
         // writes that 0 back.
         m.SetFloat(id, "_Opaque", 0.7f);
         m.SetColor(id, "_FlashColor", Color(1, 1, 1, 1));
         m.RemoveShader(id);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.0f);
         EXPECT_EQ(t.Skin().GetColor("_FlashColor"), Color());
       }},
      {"a renderer added under a targeted top keeps its shader until an override for all is shown",
       [](Body& t, EntityMaterial& m) {
         // The body's renderers are dropped here so that they can be registered again later, under
         // the targeted override.
         m.RemoveRenderers(t.body);
         auto* only = t.AddRenderer("Only", std::make_shared<Material>(t.cloth));
         m.AddRenderers(only->gameObject());
         const int targeted = m.ChangeShader(t.flash, EntityMaterial::RendererSet{only});
         EXPECT_EQ(only->material()->shader(), t.flash);
         m.AddRenderers(t.body);
         EXPECT_EQ(t.Skin().shader(), t.skinShader);
         // Without a target set this override covers the skin too, and its id is targeted + 1.
         m.ChangeShader(t.fade);
         EXPECT_EQ(t.Skin().shader(), t.fade);
         m.RemoveShader(targeted + 1);  // the targeted one is shown again: only its renderer
         EXPECT_EQ(t.Skin().shader(), t.skinShader);
         EXPECT_EQ(only->material()->shader(), t.flash);
       }},
      {"after a full revert the old ids are dead and new ids go on counting",
       [](Body& t, EntityMaterial& m) {
         const int first = m.ChangeShader(t.fade);
         m.ChangeShader(t.flash);
         m.RevertOriginShader();
         EXPECT_EQ(t.Skin().shader(), t.skinShader);
         // Id 1 left the stack with the revert, so the write finds no override.
         m.SetFloat(first, "_Opaque", 0.1f);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
         // Ids 1 and 2 were used, and the revert does not reset the counter.
         EXPECT_EQ(m.ChangeShader(t.fade), 3);
       }},
      {"a second registration or a renderer without a material does nothing",
       [](Body& t, EntityMaterial& m) {
         t.body->AddComponent<engine::MeshRenderer>();  // no material
         const int id = m.ChangeShader(t.fade);
         m.SetFloat(id, "_Opaque", 0.2f);
         // If the skin were recorded again here, fade and 0.2 would become its original state and
         // the removal would leave 0.2.
         m.AddRenderers(t.body);  // already known: not re-recorded with the override's values
         m.RemoveShader(id);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
         EXPECT_EQ(t.body->GetComponent<engine::MeshRenderer>()->material(), nullptr);
       }},
      {"two pushed, the top removed, a third pushed: it gets the removed one's id",
       [](Body& t, EntityMaterial& m) {
         EXPECT_EQ(m.ChangeShader(t.fade), 1);
         EXPECT_EQ(m.ChangeShader(t.flash), 2);
         // Showing override 1 again sets the current id back to 1, and the next push adds one to
         // it.
         m.RemoveShader(2);
         EXPECT_EQ(m.ChangeShader(t.tint), 2);
         EXPECT_EQ(t.Skin().shader(), t.tint);
       }},
      {"removed renderers are restored and forgotten; a top for all reaches renderers added later",
       [](Body& t, EntityMaterial& m) {
         const int id = m.ChangeShader(t.fade);
         m.SetFloat(id, "_Opaque", 0.2f);
         m.RemoveRenderers(t.skin->gameObject());
         EXPECT_EQ(t.Skin().shader(), t.skinShader);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
         // This reaches the cloak and is kept on the override; the skin, no longer registered,
         // gets it when it is added again below.
         m.SetFloat(id, "_Opaque", 0.1f);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.5f);
         m.AddRenderers(t.skin->gameObject());
         EXPECT_EQ(t.Skin().shader(), t.fade);
         EXPECT_EQ(t.Skin().GetFloat("_Opaque"), 0.1f);
       }},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure message, since all the cases share one test.
    SCOPED_TRACE(c.name);
    Body body;
    c.run(body, body.materials);
  }
}

}  // namespace
}  // namespace game
