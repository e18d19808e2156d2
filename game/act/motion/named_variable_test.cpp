/*
 * Checks the typed variables, the list that holds them and their JSON form by small examples,
 * without running any game frame. The first tests fix what a new, absent, copied or list-less
 * variable yields; the next fixes how names resolve when two variables share one. The last two
 * push text through the readers, compare the fields, and check the wording of refusals. Each test
 * builds its own variables, so they share no state through this fixture and may run in any order.
 */
#include "game/act/motion/named_variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/act/motion/variables.h"
#include "game/testing/game_test.h"

namespace Quillon {
namespace {

using ::testing::HasSubstr;

// Adds nothing to GameTest; TEST_F needs a class that carries the suite's name.
class NamedVariableTest : public game::testing::GameTest {};

TEST_F(NamedVariableTest, EachKindsNewValueAndThePlainValueOfAnAbsentVariable) {
  EXPECT_EQ(VarBool().value, false);
  EXPECT_EQ(VarBool::ValueOf(nullptr), false);
  EXPECT_EQ(VarInt().value, 0);
  EXPECT_EQ(VarInt::ValueOf(nullptr), 0);
  EXPECT_EQ(VarFloat().value, 0);
  EXPECT_EQ(VarFloat::ValueOf(nullptr), 0);
  EXPECT_EQ(VarString().value, "");
  EXPECT_EQ(VarString::ValueOf(nullptr), "");
  EXPECT_EQ(VarVector2().value, engine::Vector2(0, 0));
  EXPECT_EQ(VarVector2::ValueOf(nullptr), engine::Vector2(0, 0));
  EXPECT_EQ(VarVector3().value, engine::Vector3(0, 0, 0));
  EXPECT_EQ(VarVector3::ValueOf(nullptr), engine::Vector3(0, 0, 0));
  EXPECT_EQ(VarQuaternion().value, engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(VarQuaternion::ValueOf(nullptr), engine::Quaternion(1, 0, 0, 0));
  // Colour is the kind where the two defaults differ: a new variable holds all zeros, while an
  // absent one reads as white. Code that swaps one default for the other changes the result here.
  EXPECT_EQ(VarColor().value, engine::Color(0, 0, 0, 0));
  EXPECT_EQ(VarColor::ValueOf(nullptr), engine::Color::white());
  EXPECT_EQ(VarRect().value, engine::Rect());
  EXPECT_EQ(VarRect::ValueOf(nullptr), engine::Rect());
  EXPECT_EQ(VarGameObject().value.Get(), nullptr);
  EXPECT_EQ(VarGameObject::ValueOf(nullptr), nullptr);
  EXPECT_EQ(VarMaterial().value, nullptr);
  EXPECT_EQ(VarTexture::ValueOf(nullptr), nullptr);
  EXPECT_EQ(VarObject::ValueOf(nullptr), nullptr);
  EXPECT_EQ(VarGameObjects().Count(), 0);
  // A new list variable already owns an empty list, so Count() is 0 because nothing was added and
  // not because the list is absent.
  EXPECT_NE(VarGameObjects().value, nullptr);

  // Conversions: a plain value makes a nameless variable; only text needs asking for.
  const auto speed = VarFloat::From(2.5f);
  EXPECT_EQ(speed->name, "");
  // Compiles only through the implicit conversion to the plain type; the text kind below needs a
  // static_cast, and the two static_asserts pin that difference at compile time.
  const float plain = *speed;
  EXPECT_EQ(plain, 2.5f);
  EXPECT_EQ(static_cast<std::string>(*VarString::From("run")), "run");
  static_assert(!std::is_convertible_v<VarString, std::string>);
  static_assert(std::is_convertible_v<VarInt, int>);
  // Whole components print without a decimal point, so 1 and 0 stay "1" and "0" beside "2.5".
  EXPECT_EQ(VarVector3::From({1, 2.5f, 0})->ToString(), "1,2.5,0");
}

TEST_F(NamedVariableTest, CopiesTakeNameFlagAndValueAndAListOfObjectsIsShared) {
  VarInt source("combo");
  source.useVariable = true;
  source.value = 4;
  const VarInt copy(&source);
  EXPECT_TRUE(copy.useVariable);
  EXPECT_EQ(copy.name, "combo");
  EXPECT_EQ(copy.value, 4);
  // The cast selects the constructor that takes a pointer to a variable; a null source gives a
  // nameless variable.
  EXPECT_EQ(VarInt(static_cast<const VarInt*>(nullptr)).name, "");

  engine::GameObject* hero = engine::GameObject::Create("Hero");
  VarGameObjects targets("targets");
  // The copy is made before the hero is added, so seeing the hero through it proves that both hold
  // one list and not equal contents.
  const VarGameObjects shared(&targets);
  targets.Add(hero);
  EXPECT_EQ(shared.Count(), 1);
  EXPECT_EQ(shared.At(0), hero);

  VarOwnerDefault owner;
  owner.ownerOption = OwnerDefaultOption::SpecifyGameObject;
  owner.gameObject = std::make_shared<VarGameObjects>(&targets);
  const VarOwnerDefault ownerCopy(owner);
  EXPECT_EQ(ownerCopy.ownerOption, OwnerDefaultOption::SpecifyGameObject);
  // Copying the owner makes a new VarGameObjects, so the pointers differ, yet the new one still
  // refers to the list that targets holds.
  EXPECT_NE(ownerCopy.gameObject, owner.gameObject);
  EXPECT_EQ(ownerCopy.gameObject->value, targets.value);
}

TEST_F(NamedVariableTest, AListOfObjectsWithoutItsListOrOutOfRangeGivesNone) {
  VarGameObjects objects;
  // Drops the list itself, a state a new variable never starts in; the calls below must cope with
  // a null list, and Add must still end with one object.
  objects.value.reset();
  EXPECT_EQ(objects.Count(), 0);
  EXPECT_EQ(objects.At(0), nullptr);
  objects.Clear();
  objects.Add(engine::GameObject::Create("Hero"));
  EXPECT_EQ(objects.Count(), 1);
  // With one object the only valid index is 0, so -1 and 1 test both edges.
  EXPECT_EQ(objects.At(-1), nullptr);
  EXPECT_EQ(objects.At(1), nullptr);
  EXPECT_EQ(objects.ToString(), "[Hero]");
}

TEST_F(NamedVariableTest, TheFirstVariableOfANameWinsEveryLookUp) {
  Variables list;
  auto speed = std::make_shared<VarFloat>("speed");
  list.AddVariables(speed);
  // Refused because the name is taken, even though the kind differs; with "count" added next, the
  // size is 2 and not 3.
  list.AddVariables(std::make_shared<VarInt>("speed"));
  list.AddVariables(std::make_shared<VarInt>("count"));
  ASSERT_EQ(list.variables.size(), 2u);
  // The look-up stops at the first "speed", a VarFloat, and gives null for the wrong kind instead
  // of searching on.
  EXPECT_EQ(list.GetInt("speed"), nullptr);
  EXPECT_EQ(list.GetFloat("speed"), speed);
  EXPECT_NE(list.GetInt("count"), nullptr);
  EXPECT_EQ(list.GetVector3("count"), nullptr);
  EXPECT_EQ(list.GetVariable("missing"), nullptr);

  // A later variable of the asked kind is found only by the look-up of exactly that class.
  list.variables.push_back(std::make_shared<VarInt>("speed"));
  // The push_back above bypasses AddVariables, so the name now stands at index 0 as a VarFloat and
  // at index 2 as a VarInt. GetInt still judges index 0, while the templated look-up reaches index
  // 2.
  EXPECT_EQ(list.GetInt("speed"), nullptr);
  EXPECT_EQ(list.GetVariable<VarInt>("speed"), list.variables[2]);
  // The VarInt names are "count" and the pushed "speed".
  EXPECT_EQ(list.GetNames<VarInt>().size(), 2u);
  EXPECT_EQ(list.GetNames<VarFloat>().size(), 1u);

  // Ordered by name alone, ordinally.
  EXPECT_TRUE(VarInt("b") < VarFloat("c"));
  // Ordinal order puts capitals first: 'B' is 66 and 'a' is 97.
  EXPECT_TRUE(VarFloat("B") < VarInt("a"));
  EXPECT_EQ(VarBool("a").CompareTo(VarString("a")), 0);
}

TEST_F(NamedVariableTest, TheListReadsAndWritesItsTaggedJson) {
  constexpr std::string_view kJson = R"([
    {"$type": "Quillon.VarFloat, game_act_motion", "useVariable": true, "name": "speed", "value": 1.5},
    {"$type": "Quillon.VarString, game_act_motion", "name": "state", "value": null},
    {"$type": "Quillon.VarVector3, game_act_motion", "name": "offset", "value": "0,1.5,-2"},
    {"$type": "Quillon.VarColor, game_act_motion", "name": "tint", "value": {"r": 1, "g": 0.5, "b": 0, "a": 1}},
    {"$type": "Quillon.VarGameObject, game_act_motion", "name": "Owner", "value": null},
    {"$type": "Quillon.VarGameObjects, game_act_motion", "name": "targets", "value": [null, null]},
    {"$type": "Quillon.VarRect, game_act_motion", "name": "area", "value": {"x": 1, "width": 4}}
  ])";
  auto read = Variables::FromJson(kJson);
  ASSERT_TRUE(read) << read.error();
  const Variables& list = read.value();
  ASSERT_EQ(list.variables.size(), 7u);
  EXPECT_TRUE(list.GetFloat("speed")->useVariable);
  EXPECT_EQ(list.GetFloat("speed")->value, 1.5f);
  // A null text value reads as the empty string, not as an error.
  EXPECT_EQ(list.GetVariable<VarString>("state")->value, "");
  EXPECT_EQ(list.GetVector3("offset")->value, engine::Vector3(0, 1.5f, -2));
  EXPECT_EQ(list.GetVariable<VarColor>("tint")->value, engine::Color(1, 0.5f, 0, 1));
  // Null elements keep their places, so the count is 2 although neither slot has an object.
  EXPECT_EQ(list.GetVariable<VarGameObjects>("targets")->Count(), 2);
  EXPECT_EQ(list.GetVariable<VarGameObjects>("targets")->At(0), nullptr);
  // The JSON gives only x and width; y and height stay 0.
  EXPECT_EQ(list.GetVariable<VarRect>("area")->value, (engine::Rect{1, 0, 4, 0}));

  const std::string written = list.ToJson();
  EXPECT_THAT(written,
              HasSubstr("\"$type\": \"Quillon.VarFloat, game_act_motion\",\n    \"useVariable\": true"));
  // Comparing the second writing with the first shows that reading loses nothing the writer puts
  // out.
  auto again = Variables::FromJson(written);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again.value().ToJson(), written);

  // The rows cover an unregistered class, two values of the wrong JSON kind, and a text of
  // kMaxBytes spaces plus two brackets, two bytes over the limit. The VarInt row also shows that a
  // tag without the part after the comma still finds its class.
  const struct {
    std::string text;
    std::string error;
  } refused[] = {
      {R"([{"$type": "Torvane.HitEvent, game_act"}])", "\"Torvane.HitEvent\" is not a registered class"},
      {R"([{"$type": "Quillon.VarInt", "value": "7"}])",
       "Quillon.VarInt.value: expected an integer, found a string"},
      {R"([{"$type": "Quillon.VarGameObjects", "value": 3}])", "value: expected an array, found a number"},
      {"[" + std::string(Variables::kMaxBytes, ' ') + "]", "more than 1048576"},
  };
  for (const auto& row : refused) {
    // Cuts the trace to 60 characters, as the last row is over a million long.
    SCOPED_TRACE(row.text.substr(0, 60));
    auto bad = Variables::FromJson(row.text);
    ASSERT_FALSE(bad);
    EXPECT_THAT(bad.error(), HasSubstr(row.error));
  }
}

TEST_F(NamedVariableTest, TheOwnerDefaultTravelsAsANestedObject) {
  // The object is read directly through TaggedJson here and not through Variables::FromJson, so
  // the types are registered first.
  RegisterVariableTypes();
  VarOwnerDefault owner;
  // The nested object has no "$type"; the field's own type decides what is built.
  ASSERT_TRUE(game::TaggedJson::ReadObject(
      R"({"ownerOption": "SpecifyGameObject", "gameObject": {"name": "hit", "value": [null]}})", owner));
  EXPECT_EQ(owner.ownerOption, OwnerDefaultOption::SpecifyGameObject);
  EXPECT_EQ(owner.gameObject->name, "hit");
  EXPECT_EQ(owner.gameObject->Count(), 1);
  // An enum travels by member name, and the error starts with the field that failed.
  const engine::Result<> bad = game::TaggedJson::ReadObject(R"({"ownerOption": "Nobody"})", owner);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "ownerOption: \"Nobody\" names no member");
}

}  // namespace
}  // namespace Quillon
