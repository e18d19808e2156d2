// The act event tests' fixture: the event classes registered, an owner "Hero" at the origin, an act played
// from act file text on it with targets, and the shared hooks reset by the game fixture between tests.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/act/act_object.h"
#include "game/act/events/act_events_install.h"
#include "game/act/testing/memory_template.h"
#include "game/testing/game_test.h"

namespace game::testing {

class ActEventsFixture : public GameTest {
 protected:
  ActEventsFixture() { InstallActEvents(); }

  static engine::GameObject* At(const std::string& name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->setPosition(position);
    return object;
  }
  static engine::GameObject* Template(Quillon::ABObject& handle, const std::string& name) {
    return MemoryTemplate(handle, name);
  }
  // One event of that type, with more members.
  static std::string One(const std::string& type, const std::string& members = "") {
    return "[{\"$type\": \"Torvane." + type + ", game_act\"" + (members.empty() ? "" : ", " + members) + "}]";
  }

  void Play(ActObject& into, const std::string& events, std::vector<engine::GameObject*> targets = {},
            float speed = 1, engine::GameObject* on = nullptr) {
    ASSERT_TRUE(into.Init("Act", on ? on : owner, events, nullptr));
    for (engine::GameObject* target : targets) into.TargetList().emplace_back(target);
    into.Play(speed, [this](ActObject&) { ++finishes; });
  }
  void Play(const std::string& events, std::vector<engine::GameObject*> targets = {}, float speed = 1) {
    Play(act, events, std::move(targets), speed);
  }
  template <class Event>
  Event& Event0(ActObject& of) {
    return static_cast<Event&>(*of.EventList().at(0));
  }
  template <class Event>
  Event& Event0() {
    return Event0<Event>(act);
  }

  engine::GameObject* owner = At("Hero", {0, 0, 0});
  ActObject act;
  int finishes = 0;
};

}  // namespace game::testing
