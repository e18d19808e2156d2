/*
 * Checks the object world from outside: hierarchy, lookup by name and type, cloning, scene
 * changes, weak references and the order in which things are freed. Probe components write the
 * names of their hooks into a shared log, which a test clears after its setup when only later
 * hooks matter. Object::Destroy takes effect at the end of a frame, so tests that use it run one
 * frame before looking at the result. The last two tests do without the fixture, because one must
 * outlive its loop and the other needs there to be none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/testing/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Probe;
using testing::ProbeLoopFixture;

class ObjectTest : public ::testing::Test, public ProbeLoopFixture {};

// Refers to another part of its tree, as a screen refers to its widgets.
class Holder : public Cloneable<Holder> {
 public:
  Probe* target = nullptr;
  GameObject* outside = nullptr;
  // The map gives the clone's counterpart for a pointer into the cloned tree and hands back any
  // other pointer unchanged, so both fields can go through it without knowing which case applies.
  void RemapReferences(const CloneMap& map) override {
    target = map(target);
    outside = map(outside);
  }
};

// Derives from Component directly instead of through Cloneable, so cloning a tree that contains
// one throws.
class NotCloneable : public Component {};

std::vector<std::string> Names(const Transform* parent) {
  std::vector<std::string> names;
  for (Transform* child : parent->children()) names.push_back(child->gameObject()->name());
  return names;
}

TEST_F(ObjectTest, HierarchyOrderAndFinding) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", b->transform());
  EXPECT_THAT(Names(root->transform()), ElementsAre("A", "B"));

  // From A, B the move gives B, A; index 0 then puts A in front again, which leaves B at index 1.
  a->transform()->SetAsLastSibling();
  EXPECT_THAT(Names(root->transform()), ElementsAre("B", "A"));
  a->transform()->SetSiblingIndex(0);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);

  EXPECT_EQ(root->transform()->Find("B/Leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("B/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
  // A leading slash makes the path start at a root object, whereas the bare name above matched an
  // object two levels down.
  EXPECT_EQ(GameObject::Find("/Canvas/B/Leaf"), leaf);
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);  // finding by name sees active objects only
  EXPECT_EQ(root->transform()->Find("B/Leaf"), leaf->transform());  // a transform sees them all

  leaf->setTag("Player");
  b->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_TRUE(leaf->transform()->IsChildOf(root->transform()));
  EXPECT_EQ(leaf->transform()->root(), root->transform());
  EXPECT_EQ(leaf->scene(), loop.world().activeScene());
  // Leaf is below B, which is below Canvas, so this parent would close a cycle.
  EXPECT_THROW(root->transform()->SetParent(leaf->transform()), std::logic_error);
}

TEST_F(ObjectTest, ComponentsAreFoundByType) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  Probe* own = root->AddComponent<Probe>(log, "own");
  Probe* inChild = child->AddComponent<Probe>(log, "child");
  EXPECT_EQ(root->GetComponent<Probe>(), own);
  // The transform is found by type like any other component.
  EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
  EXPECT_EQ(root->GetComponent<Holder>(), nullptr);
  // The search upwards starts at the object itself, so the child's own probe is found before the
  // root's.
  EXPECT_EQ(child->GetComponentInParent<Probe>(), inChild);
  EXPECT_EQ(inChild->GetComponentInParent<Holder>(), nullptr);
  // Parents come before their children in the result.
  EXPECT_THAT(root->GetComponentsInChildren<Probe>(), ElementsAre(own, inChild));
  child->SetActive(false);
  // Objects that are inactive are left out unless the argument asks for them.
  EXPECT_THAT(root->GetComponentsInChildren<Probe>(), ElementsAre(own));
  EXPECT_THAT(root->GetComponentsInChildren<Probe>(true), ElementsAre(own, inChild));
}

TEST_F(ObjectTest, CloneCopiesTheTreeAndRemapsReferences) {
  GameObject* original = GameObject::Create("Panel");
  original->setTag("UI");
  original->transform()->setLocalPosition({1, 2, 3});
  GameObject* button = GameObject::Create("Button", original->transform());
  Probe* probe = button->AddComponent<Probe>(log, "button");
  GameObject* hiddenChild = GameObject::Create("Hidden", original->transform());
  hiddenChild->SetActive(false);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  Holder* holder = original->AddComponent<Holder>();
  holder->target = probe;
  holder->outside = elsewhere;
  // Drops the hooks logged during setup, so the check below sees those of the clone alone.
  log.clear();

  GameObject* clone = Object::Instantiate(original);
  EXPECT_EQ(clone->name(), "Panel(Clone)");
  EXPECT_EQ(clone->tag(), "UI");
  // The clone has no parent, so its world position equals the local one copied from the original.
  EXPECT_EQ(clone->transform()->position(), Vector3(1, 2, 3));
  EXPECT_THAT(Names(clone->transform()), ElementsAre("Button", "Hidden"));
  EXPECT_FALSE(clone->transform()->Find("Hidden")->gameObject()->activeSelf());
  Holder* cloneHolder = clone->GetComponent<Holder>();
  // The reference must lead to the probe inside the clone, not to the original's probe that the
  // field held when it was copied.
  EXPECT_EQ(cloneHolder->target, clone->transform()->Find("Button")->gameObject()->GetComponent<Probe>());
  EXPECT_NE(cloneHolder->target, probe);
  EXPECT_EQ(cloneHolder->outside, elsewhere);  // outside the tree: kept
  // The tree holds a single probe, so one Awake and one OnEnable are expected, in that order.
  EXPECT_THAT(log, ElementsAre("button.Awake", "button.OnEnable"));

  // Given a component, Instantiate clones the whole object that carries it and returns the
  // matching component of the clone, here placed under a parent.
  Probe* cloneOfProbe = Object::Instantiate(probe, elsewhere->transform());
  EXPECT_EQ(cloneOfProbe->gameObject()->transform()->parent(), elsewhere->transform());
  EXPECT_EQ(cloneOfProbe->label(), "button");

  // Counted before the failing clone of three objects (Panel, Button, Hidden); any of them left
  // behind would raise the number.
  std::size_t before = loop.world().objectCount();
  button->AddComponent<NotCloneable>();
  EXPECT_THROW(Object::Instantiate(original), std::logic_error);
  EXPECT_EQ(loop.world().objectCount(), before);  // nothing half-made is left
}

TEST_F(ObjectTest, ScenesAndObjectsThatSurviveLoads) {
  GameObject* kept = GameObject::Create("Main");
  GameObject* keptChild = GameObject::Create("Child", kept->transform());
  Object::DontDestroyOnLoad(keptChild);  // takes the whole root along
  GameObject* dropped = GameObject::Create("Dropped");
  dropped->AddComponent<Probe>(log, "dropped");
  WeakRef<GameObject> droppedRef(dropped);
  log.clear();

  // A Single load removes the objects of the earlier scene at once: the checks below hold without
  // running a frame.
  Scene* town = loop.world().LoadScene("Town", LoadSceneMode::Single);
  EXPECT_EQ(loop.world().activeScene(), town);
  EXPECT_FALSE(droppedRef);
  EXPECT_THAT(log, ElementsAre("dropped.OnDisable", "dropped.OnDestroy"));
  EXPECT_EQ(kept->scene()->name(), Scene::kDontDestroyOnLoad);

  GameObject* inTown = GameObject::Create("Npc");
  Scene* home = loop.world().LoadScene("Home", LoadSceneMode::Additive);
  // An Additive load leaves the active scene as it was. When that scene is unloaded, the remaining
  // one becomes active.
  EXPECT_EQ(loop.world().activeScene(), town);
  loop.world().UnloadScene(town);
  EXPECT_EQ(loop.world().activeScene(), home);
  EXPECT_EQ(GameObject::Find("Npc"), nullptr);
  (void)inTown;
  EXPECT_THROW(loop.world().UnloadScene(home), std::logic_error);  // the last loaded scene stays
  EXPECT_EQ(GameObject::Find("Main"), kept);
}

TEST_F(ObjectTest, WeakReferencesSeeDestruction) {
  GameObject* object = GameObject::Create("Object");
  Probe* probe = object->AddComponent<Probe>(log, "P");
  WeakRef<GameObject> objectRef(object);
  WeakRef<Probe> probeRef(probe);
  WeakRef<Probe> copied = probeRef;
  WeakRef<Probe> moved = std::move(copied);
  EXPECT_FALSE(copied);  // NOLINT(bugprone-use-after-move): a moved-from reference is empty
  // Equality compares the shared liveness records and not the objects, so references to one object
  // stay equal even after it is destroyed.
  EXPECT_TRUE(moved == probeRef);
  WeakRef<Probe> assigned;
  assigned = moved;
  EXPECT_EQ(assigned.Get(), probe);
  Object::Destroy(object);
  EXPECT_TRUE(objectRef);  // still there until the end of the frame
  loop.RunFrames(1, 0.1);
  EXPECT_FALSE(objectRef);
  // The probe goes together with the object it is attached to.
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.Get(), nullptr);
  // An assigned reference holds the same record as its source, so it sees the destruction too.
  EXPECT_EQ(assigned.Get(), nullptr);
  EXPECT_FALSE(WeakRef<Probe>(nullptr));
}

// Reads its object's name as it is freed, as a component that leaves a registry by name would.
class NamesItsObjectWhenFreed : public Cloneable<NamesItsObjectWhenFreed> {
 public:
  // Copied by Clone along with the rest of the component, so a copy made after this is set reports
  // its own end as well.
  std::vector<std::string>* names = nullptr;
  ~NamesItsObjectWhenFreed() override {
    // A copy that was never attached has no object, hence the check before the name is read.
    if (names) names->push_back(gameObject() ? gameObject()->name() : "(none)");
  }
};

TEST_F(ObjectTest, AComponentReachesItsObjectFromAttachingToItsDestructor) {
  std::vector<std::string> names;
  GameObject* object = GameObject::Create("Object");
  auto* first = object->AddComponent<NamesItsObjectWhenFreed>();
  first->names = &names;
  object->AddComponent<NamesItsObjectWhenFreed>()->names = &names;
  EXPECT_EQ(first->gameObject(), object);
  EXPECT_EQ(first->transform()->gameObject(), object);
  std::unique_ptr<Component> copy = first->Clone();  // belongs to no object until it is attached
  EXPECT_EQ(copy->gameObject(), nullptr);
  // Freed while unattached, the copy writes the first entry, "(none)"; the two attached components
  // add "Object" each when the frame ends.
  copy.reset();
  // The components go in order, and the transform after them.
  Object::Destroy(object);
  loop.RunFrames(1, 0.1);
  EXPECT_THAT(names, ElementsAre("(none)", "Object", "Object"));
}

// Every way an object goes ends in one report of its id, children first, awoken or not.
TEST_F(ObjectTest, EveryFreedObjectIsReported) {
  // Static because the listener is made from a plain function pointer, and a lambda can only turn
  // into one if it captures nothing.
  static std::vector<int>* freed = nullptr;
  std::vector<int> ids;
  freed = &ids;
  const Event<int>::Listener listener(+[](int id) { freed->push_back(id); });
  loop.world().objectFreed.Add(listener);

  GameObject* parent = GameObject::Create("Parent");
  GameObject* inactive = GameObject::Create("Inactive", parent->transform());
  inactive->SetActive(false);
  GameObject* grandchild = GameObject::Create("Grandchild", inactive->transform());
  // The ids are taken beforehand, as the objects cannot be asked once they are freed. The order is
  // deepest first: Grandchild, Inactive, Parent.
  const std::vector<int> tree = {grandchild->GetInstanceID(), inactive->GetInstanceID(),
                                 parent->GetInstanceID()};
  Object::Destroy(parent);
  EXPECT_THAT(ids, ::testing::IsEmpty());  // at the end of the frame
  loop.RunFrames(1, 0.1);
  EXPECT_EQ(ids, tree);

  ids.clear();
  Scene* town = loop.world().LoadScene("Town", LoadSceneMode::Additive);
  // New objects go to the active scene, so Npc is created in Town and goes with it. Unloading
  // reports the id at once, without a frame.
  loop.world().SetActiveScene(town);
  const int npc = GameObject::Create("Npc")->GetInstanceID();
  loop.world().UnloadScene(town);
  EXPECT_THAT(ids, ElementsAre(npc));
  // The fixture's loop outlives the local ids, so a listener left in place would write to a dead
  // vector when the remaining objects are freed.
  loop.world().objectFreed.Remove(listener);
}

// A screen's destroy hook unloads its own scene, and another's, while the world empties as the loop ends.
TEST(ObjectWithoutLoopTest, ADestroyHookMayUnloadScenesWhileTheWorldEnds) {
  // Declared outside the block because the hooks still write to it while the loop is being
  // destroyed.
  testing::HookLog log;
  {
    ManualClock clock;
    Loop loop(clock);
    World& world = loop.world();
    Scene* panel = world.LoadScene("CreateRole", LoadSceneMode::Additive);
    Scene* other = world.LoadScene("Other", LoadSceneMode::Additive);
    world.SetActiveScene(panel);
    // The hook runs inside the teardown of the world and removes scenes that the teardown has yet
    // to finish with, including the one its own object is in.
    GameObject::Create("Panel")->AddComponent<Probe>(log, "panel")->On("OnDestroy", [&] {
      world.UnloadScene(other);
      world.UnloadScene(panel);
    });
    // Puts Npc into the scene that the panel's hook unloads.
    world.SetActiveScene(other);
    GameObject::Create("Npc")->AddComponent<Probe>(log, "npc");
  }
  // The log also holds the hooks from setup, and the order of the two destructions is left open,
  // so only their presence is checked.
  EXPECT_THAT(log, ::testing::IsSupersetOf({"panel.OnDestroy", "npc.OnDestroy"}));
}

TEST(ObjectWithoutLoopTest, CreatingNeedsALoop) {
  EXPECT_THROW(GameObject::Create("Orphan"), std::logic_error);
  EXPECT_EQ(GameObject::Find("Orphan"), nullptr);
}

}  // namespace
}  // namespace engine
